#include "RequestFraming.h"

#include <algorithm>
#include <cctype>

namespace zombies::server {

namespace {

// RFC 9110 token characters, the only ones a method or a header name may hold.
bool isTokenChar(unsigned char c) {
    if (std::isalnum(c)) return true;
    return std::string_view("!#$%&'*+-.^_`|~").find(static_cast<char>(c)) != std::string_view::npos;
}

bool isToken(std::string_view text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return isTokenChar(c); });
}

bool equalsIgnoringCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

std::string_view trimmed(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return text;
}

bool isRequestLine(std::string_view line) {
    const size_t first = line.find(' ');
    const size_t second = first == std::string_view::npos ? first : line.find(' ', first + 1);
    if (second == std::string_view::npos || line.find(' ', second + 1) != std::string_view::npos)
        return false;
    const std::string_view method = line.substr(0, first);
    const std::string_view target = line.substr(first + 1, second - first - 1);
    const std::string_view version = line.substr(second + 1);
    if (!isToken(method) || target.empty()) return false;
    for (unsigned char c : target)
        if (c <= 0x20 || c >= 0x7f) return false;
    return version == "HTTP/1.1" || version == "HTTP/1.0";
}

RequestFraming refused(int status, std::string reason) {
    RequestFraming framing;
    framing.verdict = RequestFraming::Verdict::Refused;
    framing.status = status;
    framing.reason = std::move(reason);
    return framing;
}

}  // namespace

RequestFraming RequestFraming::read(std::string_view buffer, size_t maxHeadBytes) {
    RequestFraming framing;
    size_t pos = 0;
    // Empty lines before a request are allowed (some clients end a body with an extra CRLF).
    while (pos < buffer.size() && (buffer[pos] == '\r' || buffer[pos] == '\n')) ++pos;
    const std::string tooLong = "request head larger than " + std::to_string(maxHeadBytes) + " bytes";
    bool requestLine = true;
    bool sawLength = false, sawTransferEncoding = false;
    size_t lines = 0;
    for (;;) {
        const size_t end = buffer.find('\n', pos);
        if (end == std::string_view::npos) {
            if (buffer.size() > maxHeadBytes) return refused(431, tooLong);
            return framing;  // Incomplete
        }
        if (end + 1 > maxHeadBytes) return refused(431, tooLong);
        std::string_view line = buffer.substr(pos, end - pos);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        pos = end + 1;
        if (line.find('\r') != std::string_view::npos) return refused(400, "carriage return inside a line");
        if (requestLine) {
            if (!isRequestLine(line)) return refused(400, "malformed request line");
            framing.forwardedHead.append(line).append("\r\n");
            requestLine = false;
            continue;
        }
        if (line.empty()) break;
        if (++lines > kMaxHeaderLines)
            return refused(431, "more than " + std::to_string(kMaxHeaderLines) + " header lines");
        if (line.front() == ' ' || line.front() == '\t') return refused(400, "folded header line");
        const size_t colon = line.find(':');
        if (colon == std::string_view::npos) return refused(400, "header line without a colon");
        const std::string_view name = line.substr(0, colon);
        if (!isToken(name)) return refused(400, "malformed header name");
        const std::string_view value = trimmed(line.substr(colon + 1));
        for (unsigned char c : value)
            if ((c < 0x20 && c != '\t') || c == 0x7f)
                return refused(400, "control character in a header value");
        if (equalsIgnoringCase(name, "Content-Length")) {
            if (sawLength) return refused(400, "more than one Content-Length");
            sawLength = true;
            if (value.empty() || value.size() > 15 ||
                !std::all_of(value.begin(), value.end(), [](char c) { return c >= '0' && c <= '9'; }))
                return refused(400, "malformed Content-Length");
            framing.bodyBytes = std::stoull(std::string(value));
        } else if (equalsIgnoringCase(name, "Transfer-Encoding")) {
            sawTransferEncoding = true;
        } else if (equalsIgnoringCase(name, "Expect")) {
            // Answered by the connection itself, so the body is asked for before the request runs.
            framing.expectsContinue = equalsIgnoringCase(value, "100-continue");
            continue;
        }
        framing.forwardedHead.append(line).append("\r\n");
    }
    if (sawTransferEncoding && sawLength)
        return refused(400, "Content-Length together with Transfer-Encoding");
    if (sawTransferEncoding) return refused(501, "Transfer-Encoding is not supported; send Content-Length");
    framing.forwardedHead.append("\r\n");
    framing.headComplete = true;
    framing.headBytes = pos;
    if (buffer.size() - pos >= framing.bodyBytes) framing.verdict = Verdict::Complete;
    return framing;
}

}  // namespace zombies::server
