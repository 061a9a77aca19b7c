#pragma once

// Which of its three views a page that waits for a value shows.

#include "core/async_value.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace nuvra::workout {

class PagePhase : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("An enumeration")

public:
    enum Value { Loading, Error, Content };
    Q_ENUM(Value)

    template <class T> static Value of(const AsyncValue<T> &value) {
        if (value.hasError())
            return Error;
        return value.isLoading() ? Loading : Content;
    }
};

} // namespace nuvra::workout
