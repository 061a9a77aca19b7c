#pragma once

// The inspector's switch for a misbehaving embedded backend, so that loading views and error
// screens can be brought up on purpose:
//   {"cmd":"backendFault","path":"/api/v1/prescriptions","stall":true}
//        -> requests whose path starts with "path" (method "GET" unless "method" says another)
//           get no answer until the faults are cleared
//   {"cmd":"backendFault","path":"...","status":500}
//        -> answered with that status and the backend's error envelope, or with "body" (any
//           JSON) when given: {"status":200,"body":{"success":true,"result":[]}}
//   {"cmd":"backendFault","clear":true}
//        -> no more faults; the held requests are answered now; "held": how many there were

#include "core/json_read.h"

namespace nuvra::demo {

class BackendThread;

// `backend` is null when the demo uses a backend of another process: the command fails then.
Json applyBackendFault(BackendThread *backend, const Json &command);

} // namespace nuvra::demo
