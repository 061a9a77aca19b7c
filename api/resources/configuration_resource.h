#pragma once

#include "core/json_read.h"

#include <QCoroTask>

#include <optional>

namespace nuvra {

class NuvraApi;

// The SDK configuration that the backend keeps for an API key.
class ConfigurationResource {
public:
    explicit ConfigurationResource(NuvraApi &api)
        : m_api(api) {}

    // The configuration object, or none when the backend has none (404).
    QCoro::Task<std::optional<Json>> getConfiguration() const;

private:
    NuvraApi &m_api;
};

} // namespace nuvra
