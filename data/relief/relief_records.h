#pragma once

// Records of the relief flow's exchange with the backend: the next page to show and the
// information pages.

#include "core/record.h"

#include <QString>

#include <cstdint>
#include <optional>

namespace nuvra {

enum class PageType { assessment, prescription, infographic, infoPage };

// "Assessment", "Prescription", "Infographic", "InfoPage"; anything else throws JsonError.
PageType pageTypeFromJson(const Json &value);
QString pageTypeJson(PageType type);
// "PageType.assessment", ...
QString toString(PageType type);

// A page type in JSON by its JSON text, in the text form as "PageType.assessment", ...
struct PageTypeText {
    static PageType fromJson(const Json &value, std::string_view) {
        return pageTypeFromJson(value);
    }
    static Json toJson(PageType type) { return pageTypeJson(type).toStdString(); }
    static QString toString(PageType type) { return nuvra::toString(type); }
};

struct Page {
    PageType type = PageType::assessment;
    // The assessment, prescribed exercise or information page to show.
    std::int64_t id = 0;

    static constexpr auto fields = records::describe(
        "Page", records::field<"type", PageTypeText>(&Page::type), records::field<"id">(&Page::id));

    static Page fromJson(const Json &json);
    Json toJson() const;
    QString toString() const;
    bool operator==(const Page &) const = default;
};

struct ReliefResponse {
    // The node the page belongs to; none: the flow has ended.
    std::optional<std::int64_t> nodeId;
    std::optional<Page> page;

    static constexpr auto fields =
        records::describe("ReliefResponse", records::field<"nodeId">(&ReliefResponse::nodeId),
                          records::field<"page">(&ReliefResponse::page));

    static ReliefResponse fromJson(const Json &json);
    Json toJson() const;
    QString toString() const;
    bool operator==(const ReliefResponse &) const = default;
};

struct InfoPage {
    std::int64_t id = 0;
    QString headerText;
    QString bodyText;
    QString buttonLabel;
    QString imageUrl;

    static constexpr auto fields =
        records::describe("InfoPage", records::field<"id">(&InfoPage::id),
                          records::field<"headerText">(&InfoPage::headerText).optional(),
                          records::field<"bodyText">(&InfoPage::bodyText).optional(),
                          records::field<"buttonLabel">(&InfoPage::buttonLabel).optional(),
                          records::field<"imageUrl">(&InfoPage::imageUrl).optional());

    static InfoPage fromJson(const Json &json);
    Json toJson() const;
    QString toString() const;
    bool operator==(const InfoPage &) const = default;
};

} // namespace nuvra
