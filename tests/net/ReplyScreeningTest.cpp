// Replies as a server may send them: plain or gzip-compressed, error pages, invalid-user answers.
#include <gtest/gtest.h>

#include "NetFixture.h"
#include "app/ServerNotes.h"
#include "net/ClientNet.h"
#include "net/PHPProtocolMgr.h"

namespace nettest {
namespace {

class ReplyScreeningTest : public NetTest {};

TEST_F(ReplyScreeningTest, PlainAndGzipRepliesArriveWhileErrorPagesAndInvalidUsersAreDropped) {
    CannedServer canned;
    ClientNet::setServerAddress(canned.url());
    struct Case {
        const char* name;
        CannedServer::Reply reply;
        std::string stored;  // the announcement afterwards ("" = the handler never ran)
        const char* log;
    } cases[] = {
        {"plain", {"<body>plain news</body>"}, "plain news", nullptr},
        {"gzip", {"<?xml version=\"1.0\"?><body>packed news</body>", true}, "packed news", nullptr},
        {"error page", {"<html><body>Internal error</body></html>"}, "", "server error page"},
        {"gzip error page", {"<html><body>Internal error</body></html>", true}, "", "server error page"},
        {"invalid user", {"<itoken>1</itoken><body>not for you</body>"}, "", "invalid user"},
        {"http failure", {"<body>teapot</body>", false, 500}, "", "response failed!"},
    };
    ServerNotes& notes = ServerNotes::get();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        logs_.clear();
        notes.announcementText.clear();
        canned.set("/zombieHttpServer/file/announce.xml", c.reply);
        const int before = canned.hits("/zombieHttpServer/file/announce.xml");
        PHPProtocolMgr::getInstance()->RequireAnnounces();
        // The reply has been handled once the HTTP layer logs nothing more and the hit is counted.
        ASSERT_TRUE(runFrames([&] {
            return canned.hits("/zombieHttpServer/file/announce.xml") > before &&
                   (!notes.announcementText.empty() || (c.log && logs_.contains(c.log)));
        }));
        EXPECT_EQ(notes.announcementText, c.stored);
        if (c.log) {
            EXPECT_TRUE(logs_.contains(c.log));
        }
    }
}

}  // namespace
}  // namespace nettest
