import QtQuick

// The floor that the module's start-up is compared with: one window, one rectangle.
Rectangle {
    color: "white"
}
