#pragma once

// The backend clients of the module, built from the current ModuleKeys.

#include "api/http_client.h"
#include "api/nuvra_api.h"
#include "core/provider.h"

#include <QNetworkAccessManager>

#include <memory>

namespace nuvra {

// One network access manager per module instance: connection reuse across clients.
inline const auto networkAccessManagerProvider =
    Provider<std::shared_ptr<QNetworkAccessManager>>::keepAlive(
        [](Ref &) { return std::make_shared<QNetworkAccessManager>(); });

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
