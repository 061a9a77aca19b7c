/*
 * Pins how values, method calls and replies become bytes and come back. Round trips compare what
 * the decoder returns with what the receiver should see, while fixed byte strings hold the layout
 * itself in place, since an encoder and decoder could agree on a wrong one. The remaining cases
 * cover refusal: input that is cut, oversized, nested too deeply or followed by extra bytes, and
 * values the format cannot carry, must raise CodecError. Qt Test runs a slot once for each row
 * that its _data partner adds.
 */
#include "platform/standard_method_codec.h"

#include "channel_test_support.h"

#include <QDateTime>
#include <QRandomGenerator>
#include <QTest>
#include <QUrl>

#include <bit>
#include <cmath>
#include <limits>

using namespace nuvra;

namespace {

// Same type and same value, doubles bit for bit (so -0.0 and NaN are told apart).
bool sameValue(const QVariant &a, const QVariant &b) {
    // QVariant's own == converts between numeric types, so an int 42 would pass for a qint64 42.
    // Comparing the types first is what gives the widening rows their meaning.
    if (a.typeId() != b.typeId())
        return false;
    switch (a.typeId()) {
    case QMetaType::Double:
        // With plain ==, NaN would differ from itself and -0.0 would equal 0.0.
        return std::bit_cast<quint64>(a.toDouble()) == std::bit_cast<quint64>(b.toDouble());
    case QMetaType::QVariantList: {
        const auto x = a.toList(), y = b.toList();
        if (x.size() != y.size())
            return false;
        for (qsizetype i = 0; i < x.size(); ++i)
            if (!sameValue(x[i], y[i]))
                return false;
        return true;
    }
    case QMetaType::QVariantMap: {
        const auto x = a.toMap(), y = b.toMap();
        // QMap keeps its keys sorted, so insertion order does not matter. Equal key lists also
        // ensure that the lookup below finds an entry; a missing key would otherwise yield an
        // invalid QVariant that looks like a null value.
        if (x.keys() != y.keys())
            return false;
        for (auto it = x.cbegin(); it != x.cend(); ++it)
            if (!sameValue(it.value(), y.value(it.key())))
                return false;
        return true;
    }
    default:
        return a == b;
    }
}

// Wraps a null in the given number of one-element lists: 0 gives null itself, 2 gives [[null]].
QVariant nestedLists(int levels) {
    QVariant value;
    for (int i = 0; i < levels; ++i)
        value = QVariantList{value};
    return value;
}

QByteArray hex(const char *text) {
    return QByteArray::fromHex(text);
}

} // namespace

class TestStandardMethodCodec : public QObject {
    Q_OBJECT

private slots:
    void valueRoundTrip_data();
    void valueRoundTrip();
    void wireLayout_data();
    void wireLayout();
    void callAndReplyRoundTrip_data();
    void callAndReplyRoundTrip();
    void malformedBytes_data();
    void malformedBytes();
    void unsupportedValuesAreRefused_data();
    void unsupportedValuesAreRefused();
    void damagedMessagesNeverCrash();
};

