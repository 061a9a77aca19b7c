/*
 * Checks the pictures, sounds and fonts compiled into the Qt resources against what the screens
 * need of them. The path lists at the top drive everything: they feed the data tables and are
 * compared with the full content of ":/assets". The resources are registered once before the other
 * tests, which then read through the small helpers. Drawings are rendered and examined by pixel,
 * while sounds and fonts are parsed from their raw bytes. The last test paints a sheet for a
 * person to look over.
 */
#include "assets/assets.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFontDatabase>
#include <QFontInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QRegularExpression>
#include <QSvgRenderer>
#include <QtTest>

#include <optional>

namespace {

// Every file the screens load, by the path they use (without the ":/" of the resource system).
const QStringList kSvgIcons = {
    "assets/check_icon.svg",        "assets/chevron_down.svg",    "assets/chevron_left.svg",
    "assets/chevron_right.svg",     "assets/clock_icon.svg",      "assets/empty_video.svg",
    "assets/icon-health-score.svg", "assets/icon_arrow_back.svg", "assets/icon_arrow_down.svg",
    "assets/icon_arrow_next.svg",   "assets/icon_arrow_up.svg",   "assets/icon_assessments.svg",
    "assets/icon_body.svg",         "assets/icon_buildr.svg",     "assets/icon_close.svg",
    "assets/icon_info.svg",         "assets/icon_minis.svg",      "assets/icon_prescriptions.svg",
    "assets/icon_sound.svg",        "assets/next_icon.svg",       "assets/pause_icon.svg",
    "assets/play_icon.svg",         "assets/previous_icon.svg",   "assets/relief_heart.svg",
    "assets/stat_icon.svg",         "assets/type_icon.svg",       "assets/weight_icon.svg",
};
// Kept apart from the other drawings because it is white and needs a dark ground on the contact
// sheet. allSvgs() joins the two again.
const QString kWhiteLogo = "assets/nuvra_logo_white.svg";
// picture_data() picks these by index, so a new picture belongs at the end or the indexes there
// must change too.
const QStringList kPictures = {
    "assets/nuvra_logo_small.png",
    "assets/assessments_thumbnail.png",
    "assets/prescriptions_thumbnail.png",
};
// The sequence matters here as well: sound_data() ties each index to its limits for the playing
// time.
const QStringList kSounds = {
    "assets/audio/audio-half-way.mp3",
    "assets/audio/audio-countdown.mp3",
    "assets/audio/audio-welcome.mp3",
    "assets/audio/audio-complete.mp3",
};
// Listed from the lightest to the heaviest. The position gives the weight, and the name is both
// part of the file name and the style the font must report.
const QStringList kFontStyles = {"Thin",     "ExtraLight", "Light",     "Regular", "Medium",
                                 "SemiBold", "Bold",       "ExtraBold", "Black"};

QStringList fontFiles() {
    QStringList files;
    for (const auto &style : kFontStyles) {
        files << "assets/fonts/Montserrat-" + style + ".ttf";
    }
    // The licence text is shipped with the fonts, so it has to be listed too, or
    // resourceHoldsNothingElse() would find a file it does not expect.
    return files << "assets/fonts/OFL.txt";
}

QStringList allSvgs() {
    return QStringList(kSvgIcons) << kWhiteLogo;
}

QStringList allAssets() {
    // Starts from an empty list so that appending leaves the constant lists untouched.
    return QStringList() << kSvgIcons << kWhiteLogo << kPictures << kSounds << fontFiles();
}

QString resourcePath(const QString &path) {
    return ":/" + path;
}

QByteArray readResource(const QString &path) {
    QFile file(resourcePath(path));
    // A file that cannot be opened gives an empty array, the same as an empty file. Callers
    // therefore check for emptiness before they look at the bytes.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Draws an SVG the way the screens do: scaled into the box, optionally tinted with source-in so
// that every painted pixel takes the tint colour.
QImage renderSvg(const QString &path, QSize size, std::optional<QColor> tint = std::nullopt) {
    QSvgRenderer renderer(resourcePath(path));
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels. Without this fill, leftovers could be counted as
    // painted.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(size)));
    if (tint) {
        // Source-in keeps the alpha that is already there and replaces the colour. Transparent
        // pixels stay transparent and soft edges stay soft, so the fill over the whole rectangle
        // colours just the drawing.
        painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
        painter.fillRect(image.rect(), *tint);
    }
    return image;
}

// Scales the view box until its longer side equals longSide. A view box of 48 by 24 with a long
// side of 96 gives 96 by 48.
QSize fittedSize(const QString &path, int longSide) {
    const QSizeF box = QSvgRenderer(resourcePath(path)).viewBoxF().size();
    return box.scaled(longSide, longSide, Qt::KeepAspectRatio).toSize();
}

int paintedPixels(const QImage &image) {
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            // Any alpha above 0 counts, so faint edge pixels are included in the sum.
            count += qAlpha(image.pixel(x, y)) > 0 ? 1 : 0;
        }
    }
    return count;
}

