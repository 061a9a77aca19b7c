/*
 * Posts the close request to the event loop as a signal.
 */
#include "platform/view_closer.h"

namespace nuvra {

void DesktopViewCloser::closeView() {
    QMetaObject::invokeMethod(this, &DesktopViewCloser::closeRequested, Qt::QueuedConnection);
}

} // namespace nuvra
