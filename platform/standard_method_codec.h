#pragma once

// The binary codec of the host channel. Every value is one tag byte followed by its payload;
// numbers are fixed-width little-endian, sizes are unsigned 32-bit little-endian:
//
//   0x00 null            0x01 true            0x02 false
//   0x03 integer         8 bytes, two's complement
//   0x04 double          8 bytes, IEEE 754 binary64 (negative zero and NaN kept bit for bit)
//   0x05 string          size, then that many bytes of UTF-8
//   0x06 bytes           size, then the bytes
//   0x07 list            count, then that many values
//   0x08 map             count, then per entry: key (size + UTF-8, no tag), value
//
// A method call is two values back to back: the method name (a string) and the arguments.
// A reply envelope is either 0x00 followed by the result value, or 0x01 followed by the error
// code (string), the error message (string or null) and the error details (any value). An empty
// envelope means nobody handled the call ("not implemented").
//
// Decoding checks every size against the bytes that are left before reading or allocating, and
// limits nesting to kMaxDepth, so any byte string either decodes or throws CodecError.

#include "platform/method_call.h"

#include <QByteArray>
#include <QByteArrayView>

#include <stdexcept>

namespace nuvra {

class CodecError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class StandardMethodCodec {
public:
    // Lists and maps nested deeper than this are refused both ways.
    static constexpr int kMaxDepth = 64;

    static QByteArray encodeValue(const QVariant &value);
    static QVariant decodeValue(QByteArrayView bytes);

    static QByteArray encodeMethodCall(const MethodCall &call);
    static MethodCall decodeMethodCall(QByteArrayView bytes);

    static QByteArray encodeReply(const MethodReply &reply);
    static MethodReply decodeReply(QByteArrayView bytes);
};

} // namespace nuvra
