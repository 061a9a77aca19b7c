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
    // Whether each panel's whole header row is its control (else its expand icon is).
    Q_PROPERTY(QList<bool> tappableHeaders READ tappableHeaders WRITE setTappableHeaders NOTIFY
                   panelsChanged)
    // Index of the open panel, -1 when none is open.
    Q_PROPERTY(int openIndex READ openIndex NOTIFY openChanged)
    // Per panel, for the view to bind to: the invokables below, as lists.
    Q_PROPERTY(QList<bool> headersReact READ headersReact NOTIFY layoutChanged)
    Q_PROPERTY(QList<bool> iconsReact READ iconsReact NOTIFY layoutChanged)
    Q_PROPERTY(QStringList iconNames READ iconNames NOTIFY layoutChanged)
    Q_PROPERTY(QList<qreal> gapsBefore READ gapsBefore NOTIFY layoutChanged)
    Q_PROPERTY(QList<qreal> gapsAfter READ gapsAfter NOTIFY layoutChanged)

public:
    explicit ExpansionPanelListController(QObject *parent = nullptr)
        : QObject(parent) {}

    QList<int> values() const { return m_values; }
    void setValues(const QList<int> &values);
    QList<bool> tappableHeaders() const { return m_tappableHeaders; }
    void setTappableHeaders(const QList<bool> &tappable);
    int openIndex() const;
    Q_INVOKABLE bool isOpen(int index) const { return index >= 0 && index == openIndex(); }

    // A press on panel `index`'s header: the open other panel is reported closed first, then
    // the pressed panel's new state.
    Q_INVOKABLE void press(int index);

    // Which part of panel `index` reacts to taps: the header row, or else the expand icon.
    Q_INVOKABLE bool headerReacts(int index) const {
        return index >= 0 && index < m_tappableHeaders.size() && m_tappableHeaders[index];
    }
    Q_INVOKABLE bool iconReacts(int index) const {
        return index >= 0 && index < m_values.size() && !headerReacts(index);
    }
    // The expand icon's accessible name where it is the control ("Collapse" while open,
    // "Expand" while closed); empty where the header is.
    Q_INVOKABLE QString iconName(int index) const;

    // Space before and after panel `index`: two neighbours are always 8 apart.
    Q_INVOKABLE qreal gapBefore(int index) const;
    Q_INVOKABLE qreal gapAfter(int index) const;

    // The same rules for one panel, given the open panel's index (-1 for none), so that a
    // binding on one panel follows the open panel alone.
    Q_INVOKABLE static qreal gapBeforeAt(int index, int openIndex);
    Q_INVOKABLE static qreal gapAfterAt(int index, int openIndex, int count);
    Q_INVOKABLE static QString iconNameAt(bool open, bool headerReacts);

    QList<bool> headersReact() const;
    QList<bool> iconsReact() const;
    QStringList iconNames() const;
    QList<qreal> gapsBefore() const;
    QList<qreal> gapsAfter() const;

Q_SIGNALS:
    void panelsChanged();
    void openChanged();
    // Panels or the open one changed.
    void layoutChanged();
    void expansionCallback(int panelIndex, bool isExpanded);

private:
    QList<int> m_values;
    QList<bool> m_tappableHeaders;
    std::optional<int> m_openValue;
};

} // namespace nuvra
