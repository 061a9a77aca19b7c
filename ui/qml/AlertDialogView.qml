import QtQuick
import Nuvra.Ui

// The body of the "leave without finishing?" dialog: title, message, a filled stay button and
// a text leave button. Callers pass the texts and handle onStay / onLeave.
Column {
    id: root

    property string title: qsTr("Leave without finishing?")
    property string message
    property string stayLabel: qsTr("Stay and Finish")
    property string leaveLabel: qsTr("Leave Anyway")
    property var buttonColor // undefined: the theme's
    property var titleColor // undefined: the text colour

    signal stay
    signal leave

    objectName: "alertDialogView"
    width: parent ? parent.width : 278

    AlertDialogStyle {
        id: style
        titleColor: root.titleColor
    }

    Text {
        objectName: "alertTitle"
        width: root.width
        leftPadding: 40
        rightPadding: 40
        text: root.title
        font: Theme.headlineMedium
        color: style.title
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
    }

    NuvraText {
        objectName: "alertMessage"
        width: root.width
        leftPadding: 40
        rightPadding: 40
        topPadding: 16
        bottomPadding: 16
        text: root.message
        font: Theme.bodyLarge
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
    }

    Item {
        width: 1
        height: 16
    }

    FilledButton {
        objectName: "stayButton"
        width: root.width
        text: root.stayLabel
        backgroundColor: root.buttonColor
        onClicked: root.stay()
    }

    TextButtonKit {
        objectName: "leaveButton"
        width: root.width
        text: root.leaveLabel
        textColor: root.buttonColor
        onClicked: root.leave()
    }
}
