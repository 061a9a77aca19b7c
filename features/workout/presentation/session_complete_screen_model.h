#pragma once

// The complete screen's model: the finished session's summary and its completion sound.

#include "core/provider.h"
#include "ui/view_model.h"

#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <memory>

namespace nuvra {
class AudioPlaylistPlayer;
}

namespace nuvra::workout {

// The summary of the finished session and its completion sound.
class SessionCompleteScreenModel : public nuvra::ViewModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString workoutName READ workoutName NOTIFY contentChanged)
    // [{title, value, icon}]: time, exercises, body area, focus.
    Q_PROPERTY(QVariantList rows READ rows NOTIFY contentChanged)

public:
    explicit SessionCompleteScreenModel(QObject *parent = nullptr);
    ~SessionCompleteScreenModel() override;

    QString workoutName() const { return m_workoutName; }
    QVariantList rows() const { return m_rows; }

    // Closes the session page and the details page beneath it.
    Q_INVOKABLE void close();

Q_SIGNALS:
    void contentChanged();

protected:
    void attached(ModuleScope &scope) override;

private:
    QString m_workoutName;
    QVariantList m_rows;
    std::unique_ptr<AudioPlaylistPlayer> m_sound;
};

} // namespace nuvra::workout
