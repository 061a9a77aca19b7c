#include "bridge/method_channel_service.h"

#include "api/nuvra_api.h"
#include "bridge/client_providers.h"
#include "bridge/host_ports.h"
#include "bridge/module_keys_manager.h"
#include "bridge/usage_data_manager.h"

namespace nuvra {

namespace {

std::optional<Json> objectOrAbsent(const Json &obj, std::string_view key) {
    auto value = json::optional<Json>(obj, key);
    if (value)
        json::asObject(*value, key);
    return value;
}

std::optional<Json> arrayOrAbsent(const Json &obj, std::string_view key) {
    auto value = json::optional<Json>(obj, key);
    if (value && !value->is_array())
        throw JsonError("\"" + std::string(key) + "\" must be array, got " +
                        json::typeName(*value));
    return value;
}

// The two theme maps: empty unless "theme" is given, then whatever it holds (possibly absent).
struct ThemeMaps {
    std::optional<Json> textStyles = Json::object();
    std::optional<Json> colors = Json::object();
};

ThemeMaps themeMaps(const Json &source) {
    ThemeMaps maps;
    if (auto theme = objectOrAbsent(source, "theme")) {
        maps.textStyles = objectOrAbsent(*theme, "text_styles");
        maps.colors = objectOrAbsent(*theme, "colors");
    }
    return maps;
}

QCoro::Task<> nothingToSend() {
    co_return;
}

// Holds the call, not the channel: a channel that goes away fails the call, which ends this.
QCoro::Task<> awaitHost(QCoro::Task<QVariant> call) {
    try {
        co_await call;
    } catch (...) {
        // No handler on the host, a host error or a closed channel: leaving never fails visibly.
    }
}

} // namespace

const Provider<std::shared_ptr<MethodChannelService>> invokeMethodChannelProvider([](Ref &ref) {
    auto service = std::make_shared<MethodChannelService>(ref);
    service->initChannel();
    return service;
});

MethodChannelService::MethodChannelService(Ref &ref)
    : m_container(ref.containerHandle())
    , m_channel(ref.read(hostChannelProvider)) {}

void MethodChannelService::initChannel() {
    try {
        auto channel = m_channel.lock();
        if (!channel)
            return;
        // The handler keeps the service alive for as long as it is registered.
        channel->setMethodCallHandler(
            [self = shared_from_this()](MethodCall call) { return self->receiveFromHost(call); });
    } catch (...) {
    }
}

QCoro::Task<QVariant> MethodChannelService::receiveFromHost(MethodCall call) {
    if (call.method != QLatin1String("getResult"))
        co_return QVariant();
    Container *container = m_container.get();
    if (!container)
        throw std::runtime_error("the module has closed");
    try {
        // A new visit: the counters of the last one are gone, even if the payload is bad.
        container->invalidate(usageDataManagerProvider);

        if (call.arguments.typeId() != QMetaType::QString)
            throw JsonError("the argument of \"getResult\" must be a JSON text");
        const Json payload = json::parseObject(call.arguments.toString().toStdString());
        co_await applyPayload(*container, payload);
    } catch (const PlatformException &) {
        // Platform failures are not the host's concern: it gets the empty reply.
    }
    co_return QVariant();
}

QCoro::Task<> MethodChannelService::applyPayload(Container &container, const Json &payload) {
    if (json::valueOr<bool>(payload, "fetchConfiguration", false)) {
        co_await fetchConfiguration(m_container, payload);
        co_return;
    }
    const ThemeMaps maps = themeMaps(payload);
    ModuleKeysUpdate update{
        .apiBaseUrl = json::optional<QString>(payload, "apiBaseUrl"),
        .apiKey = json::valueOr<QString>(payload, "apiKey", {}),
        .assessmentId = json::optional<std::int64_t>(payload, "assessmentId"),
        .colors = maps.colors,
        .dashboardItems = arrayOrAbsent(payload, "dashboard_items"),
        .fontFamily = json::optional<QString>(payload, "fontFamily"),
        .isAppBarTransparent = json::optional<bool>(payload, "isAppBarTransparent"),
        .primaryColor = json::optional<QString>(payload, "primaryColor"),
        .reliefId = json::optional<std::int64_t>(payload, "reliefId"),
        .startingPage = json::optional<QString>(payload, "startingPage"),
        .textStyles = maps.textStyles,
        .userId = json::valueOr<QString>(payload, "userId", {}),
        .workoutCategories = arrayOrAbsent(payload, "workout_categories").value_or(Json::array()),
        .workoutId = json::optional<std::int64_t>(payload, "workoutId"),
    };
    container.notifier(moduleKeysManagerProvider).updateModuleKeys(update);
}

QCoro::Task<> MethodChannelService::fetchConfiguration(ContainerHandle handle,
                                                       const Json &payload) {
    // Errors up to here reach the host.
    const QString apiBaseUrl = json::required<QString>(payload, "apiBaseUrl");
    const QString apiKey = json::required<QString>(payload, "apiKey");
    Container *container = handle.get();
    auto api = std::make_shared<NuvraApi>(apiKey, apiBaseUrl,
                                          container->read(networkAccessManagerProvider));
    try {
        // Read with the configuration's values: a bad one leaves the keys as they were.
        const QString userId = json::valueOr<QString>(payload, "userId", {});
        const Json configuration =
            (co_await api->configurationResource().getConfiguration()).value_or(Json::object());
        container = handle.get();
        if (!container)
            co_return;
        const ThemeMaps maps = themeMaps(configuration);
        ModuleKeysUpdate update{
            .apiBaseUrl = apiBaseUrl,
            .apiKey = apiKey,
            .assessmentId = json::optional<std::int64_t>(configuration, "assessmentId"),
            .colors = maps.colors,
            .dashboardItems =
                arrayOrAbsent(configuration, "dashboard_items").value_or(Json::array()),
            .fontFamily = json::optional<QString>(configuration, "fontFamily"),
            .primaryColor = json::optional<QString>(configuration, "primaryColor"),
            .reliefId = json::optional<std::int64_t>(configuration, "reliefId"),
            .startingPage = json::optional<QString>(configuration, "startingPage"),
            .textStyles = maps.textStyles,
            .userId = userId,
            .workoutCategories =
                arrayOrAbsent(configuration, "workout_categories").value_or(Json::array()),
            .workoutId = json::optional<std::int64_t>(configuration, "workoutId"),
        };
        container->notifier(moduleKeysManagerProvider).updateModuleKeys(update);
    } catch (...) {
        // The backend's configuration is optional: on any failure the keys stay as they were.
    }
}

QCoro::Task<> MethodChannelService::sendData(QString data) {
    auto channel = m_channel.lock();
    if (!channel)
        return nothingToSend();
    return awaitHost(channel->invokeMethod(QStringLiteral("receiveResult"), std::move(data)));
}

void exitSDK(Container &container) {
    try {
        const QString data = container.read(usageDataManagerProvider).toJson();
        container.read(invokeMethodChannelProvider)->sendData(data); // started, not awaited
    } catch (...) {
    }
    try {
        container.read(viewCloserProvider)->closeView();
    } catch (...) {
    }
}

} // namespace nuvra
