// An exercise played through a real sound server: a PulseAudio daemon of the test's own with a
// null sink, whose monitor is recorded while the player runs. Each cue's onset is found by
// cross-correlating the recording with the cue's sound, and compared with the second it falls
// due. Skips where no sound server can start.

#include "core/clock.h"
#include "features/player/timed_exercise_player.h"
#include "media_server.h"
#include "platform/audio_playlist_player.h"
#include "platform/disk_file_cache.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>

using namespace nuvra;
using nuvra::testing::MediaServer;

namespace {

constexpr int kRate = 8000;
// The part of a sound that its onset is found by.
constexpr int kTemplateSamples = kRate / 4;

QByteArray fileBytes(const QString &path) {
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}

// A sound as mono samples at kRate, decoded by ffmpeg.
std::vector<float> decode(const QString &path) {
    QProcess ffmpeg;
    ffmpeg.start("ffmpeg", {"-loglevel", "error", "-i", path, "-f", "s16le", "-ac", "1", "-ar",
                            QString::number(kRate), "-"});
    ffmpeg.waitForFinished(10000);
    const QByteArray raw = ffmpeg.readAllStandardOutput();
    std::vector<float> samples(raw.size() / 2);
    const auto *pcm = reinterpret_cast<const qint16 *>(raw.constData());
    for (size_t i = 0; i < samples.size(); ++i)
        samples[i] = pcm[i] / 32768.0f;
    return samples;
}

struct Onset {
    double seconds = -1; // from the start of the recording
    double score = 0;    // normalised correlation, 1 for an exact copy
};

// Where the start of `sound` is heard best in `recording` between `from` and `to` seconds.
Onset findOnset(const std::vector<float> &recording, const std::vector<float> &sound, double from,
                double to) {
    const size_t n = std::min<size_t>(kTemplateSamples, sound.size());
    double soundEnergy = 0;
    for (size_t i = 0; i < n; ++i)
        soundEnergy += double(sound[i]) * sound[i];
    Onset best;
    const auto first = size_t(std::max(0.0, from * kRate));
    const auto last = std::min(size_t(to * kRate), recording.size() > n ? recording.size() - n : 0);
    for (size_t lag = first; lag < last; ++lag) {
        double dot = 0, energy = 0;
        for (size_t i = 0; i < n; ++i) {
            dot += double(recording[lag + i]) * sound[i];
            energy += double(recording[lag + i]) * recording[lag + i];
        }
        const double score = energy > 0 ? dot / std::sqrt(energy * soundEnergy) : 0;
        if (score > best.score)
            best = {double(lag) / kRate, score};
    }
    return best;
}

} // namespace

class TestHeardCues : public QObject {
    Q_OBJECT

    QTemporaryDir m_folder;
    QProcess m_server;
    MediaServer m_media;
    QString m_audioDir = QStringLiteral(NUVRA_SOURCE_DIR "/demo/backend/media/audio");

private slots:
    void initTestCase() {
#if defined(__SANITIZE_ADDRESS__)
        // What is heard is timed against the clock, and the sanitizers slow every step down.
        QSKIP("timed against the clock: not under the sanitizers");
#endif
        const QString pulseaudio = QStandardPaths::findExecutable("pulseaudio");
        if (pulseaudio.isEmpty() || QStandardPaths::findExecutable("parec").isEmpty() ||
            QStandardPaths::findExecutable("ffmpeg").isEmpty())
            QSKIP("no pulseaudio, parec or ffmpeg: no sound server to play through");
        const QString socket = m_folder.filePath("native");
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("HOME", m_folder.path());
        env.insert("XDG_RUNTIME_DIR", m_folder.path());
        m_server.setProcessEnvironment(env);
        m_server.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_server.start(pulseaudio,
                       {"-n", "--daemonize=no", "--exit-idle-time=-1", "--use-pid-file=no",
                        "--disable-shm=yes", "-L", "module-null-sink sink_name=nuvra_cues", "-L",
                        "module-native-protocol-unix auth-anonymous=1 socket=" + socket});
        QElapsedTimer waited;
        waited.start();
        while (!QFile::exists(socket) && m_server.state() != QProcess::NotRunning &&
               waited.elapsed() < 5000)
            QTest::qWait(50);
        if (!QFile::exists(socket))
            QSKIP("the sound server did not start");
        // Before any audio object exists: the media backend connects to this server.
        qputenv("PULSE_SERVER", ("unix:" + socket).toUtf8());

        // The media backend starts once per process, as the exercise's video starts it first.
        QtAudioPlaylistPlayer warmUp;
        warmUp.add(AudioItem::asset("assets/audio/audio-half-way.mp3"));
        warmUp.setSource(true);
        warmUp.play();
        QTRY_VERIFY_WITH_TIMEOUT(!warmUp.isPlaying(), 10000);

        m_media.serve("/name.mp3", fileBytes(m_audioDir + "/cat-cow-name.mp3"));
        m_media.serve("/tips.mp3", fileBytes(m_audioDir + "/cat-cow-tips.mp3"));
    }

