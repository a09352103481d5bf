#include "engine/Gzip.h"

#include <zlib.h>

namespace engine {

std::optional<std::string> Gzip::Decompress(std::string_view data, size_t maxOutput) {
    z_stream stream{};
    // 16 + MAX_WBITS: gzip wrapper only, so that raw or zlib data is refused.
    if (inflateInit2(&stream, 16 + MAX_WBITS) != Z_OK) return std::nullopt;
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
    stream.avail_in = static_cast<uInt>(data.size());

    std::string out;
    char buffer[16384];
    int status = Z_OK;
    while (status == Z_OK) {
        stream.next_out = reinterpret_cast<Bytef*>(buffer);
        stream.avail_out = sizeof buffer;
        status = inflate(&stream, Z_NO_FLUSH);
        if (status != Z_OK && status != Z_STREAM_END) break;
        out.append(buffer, sizeof buffer - stream.avail_out);
        if (out.size() > maxOutput) status = Z_MEM_ERROR;
    }
    inflateEnd(&stream);
    // A stream that stops before its end (truncated download) is not data.
    if (status != Z_STREAM_END) return std::nullopt;
    return out;
}

}  // namespace engine