// The first loop looks at the top and bottom rows, the second at the left and right columns. One
// pixel with any alpha on the outer ring is enough to fail.
bool borderIsClear(const QImage &image) {
    for (int x = 0; x < image.width(); ++x) {
        if (qAlpha(image.pixel(x, 0)) > 0 || qAlpha(image.pixel(x, image.height() - 1)) > 0) {
            return false;
        }
    }
    for (int y = 0; y < image.height(); ++y) {
        if (qAlpha(image.pixel(0, y)) > 0 || qAlpha(image.pixel(image.width() - 1, y)) > 0) {
            return false;
        }
    }
    return true;
}

// The length is in bytes and includes the header, so adding it to the position of one frame gives
// the position of the next.
struct MpegFrame {
    int bitrateKbps = 0;
    int sampleRate = 0;
    bool mono = false;
    qsizetype length = 0;
};

// Reads an MPEG-1 Layer III frame header at pos; nullopt when there is none.
std::optional<MpegFrame> mpegFrameAt(const QByteArray &data, qsizetype pos) {
    // A header takes four bytes. This check also ends the walk in sound() when the data runs out.
    if (pos + 4 > data.size()) {
        return std::nullopt;
    }
    // A char may be signed, in which case 0xFF would read as -1 and never match, hence the cast.
    const auto byte = [&](qsizetype i) { return quint8(data[pos + i]); };
    const bool sync = byte(0) == 0xFF && (byte(1) & 0xE0) == 0xE0;
    // The second header byte holds the version and layer bits. For 0xFB, shifting by 3 and masking
    // gives 3, which is MPEG-1, and shifting by 1 and masking gives 1, which is Layer III.
    const bool mpeg1Layer3 = ((byte(1) >> 3) & 3) == 3 && ((byte(1) >> 1) & 3) == 1;
    if (!sync || !mpeg1Layer3) {
        return std::nullopt;
    }
    // In kbit/s, indexed by the upper four bits of the third byte. The first and last entries
    // stand for no fixed rate and an invalid one; as 0 they are refused below.
    static constexpr int kBitrates[] = {0,   32,  40,  48,  56,  64,  80,  96,
                                        112, 128, 160, 192, 224, 256, 320, 0};
    static constexpr int kSampleRates[] = {44100, 48000, 32000, 0};
    MpegFrame frame;
    frame.bitrateKbps = kBitrates[byte(2) >> 4];
    frame.sampleRate = kSampleRates[(byte(2) >> 2) & 3];
    frame.mono = ((byte(3) >> 6) & 3) == 3;
    // Has to come before the length is worked out, since that divides by the sample rate. It also
    // means that a returned frame has a length above 0.
    if (frame.bitrateKbps == 0 || frame.sampleRate == 0) {
        return std::nullopt;
    }
    // The integer division rounds down and the padding bit adds one byte. At 64 kbit/s and 44100
    // Hz, 9216000 / 44100 gives 208, or 209 with padding.
    frame.length = 144 * frame.bitrateKbps * 1000 / frame.sampleRate + ((byte(2) >> 1) & 1);
    return frame;
}

