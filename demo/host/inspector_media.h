#pragma once

// The inspector's media commands:
//   {"cmd":"media"}                          -> "players": one entry per live video player,
//                                               "cache": what the file cache holds
//   {"cmd":"lifecycle","state":"paused"}      -> sends the app to the background ("resumed":
//                                               back); answers "paused"

#include "core/json_read.h"
#include "core/provider.h"

namespace nuvra {
class DesktopAppLifecycle;
}

namespace nuvra::demo {

Json inspectMedia(Container &container);
Json applyLifecycle(DesktopAppLifecycle &lifecycle, const Json &command);

} // namespace nuvra::demo
