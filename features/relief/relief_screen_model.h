#pragma once

// Shared by the relief screens: the flow's id, and its end. Every way out through these
// screens' own controls ends the flow, so that the next visit starts again at the first node.

#include "core/json_read.h"
#include "features/relief/relief_entrance_model.h"

#include <QtQml/qqmlregistration.h>

#include <optional>

namespace nuvra {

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

} // namespace nuvra
