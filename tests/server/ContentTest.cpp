// What the server hands out from its content folder: switches and reward table, resource version,
// announcement, server list, the update list and files, inner-ad apps and icons, channels.

#include <gtest/gtest.h>
#include <zlib.h>

#include "ServerHarness.h"
#include "UpdateCatalog.h"

namespace zombies::server::test {
namespace {

namespace fs = std::filesystem;

// The gaps in this configuration are deliberate inputs: entry 3 is the app that later asks for the
// list, and entry 8 leaves out play_second, so its default shows.
const char* kConfig = R"({
  "res_version": "12",
  "switches": {"app_store_review_ad": 1, "inner_ad": 1, "bouns": 0, "newuser_gift": 1},
  "reward_table": [{"entry": 1, "money": 1000, "diamond": 100}, {"entry": 5, "money": 500, "diamond": 50}],
  "channels": {"zombie_active_android_pushi": {"id": 6, "name": "pushi"}},
  "inner_ads": [
    {"entry": 3, "name": "This game", "iconName": "self.png"},
    {"entry": 7, "name": "Farm", "desc": "Grow", "appLink": "https://example.invalid/farm", "iconName": "farm.png",
     "rewardCounts": 1000, "rewardName": "coins", "play_second": 15, "is_cpc": 1, "reward_type": 5},
    {"entry": 8, "name": "Race", "iconName": "race.png", "reward_type": 1}
  ]
})";

// Unpacks a whole body in one call. Output is limited to 1 << 20 bytes (1,048,576); a larger,
// truncated or damaged input does not reach Z_STREAM_END and gives an empty string, which then
// fails the comparison in the test.
std::string gunzip(const std::string& in) {
    z_stream z{};
    // 15 is the largest window, and adding 32 makes zlib detect a gzip or zlib header by itself.
    inflateInit2(&z, 15 + 32);
    std::string out(1 << 20, '\0');
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(in.data()));
    z.avail_in = static_cast<uInt>(in.size());
    z.next_out = reinterpret_cast<Bytef*>(out.data());
    z.avail_out = static_cast<uInt>(out.size());
    int rc = inflate(&z, Z_FINISH);
    // Cuts the buffer to the bytes really produced; without this the result would keep its tail of
    // zeros.
    out.resize(z.total_out);
    inflateEnd(&z);
    return rc == Z_STREAM_END ? out : "";
}

TEST(Content, DataFromServerCarriesSwitchesAndRewardTable) {
    ServerHarness h(kConfig);
    Reply r = h.call("/zombieHttpServer/game/data_from_server.php", {{"client_version", "306005"}});
    // The four switches travel together in one record, so the number is 1 and not 4. Reward rows
    // get a record each, numbered from 0, which makes reward_key_data1 the second row: entry 5,
    // 500 money, 50 diamonds.
    EXPECT_EQ(r.number("switch_num"), 1);
    EXPECT_EQ(r.number("switch_num_data0", "app_store_review_ad"), 1);
    EXPECT_EQ(r.number("switch_num_data0", "inner_ad"), 1);
    EXPECT_EQ(r.number("switch_num_data0", "bouns"), 0);
    EXPECT_EQ(r.number("switch_num_data0", "newuser_gift"), 1);
    ASSERT_EQ(r.number("reward_key_num"), 2);
    EXPECT_EQ(r.number("reward_key_data1", "entry"), 5);
    EXPECT_EQ(r.number("reward_key_data1", "money"), 500);
    EXPECT_EQ(r.number("reward_key_data1", "diamond"), 50);
}

// The configured 12 is used when present. Without it the answer comes from version.txt, empty
// while that file is missing, and "13\r\n" is returned without its line end.
TEST(Content, ResourceVersionFromConfigElseFromTheUpdateFolder) {
    {
        ServerHarness h(kConfig);
        EXPECT_EQ(h.call("/zombieHttpServer/game/res_version.php", {}).text("res_version"), "12");
    }
    ServerHarness h;
    EXPECT_EQ(h.call("/zombieHttpServer/game/res_version.php", {}).text("res_version"), "");
    // Written while the server runs: the next request must see it without a restart.
    writeFile(h.content() / "update" / "version.txt", "13\r\n");
    EXPECT_EQ(h.call("/zombieHttpServer/game/res_version.php", {}).text("res_version"), "13");
}

