// The live view's sign-in guard on any Cookie header: nothing but a cookie made with the key opens
// the figures, and a genuine cookie inside any other header still does.

#include <cstdint>
#include <string>

#include "LiveView.h"

using namespace zombies::server;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string kKey = "fuzz-admin-key";
    constexpr int64_t kNow = 1'800'000'000;
    static const std::string genuine = [] {
        const std::string cookie = LiveView::newCookie(kKey, kNow);
        return cookie.substr(0, cookie.find(';'));
    }();
    const std::string header(reinterpret_cast<const char*>(data), size);
    const bool holdsGenuine = header.find(genuine) != std::string::npos;
    // A header without the genuine cookie never signs in (the signature cannot be guessed).
    if (!holdsGenuine && LiveView::signedIn(header, kKey, kNow)) __builtin_trap();
    if (LiveView::signedIn(header, "", kNow)) __builtin_trap();  // no key: no sign-in at all
    if (!LiveView::signedIn(genuine + "; " + header, kKey, kNow)) __builtin_trap();
    if (LiveView::signedIn(genuine, kKey, kNow + LiveView::kCookieSeconds)) __builtin_trap();  // expired
    (void)LiveView::csrf(header, kKey);
    return 0;
}
