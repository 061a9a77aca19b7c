#pragma once

// The request to close the module's view (the system navigator's "pop"). The module only asks;
// how the view goes away is the platform's business.

#include <QObject>

namespace nuvra {

class ViewCloser {
public:
    virtual ~ViewCloser() = default;

    // May throw; callers that must not fail catch it.
    virtual void closeView() = 0;
};

// Desktop: tells the host through closeRequested(), which it turns into closing its window or
// quitting. The signal comes from the event loop, not from inside closeView(), so a host that
// destroys the module in its slot never pulls the module out from under the code that asked.
class DesktopViewCloser final : public QObject, public ViewCloser {
    Q_OBJECT

public:
    explicit DesktopViewCloser(QObject *parent = nullptr)
        : QObject(parent) {}

    void closeView() override;

signals:
    void closeRequested();
};

} // namespace nuvra
