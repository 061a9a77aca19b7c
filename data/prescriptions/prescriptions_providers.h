#pragma once

// The providers every prescription screen reads: the user's list by body segment, one
// prescription by id, and the neighbours of a position in the flattened list.

#include "core/provider.h"
#include "data/prescriptions/prescriptions_records.h"
#include "data/prescriptions/prescriptions_repository.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace nuvra {

// Rebuilt with every new REST client (new keys from the host).
extern const Provider<std::shared_ptr<PrescriptionsRepository>> prescriptionsRepositoryProvider;

// The current user's prescriptions; refetched when the user id changes.
extern const AsyncProvider<std::vector<BodySegmentExercise>> prescriptionsProvider;

extern const Family<AsyncProvider<PrescribedExercise>, std::int64_t> getPrescribedExerciseProvider;

// The exercises of every segment, segment by segment: a prescription's index is its position
// here. An exercise listed under two segments has two positions.
std::vector<PrescribedExercise> flattenPrescriptions(const std::vector<BodySegmentExercise> &list);

// Which prescription a neighbour provider is asked about. The id only tells members apart.
struct PrescriptionPosition {
    std::int64_t id = 0;
    std::optional<int> index;
    bool operator==(const PrescriptionPosition &) const = default;
};

struct NextPrescription {
    std::optional<int> nextIndex;
    std::optional<PrescribedExercise> nextPrescribedExercise;
    bool operator==(const NextPrescription &) const = default;
};

struct PreviousPrescription {
    std::optional<int> previousIndex;
    std::optional<PrescribedExercise> previousPrescribedExercise;
    bool operator==(const PreviousPrescription &) const = default;
};

// Pure rules of the two neighbour providers over a loaded list.
NextPrescription nextPrescription(const std::vector<PrescribedExercise> &flat,
                                  std::optional<int> index);
PreviousPrescription previousPrescription(const std::vector<PrescribedExercise> &flat,
                                          std::optional<int> index);

// The next wraps around from the last to the first; nothing while the list is not loaded.
extern const Family<Provider<NextPrescription>, PrescriptionPosition> nextPrescriptionProvider;
// The first has no previous (no wrap backwards).
extern const Family<Provider<PreviousPrescription>, PrescriptionPosition>
    previousPrescriptionProvider;

} // namespace nuvra

template <> struct std::hash<nuvra::PrescriptionPosition> {
    std::size_t operator()(const nuvra::PrescriptionPosition &p) const noexcept {
        return std::hash<std::int64_t>{}(p.id) ^ (std::hash<int>{}(p.index.value_or(-1)) << 1);
    }
};
