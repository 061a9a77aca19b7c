import QtQuick
import Nuvra.Features

// The end of the flow.
ReliefIntro {
    id: page

    required property real reliefId
    readonly property ReliefFlowSuccessModel pageModel: ReliefFlowSuccessModel {
        reliefId: page.reliefId
    }

    objectName: "reliefFlowSuccessPage"
    entrance: page.pageModel
    title: qsTr("Thanks for trying nuvra Relief.")
    text: qsTr("We're here to help you find physical relief fast, so you can get on with your day and enjoy the things you love most.")
    buttonText: qsTr("Sounds Great")
    onClosing: page.pageModel.close()
    onButtonPressed: page.pageModel.soundsGreat()
}