void TestStandardMethodCodec::valueRoundTrip_data() {
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QVariant>("expected"); // what the other side gets

    const auto same = [](const char *name, const QVariant &v) { QTest::newRow(name) << v << v; };
    same("null", QVariant());
    same("true", true);
    same("false", false);
    // Integers are built as qint64 because that is the type they decode to; a plain int would fail
    // the type check in sameValue.
    same("zero", QVariant::fromValue<qint64>(0));
    same("int64 min", QVariant::fromValue(std::numeric_limits<qint64>::min()));
    same("int64 max", QVariant::fromValue(std::numeric_limits<qint64>::max()));
    same("minus one", QVariant::fromValue<qint64>(-1));
    same("double", 3.25);
    same("negative zero", -0.0);
    same("double min subnormal", std::numeric_limits<double>::denorm_min());
    same("infinity", -std::numeric_limits<double>::infinity());
    same("NaN", std::numeric_limits<double>::quiet_NaN());
    same("empty string", QString());
    same("non-ASCII string", QStringLiteral("Grüße, 世界 🏃‍♀️"));
    same("leading U+FEFF kept", QStringLiteral("\uFEFFtext"));
    same("NUL inside string", QString(QChar(0)) + QStringLiteral("after"));
    same("large string", QString(1 << 20, u'x'));
    // The explicit length is needed because the first byte is zero, which would otherwise end the
    // data at once.
    same("bytes", QByteArray("\x00\xff\x10", 3));
    same("empty bytes", QByteArray());
    same("empty list", QVariantList());
    same("empty map", QVariantMap());
    QVariantList large;
    for (int i = 0; i < 10000; ++i)
        large.append(QVariant::fromValue<qint64>(i));
    same("large list", large);
    same("nested", QVariantMap{{"list", QVariantList{QVariant(), true, 1.5,
                                                     QVariantList{QStringLiteral("a")}}},
                               {"map", QVariantMap{{"", QVariantMap()}, {"é", QByteArray("b")}}}});
    // The last depth accepted. One level more is refused by the encoder and by the decoder, each
    // in its own test below.
    same("deepest allowed nesting", nestedLists(StandardMethodCodec::kMaxDepth));

    QTest::newRow("int widens") << QVariant(42) << QVariant::fromValue<qint64>(42);
    // 4000000000 is above the signed 32-bit maximum of 2147483647, so passing through an int on
    // the way would turn it into -294967296.
    QTest::newRow("uint widens") << QVariant(4000000000u)
                                 << QVariant::fromValue<qint64>(4000000000);
    // 0.5 is exact in both float and double, so the bitwise comparison holds; a value such as 0.1f
    // would widen to something other than 0.1.
    QTest::newRow("float widens") << QVariant(0.5f) << QVariant(0.5);
    QTest::newRow("string list becomes list")
        << QVariant(QStringList{"a", "b"}) << QVariant(QVariantList{"a", "b"});
    QTest::newRow("nullptr is null") << QVariant::fromValue(nullptr) << QVariant();
}

void TestStandardMethodCodec::valueRoundTrip() {
    QFETCH(QVariant, value);
    QFETCH(QVariant, expected);
    const QVariant decoded =
        StandardMethodCodec::decodeValue(StandardMethodCodec::encodeValue(value));
    QVERIFY2(sameValue(decoded, expected), qPrintable(channelValueToString(decoded)));
}

// Hosts in other languages implement the same layout, so it is pinned byte for byte.
void TestStandardMethodCodec::wireLayout_data() {
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("null") << QVariant() << hex("00");
    QTest::newRow("true") << QVariant(true) << hex("01");
    QTest::newRow("false") << QVariant(false) << hex("02");
    // One tag byte, then eight bytes of two's complement with the lowest first, so -2 starts with
    // fe. The int is widened before it is written.
    QTest::newRow("int") << QVariant(-2) << hex("03feffffffffffffff");
    QTest::newRow("double") << QVariant(1.0) << hex("04000000000000f03f");
    // The size is four bytes, lowest first, and counts UTF-8 bytes, not characters: one é gives 2.
    QTest::newRow("string") << QVariant(QStringLiteral("é")) << hex("0502000000c3a9");
    QTest::newRow("bytes") << QVariant(QByteArray("\x01", 1)) << hex("060100000001");
    // A count of 2, then each element with its own tag: the integer 1 and a null.
    QTest::newRow("list") << QVariant(QVariantList{1, QVariant()})
                          << hex("0702000000"
                                 "030100000000000000"
                                 "00");
    // Keys carry no tag: after the count come the key's size, its byte 6b, and then the tagged
    // value, here 01 for true.
    QTest::newRow("map") << QVariant(QVariantMap{{"k", true}})
                         << hex("0801000000"
                                "010000006b"
                                "01");
}

void TestStandardMethodCodec::wireLayout() {
    QFETCH(QVariant, value);
    QFETCH(QByteArray, bytes);
    QCOMPARE(StandardMethodCodec::encodeValue(value).toHex(), bytes.toHex());
}

void TestStandardMethodCodec::callAndReplyRoundTrip_data() {
    QTest::addColumn<MethodReply>("reply");
    QTest::addColumn<QString>("bytes"); // hex, when pinned
    // The first byte marks success and the second is the null result, which is written out even
    // when there is nothing to return.
    QTest::newRow("empty success") << MethodReply::success() << "0000";
    QTest::newRow("success") << MethodReply::success(QStringLiteral("ok")) << QString();
    QTest::newRow("error with message and details")
        << MethodReply::failure({"bad", QStringLiteral("went wrong"), QVariantMap{{"n", 1}}})
        << QString();
    // 01 marks an error. The code "bad" follows as a tagged string, then a null for the absent
    // message and another for the details.
    QTest::newRow("error without message") << MethodReply::failure({"bad", std::nullopt, {}})
                                           << "01"
                                              "050300000062616400"
                                              "00";
    QTest::newRow("error with empty message")
        << MethodReply::failure({"", QString(), {}}) << QString();
    QTest::newRow("not implemented is empty") << MethodReply::notImplemented() << "";
}

