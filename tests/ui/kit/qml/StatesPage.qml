import QtQuick
import Nuvra.Ui

// Placeholders under the sweep, the small state views and the spinner.
Rectangle {
    property var routeArguments: ({})
    width: 390
    height: 844
    color: Theme.nuvraBeige

    Column {
        y: 40
        width: parent.width
        spacing: 12

        ShimmerEffect {
            objectName: "gallerySweep"
            width: parent.width
            TitlePlaceholder {}
            Item { width: 1; height: 16 }
            GridContentPlaceholder { width: parent.width }
            ListTileContentPlaceholder { width: parent.width }
        }

        Text { x: 16; text: "Without the sweep:"; font: Theme.titleSmall; color: Theme.nuvraGrey }
        TitlePlaceholder {}

        Row {
            x: 16
            spacing: 16
            EmptyImage { width: 110; height: 110 }
            CachedImage { objectName: "galleryEmptyCached"; width: 110; height: 110; url: "" }
            Column {
                spacing: 12
                LoadingFadingCircle { }
                ErrorIcon { }
            }
        }

        FadingCircleSpinner {
            anchors.horizontalCenter: parent.horizontalCenter
            color: Theme.successState
            size: 80
        }
    }
}
