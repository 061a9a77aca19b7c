/*
 * Encodes channel values, calls and replies as tagged bytes, low byte first, and decodes them
 * again. Writer and Reader mirror each other: a value is a tag byte followed by its payload, and
 * lists and maps recurse with a depth that both sides check against kMaxDepth. Each codec method
 * starts its own Writer or Reader, so no state passes between messages. Malformed input and values
 * that cannot be sent end in fail(), which throws CodecError.
 */
#include "platform/standard_method_codec.h"

#include <QStringDecoder>
#include <QStringList>

#include <bit>
#include <cstdint>
#include <limits>
#include <string>

namespace nuvra {

namespace {

// The first byte of an encoded value. Both ends of the channel must agree on these numbers, so
// changing one breaks the exchange with a peer that still uses the old one. Map keys are written
// without a tag.
enum Tag : std::uint8_t {
    TagNull = 0x00,
    TagTrue = 0x01,
    TagFalse = 0x02,
    TagInt = 0x03,
    TagDouble = 0x04,
    TagString = 0x05,
    TagBytes = 0x06,
    TagList = 0x07,
    TagMap = 0x08,
};

// The first byte of a success or error reply. "Not implemented" has no tag because it is sent as
// zero bytes.
enum EnvelopeTag : std::uint8_t { EnvelopeSuccess = 0x00, EnvelopeError = 0x01 };

// Being [[noreturn]], it can end a non-void function such as Reader::value() without a return
// after it.
[[noreturn]] void fail(const std::string &what) {
    throw CodecError(what);
}

// Appends in one pass, with sizes written before contents. If fail() throws midway, the partial
// bytes go with the Writer and the encode method returns nothing.
class Writer {
public:
    QByteArray bytes;

    void byte(std::uint8_t b) { bytes.append(static_cast<char>(b)); }

    // Shifting works on the number, not on its memory, so the host's byte order does not matter:
    // 258 is written as 02 01 and six zero bytes.
    void u64(std::uint64_t v) {
        for (int i = 0; i < 8; ++i)
            byte(static_cast<std::uint8_t>(v >> (8 * i)));
    }

    // Takes four bytes, low byte first: 300 becomes 2C 01 00 00. The range is checked before the
    // cast, which would otherwise drop the high bits and write a size that disagrees with the
    // data.
    void size(qsizetype n) {
        if (n < 0 || static_cast<std::uint64_t>(n) > std::numeric_limits<std::uint32_t>::max())
            fail("value too large to encode");
        const auto v = static_cast<std::uint32_t>(n);
        for (int i = 0; i < 4; ++i)
            byte(static_cast<std::uint8_t>(v >> (8 * i)));
    }

    // The size counts UTF-8 bytes, not QString characters: "é" has length 1 but is written with
    // size 2.
    void utf8(const QString &text) {
        const QByteArray data = text.toUtf8();
        size(data.size());
        bytes.append(data);
    }

    // The cast keeps the bit pattern, so -1 goes out as eight FF bytes and the Reader's cast back
    // restores it.
    void integer(qint64 v) {
        byte(TagInt);
        u64(static_cast<std::uint64_t>(v));
    }

