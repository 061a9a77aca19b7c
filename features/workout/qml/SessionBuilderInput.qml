// Components handed to the kit's views (page frames, loaders, delegates) reach this file's ids;
// they are built by those views, so the file cannot be bound, and qmllint cannot follow them.
// qmllint disable unqualified
import QtQuick
import Nuvra.Ui
import Nuvra.Features

// The builder's questions: one tile each, at most one open; a tile opens once the question
// before it is answered; "BUILD SESSION" once enough answers are chosen.
NuvraScaffold {
    id: root

    required property SessionBuilderPageModel builder

    objectName: "sessionBuilderInput"
    backgroundColor: Theme.sessionLight
    panelColor: Theme.sessionsBackground
    bodyTopPadding: 104
    header: Component {
        Item {
            height: 56
            CustomBackButton {
                anchors.verticalCenter: parent.verticalCenter
            }
        }
    }
    floatingActionButton: Component {
        Item {
            width: button.width
            height: button.height + 32

            FilledButton {
                id: button
                objectName: "buildSessionButton"
                text: qsTr("BUILD SESSION")
                enabled: root.builder.valid
                backgroundColor: Theme.sessionButton
                onClicked: root.builder.buildSession()
            }
        }
    }

    Flickable {
        id: scroll
        anchors.fill: parent
        anchors.bottomMargin: 96
        contentWidth: width
        contentHeight: column.height
        boundsBehavior: Flickable.StopAtBounds
        clip: true

        Column {
            id: column
            width: scroll.width

            Text {
                x: 24
                width: column.width - 48
                text: qsTr("Session Builder")
                font: Theme.headlineLarge
                color: Theme.session
                wrapMode: Text.Wrap
            }

            Item {
                width: 1
                height: 16
            }

            // A new list for every "BUILD SESSION", so every tile starts closed.
            Repeater {
                model: [root.builder.rebuildCount]

                ExpandedTileList {
                    id: tiles

                    objectName: "questionTiles"
                    width: column.width
                    interactive: false
                    rows: root.builder.questions
                    delegate: questionTile
                }
            }
        }
    }

    Component {
        id: questionTile

        ExpandedTile {
            id: tile

            required property int index
            required property int questionId
            required property string type
            required property string question
            required property string icon
            required property string answersSelected
            required property bool unlocked
            required property real buttonWidth
            required property real buttonHeight
            required property var answers

            objectName: "question-" + questionId
            enabled: unlocked
            opacity: enabled ? 1 : 0.5
            titleText: type
            headerColor: Theme.sessionsItem
            contentBackgroundColor: headerColor
            title: Component {
                Row {
                    spacing: 12

                    SvgIcon {
                        anchors.verticalCenter: parent.verticalCenter
                        width: 26
                        height: 26
                        source: tile.icon
                        color: Theme.iconsColor
                    }
                    Text {
                        anchors.verticalCenter: parent.verticalCenter
                        text: tile.type
                        font: Theme.titleLarge
                        color: Theme.nuvraNavy
                    }
                    Text {
                        anchors.verticalCenter: parent.verticalCenter
                        // At most 150, and never under the check mark beside a long title.
                        width: Math.max(0, Math.min(150, parent.width - x))
                        text: tile.answersSelected
                        font: Theme.bodySmall
                        color: Theme.nuvraGrey
                        elide: Text.ElideRight
                        maximumLineCount: 3
                        wrapMode: Text.Wrap
                    }
                }
            }
            trailing: Component {
                IconStatus {
                    size: 25
                    visible: tile.answersSelected !== ""
                }
            }

            Rectangle {
                width: parent.width
                height: 1
                color: Theme.nuvraBlack
                opacity: 0.2
            }
            Item {
                width: 1
                height: 12
            }
            Text {
                width: parent.width
                text: tile.question
                font: Theme.bodyMedium
                color: Theme.nuvraBlack
                wrapMode: Text.Wrap
            }
            Item {
                width: 1
                height: 12
            }
            Flow {
                width: parent.width
                spacing: 8

                Repeater {
                    model: tile.answers

                    CustomRectangleButton {
                        required property int index
                        required property string description
                        required property bool selected

                        objectName: "answer-" + tile.questionId + "-" + index
                        buttonWidth: Math.min(tile.buttonWidth, parent.width)
                        buttonHeight: tile.buttonHeight
                        buttonText: description
                        isSelected: selected
                        onTap: root.builder.toggleAnswer(tile.index, index)
                    }
                }
            }
        }
    }
}
