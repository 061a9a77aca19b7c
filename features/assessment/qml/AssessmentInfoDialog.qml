import QtQuick
import Nuvra.Ui

// The info sheet of an assessment with a video: the video, the cues as a timeline and the
// footer, sliding up from the bottom.
Item {
    id: root

    property var routeArguments: ({})
    readonly property bool compact: height < 670

    objectName: "assessmentInfoSheet"

    // Above the sheet: a tap closes it, as on the dimmed barrier.
    MouseArea {
        objectName: "sheetDismiss"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.bottom: sheet.top
        Accessible.role: Accessible.Button
        Accessible.name: qsTr("Dismiss")
        onClicked: Module.navigator.popRoute()
    }

    Rectangle {
        id: sheet
        objectName: "sheet"
        width: root.width
        height: content.height + 20
        y: root.height - height
        radius: 20
        color: Theme.white

        // The sheet rises from below the screen.
        NumberAnimation on y {
            from: root.height
            to: root.height - sheet.height
            duration: 1200
            easing.type: Easing.OutCubic
        }

        Rectangle { // square lower corners
            anchors.bottom: parent.bottom
            width: parent.width
            height: 20
            color: Theme.white
        }

        Column {
            id: content
            x: 24
            width: parent.width - 48
            topPadding: 12
            spacing: 12

            Rectangle {
                objectName: "dragLine"
                anchors.horizontalCenter: parent.horizontalCenter
                width: 48
                height: 1.5
                color: Theme.grey500
            }

            CachedVideoPlayer {
                objectName: "infoVideo"
                anchors.horizontalCenter: parent.horizontalCenter
                width: root.compact ? 200 : 300
                height: width
                url: root.routeArguments.video !== undefined ? root.routeArguments.video : ""
            }

            InstructionsList {
                objectName: "cues"
                width: content.width
                height: root.compact ? 200 : 250
                instructions: root.routeArguments.cues !== undefined ? root.routeArguments.cues : []
                color: Theme.assessments
            }

            PoweredByBottom {
                width: content.width
            }
        }
    }

    RoundedButton {
        objectName: "sheetCloseButton"
        visible: Theme.showAssessmentPreviewCloseIcon
        x: root.width - 32 - width
        y: sheet.y - 16 - height
        svg: "assets/icon_close.svg"
        color: Theme.iconsColor
        Accessible.name: qsTr("Close")
        onTap: Module.navigator.popRoute()
    }
}
