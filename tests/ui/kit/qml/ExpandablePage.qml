import QtQuick
import Nuvra.Ui

// An expanded-tile list with the second tile open, a panel list with the middle one open and a
// tile of its own.
Rectangle {
    id: page
    property var routeArguments: ({})
    objectName: "expandablePage"
    // On-tap actions that ran: the list's tiles' own (the list's rule replaces them) and the
    // tile outside the list.
    property int listTileTaps: 0
    property int ownTileTaps: 0
    width: 390
    height: 844
    color: Theme.nuvraBeige

    Column {
        y: 40
        width: parent.width
        spacing: 16

        ExpandedTileList {
            id: tiles
            objectName: "galleryTiles"
            width: parent.width
            count: 3
            delegate: ExpandedTile {
                required property int index
                titleText: ["Equipment", "Duration", "Focus area"][index] ?? "" // index -1 once removed
                enabled: index !== 2
                // The list builds its tiles in this page's context, so `page` is in scope; qmllint
                // sees it only in bound components, and a bound delegate could not be built
                // by the list.
                onTap: page.listTileTaps++ // qmllint disable unqualified
                trailing: Component {
                    SvgIcon {
                        width: 20
                        height: 20
                        source: "assets/chevron_down.svg"
                        color: Theme.iconsColor
                    }
                }
                contentBackgroundColor: Theme.nuvraBeige
                Text { text: "Dumbbells"; font: Theme.bodyLarge; color: Theme.textColor }
                Text { text: "Resistance band"; font: Theme.bodyLarge; color: Theme.textColor }
            }
            Component.onCompleted: model.tap(1)
        }

        NuvraExpansionPanelList {
            objectName: "galleryPanels"
            x: 16
            width: parent.width - 32
            height: contentHeight
            interactive: false
            iconColor: Theme.iconsColor
            iconColorOpen: Theme.successState
            panels: [
                NuvraExpansionPanelRadio {
                    value: 1; canTapOnHeader: true; title: "Left side"; elevation: 3
                    header: Component {
                        Text {
                            property bool isOpen
                            leftPadding: 16
                            text: "Left side" + (isOpen ? " (open)" : "")
                            font: Theme.titleMedium; color: Theme.nuvraNavy
                        }
                    }
                    body: Component {
                        Text { padding: 16; text: "Body of the first panel"; font: Theme.bodyMedium; color: Theme.textColor }
                    }
                },
                NuvraExpansionPanelRadio {
                    value: 2; canTapOnHeader: true; title: "Right side"
                    header: Component {
                        Text { leftPadding: 16; text: "Right side"; font: Theme.titleMedium; color: Theme.nuvraNavy }
                    }
                    body: Component {
                        Text { padding: 16; width: 300; wrapMode: Text.Wrap; text: "The open panel: a check mark in the open colour, 8 apart from its neighbours."; font: Theme.bodyMedium; color: Theme.textColor }
                    }
                },
                NuvraExpansionPanelRadio {
                    value: 3; title: "Both sides"
                    header: Component {
                        Text { leftPadding: 16; text: "Both sides"; font: Theme.titleMedium; color: Theme.nuvraNavy }
                    }
                    body: Component { Item { height: 40 } }
                }
            ]
            Component.onCompleted: press(1)
        }

        ExpandedTile {
            objectName: "ownTile"
            width: parent.width
            titleText: "A tile of its own"
            onTap: page.ownTileTaps++
            Text { text: "Its content"; font: Theme.bodyLarge; color: Theme.textColor }
        }
    }
}
