import QtQuick
import Nuvra.Ui

// Text in the application's body colour (nuvraBlack) and, unless given, the body-medium style:
//   NuvraText { text: "..."; font: Theme.bodyLarge }
Text {
    color: Theme.textColor
    font: Theme.bodyMedium
}
