#include "assets/assets.h"

#include <QCoreApplication>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QList>
#include <QVariant>

#include <array>

// Q_INIT_RESOURCE declares the generated init function, which lives in the global namespace.
static void initAssetsResource() {
    Q_INIT_RESOURCE(nuvra_assets);
}

namespace nuvra {
namespace {

constexpr std::array kFontFiles{
    ":/assets/fonts/Montserrat-Thin.ttf",   ":/assets/fonts/Montserrat-ExtraLight.ttf",
    ":/assets/fonts/Montserrat-Light.ttf",  ":/assets/fonts/Montserrat-Regular.ttf",
    ":/assets/fonts/Montserrat-Medium.ttf", ":/assets/fonts/Montserrat-SemiBold.ttf",
    ":/assets/fonts/Montserrat-Bold.ttf",   ":/assets/fonts/Montserrat-ExtraBold.ttf",
    ":/assets/fonts/Montserrat-Black.ttf",
};

// Application fonts belong to the application, not to one module instance, and Qt registers a
// file again (copying its data) each time it is added. The ids are kept on the application
// object so that a second module opened in the same process reuses the first one's fonts.
constexpr auto kFontIdsProperty = "_nuvra_module_font_ids";
constexpr auto kFamily = "Montserrat";

} // namespace

void initAssets() {
    initAssetsResource();
}

bool loadModuleFonts() {
    auto *app = qobject_cast<QGuiApplication *>(QCoreApplication::instance());
    if (app == nullptr) {
        return false;
    }
    initAssets();

    auto ids = app->property(kFontIdsProperty).value<QList<int>>();
    ids.resize(qsizetype(kFontFiles.size()), -1);
    bool allLoaded = true;
    for (std::size_t i = 0; i < kFontFiles.size(); ++i) {
        auto &id = ids[qsizetype(i)];
        // Someone may have called QFontDatabase::removeAllApplicationFonts() since, and the id
        // may then belong to another font.
        if (id >= 0 && QFontDatabase::applicationFontFamilies(id).contains(kFamily)) {
            continue;
        }
        id = QFontDatabase::addApplicationFont(QString::fromLatin1(kFontFiles[i]));
        allLoaded = allLoaded && id >= 0;
    }
    app->setProperty(kFontIdsProperty, QVariant::fromValue(ids));
    return allLoaded;
}

} // namespace nuvra
