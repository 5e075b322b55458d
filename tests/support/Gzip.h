#pragma once
// Compression as a server does it, for tests and fuzzers that build compressed replies.

#include <string>

namespace testsupport {

/// `text` deflated with zlib's `windowBits` (15 + 16: a gzip member; 15: a zlib stream; -15: raw
/// deflate) at compression `level`.
std::string deflateText(const std::string& text, int windowBits, int level);
/// `text` as one gzip member at the default level.
std::string gzip(const std::string& text);

}  // namespace testsupport
