// Every sound the module plays (its own cues and the demo's spoken names and tips) is at one
// loudness, so that no cue is louder than the one before; and the demo videos carry no sound
// that would play under the cues. Measured with ffmpeg (EBU R128 integrated loudness).

#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QtTest>

namespace {

constexpr double kLoudness = -19.0; // LUFS, as scripts/make-assets makes them
constexpr double kTolerance = 1.0;  // LU

QString ffmpegOutput(const QStringList &arguments) {
    QProcess ffmpeg;
    ffmpeg.setProcessChannelMode(QProcess::MergedChannels);
    ffmpeg.start(QStringLiteral("ffmpeg"), arguments);
    ffmpeg.waitForFinished(30000);
    return QString::fromUtf8(ffmpeg.readAll());
}

} // namespace

class TestSoundLevels : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        if (QStandardPaths::findExecutable(QStringLiteral("ffmpeg")).isEmpty())
            QSKIP("no ffmpeg to measure with");
    }

    void soundIsAtTheModulesLoudness_data() {
        QTest::addColumn<QString>("path");
        for (const char *folder : {"/assets/audio", "/demo/backend/media/audio"}) {
            const QDir dir(QStringLiteral(NUVRA_SOURCE_DIR) + folder);
            for (const QString &name : dir.entryList({QStringLiteral("*.mp3")}, QDir::Files))
                QTest::newRow(qPrintable(name)) << dir.filePath(name);
        }
    }
    void soundIsAtTheModulesLoudness() {
        QFETCH(QString, path);
        const QString out = ffmpegOutput(
            {"-hide_banner", "-nostats", "-i", path, "-af", "ebur128", "-f", "null", "-"});
        const auto match = QRegularExpression(R"(Summary:[\s\S]*?I:\s+(-?[\d.]+) LUFS)").match(out);
        QVERIFY2(match.hasMatch(), qPrintable(out.right(500)));
        const double loudness = match.captured(1).toDouble();
        QVERIFY2(std::abs(loudness - kLoudness) <= kTolerance,
                 qPrintable(QStringLiteral("%1 LUFS").arg(loudness)));
    }

    void demoVideosAreSilent() {
        const QDir dir(QStringLiteral(NUVRA_SOURCE_DIR "/demo/backend/media/videos"));
        QStringList withSound;
        for (const QString &name : dir.entryList({QStringLiteral("*.mp4")}, QDir::Files))
            if (ffmpegOutput({"-hide_banner", "-i", dir.filePath(name)}).contains("Audio:"))
                withSound << name;
        QVERIFY2(withSound.isEmpty(), qPrintable(withSound.join(", ")));
    }
};

QTEST_GUILESS_MAIN(TestSoundLevels)
#include "tst_sound_levels.moc"
