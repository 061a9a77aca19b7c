#pragma once

// The module's configuration as the host (or the backend's SDK configuration) gives it. It lives
// in memory for one run; a new launch starts from the defaults.

#include "core/json_read.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>

namespace nuvra {

struct ModuleKeys {
    QString apiKey;
    QString userId;
    std::optional<std::int64_t> assessmentId;
    bool isAppBarTransparent = false;
    QString fontFamily = QStringLiteral("Montserrat");
    QString primaryColor = QStringLiteral("#3E66B9");
    QString startingPage = QStringLiteral("splash-page");
    QString apiBaseUrl;
    // Stored as received, except that the members of every object are sorted by key: equal maps
    // sent in another member order are equal keys (no theme rebuilt, no new REST client).
    std::optional<Json> textStyles;        // object
    std::optional<Json> colors;            // object
    std::optional<Json> workoutCategories; // array of objects
    std::optional<std::int64_t> reliefId;
    QStringList dashboardItems = defaultDashboardItems();

    static QStringList defaultDashboardItems();

    // Given fields replace the old ones; omitted ones keep them, so a field once set cannot go
    // back to none this way.
    struct Patch {
        std::optional<QString> apiBaseUrl;
        std::optional<QString> apiKey;
        std::optional<std::int64_t> assessmentId;
        std::optional<Json> colors;
        std::optional<QStringList> dashboardItems;
        std::optional<QString> fontFamily;
        std::optional<bool> isAppBarTransparent;
        std::optional<QString> primaryColor;
        std::optional<std::int64_t> reliefId;
        std::optional<QString> startingPage;
        std::optional<Json> textStyles;
        std::optional<QString> userId;
        std::optional<Json> workoutCategories;
    };
    ModuleKeys copyWith(const Patch &patch) const;

    // Deep equality: maps and lists element by element.
    bool operator==(const ModuleKeys &) const = default;

    // "ModuleKeys(apiKey: ***, ...)": the API key is never written out.
    QString toString() const;
};

} // namespace nuvra
