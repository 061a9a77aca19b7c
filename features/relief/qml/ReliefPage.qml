import QtQuick
import Nuvra.Features

// "relief": the introduction to the flow.
ReliefIntro {
    id: page

    property var routeArguments: ({})
    readonly property ReliefPageModel pageModel: ReliefPageModel {
        routeArguments: page.routeArguments
    }

    objectName: "reliefPage"
    entrance: page.pageModel
    title: qsTr("Let's ease your lower back tension.")
    text: qsTr("We'll guide you through a short series of questions, assessments and exercises tailored to help you find relief.")
    buttonText: qsTr("Get Started")
    onClosing: page.pageModel.close()
    onButtonPressed: page.pageModel.getStarted()
}
