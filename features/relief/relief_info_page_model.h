/*
 * Gives QML the state of an information page: an id goes in, and a phase, three texts and an image
 * address come out. The page is held as an optional, empty until its first data arrives, and the
 * text getters return empty strings until then. Phase and page have separate signals, so a change
 * of phase alone does not make QML read the texts again.
 */
#pragma once

// An information page of the flow.

#include "core/provider.h"
#include "data/relief/relief_records.h"
#include "features/relief/relief_screen_model.h"
#include "ui/page_phase.h"

#include <QtQml/qqmlregistration.h>

#include <optional>

namespace nuvra {

class ReliefInfoPageModel : public nuvra::ReliefScreenModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(double infoPageId READ infoPageId WRITE setInfoPageId NOTIFY infoPageIdChanged)
    Q_PROPERTY(nuvra::PagePhase::Value phase READ phase NOTIFY phaseChanged)
    Q_PROPERTY(QString headerText READ headerText NOTIFY pageChanged)
    Q_PROPERTY(QString bodyText READ bodyText NOTIFY pageChanged)
    Q_PROPERTY(QString buttonLabel READ buttonLabel NOTIFY pageChanged)
    Q_PROPERTY(QString imageUrl READ imageUrl NOTIFY pageChanged)

public:
    using ReliefScreenModel::ReliefScreenModel;

    // The property is a double, which holds whole numbers exactly up to 2^53; the model itself
    // keeps 64 bits.
    qint64 infoPageId() const { return m_id; }
    void setInfoPageId(qint64 id);
    PagePhase::Value phase() const { return m_phase; }
    QString headerText() const { return m_page ? m_page->headerText : QString(); }
    QString bodyText() const { return m_page ? m_page->bodyText : QString(); }
    QString buttonLabel() const { return m_page ? m_page->buttonLabel : QString(); }
    QString imageUrl() const { return m_page ? m_page->imageUrl : QString(); }

    // The page's button: on to the next page of the flow.
    Q_INVOKABLE void pressButton();

Q_SIGNALS:
    void infoPageIdChanged();
    void phaseChanged();
    // The page's texts and picture, which arrive together.
    void pageChanged();

protected:
    void attached(ModuleScope &scope) override;

private:
    void refresh();

    qint64 m_id = 0;
    PagePhase::Value m_phase = PagePhase::Loading;
    std::optional<InfoPage> m_page;
    // Its callback captures this, so the subscription is kept as a member and goes with the model.
    Subscription m_load;
};

} // namespace nuvra
