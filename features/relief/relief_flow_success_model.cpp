/*
 * Plays the entrance when attached and, on the button, ends the flow before it pops the page or
 * exits the module.
 */
#include "features/relief/relief_flow_success_model.h"

#include "ui/module_scope.h"

namespace nuvra {

void ReliefFlowSuccessModel::attached(ModuleScope &) {
    startEntrance();
}

void ReliefFlowSuccessModel::soundsGreat() {
    ModuleScope *moduleScope = scope();
    if (!moduleScope)
        return;
    endFlow();
    if (moduleScope->navigator()->canPop())
        moduleScope->navigator()->pop();
    else
        moduleScope->exitModule();
}

} // namespace nuvra
