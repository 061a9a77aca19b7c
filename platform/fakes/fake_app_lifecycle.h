#pragma once

#include "platform/app_lifecycle.h"

namespace nuvra {

// Lifecycle changes on demand; like the real ones, repeating the current state emits nothing.
class FakeAppLifecycle final : public AppLifecycle {
    Q_OBJECT

public:
    explicit FakeAppLifecycle(QObject *parent = nullptr)
        : AppLifecycle(parent) {}

    void emitPaused() { setPaused(true); }
    void emitResumed() { setPaused(false); }
};

} // namespace nuvra
