// Servers that fail in the ways real ones do: silent, answering garbage, answering HTML error
// pages. The loading scene still ends and the menu comes; nothing of the player's is lost.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "BootFixture.h"
#include "client/GameLoadResScene.h"
#include "progress/GameStorageManager.h"
#include "support/CannedHttpServer.h"

namespace {

// Game time at the fixed step, with real time passing too so that replies can arrive.
double runUntilWithReplies(const std::function<bool()>& done, double seconds) {
    double time = 0;
    while (!done() && time < seconds) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        engine::Director::getInstance()->mainLoop(engine::Director::FIXED_STEP);
        time += engine::Director::FIXED_STEP;
    }
    return time;
}

// A loopback port that takes connections into its backlog and never answers.
class SilentPort {
public:
    SilentPort() {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof(address));
        ::listen(fd_, 64);
        socklen_t length = sizeof(address);
        ::getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &length);
        port_ = ntohs(address.sin_port);
    }
    ~SilentPort() { ::close(fd_); }
    std::string url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/"; }

private:
    int fd_ = -1;
    int port_ = 0;
};

}  // namespace

TEST_F(BootTest, ServerThatNeverAnswersDoesNotHoldTheLoadingScene) {
    SilentPort silent;
    options_.offline = false;
    options_.serverAddress = silent.url();
    ASSERT_TRUE(boot());
    const double reached = runUntil(onMainMenu, 30);
    // The overlay's 2.4 s, the wait, the closing animation and the fade: the menu within 5 s.
    EXPECT_LT(reached, 5.0);
    EXPECT_GT(reached, 2.4 + GameLoadResScene::kServerWaitSeconds);
}

struct CannedReply {
    std::string name;
    std::string body;
    std::string type;
};

class ServerReplies : public BootTest, public ::testing::WithParamInterface<CannedReply> {};

INSTANTIATE_TEST_SUITE_P(
    Faults, ServerReplies,
    ::testing::Values(CannedReply{"Garbage", "\x01\x02 garbage \xff", "text/plain"},
                      CannedReply{"ErrorPage", "<html><body>502 Bad Gateway</body></html>", "text/html"},
                      CannedReply{"CutShort", "<ret>1</ret><user_id>x", "text/xml"}),
    [](const ::testing::TestParamInfo<CannedReply>& info) { return info.param.name; });

TEST_P(ServerReplies, GarbageOrErrorPagesStillLeadToTheMenuWithTheRecordKept) {
    testsupport::CannedHttpServer canned(GetParam().body, GetParam().type);
    options_.offline = false;
    options_.serverAddress = canned.url();
    ASSERT_TRUE(boot());
    EXPECT_LT(runUntilWithReplies(onMainMenu, 20), 20);
    EXPECT_EQ(GameStorageManager::getInstance()->getGloabalCurPlayerCoins(), 1000u);
}
