#pragma once

// The details of a generated workout before it starts: its summary boxes, its blocks and
// exercises, each exercise's video in a dialog, and "Get Started".

#include "core/provider.h"
#include "ui/view_model.h"

#include <QVariantList>
#include <QtQml/qqmlregistration.h>

namespace nuvra::workout {

class SessionDetailsPageModel : public nuvra::ViewModel {
    Q_OBJECT
    QML_ELEMENT
    // False until the generated workout is there (the loading page guarantees it is).
    Q_PROPERTY(bool ready READ ready NOTIFY changed)
    Q_PROPERTY(QString areaOfBody READ areaOfBody NOTIFY changed)
    Q_PROPERTY(QString workoutName READ workoutName NOTIFY changed)
    Q_PROPERTY(QString durationText READ durationText NOTIFY changed)
    Q_PROPERTY(QString exercisesText READ exercisesText NOTIFY changed)
    Q_PROPERTY(QString modality READ modality NOTIFY changed)
    Q_PROPERTY(QString equipmentText READ equipmentText NOTIFY changed)
    Q_PROPERTY(QString description READ description NOTIFY changed)
    // [{name, exercises: [{name, imageUrl, videoUrl}]}]: each block's exercises once, whatever
    // its repetitions.
    Q_PROPERTY(QVariantList blocks READ blocks NOTIFY changed)

public:
    explicit SessionDetailsPageModel(QObject *parent = nullptr);

    bool ready() const { return m_ready; }
    QString areaOfBody() const { return m_areaOfBody; }
    QString workoutName() const { return m_workoutName; }
    QString durationText() const { return m_durationText; }
    QString exercisesText() const { return m_exercisesText; }
    QString modality() const { return m_modality; }
    QString equipmentText() const { return m_equipmentText; }
    QString description() const { return m_description; }
    QVariantList blocks() const { return m_blocks; }

    // "Get Started": counts a started workout, then opens the session.
    Q_INVOKABLE void getStarted();
    // The info button of an exercise: its name over its video, in the module's dialog.
    Q_INVOKABLE void showExercise(int blockIndex, int exerciseIndex);

Q_SIGNALS:
    void changed();

protected:
    void attached(ModuleScope &scope) override;

private:
    void refresh();

    bool m_ready = false;
    QString m_areaOfBody;
    QString m_workoutName;
    QString m_durationText;
    QString m_exercisesText;
    QString m_modality;
    QString m_equipmentText;
    QString m_description;
    QVariantList m_blocks;
    Subscription m_workout;
    Subscription m_count;
};

} // namespace nuvra::workout
