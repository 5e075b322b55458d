#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace zombies::server {

/// Where the HTTP/1.x request at the front of a connection's buffer ends, read strictly before
/// anything else sees it: a request line of method, target and version; header lines each with a
/// name and a colon (no folded lines, no control characters); at most one Content-Length and no
/// Transfer-Encoding, so the end of the body is never ambiguous. Lines may end with CRLF or LF.
///
/// The request is handed on as `forwardedHead` (the same lines, with CRLF ends and without an
/// Expect header, which the connection answers itself) followed by the body.
struct RequestFraming {
    enum class Verdict { Incomplete, Complete, Refused };

    Verdict verdict = Verdict::Incomplete;
    bool headComplete = false;     ///< the blank line has arrived (the body may still be missing)
    size_t headBytes = 0;          ///< bytes of the buffer up to and including the blank line
    size_t bodyBytes = 0;          ///< the Content-Length (0 without one)
    bool expectsContinue = false;  ///< "Expect: 100-continue"
    std::string forwardedHead;
    int status = 0;      ///< Refused: the status to answer with
    std::string reason;  ///< Refused: why, for the answer and the log

    size_t totalBytes() const { return headBytes + bodyBytes; }

    /// Reads the request at the front of `buffer`. A head longer than `maxHeadBytes`, or of more
    /// than kMaxHeaderLines lines, is refused (431) as soon as that is known.
    static RequestFraming read(std::string_view buffer, size_t maxHeadBytes);

    static constexpr size_t kMaxHeaderLines = 100;
};

}  // namespace zombies::server
