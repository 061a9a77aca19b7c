#pragma once

// The directory: the hub for start pages the module does not know. It leads to the assessments
// and to the prescriptions.

#include "ui/view_model.h"

#include <QtQml/qqmlregistration.h>

namespace nuvra {

class DirectoryModel : public nuvra::ViewModel {
    Q_OBJECT
    QML_ELEMENT

public:
    explicit DirectoryModel(QObject *parent = nullptr)
        : ViewModel(parent) {}

    Q_INVOKABLE void openAssessments();
    Q_INVOKABLE void openPrescriptions();

protected:
    void attached(ModuleScope &) override {}
};

} // namespace nuvra
