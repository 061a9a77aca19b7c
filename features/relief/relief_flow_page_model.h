#pragma once

// "relief-flow": follows the flow's state and picks the page the backend chose.

#include "core/async_value.h"
#include "core/provider.h"
#include "data/relief/relief_records.h"
#include "ui/page_phase.h"
#include "ui/view_model.h"

#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

namespace nuvra {

// What the flow page shows for the flow's state: "loading" (also between pages), "error",
// "success" (no node: the flow is over), "assessment", "prescription", "infographic" or
// "infoPage". A node without a page cannot go on and counts as an error.
QString reliefFlowView(const AsyncValue<ReliefResponse> &state);

class ReliefFlowPageModel : public nuvra::ViewModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QVariantMap routeArguments READ routeArguments WRITE setRouteArguments NOTIFY
                   reliefIdChanged)
    Q_PROPERTY(double reliefId READ reliefId NOTIFY reliefIdChanged)
    // Loading also between pages; content for the thank-you page and every page of a node.
    Q_PROPERTY(nuvra::PagePhase::Value phase READ phase NOTIFY viewChanged)
    // The page that content shows, by reliefFlowView.
    Q_PROPERTY(QString view READ view NOTIFY viewChanged)
    // The id of the assessment, prescribed exercise or information page shown. Ids are 64-bit
    // all the way to the pages (QML numbers, not QML ints, which would cut them to 32 bits).
    Q_PROPERTY(double pageId READ pageId NOTIFY viewChanged)

public:
    using ViewModel::ViewModel;

    QVariantMap routeArguments() const { return {{"reliefId", m_reliefId}}; }
    void setRouteArguments(const QVariantMap &arguments);
    qint64 reliefId() const { return m_reliefId; }
    PagePhase::Value phase() const;
    QString view() const { return m_view; }
    qint64 pageId() const { return m_pageId; }

Q_SIGNALS:
    void reliefIdChanged();
    // The view and the page shown change together.
    void viewChanged();

protected:
    void attached(ModuleScope &scope) override;

private:
    void refresh();

    qint64 m_reliefId = 0;
    QString m_view = QStringLiteral("loading");
    qint64 m_pageId = 0;
    Subscription m_flow;
};

} // namespace nuvra