TEST(Content, AnnouncementAndServerListAsStored) {
    ServerHarness h;
    EXPECT_EQ(h.get("/zombieHttpServer/file/announce.xml")->status, 404);
    const std::string announce = "<body>Double coins this weekend!</body>";
    writeFile(h.content() / "announce.xml", announce);
    writeFile(h.content() / "serverlist.xml", "<serverlist><server id=\"1\"/></serverlist>");
    auto a = h.get("/zombieHttpServer/file/announce.xml");
    EXPECT_EQ(a->status, 200);
    EXPECT_EQ(a->body, announce);
    EXPECT_EQ(Reply(h.get("/zombieHttpServer/file/serverlist.xml")->body).ok(), true);
    // POST gets the same stored text as GET.
    EXPECT_EQ(h.post("/zombieHttpServer/file/announce.xml", {})->body, announce);
    EXPECT_EQ(h.get("/zombieHttpServer/file/server.json")->status, 404);
}

TEST(Content, GzipWhenAcceptedPlainOtherwise) {
    ServerHarness h(kConfig);
    // 2000 equal letters pack very well, so the size comparison below does not hang on gzip's
    // fixed overhead.
    writeFile(h.content() / "announce.xml", "<body>" + std::string(2000, 'z') + "</body>");
    auto plain = h.get("/zombieHttpServer/file/announce.xml", false);
    auto packed = h.get("/zombieHttpServer/file/announce.xml", true);
    ASSERT_TRUE(plain && packed);
    EXPECT_EQ(plain->get_header_value("Content-Encoding"), "");
    EXPECT_EQ(packed->get_header_value("Content-Encoding"), "gzip");
    ASSERT_GE(packed->body.size(), 3u);
    // A gzip stream opens with the two identifying bytes 1f 8b, followed by 08 for deflate.
    EXPECT_EQ(packed->body.substr(0, 3), std::string("\x1f\x8b\x08", 3));
    EXPECT_LT(packed->body.size(), plain->body.size());
    EXPECT_EQ(gunzip(packed->body), plain->body);

    // Scripts too.
    httplib::Client client("127.0.0.1", h.port());
    // Keeps the body as it was sent; otherwise the client library would unpack it and gunzip would
    // be given plain text.
    client.set_decompress(false);
    auto script = client.Post("/zombieHttpServer/game/data_from_server.php", {{"Accept-Encoding", "gzip"}},
                              ServerHarness::body({{"client_version", "306005"}}, ""),
                              "application/x-www-form-urlencoded");
    ASSERT_TRUE(script);
    EXPECT_EQ(script->get_header_value("Content-Encoding"), "gzip");
    EXPECT_EQ(Reply(gunzip(script->body)).number("reward_key_num"), 2);
}

// A line holds the path, five sample bytes in hex, the size, the MD5 in capitals and the bare file
// name, parted by tabs. The samples lie a quarter of the size apart, so for 8 bytes they are a, c,
// e and g (61, 63, 65, 67), then 00.
TEST(Content, UpdateListLineFormat) {
    // "abcdefgh": size 8, samples at 0, 2, 4, 6 and 8 (past the end: 00).
    EXPECT_EQ(UpdateCatalog::lineFor("config/a.csv", "abcdefgh"),
              "config/a.csv\t61\t63\t65\t67\t00\t8\tE8DC4081B13434B45189A720B77B6818\ta.csv\n");
    // With size 0 even the first sample lies past the end, so all five are 00; the digest is the
    // MD5 of no input.
    EXPECT_EQ(UpdateCatalog::lineFor("empty.txt", ""),
              "empty.txt\t00\t00\t00\t00\t00\t0\tD41D8CD98F00B204E9800998ECF8427E\tempty.txt\n");
}

