/*
 * Builds the two backend clients from the module keys, the shared network access manager and the
 * shared limits. The REST client watches the keys, so a change of them replaces it.
 */
#include "bridge/client_providers.h"

#include "bridge/module_keys_manager.h"

namespace nuvra {

const Provider<std::shared_ptr<NuvraApi>> apiClientProvider =
    Provider<std::shared_ptr<NuvraApi>>::keepAlive([](Ref &ref) {
        const ModuleKeys keys = ref.watch(moduleKeysManagerProvider);
        return std::make_shared<NuvraApi>(keys.apiKey, keys.apiBaseUrl,
                                          ref.read(networkAccessManagerProvider),
                                          ref.read(httpLimitsProvider));
    });

std::shared_ptr<HttpClient> ApiClient::init() {
    // Read, not watched: a later key change does not rebuild this client, which keeps the key and
    // base URL it was made with.
    const ModuleKeys keys = m_ref.read(moduleKeysManagerProvider);
    return std::make_shared<HttpClient>(makeHttpClient(keys.apiKey, keys.apiBaseUrl,
                                                       m_ref.read(networkAccessManagerProvider),
                                                       m_ref.read(httpLimitsProvider)));
}

const Provider<std::shared_ptr<HttpClient>> httpClientProvider =
    Provider<std::shared_ptr<HttpClient>>([](Ref &ref) { return ApiClient(ref).init(); });

} // namespace nuvra
