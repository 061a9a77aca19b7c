import QtQuick
import Nuvra.Features

// The prescription player's audio settings sheet.
AudioSettingsSheet {
    property var routeArguments: ({})
    workout: false
}