void TestStandardMethodCodec::callAndReplyRoundTrip() {
    QFETCH(MethodReply, reply);
    QFETCH(QString, bytes);
    const QByteArray encoded = StandardMethodCodec::encodeReply(reply);
    // Only a null string means that the row pins nothing. Testing for an empty one would also skip
    // a row that expects an encoding of no bytes.
    if (!bytes.isNull())
        QCOMPARE(QString::fromLatin1(encoded.toHex()), bytes);
    QCOMPARE(StandardMethodCodec::decodeReply(encoded), reply);

    // Does not depend on the row; it checks that a name and its arguments survive together.
    const MethodCall call{QStringLiteral("getResult"), QStringLiteral("{\"apiKey\":\"k\"}")};
    QCOMPARE(StandardMethodCodec::decodeMethodCall(StandardMethodCodec::encodeMethodCall(call)),
             call);
}

void TestStandardMethodCodec::malformedBytes_data() {
    QTest::addColumn<int>("kind"); // 0 value, 1 method call, 2 reply
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("empty value") << 0 << QByteArray();
    QTest::newRow("unknown tag") << 0 << hex("09");
    QTest::newRow("unknown tag ff") << 0 << hex("ff");
    QTest::newRow("truncated int") << 0 << hex("0301020304");
    QTest::newRow("truncated double") << 0 << hex("04000000");
    QTest::newRow("truncated size") << 0 << hex("050100");
    // Claims 10 bytes where one follows.
    QTest::newRow("string longer than data") << 0 << hex("050a00000061");
    // The size reads as 4294967295, or -1 if taken as signed 32-bit, so it has to be checked
    // against the bytes that remain before it is used.
    QTest::newRow("oversized string size") << 0 << hex("05ffffffff61");
    QTest::newRow("oversized bytes size") << 0 << hex("06ffffffff");
    QTest::newRow("oversized list count") << 0 << hex("07ffffffff00");
    // 2147483647 is still positive as a signed 32-bit number, so a test for negative counts alone
    // would let it through.
    QTest::newRow("oversized map count") << 0 << hex("08ffffff7f");
    QTest::newRow("list missing element") << 0 << hex("070200000000");
    QTest::newRow("map key truncated") << 0 << hex("0801000000050000006b01");
    QTest::newRow("map missing value") << 0 << hex("0801000000010000006b");
    // The key "k" appears twice. The map is refused; neither entry silently wins.
    QTest::newRow("duplicate map key") << 0 << hex("0802000000010000006b00010000006b00");
    // c3 opens a two-byte sequence, but 28 cannot continue one.
    QTest::newRow("invalid UTF-8") << 0 << hex("0502000000c328");
    QTest::newRow("invalid UTF-8 map key") << 0 << hex("080100000001000000ff00");
    QTest::newRow("trailing bytes") << 0 << hex("0000");
    // Each repeat opens a list of one element, giving one list more than allowed around a null. It
    // is written by hand because the encoder refuses to produce such nesting.
    QTest::newRow("nested too deeply")
        << 0
        << QByteArray(hex("0701000000").repeated(StandardMethodCodec::kMaxDepth + 1) + hex("00"));
    QTest::newRow("call without arguments") << 1 << hex("050100000067");
    // A null stands where the method name must be, though the arguments after it are valid.
    QTest::newRow("call name not a string") << 1 << hex("0000");
    QTest::newRow("call trailing bytes") << 1
                                         << hex("05010000006700"
                                                "00");
    QTest::newRow("reply bad envelope tag") << 2 << hex("0200");
    QTest::newRow("reply success without value") << 2 << hex("00");
    QTest::newRow("reply error code not a string") << 2 << hex("01000000");
    // The message may be a string or null; here it is true.
    QTest::newRow("reply error message not a string") << 2
                                                      << hex("01"
                                                             "0501000000"
                                                             "61"
                                                             "01"
                                                             "00");
    // Ends after the null message. Details must be present even when they are null.
    QTest::newRow("reply error missing details") << 2
                                                 << hex("01"
                                                        "0501000000"
                                                        "61"
                                                        "00");
    QTest::newRow("reply trailing bytes") << 2 << hex("000000");
}

