#pragma once

// A list that a QML view shows, one role per field of a row struct. Setting new rows updates
// the view in place: changed rows report a data change, added and dropped rows are inserted or
// removed at the end, so a view keeps its delegates and its place when one row changes.
//
// A row struct names its roles and ties its fields in the same order:
//
//     struct FlagRow {
//         QString label;
//         bool beige = false;
//         static constexpr std::array roles{"label", "beige"};
//         auto fields() const { return std::tie(label, beige); }
//         bool operator==(const FlagRow &) const = default;
//     };

#include <QAbstractListModel>
#include <QVariant>

#include <tuple>
#include <vector>

namespace nuvra {

class RowListModelBase : public QAbstractListModel {
    Q_OBJECT
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    using QAbstractListModel::QAbstractListModel;

    int count() const { return rowCount(); }

Q_SIGNALS:
    void countChanged();
    // After new rows that differ from the old ones: once, however many rows changed.
    void rowsChanged();
};

template <class Row> class RowListModel : public RowListModelBase {
public:
    using RowListModelBase::RowListModelBase;

    int rowCount(const QModelIndex &parent = {}) const override {
        return parent.isValid() ? 0 : int(m_rows.size());
    }

    QVariant data(const QModelIndex &index, int role) const override {
        const int field = role - Qt::UserRole - 1;
        if (!index.isValid() || index.row() >= int(m_rows.size()) || field < 0 ||
            field >= int(Row::roles.size()))
            return {};
        QVariant out;
        int at = 0;
        std::apply(
            [&](const auto &...values) {
                ((at++ == field ? (out = QVariant::fromValue(values), 0) : 0), ...);
            },
            m_rows[std::size_t(index.row())].fields());
        return out;
    }

    QHash<int, QByteArray> roleNames() const override {
        QHash<int, QByteArray> names;
        for (std::size_t i = 0; i < Row::roles.size(); ++i)
            names.insert(Qt::UserRole + 1 + int(i), QByteArray(Row::roles[i]));
        return names;
    }

    const std::vector<Row> &rows() const { return m_rows; }
    const Row *row(int index) const {
        return index >= 0 && index < int(m_rows.size()) ? &m_rows[std::size_t(index)] : nullptr;
    }

    void setRows(std::vector<Row> rows) {
        const std::size_t before = m_rows.size();
        const std::size_t kept = std::min(before, rows.size());
        bool changed = rows.size() != before;
        for (std::size_t i = 0; i < kept; ++i) {
            if (m_rows[i] == rows[i])
                continue;
            changed = true;
            m_rows[i] = std::move(rows[i]);
            const QModelIndex at = index(int(i));
            Q_EMIT dataChanged(at, at);
        }
        if (rows.size() > before) {
            beginInsertRows({}, int(before), int(rows.size()) - 1);
            m_rows.insert(m_rows.end(), std::make_move_iterator(rows.begin() + long(before)),
                          std::make_move_iterator(rows.end()));
            endInsertRows();
        } else if (rows.size() < before) {
            beginRemoveRows({}, int(rows.size()), int(before) - 1);
            m_rows.erase(m_rows.begin() + long(rows.size()), m_rows.end());
            endRemoveRows();
        }
        if (m_rows.size() != before)
            Q_EMIT countChanged();
        if (changed)
            Q_EMIT rowsChanged();
    }

private:
    std::vector<Row> m_rows;
};

} // namespace nuvra
