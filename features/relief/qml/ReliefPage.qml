import QtQuick
import Nuvra.Features

// "relief": the introduction to the flow.
ReliefIntro {
    id: page

    property var routeArguments: ({})

    objectName: "reliefPage"
    entrance: model
    title: "Let's ease your lower back tension."
    text: "We'll guide you through a short series of questions, assessments and exercises tailored to help you find relief."
    buttonText: "Get Started"
    onClosing: model.close()
    onButtonPressed: model.getStarted()

    ReliefPageModel {
        id: model
        routeArguments: page.routeArguments
    }
}
