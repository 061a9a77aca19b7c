#include "data/relief/relief_records.h"

#include <array>
#include <utility>

namespace nuvra {

namespace {

constexpr std::array<std::pair<PageType, const char *>, 4> kPageTypes{{
    {PageType::assessment, "Assessment"},
    {PageType::prescription, "Prescription"},
    {PageType::infographic, "Infographic"},
    {PageType::infoPage, "InfoPage"},
}};

} // namespace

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
    return {};
}

QString toString(PageType type) {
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
    return Page{
        .type = pageTypeFromJson(json::required<Json>(json, "type")),
        .id = json::required<std::int64_t>(json, "id"),
    };
}

Json Page::toJson() const {
    return Json{{"type", pageTypeJson(type).toStdString()}, {"id", id}};
}

QString Page::toString() const {
    return QStringLiteral("Page(type: %1, id: %2)").arg(nuvra::toString(type)).arg(id);
}

ReliefResponse ReliefResponse::fromJson(const Json &json) {
    ReliefResponse response{.nodeId = json::optional<std::int64_t>(json, "node_id")};
    if (json::has(json, "page"))
        response.page = Page::fromJson(json::asObject(json.at("page"), "page"));
    return response;
}

Json ReliefResponse::toJson() const {
    return Json{{"node_id", nodeId ? Json(*nodeId) : Json(nullptr)},
                {"page", page ? page->toJson() : Json(nullptr)}};
}

QString ReliefResponse::toString() const {
    return QStringLiteral("ReliefResponse(nodeId: %1, page: %2)")
        .arg(nodeId ? QString::number(*nodeId) : QStringLiteral("null"),
             page ? page->toString() : QStringLiteral("null"));
}

InfoPage InfoPage::fromJson(const Json &json) {
    return InfoPage{
        .id = json::required<std::int64_t>(json, "id"),
        .headerText = json::valueOr<QString>(json, "header_text", {}),
        .bodyText = json::valueOr<QString>(json, "body_text", {}),
        .buttonLabel = json::valueOr<QString>(json, "button_label", {}),
        .imageUrl = json::valueOr<QString>(json, "image_url", {}),
    };
}

Json InfoPage::toJson() const {
    return Json{{"id", id},
                {"header_text", headerText.toStdString()},
                {"body_text", bodyText.toStdString()},
                {"button_label", buttonLabel.toStdString()},
                {"image_url", imageUrl.toStdString()}};
}

QString InfoPage::toString() const {
    return QStringLiteral("InfoPage(id: %1, headerText: %2, bodyText: %3, buttonLabel: %4, "
                          "imageUrl: %5)")
        .arg(QString::number(id), headerText, bodyText, buttonLabel, imageUrl);
}

} // namespace nuvra
