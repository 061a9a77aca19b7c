import QtQuick
import Nuvra.Ui
import Nuvra.Features

// An information page of the flow: loading, the error screen, or the page.
Item {
    id: root

    required property real reliefId
    required property real infoPageId
    readonly property ReliefInfoPageModel relief: ReliefInfoPageModel {
        reliefId: root.reliefId
        infoPageId: root.infoPageId
    }
    readonly property bool ready: root.relief.phase === PagePhase.Content

    objectName: "reliefInfoPage"
    onReadyChanged: root.showContent()
    Component.onCompleted: root.showContent()

    function showContent() {
        if (root.ready && !content.item)
            content.setSource("InfoPageContent.qml", { page: root.relief })
    }

    Loader {
        id: content
        anchors.fill: parent
    }
    ErrorScreen {
        anchors.fill: parent
        visible: root.relief.phase === PagePhase.Error
    }
    LoadingWidget {
        anchors.fill: parent
        visible: root.relief.phase === PagePhase.Loading
    }
}
