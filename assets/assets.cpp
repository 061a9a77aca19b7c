#include "assets/assets.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QImageReader>
#include <QList>
#include <QResource>
#include <QThread>
#include <QVariant>

#include <array>
#include <atomic>
#include <memory>

// Q_INIT_RESOURCE declares the generated init function, which lives in the global namespace.
static void initAssetsResource() {
    Q_INIT_RESOURCE(nuvra_assets);
    Q_INIT_RESOURCE(nuvra_fonts);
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

constexpr auto kRegistrationProperty = "_nuvra_module_fonts";
constexpr auto kFamily = "Montserrat";

int addFont(const char *path) {
    // The fonts are stored uncompressed: the database can read them where they lie.
    const QResource resource(QString::fromLatin1(path));
    if (resource.isValid() && resource.compressionAlgorithm() == QResource::NoCompression)
        return QFontDatabase::addApplicationFontFromData(QByteArray::fromRawData(
            reinterpret_cast<const char *>(resource.data()), qsizetype(resource.size())));
    return QFontDatabase::addApplicationFont(QString::fromLatin1(path));
}

// Application fonts belong to the application, not to one module instance, and Qt registers a
// file again (copying its data) each time it is added. The registration is kept on the
// application object so that a second module opened in the same process reuses the first one's
// fonts.
class FontRegistration : public QObject {
public:
    explicit FontRegistration(QObject *application)
        : QObject(application) {
        m_ids.fill(-1, qsizetype(kFontFiles.size()));
    }

    // A child of the application goes before the platform's font database does.
    ~FontRegistration() override { finishWorker(); }

    void startWorker() {
        if (m_worker)
            return;
        m_worker.reset(QThread::create([this] {
            QElapsedTimer timer;
            timer.start();
            registerMissing();
            // The database is rebuilt lazily after each addition; rebuild it here, not on the
            // thread that draws the first text.
            QFontDatabase::families();
            // The first picture read loads every image format plugin (a few milliseconds), and
            // the first screen shows one right after its first text. Loading libraries goes one
            // at a time in a process, so this comes after the engine has loaded Qt Quick's.
            QImageReader::supportedImageFormats();
            m_registerMs = double(timer.nsecsElapsed()) / 1e6;
        }));
        m_worker->start();
    }

    void finishWorker() {
        if (!m_worker)
            return;
        QElapsedTimer timer;
        timer.start();
        m_worker->wait();
        m_worker.reset();
        m_waitedMs += double(timer.nsecsElapsed()) / 1e6;
    }

    // Registers every file that is not (or no longer) registered.
    bool registerMissing() {
        bool allLoaded = true;
        for (std::size_t i = 0; i < kFontFiles.size(); ++i) {
            auto &id = m_ids[qsizetype(i)];
            // Someone may have called QFontDatabase::removeAllApplicationFonts() since, and the
            // id may then belong to another font.
            if (id >= 0 && QFontDatabase::applicationFontFamilies(id).contains(kFamily))
                continue;
            id = addFont(kFontFiles[i]);
            allLoaded = allLoaded && id >= 0;
        }
        return allLoaded;
    }

    ModuleFontsTiming timing() const { return {m_registerMs, m_waitedMs}; }

private:
    QList<int> m_ids;
    std::unique_ptr<QThread> m_worker;
    // Written by the worker, read by whoever asks.
    std::atomic<double> m_registerMs{0};
    double m_waitedMs = 0;
};

FontRegistration *registration() {
    auto *app = qobject_cast<QGuiApplication *>(QCoreApplication::instance());
    if (app == nullptr)
        return nullptr;
    initAssets();
    auto *existing =
        dynamic_cast<FontRegistration *>(app->property(kRegistrationProperty).value<QObject *>());
    if (existing)
        return existing;
    auto *created = new FontRegistration(app);
    app->setProperty(kRegistrationProperty, QVariant::fromValue(static_cast<QObject *>(created)));
    return created;
}

} // namespace

void initAssets() {
    initAssetsResource();
}

void startLoadingModuleFonts() {
    if (auto *fonts = registration())
        fonts->startWorker();
}

bool loadModuleFonts() {
    auto *fonts = registration();
    if (fonts == nullptr)
        return false;
    fonts->finishWorker();
    return fonts->registerMissing();
}

ModuleFontsTiming moduleFontsTiming() {
    auto *app = QCoreApplication::instance();
    const auto *fonts = app ? dynamic_cast<FontRegistration *>(
                                  app->property(kRegistrationProperty).value<QObject *>())
                            : nullptr;
    return fonts ? fonts->timing() : ModuleFontsTiming{};
}

} // namespace nuvra
