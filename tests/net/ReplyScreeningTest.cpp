// Replies as a server may send them: plain or gzip-compressed, error pages, invalid-user answers.
#include <gtest/gtest.h>

#include "NetFixture.h"
#include "app/LoginGates.h"
#include "app/ServerNotes.h"
#include "net/ClientNet.h"
#include "net/PHPKeychainMgr.h"
#include "net/PHPProtocolMgr.h"
#include "support/Gzip.h"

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

TEST_F(ReplyScreeningTest, ALoginAnswerThatIsNotTheLoginsEndsTheStartWithoutAnAccount) {
    CannedServer canned;
    ClientNet::setServerAddress(canned.url());
    const std::string game = "/zombieHttpServer/game/";
    const std::string login = "/marketing/keychain_login.php";
    canned.set(game + "data_from_server.php",
               {"<switch_num>0</switch_num><reward_key_num>0</reward_key_num>"});
    canned.set("/marketing/zombie/zombie_active_android_pushi.php", {"<channel_id>6</channel_id>"});
    const std::string answer = "<ret>0</ret><user_id>42</user_id><username>abc</username><token>T</token>";
    const std::string packed = testsupport::gzip(answer);
    struct Case {
        const char* name;
        CannedServer::Reply reply;
    } cases[] = {
        {"random bytes", {std::string("\x93\x07\xfe\x00\x41\x9c\x12", 7)}},
        {"proxy page", {"<html><head><title>502</title></head><body>Bad Gateway</body></html>"}},
        {"plain text", {"upstream connect error"}},
        {"empty", {""}},
        {"truncated gzip", {packed.substr(0, packed.size() - 6)}},
        {"login answer without its account", {"<ret>0</ret><token>T</token>"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        restartClient();
        canned.set(login, c.reply);
        const int logins = canned.hits(login);
        ASSERT_TRUE(startUp());
        EXPECT_EQ(canned.hits(login), logins + 1);
        EXPECT_EQ(PHPKeychainMgr::getInstance()->getUserId(), 0);
        EXPECT_TRUE(PHPProtocolMgr::getInstance()->getToken().empty());
        runFrames([] { return false; }, 30);  // a per-user request would show up now
        EXPECT_EQ(canned.hits(game + "daily_reward.php"), 0) << "no request speaks for account 0";
        EXPECT_TRUE(LoginGates::get().loginDone);
    }
    // The same answer whole logs in, so the cases above failed for their form alone.
    restartClient();
    canned.set(login, {answer, true});
    ASSERT_TRUE(startUp());
    EXPECT_EQ(PHPKeychainMgr::getInstance()->getUserId(), 42);
}

}  // namespace
}  // namespace nettest
