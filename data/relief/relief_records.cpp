/*
 * Converts the relief records and the page type between JSON, C++ and text. The records go through
 * the shared templates, which reach the page type functions here through PageTypeText in the
 * header.
 */
#include "data/relief/relief_records.h"

#include <array>
#include <utility>

namespace nuvra {

namespace {

// Serves both directions of the JSON mapping, so the two cannot drift apart. A new page type needs
// a row here, a larger array size and a case in toString.
constexpr std::array<std::pair<PageType, const char *>, 4> kPageTypes{{
    {PageType::assessment, "Assessment"},
    {PageType::prescription, "Prescription"},
    {PageType::infographic, "Infographic"},
    {PageType::infoPage, "InfoPage"},
}};

} // namespace

// The match is exact, including case: "InfoPage" gives infoPage, while "infoPage" throws.
PageType pageTypeFromJson(const Json &value) {
    const auto text = json::as<std::string>(value, "type");
    for (const auto &[type, name] : kPageTypes)
        if (text == name)
            return type;
    throw JsonError("\"type\" is not a page type");
}

QString pageTypeJson(PageType type) {
    for (const auto &[t, name] : kPageTypes)
        if (t == type)
            return QString::fromLatin1(name);
    // Reached only for a value without a row in the table. PageTypeText would write it as "",
    // which pageTypeFromJson rejects.
    return {};
}

QString toString(PageType type) {
    // Without a default label, compilers can warn when an enumerator has no case.
    switch (type) {
    case PageType::assessment:
        return QStringLiteral("PageType.assessment");
    case PageType::prescription:
        return QStringLiteral("PageType.prescription");
    case PageType::infographic:
        return QStringLiteral("PageType.infographic");
    case PageType::infoPage:
        return QStringLiteral("PageType.infoPage");
    }
    return {};
}

Page Page::fromJson(const Json &json) {
    return records::read<Page>(json);
}

Json Page::toJson() const {
    return records::write(*this);
}

QString Page::toString() const {
    return records::text(*this);
}

ReliefResponse ReliefResponse::fromJson(const Json &json) {
    return records::read<ReliefResponse>(json);
}

Json ReliefResponse::toJson() const {
    return records::write(*this);
}

QString ReliefResponse::toString() const {
    return records::text(*this);
}

InfoPage InfoPage::fromJson(const Json &json) {
    return records::read<InfoPage>(json);
}

Json InfoPage::toJson() const {
    return records::write(*this);
}

QString InfoPage::toString() const {
    return records::text(*this);
}

} // namespace nuvra
