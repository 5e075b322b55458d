// The game server's connection reader: where the request at the front of a connection's bytes ends.
// A request it passes on must read back to the same request, end where it said, and carry no line
// the strict reading refuses; everything else is refused with a 4xx or 5xx or waits for more bytes.

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "RequestFraming.h"

using zombies::server::RequestFraming;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const RequestFraming framing = RequestFraming::read(bytes, 1024);
    switch (framing.verdict) {
        case RequestFraming::Verdict::Refused:
            if (framing.status < 400 || framing.status > 599 || framing.reason.empty()) std::abort();
            return 0;
        case RequestFraming::Verdict::Incomplete:
            if (framing.headComplete && size - framing.headBytes >= framing.bodyBytes) std::abort();
            return 0;
        case RequestFraming::Verdict::Complete:
            break;
    }
    if (!framing.headComplete || framing.totalBytes() > size || framing.headBytes > 1024) std::abort();
    if (framing.forwardedHead.size() < 4 || !framing.forwardedHead.ends_with("\r\n\r\n")) std::abort();
    // What is handed on is read again the same way: same length, complete, nothing left to answer.
    const std::string forwarded =
        framing.forwardedHead + std::string(bytes.substr(framing.headBytes, framing.bodyBytes));
    const RequestFraming again = RequestFraming::read(forwarded, 4096);
    if (again.verdict != RequestFraming::Verdict::Complete || again.bodyBytes != framing.bodyBytes ||
        again.totalBytes() != forwarded.size() || again.forwardedHead != framing.forwardedHead ||
        again.expectsContinue)
        std::abort();
    return 0;
}
