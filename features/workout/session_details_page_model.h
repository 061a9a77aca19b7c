#pragma once

// The details of a generated workout before it starts: its summary boxes, its blocks and
// exercises, each exercise's video in a dialog, and "Get Started".

#include "core/provider.h"
#include "ui/view_model.h"

#include <QAbstractListModel>
#include <QtQml/qqmlregistration.h>

#include <vector>

namespace nuvra::workout {

// The blocks and exercises of the details page, one row each (a block's name, then its
// exercises, each once whatever the block's repetitions), for a view that makes only the rows it
// shows: a workout of thousands of exercises opens as fast as a short one.
class SessionDetailsRows : public QAbstractListModel {
    Q_OBJECT

public:
    enum Role {
        KindRole = Qt::UserRole + 1,
        NameRole,
        ImageUrlRole,
        BlockIndexRole,
        ExerciseIndexRole
    };

    struct Row {
        bool isBlock = false;
        QString name;
        QString imageUrl;
        QString videoUrl;
        int blockIndex = 0;
        int exerciseIndex = 0; // within its block; unused for a block's row
        bool operator==(const Row &) const = default;
    };

    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    void setRows(std::vector<Row> rows);
    // The exercise at that place, or nullptr.
    const Row *exercise(int blockIndex, int exerciseIndex) const;

private:
    std::vector<Row> m_rows;
};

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
    // Rows of kind "block" (its name) and "exercise" (name, imageUrl, blockIndex, exerciseIndex).
    Q_PROPERTY(QAbstractItemModel *rows READ rows CONSTANT)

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
    QAbstractItemModel *rows() { return &m_rows; }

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
    SessionDetailsRows m_rows;
    Subscription m_workout;
    Subscription m_count;
};

} // namespace nuvra::workout
