// The host's "getResult" handler on any text: applied or refused with JsonError, never worse.

#include "bridge/client_providers.h"
#include "bridge/host_ports.h"
#include "bridge/method_channel_service.h"
#include "platform/fakes/fake_view_closer.h"
#include "platform/in_process_channel.h"

#include <QCoreApplication>
#include <QCoroTask>
#include <QNetworkProxy>

using namespace nuvra;

namespace {

// A named coroutine rather than a lambda: GCC 12 emits a coroutine lambda inside an extern "C"
// function under one symbol twice.
QCoro::Task<> receive(MethodChannelService &service, MethodCall call) {
    try {
        co_await service.receiveFromHost(call);
    } catch (const JsonError &) {
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    static int argc = 1;
    static char name[] = "fuzz_get_result";
    static char *argv[] = {name, nullptr};
    static QCoreApplication app(argc, argv);
    static auto pair = std::make_shared<InProcessChannelPair>();

    Container c;
    // A payload may ask for the backend's configuration at any address: every request goes to a
    // closed local port instead.
    c.overrideWithValue(networkAccessManagerProvider, [] {
        auto network = std::make_shared<QNetworkAccessManager>();
        network->setProxy(QNetworkProxy(QNetworkProxy::HttpProxy, "127.0.0.1", 1));
        return network;
    }());
    c.overrideWithValue(hostChannelProvider,
                        std::shared_ptr<MethodChannel>(pair, &pair->moduleChannel()));
    c.overrideWithValue(viewCloserProvider,
                        std::shared_ptr<ViewCloser>(std::make_shared<FakeViewCloser>()));
    auto service = c.read(invokeMethodChannelProvider);
    const MethodCall call{"getResult",
                          QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size))};
    receive(*service, call);
    return 0;
}
