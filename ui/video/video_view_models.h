#pragma once

// The view models behind the video views of the UI kit. Each reaches the module's container
// when its component is complete; a change of `url` afterwards follows the new URL (except
// NuvraVideoPlayer's, whose player is made once).

#include "platform/file_cache.h"
#include "platform/video_player.h"
#include "ui/view_model.h"

#include <QPointer>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <memory>

namespace nuvra {

// CachedVideoPlayerWidget: the muted looping player of videoPlayerNotifierProvider(url).
class CachedVideoPlayerWidgetModel : public ViewModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString url READ url WRITE setUrl NOTIFY urlChanged)
    Q_PROPERTY(Status status READ status NOTIFY changed)
    // The player while Ready (a nuvra::VideoPlayer), else null.
    Q_PROPERTY(QObject *player READ player NOTIFY changed)

public:
    enum Status { Loading, Error, Ready };
    Q_ENUM(Status)

    explicit CachedVideoPlayerWidgetModel(QObject *parent = nullptr);
    ~CachedVideoPlayerWidgetModel() override;

    QString url() const { return m_url; }
    void setUrl(const QString &url);
    Status status() const { return m_status; }
    QObject *player() const;

Q_SIGNALS:
    void urlChanged();
    void changed();

protected:
    void attached(ModuleScope &scope) override;

private:
    void subscribe();
    void refresh();

    QString m_url;
    Status m_status = Loading;
    std::shared_ptr<VideoPlayer> m_player;
    Subscription m_subscription;
};

// CachedVideoPlayer: what cachedFileProvider(url) knows of the URL.
class CachedVideoPlayerModel : public ViewModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString url READ url WRITE setUrl NOTIFY urlChanged)
    Q_PROPERTY(Status status READ status NOTIFY changed)
    // While Ready: the CachedFileInfo, or null when the URL is not cached yet.
    Q_PROPERTY(QVariant fileInfo READ fileInfo NOTIFY changed)

public:
    enum Status { Empty, Loading, Error, Ready };
    Q_ENUM(Status)

    explicit CachedVideoPlayerModel(QObject *parent = nullptr);

    QString url() const { return m_url; }
    void setUrl(const QString &url);
    Status status() const { return m_status; }
    QVariant fileInfo() const;

Q_SIGNALS:
    void urlChanged();
    void changed();

protected:
    void attached(ModuleScope &scope) override;

private:
    void subscribe();
    void refresh();

    QString m_url;
    Status m_status = Loading;
    std::optional<CachedFileInfo> m_fileInfo;
    Subscription m_subscription;
};

// NuvraVideoPlayer: one player, made when the view is first complete, from the cached file
// when given, else from the URL; looping, heard, playing once initialised; released with the
// view.
class NuvraVideoPlayerModel : public ViewModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString url READ url WRITE setUrl NOTIFY urlChanged)
    // A CachedFileInfo, or null.
    Q_PROPERTY(QVariant fileInfo READ fileInfo WRITE setFileInfo NOTIFY fileInfoChanged)
    Q_PROPERTY(QObject *player READ player NOTIFY playerChanged)
    Q_PROPERTY(bool initialized READ initialized NOTIFY initializedChanged)

public:
    explicit NuvraVideoPlayerModel(QObject *parent = nullptr);
    ~NuvraVideoPlayerModel() override;

    QString url() const { return m_url; }
    void setUrl(const QString &url);
    QVariant fileInfo() const { return m_fileInfo; }
    void setFileInfo(const QVariant &fileInfo);
    QObject *player() const;
    bool initialized() const { return m_initialized; }

Q_SIGNALS:
    void urlChanged();
    void fileInfoChanged();
    void playerChanged();
    void initializedChanged();

protected:
    void attached(ModuleScope &scope) override;

private:
    QString m_url;
    QVariant m_fileInfo;
    std::shared_ptr<VideoPlayer> m_player;
    bool m_initialized = false;
};

// `fileInfo` as QML hands it over: a CachedFileInfo, or nothing (null, undefined, other).
std::optional<CachedFileInfo> cachedFileInfoFrom(const QVariant &value);

} // namespace nuvra
