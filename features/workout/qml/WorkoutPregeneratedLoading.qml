// Components handed to the kit's views (page frames, loaders, delegates) reach this file's ids;
// they are built by those views, so the file cannot be bound, and qmllint cannot follow them.
// qmllint disable unqualified
import QtQuick
import Nuvra.Ui

// The sessions' placeholder: a bar, then six cells in two columns under a sweeping light.
StackScaffold {
    id: root

    objectName: "workoutPregeneratedLoading"
    backgroundColor: Theme.sessionLight
    panelColor: Theme.sessionsPanel

    ShimmerEffect {
        x: 24
        y: 16
        width: root.width - 48
        baseColor: Theme.grey300
        highlightColor: Theme.grey100

        PlaceholderShape {
            width: parent.width
            height: 36
        }
        Item {
            width: 1
            height: 24
        }
        Grid {
            columns: 2
            columnSpacing: 8
            rowSpacing: 24

            Repeater {
                model: 6

                Column {
                    spacing: 8
                    PlaceholderShape {
                        width: (root.width - 56) / 2
                        height: 150
                        radius: Theme.mediumRadius
                    }
                    PlaceholderShape {
                        width: (root.width - 56) / 4
                        height: 22
                    }
                }
            }
        }
    }
}