qsizetype id3TagLength(const QByteArray &data) {
    // Without a tag the audio starts at byte 0, so 0 is the right offset and not an error. The
    // size check protects the reads of bytes 5 to 9.
    if (!data.startsWith("ID3") || data.size() < 10) {
        return 0;
    }
    // The size is "syncsafe": four bytes of seven bits each; a footer adds ten bytes.
    qsizetype size = 0;
    // Size bytes of 0, 0, 2 and 1 give 2 * 128 + 1 = 257. With the ten bytes of the tag header the
    // audio then starts at 267.
    for (int i = 6; i < 10; ++i) {
        size = (size << 7) | (quint8(data[i]) & 0x7F);
    }
    const bool footer = (quint8(data[5]) & 0x10) != 0;
    return 10 + size + (footer ? 10 : 0);
}

} // namespace

// Qt Test calls initTestCase() before the other slots, which all rely on the registered resources.
// Slots ending in _data fill the table for the slot of the same name.
class TestAssets : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();

    void resourceHoldsNamedFile_data();
    void resourceHoldsNamedFile();
    void resourceHoldsNothingElse();

    void svgRendersInsideItsBox_data();
    void svgRendersInsideItsBox();
    void whiteArtworkIsWhite_data();
    void whiteArtworkIsWhite();

    void picture_data();
    void picture();

    void sound_data();
    void sound();

    void fontsRegisterEveryWeight_data();
    void fontsRegisterEveryWeight();
    void fontsRegisterOnce();
    void fontFileChecksums_data();
    void fontFileChecksums();

    void contactSheet();
};

void TestAssets::initTestCase() {
    nuvra::initAssets();
    // Calling it again must be harmless: the application layer may do so for a second module.
    nuvra::initAssets();
}

void TestAssets::resourceHoldsNamedFile_data() {
    QTest::addColumn<QString>("path");
    for (const auto &path : allAssets()) {
        QTest::newRow(qPrintable(path)) << path;
    }
}

void TestAssets::resourceHoldsNamedFile() {
    QFETCH(QString, path);
    // Existence is checked first, so a missing path is named in the failure. An empty file passes
    // this line and fails on the next.
    QVERIFY2(QFile::exists(resourcePath(path)), qPrintable(path));
    QVERIFY(!readResource(path).isEmpty());
}

void TestAssets::resourceHoldsNothingElse() {
    // A misspelt or stray file would load under a path no screen asks for.
    QStringList found;
    QDirIterator it(":/assets", QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        // The iterator returns paths such as ":/assets/type_icon.svg". Dropping two characters
        // leaves the form used in the lists.
        found << it.next().mid(2);
    }
    // The iterator promises no particular sequence, so both lists are sorted before they are
    // compared. The comparison works both ways: a file missing from the lists fails, and so does a
    // listed file that is not there.
    found.sort();
    auto expected = allAssets();
    expected.sort();
    QCOMPARE(found, expected);
}

void TestAssets::svgRendersInsideItsBox_data() {
    QTest::addColumn<QString>("path");
    for (const auto &path : allSvgs()) {
        QTest::newRow(qPrintable(path)) << path;
    }
}

