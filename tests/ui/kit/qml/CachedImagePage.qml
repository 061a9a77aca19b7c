import QtQuick
import Nuvra.Ui

// Pictures: no URL, one that loads, one the server does not have, and the one that loads again
// with rounded corners.
Rectangle {
    id: page
    property var routeArguments: ({})
    color: "white"

    Column {
        x: 24
        y: 60
        spacing: 16

        CachedImage {
            objectName: "noUrl"
            width: 200
            height: 120
            url: ""
        }
        CachedImage {
            objectName: "found"
            width: 200
            height: 120
            url: page.routeArguments.found || ""
            fillMode: Image.PreserveAspectCrop
        }
        CachedImage {
            objectName: "missing"
            width: 200
            height: 120
            url: page.routeArguments.missing || ""
        }
        CachedImage {
            objectName: "rounded"
            width: 120
            height: 120
            radius: 20
            url: page.routeArguments.found || ""
            fillMode: Image.PreserveAspectCrop
        }
    }
    // On red, so that the cut corners show.
    Rectangle {
        x: 200
        y: 588
        width: 120
        height: 100
        color: "red"

        RoundedPicture {
            objectName: "roundedPicture"
            anchors.fill: parent
            radius: 20
            picture: "assets/assessments_thumbnail.png"
        }
    }
}