TEST(Content, UpdateListAndFiles) {
    ServerHarness h;
    const fs::path update = h.content() / "update";
    writeFile(update / "version.txt", "3\n");
    writeFile(update / "config" / "GameSetting.csv", "1,2,3\n");
    // The explicit length of 10 keeps the two trailing zero bytes; built from the bare literal,
    // the string would end after 8.
    writeFile(update / "UIElement" / "b.png", std::string("\x89PNG\r\n\x1a\n\0\0", 10));
    writeFile(update / ".hidden", "secret");
    // The list is made from the folder, so this stored file must neither be served in its place
    // nor appear as an entry.
    writeFile(update / "newfiles.txt", "a stale list");
    writeFile(h.content() / "outside.txt", "outside");
    // The link sits inside the update folder but its target does not, so it has to stay out of the
    // list and be refused by name.
    fs::create_symlink(h.content() / "outside.txt", update / "link.txt");

    auto list = h.get("/zombieHttpServer/update/newfiles.txt");
    ASSERT_EQ(list->status, 200);
    // The expected order is by byte value, where capitals sort before small letters: UIElement,
    // config, version.txt.
    EXPECT_EQ(list->body,
              UpdateCatalog::lineFor("UIElement/b.png", std::string("\x89PNG\r\n\x1a\n\0\0", 10)) +
                  UpdateCatalog::lineFor("config/GameSetting.csv", "1,2,3\n") +
                  UpdateCatalog::lineFor("version.txt", "3\n"));

    auto file = h.get("/zombieHttpServer/update/UIElement/b.png");
    ASSERT_EQ(file->status, 200);
    EXPECT_EQ(file->body, std::string("\x89PNG\r\n\x1a\n\0\0", 10));
    EXPECT_EQ(h.get("/zombieHttpServer/update/config/GameSetting.csv")->body, "1,2,3\n");

    // Refusals look just like a missing file, the last entry here. Spelling decides, not just the
    // target: config/../version.txt would resolve to a file that is on the list, and it still gets
    // 404. The %2e%2e entry checks dots that arrive percent-encoded.
    for (const char* refused :
         {"/zombieHttpServer/update/.hidden", "/zombieHttpServer/update/link.txt",
          "/zombieHttpServer/update/../server.json", "/zombieHttpServer/update/%2e%2e/outside.txt",
          "/zombieHttpServer/update/config//GameSetting.csv",
          "/zombieHttpServer/update/config/../version.txt", "/zombieHttpServer/update//etc/passwd",
          "/zombieHttpServer/update/nothere.txt"}) {
        EXPECT_EQ(h.get(refused)->status, 404) << refused;
    }

    // A changed folder gives a new list at the next request.
    writeFile(update / "config" / "GameSetting.csv", "1,2,3,4\n");
    writeFile(update / "new.txt", "n");
    auto changed = h.get("/zombieHttpServer/update/newfiles.txt")->body;
    // Searching for the complete line checks the samples, size and digest together; the size goes
    // from 6 to 8 bytes.
    EXPECT_NE(changed.find(UpdateCatalog::lineFor("config/GameSetting.csv", "1,2,3,4\n")), std::string::npos);
    EXPECT_NE(changed.find("new.txt\t"), std::string::npos);
    EXPECT_EQ(h.get("/zombieHttpServer/update/new.txt")->body, "n");
}

