#pragma once

// One prescription being played: the timed exercise player with the prescription's side of the
// differences (end: the next-prescription preview or the owner's onEnded; double tap of
// previous: the previous prescription; leaving: the owner's onLeave). The prescription page
// creates it once the exercise and its video lookup are in; the relief flow creates one with
// its own callbacks.

#include "data/prescriptions/prescriptions_records.h"
#include "exercise_screen_model.h"
#include "ui/navigator.h"

#include <QtQml/qqmlregistration.h>

#include <functional>
#include <memory>
#include <optional>

namespace nuvra {

class Subscription;

class PrescriptionScreenModel : public nuvra::ExerciseScreenModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the prescription page (or the relief flow)")
    Q_PROPERTY(bool confirmLeave READ confirmLeave CONSTANT)

public:
    struct Options {
        PrescribedExercise exercise;
        std::optional<CachedFileInfo> fileInfo;
        std::optional<int> index;
        bool confirmLeave = false;
        // Instead of the next-prescription preview, when given.
        std::function<void()> onEnded;
        std::function<void()> onLeave;
    };

    PrescriptionScreenModel(ModuleScope &scope, Options options, QObject *parent = nullptr);
    ~PrescriptionScreenModel() override;

    bool confirmLeave() const { return m_options.confirmLeave; }

protected:
    void whilePlaying() override;

private:
    void endHandling();
    QCoro::Task<> showPreview(Route preview);
    void goToPrevious();

    Options m_options;
    std::unique_ptr<Subscription> m_next;
    std::unique_ptr<Subscription> m_previous;
    bool m_prefetched = false;
};

} // namespace nuvra
