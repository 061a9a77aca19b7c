/*
 * Connects the prescriptions repository, the user's list and the neighbour lookup as providers.
 * The list is fetched by body segment, flattened into one sequence, and the two neighbour
 * providers apply plain functions to that sequence. Both watch the list and compute positions from
 * the same flattening, so its order is what gives an index its meaning.
 */
#include "data/prescriptions/prescriptions_providers.h"

#include "bridge/client_providers.h"
#include "bridge/module_keys_manager.h"

namespace nuvra {

const Provider<std::shared_ptr<PrescriptionsRepository>> prescriptionsRepositoryProvider =
    Provider<std::shared_ptr<PrescriptionsRepository>>::keepAlive([](Ref &ref) {
        return std::make_shared<PrescriptionsRepository>(ref.watch(apiClientProvider));
    });

const AsyncProvider<std::vector<BodySegmentExercise>> prescriptionsProvider =
    AsyncProvider<std::vector<BodySegmentExercise>>(
        [](Ref &ref) -> QCoro::Task<std::vector<BodySegmentExercise>> {
            // Only the user id is selected from the module's keys, and it is the sole watched
            // input here: the repository below is read, not watched. Both are taken before the
            // first await.
            const QString userId = ref.watch(moduleKeysManagerProvider.select(&ModuleKeys::userId));
            const auto repository = ref.read(prescriptionsRepositoryProvider);
            co_return co_await repository->getBodySegmentExercises(userId);
        });

const Family<AsyncProvider<PrescribedExercise>, std::int64_t> getPrescribedExerciseProvider =
    AsyncProvider<PrescribedExercise>::family<std::int64_t>(
        [](Ref &ref, std::int64_t id) -> QCoro::Task<PrescribedExercise> {
            const auto repository = ref.read(prescriptionsRepositoryProvider);
            co_return co_await repository->getPrescribedExercise(id);
        });

// Segments holding A, B and then C give A at 0, B at 1 and C at 2. An empty segment adds nothing
// and shifts no index.
std::vector<PrescribedExercise> flattenPrescriptions(const std::vector<BodySegmentExercise> &list) {
    std::vector<PrescribedExercise> flat;
    for (const auto &segment : list)
        flat.insert(flat.end(), segment.prescribedExercises.begin(),
                    segment.prescribedExercises.end());
    return flat;
}

// In a list of three, index 0 leads to 1, while 2, 7 and -1 all lead to 0. A single prescription
// is its own next. Without an index there is no next.
NextPrescription nextPrescription(const std::vector<PrescribedExercise> &flat,
                                  std::optional<int> index) {
    // The empty list must be ruled out here, because starting over reads element 0.
    if (!index || flat.empty())
        return {};
    // An index outside the list (a list that changed under an open page) starts over.
    const int next = (*index < 0 || *index + 1 >= int(flat.size())) ? 0 : *index + 1;
    return {next, flat[std::size_t(next)]};
}

// Unlike the next, an index too far out gives nothing instead of starting over: in a list of
// three, 2 leads to 1 and 4 to nothing.
PreviousPrescription previousPrescription(const std::vector<PrescribedExercise> &flat,
                                          std::optional<int> index) {
    // The index may equal the size, since the element read is one before it: 3 in a list of three
    // gives the last, at 2.
    if (!index || *index <= 0 || *index > int(flat.size()))
        return {};
    return {*index - 1, flat[std::size_t(*index - 1)]};
}

namespace {
std::optional<std::vector<PrescribedExercise>> loadedFlatList(Ref &ref) {
    const auto list = ref.watch(prescriptionsProvider);
    // Must come before value() is dereferenced. No result means not loaded, which stays distinct
    // from a loaded list that is empty.
    if (!list.hasData())
        return std::nullopt;
    return flattenPrescriptions(*list.value());
}
} // namespace

const Family<Provider<NextPrescription>, PrescriptionPosition> nextPrescriptionProvider =
    Provider<NextPrescription>::family<PrescriptionPosition>(
        [](Ref &ref, PrescriptionPosition position) {
            const auto flat = loadedFlatList(ref);
            // While the list is not loaded both fields stay empty, the same result as for a
            // position without an index.
            return flat ? nextPrescription(*flat, position.index) : NextPrescription{};
        });

const Family<Provider<PreviousPrescription>, PrescriptionPosition> previousPrescriptionProvider =
    Provider<PreviousPrescription>::family<PrescriptionPosition>(
        [](Ref &ref, PrescriptionPosition position) {
            const auto flat = loadedFlatList(ref);
            return flat ? previousPrescription(*flat, position.index) : PreviousPrescription{};
        });

} // namespace nuvra