void TestAssets::svgRendersInsideItsBox() {
    QFETCH(QString, path);
    // Qt's SVG renderer warns about whatever it does not support and then leaves it out.
    QTest::failOnWarning(QRegularExpression(".*"));

    QSvgRenderer renderer(resourcePath(path));
    QVERIFY(renderer.isValid());
    // fittedSize() scales the view box, so an empty one would give no usable image for the checks
    // below.
    QVERIFY(!renderer.viewBoxF().isEmpty());
    QVERIFY(!renderer.defaultSize().isEmpty());

    const auto image = renderSvg(path, fittedSize(path, 96));
    const int painted = paintedPixels(image);
    // For a square icon of 96 by 96 the total is 9216, so more than 184 and fewer than 8294 pixels
    // must be painted.
    const int total = image.width() * image.height();
    // A drawing that fills nothing, or the whole box, has lost its shapes.
    QVERIFY2(painted > total / 50, qPrintable(QString::number(painted)));
    QVERIFY2(painted < total * 9 / 10, qPrintable(QString::number(painted)));
    // Strokes that reach the edge are cut off when the icon is drawn into its box.
    QVERIFY(borderIsClear(image));
}

void TestAssets::whiteArtworkIsWhite_data() {
    QTest::addColumn<QString>("path");
    // Drawn untinted on coloured grounds: the check badge and the directory's dark app bar.
    QTest::newRow("check mark") << "assets/check_icon.svg";
    QTest::newRow("white logo") << kWhiteLogo;
}

void TestAssets::whiteArtworkIsWhite() {
    QFETCH(QString, path);
    // In a format without premultiplied colours, white at half opacity still holds 255 in each
    // channel. Premultiplied it would hold about 128, and soft edges would fail the check.
    const auto image = renderSvg(path, fittedSize(path, 96)).convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            // Unpremultiplying the anti-aliased edges may round a channel down by a little.
            if (qAlpha(pixel) > 16) {
                QVERIFY2(qRed(pixel) > 245 && qGreen(pixel) > 245 && qBlue(pixel) > 245,
                         qPrintable(QString::number(pixel, 16)));
            }
        }
    }
}

void TestAssets::picture_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<QSize>("minimumSize");
    QTest::addColumn<QSize>("maximumSize");
    QTest::addColumn<bool>("transparentCorners");
    // The logo is shown 16 high next to "Powered by" and on the health score title.
    QTest::newRow("logo") << kPictures[0] << QSize(64, 64) << QSize(400, 64) << true;
    // Equal limits demand exactly 400 by 400. For the logo above, the height is fixed at 64 in
    // this way while the width may be anything from 64 to 400.
    QTest::newRow("assessments") << kPictures[1] << QSize(400, 400) << QSize(400, 400) << false;
    QTest::newRow("prescriptions") << kPictures[2] << QSize(400, 400) << QSize(400, 400) << false;
}

void TestAssets::picture() {
    QFETCH(QString, path);
    QFETCH(QSize, minimumSize);
    QFETCH(QSize, maximumSize);
    QFETCH(bool, transparentCorners);

    QImage image(resourcePath(path));
    QVERIFY(!image.isNull());
    QVERIFY(image.width() >= minimumSize.width() && image.height() >= minimumSize.height());
    QVERIFY(image.width() <= maximumSize.width() && image.height() <= maximumSize.height());
    // Works in both directions: the logo needs an alpha channel, and the thumbnails must not have
    // one.
    QCOMPARE(image.hasAlphaChannel(), transparentCorners);
    if (transparentCorners) {
        QCOMPARE(qAlpha(image.pixel(0, 0)), 0);
        QCOMPARE(qAlpha(image.pixel(image.width() - 1, image.height() - 1)), 0);
    }
}

void TestAssets::sound_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<double>("minimumSeconds");
    QTest::addColumn<double>("maximumSeconds");
    // The countdown starts three seconds before the end of an exercise and must last to its end;
    // the half-way chime must not run into the next spoken cue.
    QTest::newRow("half-way") << kSounds[0] << 0.5 << 1.5;
    QTest::newRow("countdown") << kSounds[1] << 3.0 << 4.5;
    QTest::newRow("welcome") << kSounds[2] << 0.8 << 3.0;
    QTest::newRow("complete") << kSounds[3] << 1.0 << 3.5;
}