    void value(const QVariant &v, int depth) {
        switch (v.typeId()) {
        case QMetaType::UnknownType:
        case QMetaType::Nullptr:
            byte(TagNull);
            return;
        case QMetaType::Bool:
            byte(v.toBool() ? TagTrue : TagFalse);
            return;
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::Short:
        case QMetaType::UShort:
        case QMetaType::Long:
        case QMetaType::SChar:
        case QMetaType::UChar:
        case QMetaType::Char:
            integer(v.toLongLong());
            return;
        case QMetaType::ULong:
        case QMetaType::ULongLong: {
            const auto u = v.toULongLong();
            // The encoded integer is signed, so a larger number would come back negative;
            // 9223372036854775807 is the last one accepted.
            if (u > static_cast<quint64>(std::numeric_limits<qint64>::max()))
                fail("unsigned integer out of range");
            integer(static_cast<qint64>(u));
            return;
        }
        case QMetaType::Double:
        case QMetaType::Float:
            byte(TagDouble);
            // A float is widened first, then the bits are sent unchanged, so infinities and
            // negative zero survive.
            u64(std::bit_cast<std::uint64_t>(v.toDouble()));
            return;
        case QMetaType::QString:
            byte(TagString);
            utf8(v.toString());
            return;
        case QMetaType::QByteArray: {
            const QByteArray data = v.toByteArray();
            byte(TagBytes);
            size(data.size());
            bytes.append(data);
            return;
        }
        case QMetaType::QVariantList:
        case QMetaType::QStringList: {
            // The outermost value has depth 0, so kMaxDepth containers may nest and one more is
            // refused, even an empty one. This bounds the recursion.
            if (depth >= StandardMethodCodec::kMaxDepth)
                fail("value nested too deeply");
            const QVariantList list = v.toList();
            byte(TagList);
            size(list.size());
            for (const auto &element : list)
                value(element, depth + 1);
            return;
        }
        case QMetaType::QVariantMap: {
            if (depth >= StandardMethodCodec::kMaxDepth)
                fail("value nested too deeply");
            const QVariantMap map = v.toMap();
            byte(TagMap);
            size(map.size());
            // Entries go out in key order, whatever the order of insertion. The key needs no tag
            // because it is a string in each entry.
            for (auto it = map.cbegin(); it != map.cend(); ++it) {
                utf8(it.key());
                value(it.value(), depth + 1);
            }
            return;
        }
        default:
            fail(std::string("unsupported channel value type ") + v.metaType().name());
        }
    }
};

// Walks a borrowed view, whose bytes must outlive the Reader. Reads check need() before touching
// the data, so m_pos stays within the view.
class Reader {
public:
    explicit Reader(QByteArrayView bytes)
        : m_bytes(bytes) {}

    qsizetype left() const { return m_bytes.size() - m_pos; }
    bool atEnd() const { return left() == 0; }

    void expectEnd() const {
        if (!atEnd())
            fail("unexpected bytes after the end at offset " + std::to_string(m_pos));
    }

    std::uint8_t byte() {
        need(1);
        return static_cast<std::uint8_t>(m_bytes[m_pos++]);
    }

    std::uint64_t u64() {
        need(8);
        std::uint64_t v = 0;
        // The cast to uint8_t comes first because char may be signed: a byte of FF would otherwise
        // fill the higher bits with ones.
        for (int i = 0; i < 8; ++i)
            v |= std::uint64_t(static_cast<std::uint8_t>(m_bytes[m_pos + i])) << (8 * i);
        m_pos += 8;
        return v;
    }

    // A size or count; each counted item takes at least `minItemBytes`, so a count that cannot
    // fit in what is left is refused before anything is allocated for it.
    qsizetype size(qsizetype minItemBytes) {
        need(4);
        std::uint32_t v = 0;
        for (int i = 0; i < 4; ++i)
            v |= std::uint32_t(static_cast<std::uint8_t>(m_bytes[m_pos + i])) << (8 * i);
        m_pos += 4;
        // The product is formed in 64 bits so that it cannot wrap. With 9 bytes left, a map count
        // of 2 needs at least 10 and is refused.
        if (static_cast<std::uint64_t>(v) * static_cast<std::uint64_t>(minItemBytes) >
            static_cast<std::uint64_t>(left()))
            fail("size " + std::to_string(v) + " exceeds the " + std::to_string(left()) +
                 " bytes left at offset " + std::to_string(m_pos));
        return static_cast<qsizetype>(v);
    }

    // The view points into the input; callers make their own QString or QByteArray from it.
    QByteArrayView take(qsizetype n) {
        need(n);
        const auto view = m_bytes.sliced(m_pos, n);
        m_pos += n;
        return view;
    }

    QString utf8() {
        const auto data = take(size(1));
        // Keep a leading U+FEFF as text: it is part of the string, not a byte-order mark.
        QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless |
                                                         QStringDecoder::Flag::ConvertInitialBom);
        // Storing the result as a QString runs the conversion, so the error flag is meaningful
        // only after this line.
        QString text = decoder.decode(data);
        if (decoder.hasError())
            fail("invalid UTF-8 in string");
        return text;
    }

