// The resource update against the reference server, and names from a server that must not become paths.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "NetFixture.h"
#include "app/LoginGates.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "net/ClientNet.h"
#include "net/InnerAdManager.h"
#include "net/PHPKeychainMgr.h"
#include "update/DownloadLayer.h"

namespace nettest {
namespace {

// A file that cannot be opened reads as an empty string, so comparing it with expected text fails
// as it would for wrong contents.
std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Supplies the download layer that the client asks for through its showDownloadLayer hook. The
// hook creates the layer, attaches it to the running scene and notes it in layer_, so a null
// layer_ means that no layer was asked for since the last start.
class UpdateRunTest : public NetTest {
protected:
    void SetUp() override {
        NetTest::SetUp();
        ClientNet::getInstance()->hooks.showDownloadLayer = [this] {
            layer_ = DownloadLayer::create();
            engine::Director::getInstance()->getRunningScene()->addChild(layer_, 0, 0);
            return true;
        };
    }
    void TearDown() override {
        // Must come before the base class resets the director: layer_ is a plain pointer into the
        // scene and is not to be used once the scene has gone.
        if (layer_) layer_->removeFromParent();
        layer_ = nullptr;
        NetTest::TearDown();
    }
    // Imitates a new process start on the same files. The hook is installed a second time because
    // restartClient clears the client's fields, and layer_ is nulled so that the next run can be
    // told from the last.
    void restart() {
        if (layer_) layer_->removeFromParent();
        layer_ = nullptr;
        restartClient();
        ClientNet::getInstance()->hooks.showDownloadLayer = [this] {
            layer_ = DownloadLayer::create();
            engine::Director::getInstance()->getRunningScene()->addChild(layer_, 0, 0);
            return true;
        };
    }
    // Downloaded files land in the config folder, while svrver.txt and the ad icons lie directly
    // in the writable folder.
    std::filesystem::path local(const std::string& name) const { return writable_ / "config" / name; }
    DownloadLayer* layer_ = nullptr;
};

TEST_F(UpdateRunTest, AnInterruptedRunResumesWithTheFilesStillMissing) {
    ReferenceServer server(root_);
    const std::vector<std::pair<std::string, std::string>> files = {{"a.txt", "alpha"},
                                                                    {"b/c.txt", "in a folder"},
                                                                    {"d.txt", "delta"},
                                                                    {"e.png", std::string(5000, 'e')},
                                                                    {"f.txt", "foxtrot"}};
    for (const auto& [name, body] : files) writeFile(server.content() / "update" / name, body);
    writeFile(server.content() / "update" / "version.txt", "7");
    server.start();
    ClientNet::setServerAddress(server.url());

    // First start: the fourth file disappears from the server once three are in place.
    auto* client = ClientNet::getInstance();
    client->startLoadingNetStep();
    bool removed = false;
    ASSERT_TRUE(runFrames([&] {
        if (!removed && layer_ && layer_->getPhase() == DownloadLayer::Phase::Files &&
            layer_->getFileNumber() == 4) {
            std::filesystem::rename(server.content() / "update" / "e.png", root_ / "e.png");
            removed = true;
        }
        return LoginGates::get().loginDone && LoginGates::get().resCheckDone;
    }));
    ASSERT_NE(layer_, nullptr);
    EXPECT_EQ(layer_->getPhase(), DownloadLayer::Phase::Stopped);
    EXPECT_EQ(layer_->getFileCount(), 5);
    EXPECT_EQ(layer_->getProgressText(), "Downloading 4/5");
    EXPECT_TRUE(std::filesystem::exists(local("s_newfiles.txt"))) << "kept for the next start";
    EXPECT_FALSE(std::filesystem::exists(local("e.png")));
    EXPECT_FALSE(std::filesystem::exists(local("e.png.part")));
    EXPECT_FALSE(std::filesystem::exists(writable_ / "svrver.txt"));

    // Second start: only the rest is fetched.
    std::filesystem::rename(root_ / "e.png", server.content() / "update" / "e.png");
    server.clearLog();
    restart();
    ASSERT_TRUE(startUp());
    ASSERT_NE(layer_, nullptr);
    EXPECT_EQ(layer_->getPhase(), DownloadLayer::Phase::Complete);
    for (const auto& [name, body] : files) {
        SCOPED_TRACE(name);
        EXPECT_EQ(readFile(local(name)), body);
        const bool fetchedAgain = server.count("/zombieHttpServer/update/" + name + " ") > 0;
        EXPECT_EQ(fetchedAgain, name == "e.png" || name == "f.txt");
    }
    EXPECT_EQ(server.count("/update/version.txt"), 0);
    EXPECT_EQ(readFile(writable_ / "svrver.txt"), "7\r\n");
    for (const char* gone : {"s_newfiles.txt", "Update.txt", "delete.txt"})
        EXPECT_FALSE(std::filesystem::exists(local(gone)));

    // Third start: the versions agree, nothing is fetched and no layer is shown.
    server.clearLog();
    restart();
    ASSERT_TRUE(startUp());
    EXPECT_EQ(layer_, nullptr);
    EXPECT_EQ(server.count("/zombieHttpServer/update/"), 0);
}

TEST_F(UpdateRunTest, ServerNamesThatLeaveTheirFolderAreNeverFetchedNorWritten) {
    CannedServer canned;
    ClientNet::setServerAddress(canned.url());
    // The digest of "ok", the one file fetched: a file failing its digest is not used.
    const std::string line = "\t6f\t00\t00\t00\t00\t2\t444BCB3A3FCF8389296C49467F27E1D6\tx\n";
    canned.set("/zombieHttpServer/game/res_version.php", {"<res_version>3</res_version>"});
    canned.set("/zombieHttpServer/update/newfiles.txt",
               {"../evil.txt" + line + "/abs.txt" + line + "a//b.txt" + line + "ok.txt" + line +
                "sub/../up.txt" + line});
    canned.set("/zombieHttpServer/update/ok.txt", {"ok"});
    canned.set("/marketing/query_apps_info.php",
               {"<num>2</num><data0><entry>7</entry><iconName>../../icon.png</iconName></data0>"
                "<data1><entry>8</entry><iconName>good.png</iconName></data1>"});
    canned.set("/marketing/image/good.png", {"PNG"});

    auto* client = ClientNet::getInstance();
    client->startLoadingNetStep();
    ASSERT_TRUE(runFrames(
        [&] { return LoginGates::get().resCheckDone && canned.hits("/marketing/image/good.png") == 1; }));
    ASSERT_TRUE(runFrames([&] { return std::filesystem::exists(writable_ / "good.png"); }));
    EXPECT_EQ(readFile(local("ok.txt")), "ok");
    EXPECT_EQ(layer_->getFileCount(), 1);
    for (const char* path : {"/zombieHttpServer/update/../evil.txt", "/zombieHttpServer/evil.txt",
                             "/evil.txt", "/abs.txt", "/zombieHttpServer/update/a//b.txt",
                             "/zombieHttpServer/update/up.txt", "/marketing/icon.png", "/icon.png"}) {
        EXPECT_EQ(canned.hits(path), 0) << path;
    }
    EXPECT_FALSE(std::filesystem::exists(writable_ / "evil.txt"));
    EXPECT_FALSE(std::filesystem::exists(root_ / "icon.png"));
    EXPECT_TRUE(logs_.contains("refused update file \"../evil.txt\""));
    EXPECT_TRUE(logs_.contains("refused icon name \"../../icon.png\""));
    EXPECT_EQ(InnerAdManager::getInstance()->getInnerAdInfos().size(), 2u)
        << "the app stays listed, without an icon";
}

}  // namespace
}  // namespace nettest
