import QtQuick
import Nuvra.Ui

// The page of a dialog route (see NuvraDialog::show): a white rounded box holding the child,
// with a round close button overlapping its top edge, 24 from the right.
Item {
    id: page

    property var routeArguments: ({})

    objectName: "nuvraDialog"

    NuvraDialogModel {
        id: dialogModel
        routeArguments: page.routeArguments
    }

    Item {
        id: dialog
        anchors.centerIn: parent
        width: Math.max(280, Math.min(page.width - 80, 560))
        height: box.y + box.height

        Rectangle {
            id: box
            objectName: "dialogBox"
            y: 16
            width: parent.width
            height: child.height + 64
            radius: 20
            color: Theme.white

            Loader {
                id: child
                x: 16
                y: 32
                width: parent.width - 32
                Component.onCompleted: {
                    const args = dialogModel.childArguments
                    if (Object.keys(args).length > 0)
                        setSource(dialogModel.child, { routeArguments: args })
                    else
                        source = dialogModel.child
                }
            }
        }

        RoundedButton {
            objectName: "dialogCloseButton"
            anchors.right: parent.right
            anchors.rightMargin: 24
            y: 0
            svg: "assets/icon_close.svg"
            color: Theme.iconsColor
            Accessible.name: qsTr("Close")
            onTap: dialogModel.closeTapped()
        }
    }
}
