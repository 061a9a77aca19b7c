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
    title: "Let's ease your lower back tension."
    text: "We'll guide you through a short series of questions, assessments and exercises tailored to help you find relief."
    buttonText: "Get Started"
    onClosing: page.pageModel.close()
    onButtonPressed: page.pageModel.getStarted()
}
