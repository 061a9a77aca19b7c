#pragma once

// The module's side of the host channel: receives "getResult", sends "receiveResult".

#include "core/json_read.h"
#include "core/provider.h"
#include "platform/method_channel.h"

#include <QCoroTask>

#include <memory>

namespace nuvra {

class MethodChannelService : public std::enable_shared_from_this<MethodChannelService> {
public:
    explicit MethodChannelService(Ref &ref);

    // Registers this service as the channel's one handler; a later service replaces it.
    void initChannel();

    // The handler. Answers null; errors before the configuration is applied reach the host
    // as its error reply, and the keys stay as they were.
    QCoro::Task<QVariant> receiveFromHost(MethodCall call);

    // Calls the host's "receiveResult"; every error is swallowed.
    QCoro::Task<> sendData(QString data);

private:
    QCoro::Task<> applyPayload(Container &container, const Json &payload);
    static QCoro::Task<> fetchConfiguration(ContainerHandle handle, const Json &payload);

    ContainerHandle m_container;
    std::weak_ptr<MethodChannel> m_channel;
};

// Created on first read, which registers the channel handler; dropped when nobody watches it
// (the registration stays).
extern const Provider<std::shared_ptr<MethodChannelService>> invokeMethodChannelProvider;

// The one way out of the module: hands the usage counters to the host and asks the platform to
// close the module's view. Never fails.
void exitSDK(Container &container);

} // namespace nuvra
