#pragma once

// A muted, looping, playing player per URL, for as long as a view watches it:
//
//   container.listen(videoPlayerNotifierProvider(url), ...);
//   // AsyncValue<std::shared_ptr<VideoPlayer>>: loading, the initialised player, or an error
//
// Dropping the member releases its player; watching the URL again makes a new one.

#include "core/provider.h"
#include "platform/video_player.h"

#include <memory>

namespace nuvra {

class VideoPlayerNotifier final : public AsyncNotifier<std::shared_ptr<VideoPlayer>> {
public:
    explicit VideoPlayerNotifier(QString url)
        : m_url(std::move(url)) {}
    QCoro::Task<std::shared_ptr<VideoPlayer>> build() override;
    const QString &url() const { return m_url; }

private:
    QString m_url;
};

using VideoPlayerNotifierProvider = AsyncNotifierProvider<VideoPlayerNotifier>;

extern const Family<VideoPlayerNotifierProvider, QString> videoPlayerNotifierProvider;

} // namespace nuvra
