#include "platform/audio_playlist_player.h"

#include <QDir>
#include <QTest>

using namespace nuvra;

namespace {

// Short sounds on disk, played through the real media backend.
AudioItem sound(const char *name) {
    return AudioItem::url(QUrl::fromLocalFile(QDir(NUVRA_AUDIO_DIR).filePath(name)).toString());
}

const AudioItem kShort = sound("audio-half-way.mp3");
const AudioItem kOther = sound("audio-welcome.mp3");

// Every (index, playing) the player went through, without repeats.
struct Trace {
    explicit Trace(AudioPlaylistPlayer &player)
        : player(player) {
        QObject::connect(&player, &AudioPlaylistPlayer::changed, &player, [this] { note(); });
        note();
    }
    void note() {
        const QString now = QStringLiteral("%1%2")
                                .arg(player.currentIndex())
                                .arg(player.isPlaying() ? QStringLiteral(" playing") : QString());
        if (states.isEmpty() || states.last() != now)
            states << now;
    }
    AudioPlaylistPlayer &player;
    QStringList states;
};

QCoro::Task<> fill(AudioPlaylistPlayer &player, QList<AudioItem> items) {
    for (auto &item : items)
        co_await player.add(item);
    co_await player.setSource(true);
}

} // namespace

class TestAudioPlaylistPlayer : public QObject {
    Q_OBJECT

private slots:
    // Items play one after the other; items that cannot play (an empty URL, a missing file)
    // are passed over once each, so the ones after them are heard.
    void playsTheQueueInOrder_data() {
        QTest::addColumn<QList<AudioItem>>("items");
        QTest::addColumn<QStringList>("states");
        QTest::newRow("two sounds")
            << QList{kShort, kOther} << QStringList{"0", "0 playing", "1 playing", "1"};
        QTest::newRow("empty URL first")
            << QList{AudioItem::url({}), kShort} << QStringList{"0", "1 playing", "1"};
        QTest::newRow("missing file between")
            << QList{kShort, sound("no-such-sound.mp3"), kOther}
            << QStringList{"0", "0 playing", "1 playing", "2 playing", "2"};
    }
    void playsTheQueueInOrder() {
        QFETCH(QList<AudioItem>, items);
        QFETCH(QStringList, states);
        QtAudioPlaylistPlayer player;
        fill(player, items);
        Trace trace(player);
        player.play();
        QTRY_VERIFY_WITH_TIMEOUT(!player.isPlaying(), 15000);
        QCOMPARE(trace.states, states);
    }

    // Stopped and played again, the queue goes on where it was; once it has run out, a play
    // request stays silent instead of replaying the last item, until an item is appended.
    void playAfterTheEndStaysThere() {
        QtAudioPlaylistPlayer player;
        fill(player, {kShort});
        player.play();
        QTRY_VERIFY_WITH_TIMEOUT(!player.isPlaying(), 15000);
        player.stop();
        player.play();
        QVERIFY(!player.isPlaying());
        QTest::qWait(300);
        QVERIFY(!player.isPlaying());

        player.add(kOther);
        player.play();
        QVERIFY(player.isPlaying());
        QCOMPARE(player.currentIndex(), 1);
        QTRY_VERIFY_WITH_TIMEOUT(!player.isPlaying(), 15000);
        QCOMPARE(player.currentIndex(), 1);
    }
};

QTEST_MAIN(TestAudioPlaylistPlayer)
#include "tst_audio_playlist_player.moc"
