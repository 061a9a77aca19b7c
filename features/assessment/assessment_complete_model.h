#pragma once

// The completion dialogs of an assessment and of a series: their title and picture, and where
// their buttons lead.

#include "ui/view_model.h"

#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace nuvra {

class AssessmentCompleteModel : public nuvra::ViewModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(
        QVariantMap routeArguments READ routeArguments WRITE setRouteArguments NOTIFY changed)
    Q_PROPERTY(QString title READ title NOTIFY changed)
    Q_PROPERTY(bool hasVideo READ hasVideo NOTIFY changed)
    Q_PROPERTY(QString video READ video NOTIFY changed)
    // Opened on this assessment as the module's start page: only "All Done".
    Q_PROPERTY(bool allDone READ allDone NOTIFY changed)
    Q_PROPERTY(bool hasNext READ hasNext NOTIFY changed)

public:
    explicit AssessmentCompleteModel(QObject *parent = nullptr)
        : ViewModel(parent) {}

    QVariantMap routeArguments() const { return m_arguments; }
    void setRouteArguments(const QVariantMap &arguments);

    QString title() const { return m_title; }
    bool hasVideo() const { return !m_video.isEmpty(); }
    QString video() const { return m_video; }
    bool allDone() const { return m_startingPage == QStringLiteral("assessment"); }
    bool hasNext() const { return m_next.has_value(); }

    // "All Done": the counters go to the host and the module closes.
    Q_INVOKABLE void finish();
    // "See All Assessments": back to the list.
    Q_INVOKABLE void seeAll();
    // "Continue": the started counter rises and the next assessment replaces this one.
    Q_INVOKABLE void continueToNext();

Q_SIGNALS:
    void changed();

protected:
    void attached(ModuleScope &scope) override;

private:
    void refresh();

    QVariantMap m_arguments;
    std::int64_t m_id = 0;
    QString m_title;
    QString m_video;
    QString m_startingPage;
    std::optional<std::int64_t> m_next;
    Subscription m_startingPageSub;
    Subscription m_nextSub;
    Subscription m_assessmentSub;
};

} // namespace nuvra
