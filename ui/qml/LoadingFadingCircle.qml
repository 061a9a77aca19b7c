import QtQuick
import Nuvra.Ui

FadingCircleSpinner {
    color: Theme.iconsColor
    size: 50
    duration: 1200
}
