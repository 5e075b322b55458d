// Every script and file the shared protocol header names has its route on the server, so the client
// never asks for a name the server does not answer.

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "ServerHarness.h"
#include "protocol/ServerProtocol.h"

namespace zombies::server::test {
namespace {

std::string routeOf(const char* base, const char* name) {
    return std::string("/") + base + name;
}

TEST(Protocol, EveryNamedScriptAndFileIsRouted) {
    ServerHarness h;
    auto expectRouted = [&](const std::string& path) {
        auto reply = h.post(path, {});
        ASSERT_TRUE(reply) << path;
        EXPECT_NE(reply->status, 404) << path << " has no route on the server";
    };
    for (const char* script : protocol::kGameScripts) expectRouted(routeOf(protocol::kGameBase, script));
    for (const char* file : protocol::kFileNames) {
        std::ofstream(h.content() / file) << "<?xml version=\"1.0\"?><body/>";
        expectRouted(routeOf(protocol::kFileBase, file));
    }
    for (const char* script : protocol::kMarketingScripts)
        expectRouted(routeOf(protocol::kMarketingBase, script));
    for (const char* script : protocol::kChannelScripts)
        expectRouted(routeOf(protocol::kMarketingBase, script));
    EXPECT_EQ(h.post(routeOf(protocol::kGameBase, "no_such_script.php"), {})->status, 404);
}

}  // namespace
}  // namespace zombies::server::test
