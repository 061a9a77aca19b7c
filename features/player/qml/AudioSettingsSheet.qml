import QtQuick
import Nuvra.Ui
import Nuvra.Features

// "Audio Settings": three switches that change the settings at once, and a confirm button
// that closes the sheet. `workout` picks the holder (and its two texts).
Column {
    id: root

    property bool workout: false

    objectName: "audioSettingsSheet"
    width: parent ? parent.width : 310
    spacing: 16
    topPadding: 32
    bottomPadding: 24

    readonly property AudioSettingsModel settings: AudioSettingsModel {
        workout: root.workout
    }

    Text {
        width: root.width
        text: qsTr("Audio Settings")
        font: Theme.headlineMedium
        color: Theme.nuvraNavy
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
    }
    Text {
        anchors.horizontalCenter: parent.horizontalCenter
        width: Math.min(240, root.width)
        text: root.settings.introduction
        font: Theme.bodyMedium
        color: Theme.textColor
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
    }

    Column {
        x: 16
        width: root.width - 32
        spacing: 12

        CircleCheckboxListTile {
            objectName: "settingAudioName"
            width: parent.width
            title: qsTr("Exercise Name")
            subtitle: qsTr("Exercise name at beginning of set")
            color: Theme.nuvraNavy
            value: root.settings.audioName
            onChanged: root.settings.toggleAudioName()
        }
        CircleCheckboxListTile {
            objectName: "settingTimingCues"
            width: parent.width
            title: qsTr("Timing Cues")
            subtitle: qsTr("Countdowns and half-way notifications")
            color: Theme.nuvraNavy
            value: root.settings.timingCues
            onChanged: root.settings.toggleTimingCues()
        }
        CircleCheckboxListTile {
            objectName: "settingFormTips"
            width: parent.width
            title: qsTr("Form Tips")
            subtitle: qsTr("Guidance on setting up each exercise ")
            color: Theme.nuvraNavy
            value: root.settings.formTips
            onChanged: root.settings.toggleFormTips()
        }
    }

    FilledButton {
        objectName: "confirmAudioSettings"
        anchors.horizontalCenter: parent.horizontalCenter
        width: Math.min(300, root.width - 32)
        text: root.settings.confirmLabel
        onClicked: Module.navigator.popRoute(true)
    }
}