    void cleanupTestCase() {
        if (m_server.state() != QProcess::NotRunning) {
            m_server.terminate();
            if (!m_server.waitForFinished(3000))
                m_server.kill();
        }
    }

    // An exercise of 8 s: the name at once, the tips after it, the half-way sound at 0:04 and
    // the countdown at 0:03 (3 and 4 s in; the workout's timer counts one second more), each
    // heard soon after it falls due. Name and tips that cannot be loaded cost only their own
    // silence: the timing sounds keep time.
    void eachCueIsHeardWhenItFallsDue_data() {
        QTest::addColumn<bool>("workout");
        QTest::addColumn<bool>("spoken");
        QTest::newRow("prescription with name and tips") << false << true;
        QTest::newRow("workout with name and tips missing") << true << false;
    }
    void eachCueIsHeardWhenItFallsDue() {
        QFETCH(bool, workout);
        QFETCH(bool, spoken);
        QTemporaryDir cacheFolder;
        auto cache =
            std::make_shared<DiskFileCache>(DiskFileCacheOptions{.directory = cacheFolder.path()});

        QProcess recorder;
        QByteArray recorded;
        connect(&recorder, &QProcess::readyReadStandardOutput, this,
                [&] { recorded += recorder.readAllStandardOutput(); });
        recorder.start("parec", {"--device=nuvra_cues.monitor", "--format=s16le",
                                 "--rate=" + QString::number(kRate), "--channels=1", "--raw",
                                 "--latency-msec=20"});
        QVERIFY(recorder.waitForStarted());
        QTRY_VERIFY_WITH_TIMEOUT(recorded.size() > kRate, 5000);

        SystemClock clock;
        const QString prefix = spoken ? "/" : "/missing-";
        TimedExercisePlayer player(
            PlayerExercise{.name = "Cat-Cow",
                           .videoUrl = {},
                           .audioNameUrl = m_media.url(prefix + "name.mp3"),
                           .audioCueUrl = m_media.url(prefix + "tips.mp3"),
                           .instructions = {},
                           .durationSeconds = 8},
            workout ? PlayerVariant::workout([] { return AudioSettings{}; })
                    : PlayerVariant::prescription([] { return AudioSettings{}; }),
            PlayerPorts{.clock = &clock,
                        .audio = std::make_unique<QtAudioPlaylistPlayer>(cache),
                        .audioSession = std::make_shared<DesktopAudioSession>(),
                        .keepAwake = nullptr,
                        .lifecycle = nullptr},
            PlayerHooks{});
        const double start = double(recorded.size() / 2) / kRate;
        player.videoInitialised();
        QTest::qWait(workout ? 7000 : 6000);
        player.release();
        recorder.terminate();
        recorder.waitForFinished(3000);
        recorded += recorder.readAllStandardOutput();

        std::vector<float> recording(recorded.size() / 2);
        const auto *pcm = reinterpret_cast<const qint16 *>(recorded.constData());
        for (size_t i = 0; i < recording.size(); ++i)
            recording[i] = pcm[i] / 32768.0f;

        struct Cue {
            QString name;
            QString file;
            double due; // seconds after the start; the tips follow the name as it was heard
        };
        QList<Cue> cues;
        const auto name = decode(m_audioDir + "/cat-cow-name.mp3");
        if (spoken)
            cues << Cue{"name", m_audioDir + "/cat-cow-name.mp3", 0.0}
                 << Cue{"tips", m_audioDir + "/cat-cow-tips.mp3", double(name.size()) / kRate};
        const double extra = workout ? 1.0 : 0.0;
        cues << Cue{"half-way", NUVRA_SOURCE_DIR "/assets/audio/audio-half-way.mp3", 3.0 + extra}
             << Cue{"countdown", NUVRA_SOURCE_DIR "/assets/audio/audio-countdown.mp3", 4.0 + extra};
        QStringList heard;
        double nameHeard = 0;
        for (Cue cue : cues) {
            if (cue.name == "tips")
                cue.due += nameHeard;
            const Onset onset = findOnset(recording, decode(cue.file), start + cue.due - 0.1,
                                          start + cue.due + 1.5);
            const double late = onset.seconds - start - cue.due;
            heard << QStringLiteral("%1 %2 s late (match %3)")
                         .arg(cue.name)
                         .arg(late, 0, 'f', 2)
                         .arg(onset.score, 0, 'f', 2);
            QVERIFY2(onset.score > 0.5, qPrintable(heard.join("; ")));
            // Heard 0.2 to 0.3 s after it falls due on a quiet machine, up to 0.6 s on a busy
            // one; a cue held up by the player (the fault this guards) came 1.2 s late.
            QVERIFY2(late > -0.05 && late < 0.9, qPrintable(heard.join("; ")));
            if (cue.name == "name")
                nameHeard = late;
        }
        qInfo("%s", qPrintable(heard.join("; ")));
    }
};

QTEST_MAIN(TestHeardCues)
#include "tst_heard_cues.moc"