TEST(Content, InnerAdsListRewardOnceAndIcons) {
    ServerHarness h(kConfig);
    const char* base = "/marketing/";
    // Asks as app 3, so the idfa is the one thing that varies between calls.
    auto apps = [&](const std::string& idfa) {
        return h.call(std::string(base) + "query_apps_info.php",
                      {{"idfa", idfa}, {"mac", "m"}, {"our_apps_entry", "3"}});
    };
    Reply list = apps("idfa-1");
    // Three apps are configured and entry 3 drops out, which leaves entry 7 as data0 and entry 8
    // as data1.
    ASSERT_EQ(list.number("num"), 2) << "the asking app is not promoted to itself";
    EXPECT_EQ(list.number("data0", "entry"), 7);
    EXPECT_EQ(list.text("data0", "appLink"), "https://example.invalid/farm");
    EXPECT_EQ(list.number("data0", "play_second"), 15);
    EXPECT_EQ(list.number("data0", "is_cpc"), 1);
    EXPECT_EQ(list.number("data0", "reward_type"), 5);
    EXPECT_EQ(list.number("data0", "is_active_entry"), 0);
    // Entry 8 sets no play_second, so this is the server's default.
    EXPECT_EQ(list.number("data1", "play_second"), 20);

    const Params log{{"app_entry", "7"}, {"idfa", "idfa-1"}, {"username", ""}};
    EXPECT_EQ(h.call(std::string(base) + "inner_ad_show_log.php", log).number("ret"), 0);
    EXPECT_EQ(h.call(std::string(base) + "inner_ad_click_log.php", log).number("ret"), 0);
    // This call makes the app active for the idfa, and the reward below depends on it. An empty
    // idfa, as in the next call, gets 1.
    EXPECT_EQ(
        h.call(std::string(base) + "inner_ad_active.php", {{"idfa", "idfa-1"}, {"uid", "7"}}).number("ret"),
        0);
    EXPECT_EQ(h.call(std::string(base) + "inner_ad_active.php", {{"idfa", ""}, {"uid", "8"}}).number("ret"),
              1);
    EXPECT_EQ(apps("idfa-1").number("data0", "is_active_entry"), 1);
    // Activity is kept per idfa: idfa-2 sees the same app as not active.
    EXPECT_EQ(apps("idfa-2").number("data0", "is_active_entry"), 0);

    auto reward = [&](const std::string& idfa) {
        return h.call(std::string(base) + "inner_ad_active_reward.php", {{"idfa", idfa}, {"username", ""}});
    };
    // Fetching the reward also settles it: this reply lists entry 7 with is_reward still 0, and
    // the next request for the same idfa comes back with num 0.
    Reply paid = reward("idfa-1");
    ASSERT_EQ(paid.number("num"), 1);
    EXPECT_EQ(paid.number("data0", "entry"), 7);
    EXPECT_EQ(paid.number("data0", "is_reward"), 0);
    EXPECT_EQ(reward("idfa-1").number("num"), 0) << "paid once";
    // An empty idfa has nothing to collect, in line with its refused activation above.
    EXPECT_EQ(reward("").number("num"), 0);

    writeFile(h.content() / "image" / "farm.png", "PNGDATA");
    auto icon = h.get("/marketing/image/farm.png");
    EXPECT_EQ(icon->status, 200);
    EXPECT_EQ(icon->body, "PNGDATA");
    EXPECT_EQ(icon->get_header_value("Content-Type"), "image/png");
    EXPECT_EQ(h.get("/marketing/image/../server.json")->status, 404);
    EXPECT_EQ(h.get("/marketing/image/missing.png")->status, 404);
}

TEST(Content, ChannelScripts) {
    ServerHarness h(kConfig);
    // The script's name matches a key under channels in the configuration, and the id and name
    // come from that entry. The general script, asked by a device with no known channel, answers
    // with id 0 and "default".
    Reply pushi = h.call("/marketing/zombie/zombie_active_android_pushi.php", {});
    EXPECT_EQ(pushi.number("channel_id"), 6);
    EXPECT_EQ(pushi.text("channel"), "pushi");
    Reply fallback = h.call("/marketing/get_channel.php", {{"ifa", ""}, {"mac", "m"}});
    EXPECT_EQ(fallback.number("channel_id"), 0);
    EXPECT_EQ(fallback.text("channel"), "default");
}

}  // namespace
}  // namespace zombies::server::test