void TestAssets::sound() {
    QFETCH(QString, path);
    QFETCH(double, minimumSeconds);
    QFETCH(double, maximumSeconds);

    const auto data = readResource(path);
    QVERIFY(!data.isEmpty());
    // At the lowest accepted rate of 64 kbit/s, which is 8000 bytes a second, 61440 bytes would
    // last about 7.7 seconds, so the size limit leaves room for all the durations allowed above.
    QVERIFY(data.size() < 60 * 1024);
    QVERIFY(data.startsWith("ID3") ||
            (quint8(data[0]) == 0xFF && (quint8(data[1]) & 0xE0) == 0xE0));

    // Skips the tag, so that the walk begins at the first audio frame and the tag does not count
    // as playing time.
    qsizetype pos = id3TagLength(data);
    const auto first = mpegFrameAt(data, pos);
    QVERIFY2(first, "no MPEG-1 Layer III frame after the tag");
    QCOMPARE(first->sampleRate, 44100);
    QVERIFY(first->mono);
    QVERIFY2(first->bitrateKbps >= 64 && first->bitrateKbps <= 96,
             qPrintable(QString::number(first->bitrateKbps)));

    // Walking the frames gives the length and shows the stream is not cut short.
    int frames = 0;
    // Stops at the first position without a valid header. Each frame has a length above 0, so the
    // position keeps moving and the loop ends. The bit rate may vary between frames; sample rate
    // and mono may not.
    while (const auto frame = mpegFrameAt(data, pos)) {
        QCOMPARE(frame->sampleRate, first->sampleRate);
        QCOMPARE(frame->mono, first->mono);
        pos += frame->length;
        ++frames;
    }
    // A short trailer is allowed, such as the 128 bytes of an ID3v1 tag. A break in the middle
    // would leave far more bytes behind the position where the walk stopped.
    QVERIFY2(data.size() - pos < 256, "bytes after the last frame are not a frame");
    // An MPEG-1 Layer III frame holds 1152 samples. A hundred frames at 44100 Hz therefore last
    // about 2.61 seconds.
    const double seconds = frames * 1152.0 / first->sampleRate;
    QVERIFY2(seconds >= minimumSeconds && seconds <= maximumSeconds,
             qPrintable(QString::number(seconds)));
}

void TestAssets::fontsRegisterEveryWeight_data() {
    QTest::addColumn<QString>("style");
    QTest::addColumn<int>("weight");
    for (int i = 0; i < kFontStyles.size(); ++i) {
        // The position gives the weight: "Regular" has index 3 and so 400, "Black" has index 8 and
        // so 900.
        QTest::newRow(qPrintable(kFontStyles[i])) << kFontStyles[i] << (i + 1) * 100;
    }
}

void TestAssets::fontsRegisterEveryWeight() {
    QFETCH(QString, style);
    QFETCH(int, weight);

    // Loaded in each row, so that a single row can also be run on its own.
    QVERIFY(nuvra::loadModuleFonts());
    QVERIFY(QFontDatabase::families().contains("Montserrat"));
    QVERIFY2(QFontDatabase::styles("Montserrat").contains(style),
             qPrintable(QFontDatabase::styles("Montserrat").join(", ")));

    // What a text style asks for: the family and a weight from 100 to 900.
    QFont font("Montserrat");
    font.setWeight(QFont::Weight(weight));
    // QFontInfo describes the font that was really chosen, not the one asked for. If a weight were
    // missing, a neighbour would be used, and style name and weight would show it.
    const QFontInfo info(font);
    QCOMPARE(info.family(), QString("Montserrat"));
    QCOMPARE(info.styleName(), style);
    QCOMPARE(info.weight(), weight);
}

