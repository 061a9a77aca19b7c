import QtQuick

// Keeps the top of a body clear of the page's header. (One pixel wide: positioners skip items
// without a width.)
Item {
    implicitWidth: 1
    implicitHeight: 91
}
