#pragma once

// Records of the relief flow's exchange with the backend: the next page to show and the
// information pages.

#include "core/json_read.h"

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

struct Page {
    PageType type = PageType::assessment;
    // The assessment, prescribed exercise or information page to show.
    std::int64_t id = 0;

    static Page fromJson(const Json &json);
    Json toJson() const;
    QString toString() const;
    bool operator==(const Page &) const = default;
};

struct ReliefResponse {
    // The node the page belongs to; none: the flow has ended.
    std::optional<std::int64_t> nodeId;
    std::optional<Page> page;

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

    static InfoPage fromJson(const Json &json);
    Json toJson() const;
    QString toString() const;
    bool operator==(const InfoPage &) const = default;
};

} // namespace nuvra
