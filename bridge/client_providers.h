#pragma once

// The backend clients of the module, built from the current ModuleKeys.

#include "api/http_client.h"
#include "api/nuvra_api.h"
#include "core/provider.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>

#include <memory>

namespace nuvra {

// One network access manager per module instance: connection reuse across clients. When the
// module goes, its requests still in flight are aborted: each waiting request then ends with a
// NetworkError at once, instead of waiting for an event loop that may not run again (and
// keeping the manager alive through its frame).
inline const auto networkAccessManagerProvider =
    Provider<std::shared_ptr<QNetworkAccessManager>>::keepAlive([](Ref &ref) {
        auto network = std::make_shared<QNetworkAccessManager>();
        ref.onDispose([weak = std::weak_ptr<QNetworkAccessManager>(network)] {
            if (const auto manager = weak.lock())
                for (QNetworkReply *reply : manager->findChildren<QNetworkReply *>())
                    reply->abort();
        });
        return network;
    });

// What one request may cost (time without progress, answer size): the setting of both clients.
// A host or a test overrides it before the clients are first used.
inline const auto httpLimitsProvider =
    Provider<HttpLimits>::keepAlive([](Ref &) { return HttpLimits{}; });

// The REST client; any change of the keys builds a fresh one with fresh resources.
extern const Provider<std::shared_ptr<NuvraApi>> apiClientProvider;

// Builds the general client from the keys as they are now.
class ApiClient {
public:
    explicit ApiClient(Ref &ref)
        : m_ref(ref) {}
    std::shared_ptr<HttpClient> init();

private:
    Ref &m_ref;
};

// The general HTTP client; dropped when no repository watches it.
extern const Provider<std::shared_ptr<HttpClient>> httpClientProvider;

} // namespace nuvra