    QVariant value(int depth) {
        // Taken before byte() moves on, so the error for an unknown tag names the position of the
        // tag itself.
        const auto tagOffset = m_pos;
        switch (byte()) {
        case TagNull:
            return {};
        case TagTrue:
            return true;
        case TagFalse:
            return false;
        case TagInt:
            return QVariant::fromValue(static_cast<qint64>(u64()));
        case TagDouble:
            return std::bit_cast<double>(u64());
        case TagString:
            return utf8();
        case TagBytes: {
            const auto data = take(size(1));
            return QByteArray(data.data(), data.size());
        }
        case TagList: {
            if (depth >= StandardMethodCodec::kMaxDepth)
                fail("value nested too deeply");
            // The count is at most the number of bytes left, which keeps the reserve() below in
            // proportion to the input.
            const auto count = size(1);
            QVariantList list;
            list.reserve(count);
            for (qsizetype i = 0; i < count; ++i)
                list.append(value(depth + 1));
            return list;
        }
        case TagMap: {
            if (depth >= StandardMethodCodec::kMaxDepth)
                fail("value nested too deeply");
            const auto count = size(5); // empty key (4 bytes) + one-byte value
            QVariantMap map;
            for (qsizetype i = 0; i < count; ++i) {
                QString key = utf8();
                // Checked before inserting, since insert() would silently replace the earlier
                // entry.
                if (map.contains(key))
                    fail("duplicate map key \"" + key.toStdString() + "\"");
                map.insert(std::move(key), value(depth + 1));
            }
            return map;
        }
        default:
            fail("unknown value tag at offset " + std::to_string(tagOffset));
        }
    }

private:
    // Compares with left() instead of adding n to m_pos, so a large n cannot overflow the sum.
    void need(qsizetype n) const {
        if (n > left())
            fail("truncated: " + std::to_string(n) + " bytes needed at offset " +
                 std::to_string(m_pos) + ", " + std::to_string(left()) + " left");
    }

    QByteArrayView m_bytes;
    qsizetype m_pos = 0;
};

} // namespace

QByteArray StandardMethodCodec::encodeValue(const QVariant &value) {
    Writer writer;
    writer.value(value, 0);
    return writer.bytes;
}

QVariant StandardMethodCodec::decodeValue(QByteArrayView bytes) {
    Reader reader(bytes);
    QVariant value = reader.value(0);
    reader.expectEnd();
    return value;
}

QByteArray StandardMethodCodec::encodeMethodCall(const MethodCall &call) {
    Writer writer;
    // Name and arguments follow each other with no envelope or count; null arguments still take
    // their one tag byte.
    writer.value(call.method, 0);
    writer.value(call.arguments, 0);
    return writer.bytes;
}

MethodCall StandardMethodCodec::decodeMethodCall(QByteArrayView bytes) {
    Reader reader(bytes);
    const QVariant method = reader.value(0);
    // A null or numeric name must be refused here, because toString() below would quietly turn it
    // into text.
    if (method.typeId() != QMetaType::QString)
        fail("method name is not a string");
    QVariant arguments = reader.value(0);
    reader.expectEnd();
    return MethodCall{method.toString(), std::move(arguments)};
}

QByteArray StandardMethodCodec::encodeReply(const MethodReply &reply) {
    Writer writer;
    switch (reply.kind) {
    case MethodReply::Kind::Success:
        writer.byte(EnvelopeSuccess);
        writer.value(reply.value, 0);
        break;
    case MethodReply::Kind::Error:
        writer.byte(EnvelopeError);
        writer.value(reply.error.code, 0);
        // A missing message is written as null and an empty one as a string of size 0, so
        // decodeReply() can tell them apart.
        writer.value(reply.error.message ? QVariant(*reply.error.message) : QVariant(), 0);
        writer.value(reply.error.details, 0);
        break;
    case MethodReply::Kind::NotImplemented:
        // Leaves the result empty, which is itself the reply.
        break;
    }
    return writer.bytes;
}

MethodReply StandardMethodCodec::decodeReply(QByteArrayView bytes) {
    // Must precede the first read: byte() would report empty input as truncated.
    if (bytes.isEmpty())
        return MethodReply::notImplemented();
    Reader reader(bytes);
    switch (reader.byte()) {
    case EnvelopeSuccess: {
        QVariant value = reader.value(0);
        reader.expectEnd();
        return MethodReply::success(std::move(value));
    }
    case EnvelopeError: {
        const QVariant code = reader.value(0);
        if (code.typeId() != QMetaType::QString)
            fail("error code is not a string");
        const QVariant message = reader.value(0);
        if (message.isValid() && message.typeId() != QMetaType::QString)
            fail("error message is neither a string nor null");
        QVariant details = reader.value(0);
        reader.expectEnd();
        return MethodReply::failure(MethodError{
            code.toString(), message.isValid() ? std::optional(message.toString()) : std::nullopt,
            std::move(details)});
    }
    default:
        fail("unknown reply envelope tag");
    }
}

} // namespace nuvra