void TestAssets::fontsRegisterOnce() {
    QVERIFY(nuvra::loadModuleFonts());
    const auto styles = QFontDatabase::styles("Montserrat");
    const auto families = QFontDatabase::families();

    QVERIFY(nuvra::loadModuleFonts());
    // Comparing the lists before and after shows whether the second call changed what the database
    // offers.
    QCOMPARE(QFontDatabase::styles("Montserrat"), styles);
    QCOMPARE(QFontDatabase::families(), families);

    // After the fonts were removed behind its back, a later call registers them again.
    QFontDatabase::removeAllApplicationFonts();
    QVERIFY(nuvra::loadModuleFonts());
    QCOMPARE(QFontDatabase::styles("Montserrat"), styles);
}

void TestAssets::fontFileChecksums_data() {
    QTest::addColumn<QString>("path");
    for (const auto &style : kFontStyles) {
        QTest::newRow(qPrintable(style)) << "assets/fonts/Montserrat-" + style + ".ttf";
    }
}

void TestAssets::fontFileChecksums() {
    // The weight classes of our copies were rewritten; strict font loaders reject a file whose
    // table or whole-file checksums no longer match its bytes.
    QFETCH(QString, path);
    // A changeable copy, because the adjustment field is cleared in it further down. The lambdas
    // capture it by reference and see that change.
    auto font = readResource(path);
    QVERIFY(font.size() > 12);
    const auto u16 = [&](qsizetype at) {
        // Font files store numbers with the high byte first, whatever the machine uses. The casts
        // keep a signed char from spreading its sign into the upper bits.
        return quint16(quint8(font[at]) << 8 | quint8(font[at + 1]));
    };
    const auto u32 = [&](qsizetype at) { return quint32(u16(at)) << 16 | u16(at + 2); };
    const auto checksum = [](const QByteArray &bytes) {
        QByteArray padded = bytes;
        // The sum works on words of four bytes, so the end is filled with zeros. Ten bytes get two
        // more, and twelve get none, because -12 & 3 is 0.
        padded.append(QByteArray(-bytes.size() & 3, '\0'));
        quint32 sum = 0;
        for (qsizetype i = 0; i < padded.size(); i += 4) {
            sum += quint32(quint8(padded[i])) << 24 | quint32(quint8(padded[i + 1])) << 16 |
                   quint32(quint8(padded[i + 2])) << 8 | quint8(padded[i + 3]);
        }
        // The sum is meant to wrap at 32 bits, which unsigned arithmetic does by definition.
        return sum;
    };

    std::optional<qsizetype> headOffset;
    for (int i = 0; i < u16(4); ++i) {
        // The directory starts after a header of 12 bytes and has 16 bytes per table: the tag,
        // then the checksum at 4, the offset at 8 and the length at 12.
        const qsizetype entry = 12 + 16 * i;
        const auto tag = font.mid(entry, 4);
        const qsizetype offset = u32(entry + 8);
        auto table = font.mid(offset, u32(entry + 12));
        if (tag == "head") {
            headOffset = offset;
            // The "head" table contains the adjustment for the whole file, which is worked out
            // after the table sums. Its own checksum is therefore taken with that field as zero.
            // The change is made in the copied table, not in the font.
            table.replace(8, 4, QByteArray(4, '\0'));
        }
        QVERIFY2(checksum(table) == u32(entry + 4), tag.constData());
    }
    // Guards the reads that follow, which use the offset without checking it again.
    QVERIFY(headOffset);
    // Must be read before the next line clears it. The sum of the whole file is taken with this
    // field as zero, and the field has to make up the difference to the constant.
    const quint32 adjustment = u32(*headOffset + 8);
    font.replace(*headOffset + 8, 4, QByteArray(4, '\0'));
    QCOMPARE(adjustment, quint32(0xB1B0AFBA - checksum(font)));
}

