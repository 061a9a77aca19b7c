/*
 * Checks how hex text becomes a 32-bit ARGB colour, how ten shades are worked out from one colour,
 * and how ThemeColor tells a bare colour from one that carries shades. The two fromHex tests run
 * once per row of their _data tables, while the others compare against fixed channel values. No
 * state is shared between tests, so each can run alone.
 */
#include "theme/color.h"

#include <QtTest>

using namespace nuvra;

class ColorTest : public QObject {
    Q_OBJECT

private slots:
    void fromHexReadsColours_data();
    void fromHexReadsColours();
    void fromHexRejectsNonHexText_data();
    void fromHexRejectsNonHexText();
    void swatchOfWorkedExample();
    void swatchOfBlackAndWhite();
    void swatchKeepsAlphaButShadesAreOpaque();
    void themeColorShades();
};

void ColorTest::fromHexReadsColours_data() {
    QTest::addColumn<QString>("text");
    // QTest requires each cell to have exactly the column's type, so a small value such as 0x7
    // needs its u suffix; without it the cell would be an int.
    QTest::addColumn<quint32>("expected");
    QTest::newRow("with hash") << "#3E66B9" << 0xFF3E66B9u;
    QTest::newRow("without hash") << "3E66B9" << 0xFF3E66B9u;
    QTest::newRow("lower case") << "#3e66b9" << 0xFF3E66B9u;
    QTest::newRow("eight digits keep alpha") << "#803E66B9" << 0x803E66B9u;
    QTest::newRow("short form not expanded") << "#FFF" << 0x00000FFFu;
    QTest::newRow("hash anywhere") << "3E6#6B9" << 0xFF3E66B9u;
    // Seven characters get full opacity whether or not one is a "#".
    QTest::newRow("seven digits") << "1234567" << 0xF1234567u;
    // Length is judged before the "#" is dropped: six characters gain the FF prefix, then lose the
    // "#", leaving FF12345. That is seven digits, so the top one reads as 0.
    QTest::newRow("six characters with hash") << "#12345" << 0x0FF12345u;
    QTest::newRow("longer text keeps the low 32 bits") << "#1122334455" << 0x22334455u;
    QTest::newRow("sixteen digits") << "FFFFFFFF00000001" << 0x00000001u;
    QTest::newRow("one digit") << "7" << 0x7u;
}

void ColorTest::fromHexReadsColours() {
    QFETCH(QString, text);
    QFETCH(quint32, expected);
    QCOMPARE(fromHex(text), expected);
}

void ColorTest::fromHexRejectsNonHexText_data() {
    QTest::addColumn<QString>("text");
    QTest::newRow("empty") << "";
    QTest::newRow("hash only") << "#";
    QTest::newRow("not a digit") << "#GG66B9";
    QTest::newRow("only the first hash is dropped") << "##3E66B9";
    QTest::newRow("sign") << "-3E66B9";
    QTest::newRow("space") << " 3E66B9";
    QTest::newRow("0x prefix") << "0x3E66B9";
    QTest::newRow("colour name") << "blue";
}

void ColorTest::fromHexRejectsNonHexText() {
    QFETCH(QString, text);
    // Only ThemeError counts as a rejection; an exception of another type is not caught here.
    try {
        fromHex(text);
        QFAIL("no error");
    } catch (const ThemeError &e) {
        // The message must quote the input unchanged. For the empty row that means two quotes side
        // by side.
        QVERIFY2(QString::fromUtf8(e.what()).contains(u'"' + text + u'"'), e.what());
    }
}

void ColorTest::swatchOfWorkedExample() {
    // Light shades move each channel toward 255, dark ones toward 0. Red is 0x3E, or 62: shade 50
    // adds round(193 * 0.45) = 87 to reach 149 (0x95), and shade 900 subtracts round(62 * 0.4) =
    // 25 to reach 37 (0x25).
    const Swatch swatch = toMaterialColor(0xFF3E66B9);
    QCOMPARE(swatch.value, 0xFF3E66B9u);
    const SwatchShades expected = {0xFF95ABD9, 0xFF8BA3D5, 0xFF7894CE, 0xFF6585C7, 0xFF5175C0,
                                   0xFF3E66B9, 0xFF385CA6, 0xFF325294, 0xFF2B4781, 0xFF253D6F};
    // Looking shades up by key ties the order of kSwatchShadeKeys to the order of the stored
    // array, which the whole-array comparison alone would not do.
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const int key = kSwatchShadeKeys[i];
        QCOMPARE(swatch.shade(key), std::optional<std::uint32_t>(expected[i]));
    }
    QCOMPARE(swatch.shades, expected);
}

void ColorTest::swatchOfBlackAndWhite() {
    const Swatch black = toMaterialColor(0xFF000000);
    QCOMPARE(*black.shade(50), 0xFF737373u);  // 0 + round(255 * 0.45) = 115
    QCOMPARE(*black.shade(200), 0xFF4D4D4Du); // 76.5 rounds away from zero, not to even
    // 255 * (0.5 - 0.1 * 4) is just under 25.5 in double precision, so 25, not 26.
    QCOMPARE(*black.shade(400), 0xFF191919u);
    QCOMPARE(*black.shade(500), 0xFF000000u);
    QCOMPARE(*black.shade(900), 0xFF000000u);

    const Swatch white = toMaterialColor(0xFFFFFFFF);
    QCOMPARE(*white.shade(50), 0xFFFFFFFFu);
    QCOMPARE(*white.shade(900), 0xFF999999u); // 255 - round(255 * 0.4) = 153
}

void ColorTest::swatchKeepsAlphaButShadesAreOpaque() {
    const Swatch swatch = toMaterialColor(0x003E66B9);
    QCOMPARE(swatch.value, 0x003E66B9u);
    QCOMPARE(*swatch.shade(500), 0xFF3E66B9u);
    QCOMPARE(*swatch.shade(50), 0xFF95ABD9u);
    QCOMPARE(swatch.toQColor().alpha(), 0);
}

void ColorTest::themeColorShades() {
    const ThemeColor plain = ThemeColor::plain(0xFF3E66B9);
    QVERIFY(!plain.isSwatch());
    QCOMPARE(plain.shade(500), std::nullopt);
    QCOMPARE(plain.toString(), "0xFF3E66B9");

    const ThemeColor swatch = ThemeColor::fromSwatch(toMaterialColor(0xFF3E66B9));
    QVERIFY(swatch.isSwatch());
    QCOMPARE(swatch.value, plain.value);
    QVERIFY(swatch != plain); // same colour, but only one of them has shades
    QCOMPARE(swatch.shade(900), std::optional<std::uint32_t>(0xFF253D6F));
    // Keys must match exactly: 250 lies between two shades, yet nothing is interpolated or rounded
    // to a neighbour.
    QCOMPARE(swatch.shade(250), std::nullopt);
    QCOMPARE(swatch.shade(0), std::nullopt);
    QCOMPARE(swatch.swatch(), std::optional<Swatch>(toMaterialColor(0xFF3E66B9)));
    QCOMPARE(swatch.toString(), "Swatch(0xFF3E66B9)");
    QCOMPARE(swatch.toQColor(), QColor(0x3E, 0x66, 0xB9));
}

QTEST_APPLESS_MAIN(ColorTest)
#include "tst_color.moc"