void TestStandardMethodCodec::malformedBytes() {
    QFETCH(int, kind);
    QFETCH(QByteArray, bytes);
    switch (kind) {
    case 0:
        QVERIFY_THROWS_EXCEPTION(CodecError, StandardMethodCodec::decodeValue(bytes));
        break;
    case 1:
        QVERIFY_THROWS_EXCEPTION(CodecError, StandardMethodCodec::decodeMethodCall(bytes));
        break;
    default:
        QVERIFY_THROWS_EXCEPTION(CodecError, StandardMethodCodec::decodeReply(bytes));
    }
}

void TestStandardMethodCodec::unsupportedValuesAreRefused_data() {
    QTest::addColumn<QVariant>("value");
    QTest::newRow("date time") << QVariant(QDateTime::currentDateTimeUtc());
    // The list itself is supported, so the refusal has to come from checking its elements.
    QTest::newRow("url inside a list") << QVariant(QVariantList{QUrl("https://x")});
    QTest::newRow("uint64 beyond int64")
        << QVariant::fromValue(std::numeric_limits<quint64>::max());
    QTest::newRow("nested too deeply") << nestedLists(StandardMethodCodec::kMaxDepth + 1);
}

void TestStandardMethodCodec::unsupportedValuesAreRefused() {
    QFETCH(QVariant, value);
    QVERIFY_THROWS_EXCEPTION(CodecError, StandardMethodCodec::encodeValue(value));
    // The same value as call arguments must fail too; the valid name "m" leaves the value as the
    // only cause.
    QVERIFY_THROWS_EXCEPTION(CodecError, StandardMethodCodec::encodeMethodCall({"m", value}));
}

// Every cut and many random corruptions of real messages either decode or throw CodecError.
void TestStandardMethodCodec::damagedMessagesNeverCrash() {
    const QVariant payload = QVariantMap{
        {"text", QStringLiteral("héllo")},
        {"list", QVariantList{1, 2.5, QByteArray("xyz"), QVariantMap{{"k", QVariant()}}}}};
    const QByteArray call = StandardMethodCodec::encodeMethodCall({"getResult", payload});
    const QByteArray reply =
        StandardMethodCodec::encodeReply(MethodReply::failure({"c", QStringLiteral("m"), payload}));

    // Starts at 0 because a call, unlike a reply, has no meaning when empty. The full length is
    // left out since it decodes.
    for (qsizetype cut = 0; cut < call.size(); ++cut)
        QVERIFY_THROWS_EXCEPTION(CodecError,
                                 StandardMethodCodec::decodeMethodCall(call.first(cut)));
    for (qsizetype cut = 1; cut < reply.size(); ++cut) // no bytes at all is "not implemented"
        QVERIFY_THROWS_EXCEPTION(CodecError, StandardMethodCodec::decodeReply(reply.first(cut)));

    // A fixed seed repeats the same corruptions on every run, so a failure can be reproduced.
    QRandomGenerator random(20240611);
    for (int round = 0; round < 5000; ++round) {
        // Odd rounds damage the call, even ones the reply. Writing to the copy detaches it, so the
        // originals stay intact for later rounds.
        QByteArray damaged = round % 2 ? call : reply;
        // One to three bytes are overwritten. A new byte may equal the old one or still form a
        // valid message, which is why no result is asserted.
        for (int flips = 1 + random.bounded(3); flips > 0; --flips)
            damaged[random.bounded(damaged.size())] = char(random.bounded(256));
        // Both decoders get the damaged bytes, whichever message they came from. Only CodecError
        // is caught, so another exception type would escape and fail the test.
        try {
            StandardMethodCodec::decodeMethodCall(damaged);
        } catch (const CodecError &) {
        }
        try {
            StandardMethodCodec::decodeReply(damaged);
        } catch (const CodecError &) {
        }
    }
}

QTEST_GUILESS_MAIN(TestStandardMethodCodec)
#include "tst_standard_method_codec.moc"
