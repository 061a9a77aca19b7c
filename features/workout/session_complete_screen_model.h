#pragma once

// The complete screen's model: the finished session's summary and its completion sound.

#include "core/provider.h"
#include "ui/row_list_model.h"
#include "ui/view_model.h"

#include <QAbstractListModel>
#include <QtQml/qqmlregistration.h>

#include <array>
#include <memory>
#include <tuple>

namespace nuvra {
class AudioPlaylistPlayer;
}

namespace nuvra::workout {

// A row of the summary.
struct SessionSummaryRow {
    QString title;
    QString value;
    QString icon; // module asset path

    static constexpr std::array roles{"title", "value", "icon"};
    auto fields() const { return std::tie(title, value, icon); }
    bool operator==(const SessionSummaryRow &) const = default;
};

// The summary of the finished session and its completion sound.
class SessionCompleteScreenModel : public nuvra::ViewModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString workoutName READ workoutName NOTIFY contentChanged)
    // Time, exercises, body area, focus.
    Q_PROPERTY(QAbstractListModel *rows READ rows CONSTANT)

public:
    explicit SessionCompleteScreenModel(QObject *parent = nullptr);
    ~SessionCompleteScreenModel() override;

    QString workoutName() const { return m_workoutName; }
    QAbstractListModel *rows() { return &m_rows; }
    const std::vector<SessionSummaryRow> &summaryRows() const { return m_rows.rows(); }

    // Closes the session page and the details page beneath it.
    Q_INVOKABLE void close();

Q_SIGNALS:
    void contentChanged();

protected:
    void attached(ModuleScope &scope) override;

private:
    QString m_workoutName;
    RowListModel<SessionSummaryRow> m_rows;
    std::unique_ptr<AudioPlaylistPlayer> m_sound;
};

} // namespace nuvra::workout
