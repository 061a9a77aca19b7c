// The channel codec on any bytes: a value, a call and a reply either decode or throw CodecError;
// whatever decodes survives encoding and decoding again (maps come back with sorted keys, so
// the bytes themselves may differ).

#include "platform/standard_method_codec.h"

#include <cstdlib>

using namespace nuvra;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    const QByteArrayView bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    try {
        const QVariant value = StandardMethodCodec::decodeValue(bytes);
        const QByteArray again = StandardMethodCodec::encodeValue(value);
        if (StandardMethodCodec::encodeValue(StandardMethodCodec::decodeValue(again)) != again)
            std::abort();
    } catch (const CodecError &) {
    }
    try {
        StandardMethodCodec::decodeMethodCall(bytes);
    } catch (const CodecError &) {
    }
    try {
        StandardMethodCodec::decodeReply(bytes);
    } catch (const CodecError &) {
    }
    return 0;
}
