import QtQuick
import Nuvra.Ui

// Three pictures: no URL, one that loads and one the server does not have.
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
    }
}
