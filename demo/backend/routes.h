/*
 * Lets each area add its endpoints to one shared router, with registerAllRoutes() as the single
 * call the DemoBackend constructor makes.
 */
#pragma once

// One registration function per backend area; each lives in its own routes_<area>.cpp.

namespace nuvra::demo {

class DemoBackend;
class DemoRouter;

void registerConfigurationRoutes(DemoRouter &router, DemoBackend &backend);
void registerEventRoutes(DemoRouter &router, DemoBackend &backend);
void registerAssessmentRoutes(DemoRouter &router, DemoBackend &backend);
void registerPrescriptionRoutes(DemoRouter &router, DemoBackend &backend);
void registerHealthScoreRoutes(DemoRouter &router, DemoBackend &backend);

// An area is reachable only if it is called here. The router takes the first match, so earlier
// areas win where patterns overlap.
inline void registerAllRoutes(DemoRouter &router, DemoBackend &backend) {
    registerConfigurationRoutes(router, backend);
    registerEventRoutes(router, backend);
    registerAssessmentRoutes(router, backend);
    registerPrescriptionRoutes(router, backend);
    registerHealthScoreRoutes(router, backend);
}

} // namespace nuvra::demo
