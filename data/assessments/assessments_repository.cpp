/*
 * Fetches assessments and the user's stored answers, joins the two into completion marks and
 * arranges the result into the sections of the list. The repository's methods only pass their
 * arguments and a shared client to the coroutines in the anonymous namespace, which await the
 * backend and hand the records to two plain functions, markCompleted and
 * buildAssessmentCategories. Marks have to be set before the sections are built, because a series
 * takes its own mark from its assessments. Client errors are translated around each request, so
 * the type of the failure tells which step went wrong.
 */
#include "data/assessments/assessments_repository.h"

#include <unordered_set>

namespace nuvra {

namespace {

// Free coroutines that own the client: a dropped task may outlive the repository.

QCoro::Task<Assessment> fetchAssessment(std::shared_ptr<NuvraApi> api, std::int64_t id) {
    std::optional<Assessment> assessment;
    try {
        assessment = co_await api->assessmentsResource().getAssessment(id);
    } catch (const ApiClientError &) {
        // The exception pointer keeps the caught error alive after this handler ends, so a caller
        // can still rethrow it from cause().
        throw GetAssessmentFailure(std::current_exception());
    }
    // An unknown id is no client error, so this failure has a null cause; test cause() before
    // rethrowing it.
    if (!assessment)
        throw GetAssessmentFailure();
    co_return std::move(*assessment);
}

QCoro::Task<std::vector<Assessment>> fetchAssessments(std::shared_ptr<NuvraApi> api,
                                                      QString userId) {
    std::vector<Assessment> assessments;
    std::vector<UserAssessmentValue> values;
    try {
        // The answers are requested only after the assessments have arrived. If either request
        // fails the whole fetch fails, so no list is returned without its marks.
        assessments = co_await api->assessmentsResource().getAssessments();
        values = co_await api->assessmentsResource().getUserAssessmentsValues(userId);
    } catch (const ApiClientError &) {
        throw GetAssessmentsFailure(std::current_exception());
    }
    co_return markCompleted(std::move(assessments), values);
}

QCoro::Task<std::vector<AssessmentCategory>> fetchCategories(std::shared_ptr<NuvraApi> api,
                                                             QString userId) {
    // Completion marks are already set in this list. It is awaited first, so when it fails the
    // layout is never requested.
    const std::vector<Assessment> assessments = co_await fetchAssessments(api, userId);
    AssessmentsDimensions dimensions;
    try {
        dimensions = co_await api->assessmentsResource().getAssessmenstDimensions();
    } catch (const ApiClientError &) {
        throw GetAssessmentCategoriesFailure(std::current_exception());
    }
    co_return buildAssessmentCategories(assessments, dimensions.assessmentCategories);
}

QCoro::Task<void> postValues(std::shared_ptr<NuvraApi> api, QString userId, Json values) {
    try {
        // Both arguments live in the coroutine's frame, as they were taken by value, and so last
        // until the request is finished.
        co_await api->assessmentsResource().submitAssessmentValue(values, userId);
    } catch (const ApiClientError &) {
        throw SubmitAssessmentValue(std::current_exception());
    }
}

} // namespace

// Collects the answered ids in a set, then looks each assessment up in it. With assessments 1, 2,
// 3 and answers for 2, 2 and 9, only 2 is completed: the duplicate collapses and 9 matches
// nothing. The answer's texts are not looked at, so a record whose values are all absent counts
// too.
std::vector<Assessment> markCompleted(std::vector<Assessment> assessments,
                                      const std::vector<UserAssessmentValue> &values) {
    std::unordered_set<std::int64_t> answered;
    for (const auto &value : values)
        answered.insert(value.assessmentId);
    // Assigned in both directions, so a mark that was already set is cleared when no answer is
    // found.
    for (auto &assessment : assessments)
        assessment.isCompleted = answered.contains(assessment.id);
    return assessments;
}

std::vector<AssessmentCategory>
buildAssessmentCategories(const std::vector<Assessment> &assessments,
                          const std::vector<AssessmentCategoryRecord> &categories) {
    // Without a layout one section with default fields holds all assessments, pictured or not. It
    // is returned even when there are no assessments.
    if (categories.empty()) {
        AssessmentCategory implicit;
        for (const auto &assessment : assessments)
            implicit.assessmentInfos.push_back(AssessmentInfo::forAssessment(assessment));
        return {std::move(implicit)};
    }
    std::vector<AssessmentCategory> sections;
    sections.reserve(categories.size());
    // Sections and their series keep the order of the layout's lists; the order fields are copied
    // but nothing is sorted by them here.
    for (const auto &category : categories) {
        AssessmentCategory section{.id = category.id,
                                   .name = category.name,
                                   .order = category.order,
                                   .assessmentInfos = {}};
        if (!category.assessmentSeries.empty()) {
            for (const auto &series : category.assessmentSeries) {
                // A series entry carries its id twice and leaves assessmentId empty, since it
                // stands for a group and not for one assessment.
                AssessmentInfo entry{.id = series.id,
                                     .name = series.name,
                                     .order = series.order,
                                     .description = series.description,
                                     .thumbnailUrl = series.thumbnailUrl,
                                     .isCompleted = false,
                                     .assessmentSerieId = series.id,
                                     .assessmentId = std::nullopt,
                                     .assessments = {}};
                for (const auto &assessment : assessments) {
                    // An empty optional never equals an id, so assessments without a series are
                    // skipped here. The assessment's own category id is not consulted.
                    if (assessment.assessmentSeriesId == series.id) {
                        // One completed assessment completes the series: marks false, true, false
                        // give true. A series with no matching assessments stays false and is
                        // still listed.
                        entry.isCompleted = entry.isCompleted || assessment.isCompleted;
                        entry.assessments.push_back(assessment);
                    }
                }
                section.assessmentInfos.push_back(std::move(entry));
            }
        } else {
            // A category without series lists every pictured assessment, not only its own.
            for (const auto &assessment : assessments)
                if (!assessment.assessmentThumbnail.isEmpty())
                    section.assessmentInfos.push_back(AssessmentInfo::forAssessment(assessment));
        }
        sections.push_back(std::move(section));
    }
    return sections;
}

// A plain function, not a coroutine: the client is copied into the task's parameters during the
// call, and the repository is not needed afterwards.
QCoro::Task<Assessment> AssessmentsRepository::getAssessment(std::int64_t id) const {
    return fetchAssessment(m_api, id);
}

QCoro::Task<std::vector<Assessment>> AssessmentsRepository::getAssessments(QString userId) const {
    return fetchAssessments(m_api, std::move(userId));
}

QCoro::Task<std::vector<AssessmentCategory>>
AssessmentsRepository::getAssessmentCategories(QString userId) const {
    return fetchCategories(m_api, std::move(userId));
}

QCoro::Task<void> AssessmentsRepository::submitAssessmentValue(QString userId, Json values) const {
    return postValues(m_api, std::move(userId), std::move(values));
}

} // namespace nuvra
