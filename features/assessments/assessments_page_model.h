#pragma once

// The assessments list: loading, failed or its sections, the counter, and what a tap on a card
// opens.

#include "core/provider.h"
#include "features/assessments/assessments_counter.h"
#include "ui/page_phase.h"
#include "ui/view_model.h"

#include <QAbstractListModel>
#include <QtQml/qqmlregistration.h>

namespace nuvra {

// One row per section heading and per card, in display order.
class AssessmentRows : public QAbstractListModel {
    Q_OBJECT

public:
    enum Roles {
        KindRole = Qt::UserRole + 1,
        NameRole,
        DescriptionRole,
        ThumbnailRole,
        CompletedRole,
        LastInSectionRole
    };
    using QAbstractListModel::QAbstractListModel;

    void reset(const std::vector<AssessmentCategory> &categories);
    // The entry a card row shows; nullptr for a heading.
    const AssessmentInfo *entry(int row) const;

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

private:
    struct Row {
        bool heading;
        QString name;
        AssessmentInfo info;
        bool lastInSection;
    };
    std::vector<Row> m_rows;
};

class AssessmentsPageModel : public nuvra::ViewModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(nuvra::PagePhase::Value phase READ phase NOTIFY phaseChanged)
    Q_PROPERTY(QAbstractListModel *rows READ rows CONSTANT)
    Q_PROPERTY(QString counterText READ counterText NOTIFY counterChanged)

public:
    explicit AssessmentsPageModel(QObject *parent = nullptr);

    PagePhase::Value phase() const { return m_phase; }
    QAbstractListModel *rows() { return &m_rows; }
    QString counterText() const { return m_counter.text(); }

    // A tap on a card: the started counter rises, then its assessment or series opens.
    Q_INVOKABLE void open(int row);

Q_SIGNALS:
    void phaseChanged();
    void counterChanged();

protected:
    void attached(ModuleScope &scope) override;

private:
    void refresh();

    PagePhase::Value m_phase = PagePhase::Loading;
    AssessmentRows m_rows;
    AssessmentsCounter m_counter;
    Subscription m_list;
    Subscription m_counterSub;
};

} // namespace nuvra
