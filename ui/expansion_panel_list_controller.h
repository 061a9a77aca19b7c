#pragma once

// The radio-style panel list: at most one panel open. The open panel is remembered by its
// value, so rebuilding the list with new panels keeps it open while a panel with that value
// is still there.

#include <QList>
#include <QObject>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace nuvra {

class ExpansionPanelListController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    // The value of every panel, in order.
    Q_PROPERTY(QList<int> values READ values WRITE setValues NOTIFY panelsChanged)
    // Index of the open panel, -1 when none is open.
    Q_PROPERTY(int openIndex READ openIndex NOTIFY openChanged)

public:
    explicit ExpansionPanelListController(QObject *parent = nullptr)
        : QObject(parent) {}

    QList<int> values() const { return m_values; }
    void setValues(const QList<int> &values);
    int openIndex() const;
    Q_INVOKABLE bool isOpen(int index) const { return index >= 0 && index == openIndex(); }

    // A press on panel `index`'s header: the open other panel is reported closed first, then
    // the pressed panel's new state.
    Q_INVOKABLE void press(int index);

    // Space before and after panel `index`: two neighbours are always 8 apart.
    Q_INVOKABLE qreal gapBefore(int index) const;
    Q_INVOKABLE qreal gapAfter(int index) const;

Q_SIGNALS:
    void panelsChanged();
    void openChanged();
    void expansionCallback(int panelIndex, bool isExpanded);

private:
    QList<int> m_values;
    std::optional<int> m_openValue;
};

} // namespace nuvra
