#pragma once

// An assessment's choices as its answer inputs show them: one row per available value, in the
// backend's order. A page model owns the list; the inputs read their rows from it.

#include "data/assessments/assessments_records.h"
#include "ui/row_list_model.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <array>
#include <tuple>
#include <vector>

namespace nuvra {

// One choice; a view reads it as the roles of a row or, from an input's choiceAt, as a value.
struct ChoiceRow {
    Q_GADGET
    QML_VALUE_TYPE(choiceRow)
    Q_PROPERTY(int choiceId MEMBER choiceId)
    Q_PROPERTY(QString description MEMBER description)
    Q_PROPERTY(QString value MEMBER value)
    Q_PROPERTY(QString image MEMBER image)

public:
    int choiceId = 0;
    QString description;
    // What is recorded when this choice is taken.
    QString value;
    QString image;

    static constexpr std::array roles{"choiceId", "description", "value", "image"};
    auto fields() const { return std::tie(choiceId, description, value, image); }
    bool operator==(const ChoiceRow &) const = default;
};

class ChoiceListModel : public RowListModel<ChoiceRow> {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The choices come from a page model.")

public:
    using RowListModel<ChoiceRow>::RowListModel;
};

std::vector<ChoiceRow> choiceRowsOf(const Assessment &assessment);

} // namespace nuvra
