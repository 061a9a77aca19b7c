#pragma once

// The thank-you page at the end of the flow.

#include "features/relief/relief_screen_model.h"

#include <QtQml/qqmlregistration.h>

namespace nuvra {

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

} // namespace nuvra