void TestAssets::contactSheet() {
    // Every drawing at two sizes in its own colours, tinted the way round buttons tint it, and
    // the pictures, for a person to look over.
    constexpr int kTileWidth = 230;
    constexpr int kTileHeight = 120;
    constexpr int kColumns = 4;
    const auto svgs = allSvgs();
    // Rounds up so that a last row that is not full still gets its space. With 28 drawings, 31 / 4
    // gives 7 rows.
    const int svgRows = int((svgs.size() + kColumns - 1) / kColumns);

    QImage sheet(kColumns * kTileWidth, svgRows * kTileHeight + 230, QImage::Format_ARGB32);
    sheet.fill(QColor(0xF9, 0xF7, 0xF4));
    QPainter painter(&sheet);
    // The labels use Montserrat, so the fonts are loaded before the painter's font is set. The
    // test then does not depend on an earlier one having loaded them.
    nuvra::loadModuleFonts();
    painter.setFont(QFont("Montserrat", 8));
    painter.setPen(QColor(0x17, 0x29, 0x57));

    const QColor tint(0x38, 0xBF, 0xA7);
    const QColor darkGround(0x17, 0x29, 0x57);
    for (int i = 0; i < svgs.size(); ++i) {
        const auto &path = svgs[i];
        // Fills the sheet row by row. Drawing 5 lands in column 1 of row 1, at 230 by 120.
        const QPoint origin((i % kColumns) * kTileWidth, (i / kColumns) * kTileHeight);
        // These two are white and would vanish on a white tile, so they get the dark ground and no
        // tinted copy.
        const bool white = path == kWhiteLogo || path == "assets/check_icon.svg";
        painter.fillRect(QRect(origin + QPoint(4, 4), QSize(kTileWidth - 8, 88)),
                         white ? darkGround : QColor(Qt::white));
        const auto large = fittedSize(path, 72);
        // Centres a wide drawing in the band of 72 pixels. One that is 36 high starts at 10 + 18 =
        // 28 below the top of its tile.
        painter.drawImage(origin + QPoint(10, 10 + (72 - large.height()) / 2),
                          renderSvg(path, large));
        if (!white) {
            painter.drawImage(origin + QPoint(90, 10), renderSvg(path, large, tint));
        }
        const auto small = fittedSize(path, 24);
        painter.drawImage(origin + QPoint(170, 34), renderSvg(path, small));
        painter.drawText(QRect(origin + QPoint(4, 92), QSize(kTileWidth - 8, 24)), Qt::AlignCenter,
                         QFileInfo(path).fileName());
    }

    int x = 10;
    const int y = svgRows * kTileHeight + 10;
    for (const auto &path : kPictures) {
        QImage image(resourcePath(path));
        const auto scaled =
            image.height() > 100 ? image.scaledToHeight(200, Qt::SmoothTransformation) : image;
        // Thumbnails of 400 are drawn at half size to fit the 230 pixels kept free below the
        // tiles. The logo, 64 high, is drawn as it is.
        painter.drawImage(QPoint(x, y), scaled);
        if (image.height() <= 100) {
            // As the footer shows it: 16 high.
            painter.drawImage(QPoint(x, y + 80),
                              image.scaledToHeight(16, Qt::SmoothTransformation));
        }
        // Moves on by the width as drawn, not by that of the source image, and leaves a gap of 20.
        x += scaled.width() + 20;
    }
    // The painter has to finish before the image it draws on is saved.
    painter.end();

    // The output folder can be chosen through the environment and is otherwise the system's
    // temporary one. It is created if needed, since saving does not create folders.
    const QString outputDir = qEnvironmentVariable("NUVRA_TEST_OUTPUT", QDir::tempPath());
    QDir().mkpath(outputDir);
    const QString file = outputDir + "/assets_contact_sheet.png";
    // What the sheet looks like is left to the viewer; the test itself fails just when the file
    // cannot be written.
    QVERIFY(sheet.save(file));
    qInfo("contact sheet: %s", qPrintable(file));
}

// Fonts need a GUI application object, so this cannot use the variant of the macro that runs
// without one.
QTEST_MAIN(TestAssets)
#include "tst_assets.moc"
