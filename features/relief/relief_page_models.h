#pragma once

// The relief screens: the introduction, the flow page that shows whatever page the backend
// chose, the pages it embeds (an assessment, a prescription, an information page) and the
// thank-you page. Every way out through these screens' own controls ends the flow, so that the
// next visit starts again at the first node.

#include "api/models/relief.h"
#include "core/clock.h"
#include "core/provider.h"
#include "features/assessment/assessment_page_model.h"
#include "features/prescriptions/prescription_page_model.h"
#include "ui/view_model.h"

#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <memory>

namespace nuvra {

// What the flow page shows for the flow's state: "loading" (also between pages), "error",
// "success" (no node: the flow is over), "assessment", "prescription", "infographic" or
// "infoPage". A node without a page cannot go on and counts as an error.
QString reliefFlowView(const AsyncValue<ReliefResponse> &state);

// A page whose picture and texts fade in and slide up together over 500 ms, and whose button
// fades in over 200 ms after 500 ms, on the module's clock.
class ReliefEntranceModel : public nuvra::ViewModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("the base of the relief screens' models")
    // 0 to 1: the content block's entrance, and the button's.
    Q_PROPERTY(qreal contentProgress READ contentProgress NOTIFY entranceChanged)
    Q_PROPERTY(qreal buttonProgress READ buttonProgress NOTIFY entranceChanged)

public:
    static constexpr Milliseconds kContentEntrance{500};
    static constexpr Milliseconds kButtonDelay{500};
    static constexpr Milliseconds kButtonEntrance{200};

    using ViewModel::ViewModel;

    qreal contentProgress() const;
    qreal buttonProgress() const;

Q_SIGNALS:
    void entranceChanged();

protected:
    void startEntrance();

private:
    Milliseconds elapsed() const;

    std::shared_ptr<Clock> m_clock;
    std::optional<Milliseconds> m_start;
    TimerHandle m_tick;
    TimerHandle m_contentEnd;
    TimerHandle m_end;
};

// Shared by the relief screens: the flow's id, and its end.
class ReliefScreenModel : public nuvra::ReliefEntranceModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("the base of the relief screens' models")
    Q_PROPERTY(double reliefId READ reliefId WRITE setReliefId NOTIFY reliefIdChanged)

public:
    using ReliefEntranceModel::ReliefEntranceModel;

    qint64 reliefId() const { return m_reliefId; }
    void setReliefId(qint64 id);

    // The close button's callback: ends the flow (the button then goes back or leaves).
    Q_INVOKABLE void close();

Q_SIGNALS:
    void reliefIdChanged();

protected:
    void endFlow();
    // Asks the flow for its next page, once per screen: a second press finds it already asked.
    void fetchNextPage(const std::optional<Json> &values = std::nullopt);

private:
    qint64 m_reliefId = 0;
    bool m_asked = false;
};

// "relief": the introduction.
class ReliefPageModel : public nuvra::ReliefScreenModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QVariantMap routeArguments READ routeArguments WRITE setRouteArguments NOTIFY
                   reliefIdChanged)

public:
    using ReliefScreenModel::ReliefScreenModel;

    QVariantMap routeArguments() const { return {{"reliefId", reliefId()}}; }
    void setRouteArguments(const QVariantMap &arguments);

    // "Get Started": the flow page takes this page's place.
    Q_INVOKABLE void getStarted();

protected:
    void attached(ModuleScope &scope) override;
};

// The thank-you page at the end of the flow.
class ReliefFlowSuccessModel : public nuvra::ReliefScreenModel {
    Q_OBJECT
    QML_ELEMENT

public:
    using ReliefScreenModel::ReliefScreenModel;

    // "Sounds Great": ends the flow and goes back one page; on the module's first page, where
    // nothing is below, it leaves the module like the close button.
    Q_INVOKABLE void soundsGreat();

protected:
    void attached(ModuleScope &scope) override;
};

// "relief-flow": follows the flow's state.
class ReliefFlowPageModel : public nuvra::ViewModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(
        QVariantMap routeArguments READ routeArguments WRITE setRouteArguments NOTIFY changed)
    Q_PROPERTY(double reliefId READ reliefId NOTIFY changed)
    Q_PROPERTY(QString view READ view NOTIFY changed)
    // The id of the assessment, prescribed exercise or information page shown. Ids are 64-bit
    // all the way to the pages (QML numbers, not QML ints, which would cut them to 32 bits).
    Q_PROPERTY(double pageId READ pageId NOTIFY changed)

