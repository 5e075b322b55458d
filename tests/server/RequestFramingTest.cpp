// Where the connection reader takes a request to end, and what it hands on, for heads as clients
// write them and as they should not.

#include "RequestFraming.h"

#include <gtest/gtest.h>

namespace zombies::server::test {
namespace {

using Verdict = RequestFraming::Verdict;

TEST(RequestFraming, ReadsWhereARequestEndsOrWhyItIsRefused) {
    struct Case {
        const char* what;
        std::string bytes;
        Verdict verdict;
        size_t total;  // Complete: bytes taken; Refused: the status
    } cases[] = {
        {"a post and what follows it",
         "POST /a HTTP/1.1\r\nContent-Length: 3\r\n\r\nabcGET /b HTTP/1.1\r\n\r\n", Verdict::Complete, 42},
        {"lines ending in LF alone", "GET /a HTTP/1.0\nHost: x\n\n", Verdict::Complete, 25},
        {"empty lines before the request", "\r\n\r\nGET /a HTTP/1.1\r\n\r\n", Verdict::Complete, 23},
        {"a head still arriving", "POST /a HTTP/1.1\r\nConte", Verdict::Incomplete, 0},
        {"a body still arriving", "POST /a HTTP/1.1\r\nContent-Length: 9\r\n\r\nabc", Verdict::Incomplete, 0},
        {"no version", "GET /a\r\n\r\n", Verdict::Refused, 400},
        {"HTTP/2 in a request line", "GET /a HTTP/2.0\r\n\r\n", Verdict::Refused, 400},
        {"a header line without a colon", "GET /a HTTP/1.1\r\nHost\r\n\r\n", Verdict::Refused, 400},
        {"a lone carriage return", "GET /a HTTP/1.1\r\nHost: a\rb\r\n\r\n", Verdict::Refused, 400},
        {"a negative length", "POST /a HTTP/1.1\r\nContent-Length: -1\r\n\r\n", Verdict::Refused, 400},
        {"lengths differing by case only",
         "POST /a HTTP/1.1\r\ncontent-length: 1\r\nCONTENT-LENGTH: 1\r\n\r\nab", Verdict::Refused, 400},
        {"a head too long", "GET /" + std::string(2000, 'a'), Verdict::Refused, 431},
        {"too many lines",
         "GET /a HTTP/1.1\r\n" +
             [] {
                 std::string lines;
                 for (int i = 0; i < 101; ++i) lines += "X: 1\r\n";
                 return lines;
             }() +
             "\r\n",
         Verdict::Refused, 431},
    };
    for (const auto& c : cases) {
        const RequestFraming framing = RequestFraming::read(c.bytes, 1024);
        EXPECT_EQ(framing.verdict, c.verdict) << c.what << ": " << framing.reason;
        if (c.verdict == Verdict::Complete) {
            EXPECT_EQ(framing.totalBytes(), c.total) << c.what;
        }
        if (c.verdict == Verdict::Refused) {
            EXPECT_EQ(framing.status, static_cast<int>(c.total)) << c.what;
        }
    }
}

TEST(RequestFraming, HandsOnTheHeadWithCrlfEndsAndWithoutTheExpectation) {
    const RequestFraming framing =
        RequestFraming::read("POST /a HTTP/1.1\nHost: x\nExpect: 100-continue\nContent-Length: 2\n\n", 1024);
    EXPECT_EQ(framing.verdict, Verdict::Incomplete);
    EXPECT_TRUE(framing.headComplete);
    EXPECT_TRUE(framing.expectsContinue);
    EXPECT_EQ(framing.forwardedHead, "POST /a HTTP/1.1\r\nHost: x\r\nContent-Length: 2\r\n\r\n");
}

}  // namespace
}  // namespace zombies::server::test
