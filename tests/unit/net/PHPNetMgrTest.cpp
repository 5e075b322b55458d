#include "net/PHPNetMgr.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <regex>
#include <string>
#include <vector>

#include "engine/core/LogCapture.h"
#include "net/HttpInflate.h"
#include "support/Gzip.h"

namespace {

class TestMgr : public PHPNetMgr {
public:
    void setServerRoot(const std::string& root) override { setGameBase(root); }
};

// The window bits choose the wrapper zlib writes: 31 for gzip, 15 for zlib and negative values for
// raw deflate.
std::string deflateWith(const std::string& text, int windowBits) {
    return testsupport::deflateText(text, windowBits, Z_BEST_COMPRESSION);
}

TEST(PHPNetMgrBody, CarriesNumberCounterTokenAndSortedEncodedParameters) {
    TestMgr mgr;
    // The leading number must lie in 97..128, which the three alternatives spell out. The counter
    // and the token are captured for the checks below.
    const std::regex shape(R"(^(9[7-9]|1[01][0-9]|12[0-8])startid=(\d+)&token=(.*)$)");
    std::smatch first, second;
    const std::string a = mgr.buildRequestBody({});
    const std::string b = mgr.buildRequestBody({});
    ASSERT_TRUE(std::regex_match(a, first, shape)) << a;
    ASSERT_TRUE(std::regex_match(b, second, shape)) << b;
    EXPECT_EQ(std::stoul(second[2]), std::stoul(first[2]) + 1) << "consecutive counters";
    EXPECT_EQ(first[3], "");

    mgr.setToken("t0k/en");
    // The parameters are given out of order, and one is empty. They come out sorted by name, with
    // the empty one kept as "ifa=". The last character of the suggestion is two bytes in UTF-8 and
    // is encoded as two escapes.
    const std::string body = mgr.buildRequestBody(
        {{"user_id", "7"}, {"mac", "02:00:aa"}, {"ifa", ""}, {"suggestion", "a b&c=d~é"}});
    // The part before the token changes from one request to the next, so only the rest is
    // compared.
    const auto tail = body.substr(body.find("&token="));
    EXPECT_EQ(tail, "&token=t0k%2Fen&ifa=&mac=02%3A00%3Aaa&suggestion=a%20b%26c%3Dd~%C3%A9&user_id=7");
}

// A space becomes %20 and not a plus sign, and a real plus sign is escaped too.
TEST(PHPNetMgrBody, EncodingKeepsOnlyUnreservedCharacters) {
    struct Case {
        std::string in, out;
    } cases[] = {
        {"AZaz09-_.~", "AZaz09-_.~"}, {" ", "%20"}, {"+", "%2B"}, {"%", "%25"}, {"\n", "%0A"}, {"", ""}};
    for (const auto& c : cases) EXPECT_EQ(PHPNetMgr::urlEncode(c.in), c.out) << c.in;
}

TEST(PHPNetMgrReply, ScreensErrorPagesAndInvalidUsersBeforeTheHandler) {
    TestMgr mgr;
    std::vector<std::string> bodies;
    int failures = 0;
    phpMsgInfo row;
    row.id = 4;
    row.file = "x.php";
    row.response = [&](const phpMsgInfo& info, const std::string& body) {
        EXPECT_EQ(info.id, 4u);
        bodies.push_back(body);
    };
    row.failure = [&](const phpMsgInfo&, const std::string&) { ++failures; };
    mgr.registerMessage(row);
    struct Case {
        std::string body;
        bool handled;
        bool failed;  // went to the failure handler, as a failed transfer does
    } cases[] = {
        {"<ret>0</ret>", true, false},
        {"<itoken>1</itoken><ret>0</ret>", false, false},
        {"<html><body>Fatal error</body></html>", false, true},
        {"<html><head/></html><ret>1</ret>", true, false},  // no body: not an error page
        {"not xml at all", false, true},
        {"", false, true},
        {std::string("\x1f\x8b\x08\0garbage", 11), false, true},
    };
    engine::LogCapture logs;
    for (const auto& c : cases) {
        bodies.clear();
        failures = 0;
        mgr.OnResponse(4, c.body);
        EXPECT_EQ(bodies.size(), c.handled ? 1u : 0u) << c.body;
        EXPECT_EQ(failures, c.failed ? 1 : 0) << c.body;
        if (c.handled) {
            EXPECT_EQ(bodies[0], c.body);
        }
    }
    EXPECT_TRUE(logs.contains("[PHPNetMgr] invalid user"));
    EXPECT_TRUE(logs.contains("no XML answer; handled as a network failure"));
    mgr.OnResponse(99, "<ret>0</ret>");  // unknown ids are ignored
}

// The first row has only a failure handler and the second has none at all. A reply for the second
// falls to the base handler, which stores the version, and its failure passes without effect.
TEST(PHPNetMgrReply, BaseHandlerStoresTheVersionAndFailuresGetAnEmptyBody) {
    TestMgr mgr;
    int failures = 0;
    phpMsgInfo withFailure;
    withFailure.id = 1;
    withFailure.failure = [&](const phpMsgInfo&, const std::string& body) {
        EXPECT_TRUE(body.empty());
        ++failures;
    };
    mgr.registerMessage(withFailure);
    phpMsgInfo without;
    without.id = 2;
    mgr.registerMessage(without);
    mgr.OnResponse(2, "<version>3.6</version>");
    EXPECT_EQ(serverVersion, "3.6");
    mgr.OnResponseFail(1, "");
    mgr.OnResponseFail(2, "");
    EXPECT_EQ(failures, 1);
}

TEST(PHPNetMgrRequest, AnEmptyGameBaseSendsNothing) {
    TestMgr mgr;
    phpMsgInfo row;
    row.id = 3;
    row.file = "a.php";
    mgr.registerMessage(row);
    engine::LogCapture logs;
    const uint32_t counter = PHPNetMgr::peekRequestCounter();
    mgr.GameRequest(3, {});
    EXPECT_TRUE(logs.contains("Server list error, server_url is null"));
    // The counter has not moved, so the request was given up before a body was built for it.
    EXPECT_EQ(PHPNetMgr::peekRequestCounter(), counter);
}

TEST(HttpInflate, InflatesEachFormatAndCutsAtTheLimit) {
    std::string text;
    for (int i = 0; i < 2000; ++i) text += "<data" + std::to_string(i) + "/>";
    using Fn = int (*)(const unsigned char*, unsigned long, unsigned char*, unsigned long*);
    struct Case {
        const char* name;
        // The first function recognises gzip and zlib data by itself, while the other two take one
        // format each.
        Fn fn;
        int windowBits;
    } cases[] = {
        {"gzip auto", httpgzdecompress, 31},
        {"zlib auto", httpgzdecompress, 15},
        {"raw", gzdecompress, -15},
        {"zlib", zdecompress, 15},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string packed = deflateWith(text, c.windowBits);
        std::vector<unsigned char> out(text.size() + 10);
        // Goes in as the room in the buffer and comes back as the number of bytes written.
        unsigned long length = out.size();
        ASSERT_EQ(
            c.fn(reinterpret_cast<const unsigned char*>(packed.data()), packed.size(), out.data(), &length),
            0);
        EXPECT_EQ(std::string(out.begin(), out.begin() + static_cast<long>(length)), text);
        // Running out of room is not an error: the call still returns 0 and delivers the first 100
        // bytes. A caller that gets back its full capacity cannot tell from the result whether
        // text was cut.
        unsigned long limited = 100;
        EXPECT_EQ(
            c.fn(reinterpret_cast<const unsigned char*>(packed.data()), packed.size(), out.data(), &limited),
            0);
        EXPECT_EQ(limited, 100u);
        EXPECT_EQ(std::string(out.begin(), out.begin() + 100), text.substr(0, 100));
    }
    // A valid gzip header followed by a deflate block of the reserved type 3.
    const unsigned char garbage[] = {0x1F, 0x8B, 0x08, 0x00, 0, 0, 0, 0, 0x00, 0x03, 0xFF, 0xFF, 0xFF};
    unsigned char out[64];
    unsigned long length = sizeof(out);
    // Broken data gives -1, unlike output that was merely cut at the limit.
    EXPECT_EQ(httpgzdecompress(garbage, sizeof(garbage), out, &length), -1);
}

TEST(HttpInflate, TheWholeFormRefusesTruncatedAndOverlongStreams) {
    const std::string text = "<ret>0</ret><user_id>7</user_id><token>abc</token>";
    const std::string packed = deflateWith(text, 31);
    struct Case {
        const char* name;
        size_t inputBytes;
        unsigned long capacity;
        int result;
    } cases[] = {
        {"whole", packed.size(), 1000, 0},
        {"trailer cut off", packed.size() - 4, 1000, -1},
        {"cut in the middle", packed.size() / 2, 1000, -1},
        {"larger than the capacity", packed.size(), 10, -1},
    };
    for (const auto& c : cases) {
        std::vector<unsigned char> out(1000);
        unsigned long length = c.capacity;
        EXPECT_EQ(httpgzdecompressWhole(reinterpret_cast<const unsigned char*>(packed.data()), c.inputBytes,
                                        out.data(), &length),
                  c.result)
            << c.name;
    }
}

}  // namespace