public:
    using ViewModel::ViewModel;

    QVariantMap routeArguments() const { return {{"reliefId", m_reliefId}}; }
    void setRouteArguments(const QVariantMap &arguments);
    qint64 reliefId() const { return m_reliefId; }
    QString view() const { return m_view; }
    qint64 pageId() const { return m_pageId; }

Q_SIGNALS:
    void changed();

protected:
    void attached(ModuleScope &scope) override;

private:
    void refresh();

    qint64 m_reliefId = 0;
    QString m_view = QStringLiteral("loading");
    qint64 m_pageId = 0;
    Subscription m_flow;
};

// An assessment of the flow: its answers go to the flow instead of the backend's answer store.
class ReliefAssessmentModel : public nuvra::ReliefScreenModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(double assessmentId READ assessmentId WRITE setAssessmentId NOTIFY changed)
    // "loading", "error" or "data".
    Q_PROPERTY(QString phase READ phase NOTIFY changed)
    Q_PROPERTY(nuvra::AssessmentPageModel *content READ content NOTIFY changed)

public:
    using ReliefScreenModel::ReliefScreenModel;
    ~ReliefAssessmentModel() override;

    qint64 assessmentId() const { return m_assessmentId; }
    void setAssessmentId(qint64 id);
    QString phase() const { return m_phase; }
    AssessmentPageModel *content() const { return m_content.get(); }

Q_SIGNALS:
    void changed();

protected:
    void attached(ModuleScope &scope) override;

private:
    void refresh();

    qint64 m_assessmentId = 0;
    QString m_phase = QStringLiteral("loading");
    Subscription m_load;
    std::unique_ptr<AssessmentPageModel> m_content;
};

// A prescription of the flow: its end (or next) asks for the next page, and leaving asks first.
class ReliefPrescriptionModel : public nuvra::ReliefScreenModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(double prescribedExerciseId READ prescribedExerciseId WRITE setPrescribedExerciseId
                   NOTIFY changed)
    Q_PROPERTY(nuvra::PrescriptionPageModel *page READ page NOTIFY changed)

public:
    using ReliefScreenModel::ReliefScreenModel;
    ~ReliefPrescriptionModel() override;

    qint64 prescribedExerciseId() const { return m_id; }
    void setPrescribedExerciseId(qint64 id);
    PrescriptionPageModel *page() const { return m_page.get(); }

Q_SIGNALS:
    void changed();

protected:
    void attached(ModuleScope &scope) override;

private:
    qint64 m_id = 0;
    std::unique_ptr<PrescriptionPageModel> m_page;
};

// An information page of the flow.
class ReliefInfoPageModel : public nuvra::ReliefScreenModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(double infoPageId READ infoPageId WRITE setInfoPageId NOTIFY changed)
    // "loading", "error" or "data".
    Q_PROPERTY(QString phase READ phase NOTIFY changed)
    Q_PROPERTY(QString headerText READ headerText NOTIFY changed)
    Q_PROPERTY(QString bodyText READ bodyText NOTIFY changed)
    Q_PROPERTY(QString buttonLabel READ buttonLabel NOTIFY changed)
    Q_PROPERTY(QString imageUrl READ imageUrl NOTIFY changed)

public:
    using ReliefScreenModel::ReliefScreenModel;

    qint64 infoPageId() const { return m_id; }
    void setInfoPageId(qint64 id);
    QString phase() const { return m_phase; }
    QString headerText() const { return m_page ? m_page->headerText : QString(); }
    QString bodyText() const { return m_page ? m_page->bodyText : QString(); }
    QString buttonLabel() const { return m_page ? m_page->buttonLabel : QString(); }
    QString imageUrl() const { return m_page ? m_page->imageUrl : QString(); }

    // The page's button: on to the next page of the flow.
    Q_INVOKABLE void pressButton();

Q_SIGNALS:
    void changed();

protected:
    void attached(ModuleScope &scope) override;

private:
    void refresh();

    qint64 m_id = 0;
    QString m_phase = QStringLiteral("loading");
    std::optional<InfoPage> m_page;
    Subscription m_load;
};

} // namespace nuvra
