import QtQuick
import Nuvra.Features

// The workout player's audio settings sheet.
AudioSettingsSheet {
    property var routeArguments: ({})
    workout: true
}
