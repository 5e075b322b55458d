/*
 * Compresses a whole text in memory with a single zlib call; the gzip form only picks the window
 * bits and level for the general one.
 */
#include "support/Gzip.h"

#include <zlib.h>

namespace testsupport {

std::string deflateText(const std::string& text, int windowBits, int level) {
    z_stream s{};
    deflateInit2(&s, level, Z_DEFLATED, windowBits, 8, Z_DEFAULT_STRATEGY);
    // The buffer is sized for the worst case up front, because deflate is called just once with
    // Z_FINISH and has no loop to hand it more room. It is cut to total_out afterwards.
    std::string out(deflateBound(&s, text.size()) + 32, '\0');
    s.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.data()));
    s.avail_in = static_cast<uInt>(text.size());
    s.next_out = reinterpret_cast<Bytef*>(out.data());
    s.avail_out = static_cast<uInt>(out.size());
    deflate(&s, Z_FINISH);
    out.resize(s.total_out);
    deflateEnd(&s);
    return out;
}

std::string gzip(const std::string& text) {
    return deflateText(text, 15 + 16, Z_DEFAULT_COMPRESSION);
}

}  // namespace testsupport
