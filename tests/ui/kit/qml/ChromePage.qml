import QtQuick
import Nuvra.Ui

// A typical feature page: coloured page, white panel, header with back and close buttons,
// cards and buttons, a floating button and the footer.
NuvraScaffold {
    id: page
    property var routeArguments: ({})

    width: 390
    height: 844
    backgroundColor: Theme.assessments
    panelTop: 200
    bodyTopPadding: 72
    header: Component {
        Item {
            height: 35
            CustomBackButton { objectName: "galleryBack" }
            Text {
                anchors.centerIn: parent
                text: "Assessments"
                font: Theme.headlineSmall
                color: "white"
            }
            CustomCloseButton { anchors.right: parent.right }
        }
    }
    floatingActionButton: Component {
        RoundedButton {
            size: 48
            padding: 12
            svg: "assets/play_icon.svg"
            color: Theme.successState
        }
    }

    Column {
        x: 24
        width: parent.width - 48
        spacing: 16

        AppBarSpacing {}

        RoundedContainer {
            objectName: "galleryCard"
            width: parent.width
            height: 120
            tappable: true
            Column {
                anchors.centerIn: parent
                spacing: 6
                Text { text: "Rounded container"; font: Theme.headlineSmall; color: Theme.nuvraNavy }
                Text { text: "radius 20, card shadow"; font: Theme.bodyMedium; color: Theme.nuvraGrey }
                NuvraText { objectName: "galleryBodyText"; text: "Body text in the body colour" }
            }
        }

        Row {
            spacing: 16
            RoundedButton { objectName: "galleryRoundButton"; svg: "assets/icon_info.svg"; color: Theme.iconsColor }
            RoundedButton { svg: "assets/icon_sound.svg"; color: Theme.iconsColor }
            RoundedButton { size: 48; padding: 12; svg: "assets/previous_icon.svg"; color: Theme.iconsColor }
            IconStatus { size: 35 }
            IconStatus { size: 25 }
        }

        FilledButton { objectName: "galleryFilled"; anchors.horizontalCenter: parent.horizontalCenter; text: "Continue" }
        FilledButton { objectName: "galleryFilledDisabled"; anchors.horizontalCenter: parent.horizontalCenter; text: "Disabled"; enabled: false }
        OutlinedButtonKit { objectName: "galleryOutlined"; anchors.horizontalCenter: parent.horizontalCenter; text: "Outlined button" }
        TextButtonKit { objectName: "galleryText"; anchors.horizontalCenter: parent.horizontalCenter; text: "Text button" }
    }

    PoweredByBottom {
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 64
        backgroundColor: "transparent"
    }
}
