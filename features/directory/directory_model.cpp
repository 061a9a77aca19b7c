/*
 * Pushes the assessments or the prescriptions page onto the navigator, and does nothing while the
 * model has no scope.
 */
#include "features/directory/directory_model.h"

#include "app/route_table.h"

namespace nuvra {

void DirectoryModel::openAssessments() {
    if (scope())
        scope()->navigator()->push(routes::assessmentsPage());
}

void DirectoryModel::openPrescriptions() {
    if (scope())
        scope()->navigator()->push(routes::prescriptionsPage());
}

} // namespace nuvra
