import QtQuick
import Nuvra.Ui

// A feature's card on the directory: its picture on a white card; a tap opens the feature.
Item {
    id: root

    property string picture // asset path
    property color inkColor
    property string name

    signal tap

    implicitWidth: 260 + 4
    implicitHeight: 220 + 4
    Accessible.role: Accessible.Button
    Accessible.name: name
    Accessible.onPressAction: root.tap()

    DropShadowBox {
        anchors.fill: card
        radius: card.radius
        color: Theme.shadow
        offsetY: 3
        blur: 6
        visible: !Theme.hideDropShadow
    }

    Rectangle {
        id: card
        objectName: "card"
        anchors.centerIn: parent
        width: 260
        height: 220
        radius: 10
        color: Theme.white

        // The ink lies under the picture, as on a material card: it shows around it.
        InkWell {
            anchors.fill: parent
            radius: card.radius
            inkColor: root.inkColor
            onClicked: root.tap()
        }

        // Draws the picture clipped to the card's corners; the software scene graph has no
        // masks, so it is painted.
        Canvas {
            id: picture
            objectName: "picture"
            anchors.centerIn: parent
            width: 200
            height: 200
            antialiasing: true

            readonly property string url: "qrc:/" + root.picture

            Component.onCompleted: loadImage(url)
            onImageLoaded: requestPaint()
            onPaint: {
                const ctx = getContext("2d")
                ctx.reset()
                if (!isImageLoaded(url))
                    return
                const r = card.radius
                ctx.beginPath()
                ctx.roundedRect(0, 0, width, height, r, r)
                ctx.clip()
                ctx.drawImage(url, 0, 0, width, height)
            }
        }
    }
}
