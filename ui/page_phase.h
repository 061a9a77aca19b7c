#pragma once

// Which of its views a page that waits for a value shows: the loading view, the shared error
// screen or its content. Every page model exposes one; QML compares with `PagePhase.Loading`.

#include "core/async_value.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace nuvra {

class PagePhase : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("An enumeration")

public:
    enum Value { Loading, Error, Content };
    Q_ENUM(Value)

    // An error wins over a value kept while reloading; a value being reloaded counts as
    // loading.
    template <class T> static Value of(const AsyncValue<T> &value) {
        if (value.hasError())
            return Error;
        return value.isLoading() ? Loading : Content;
    }
};

} // namespace nuvra
