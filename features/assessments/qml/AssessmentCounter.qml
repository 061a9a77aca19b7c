import QtQuick
import Nuvra.Ui

// "3/8 complete".
Text {
    objectName: "assessmentCounter"
    font: Theme.bodyLarge
    color: Theme.nuvraGrey
    horizontalAlignment: Text.AlignHCenter
}
