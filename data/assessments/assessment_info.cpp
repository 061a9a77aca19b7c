/*
 * Builds the list entry for a single assessment and gives the text form of entries and sections,
 * where a section's text embeds that of each of its entries.
 */
#include "data/assessments/assessment_info.h"

#include <QStringList>

namespace nuvra {

namespace {

QString show(const std::optional<std::int64_t> &value) {
    return value ? QString::number(*value) : QStringLiteral("null");
}

} // namespace

// The assessment's id fills both id and assessmentId; assessmentSerieId stays empty, so exactly
// one of the two references is present.
AssessmentInfo AssessmentInfo::forAssessment(const Assessment &assessment) {
    return AssessmentInfo{
        .id = assessment.id,
        .name = assessment.label,
        .order = 0,
        .description = assessment.description,
        .thumbnailUrl = assessment.assessmentThumbnail,
        .isCompleted = assessment.isCompleted,
        .assessmentSerieId = std::nullopt,
        .assessmentId = assessment.id,
        .assessments = {},
        .record = assessment,
    };
}

QString AssessmentInfo::toString() const {
    // One arg() call with all the strings fills the markers in a single pass, so a name such as
    // "%3" is shown as it stands, where chained calls would replace it. The series list appears
    // only as its size.
    return QStringLiteral("AssessmentInfo(id: %1, name: %2, order: %3, description: %4, "
                          "thumbnailUrl: %5, isCompleted: %6, assessmentSerieId: %7, "
                          "assessmentId: %8, assessments: %9)")
        .arg(QString::number(id), name, QString::number(order), description, thumbnailUrl,
             isCompleted ? QStringLiteral("true") : QStringLiteral("false"),
             show(assessmentSerieId), show(assessmentId), QString::number(assessments.size()));
}

QString AssessmentCategory::toString() const {
    QStringList infos;
    for (const auto &info : assessmentInfos)
        infos << info.toString();
    return QStringLiteral("AssessmentCategory(id: %1, name: %2, order: %3, assessmentInfos: [%4])")
        .arg(QString::number(id), name, QString::number(order), infos.join(QStringLiteral(", ")));
}

} // namespace nuvra
