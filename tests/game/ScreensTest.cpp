// The menu screens in the real game: the scene selection's order and its timed unlocks, the
// settings window on the menu and in a battle, the news without network.
#include <gtest/gtest.h>

#include <httplib.h>

#include <chrono>
#include <functional>
#include <regex>
#include <sstream>
#include <thread>

#include "game/GameProcess.h"
#include "support/CannedHttpServer.h"

namespace gametest {
namespace {

// Times written into a save are reckoned from this value, so they fit the game's clock only in a
// script that begins with startLine().
constexpr long long kClock = 1766592000;  // the wall clock every run here starts at

std::string line(const std::string& json) {
    return json + "\n";
}

// The body is the inside of an object without braces, so a step can carry several keys, such as a
// tap with its "along".
std::string at(double seconds, const std::string& body) {
    std::ostringstream out;
    out << "{\"at\": " << seconds << ", " << body << "}\n";
    return out.str();
}

std::string startLine() {
    return "{\"start\": {\"clock\": " + std::to_string(kClock) + "}}\n";
}

// The news of the first visit closed, then the menu's start button.
std::string toSelection() {
    // Each tap waits for its target first. The news lies over the menu, so the start button
    // becomes usable only after it is closed, and the last wait leaves the script on a selection
    // ready for taps.
    return line(R"({"until": "windows[0].class", "is": "NewsCenter", "timeout": 15})") +
           line(R"({"tap": "window.close"})") +
           line(R"({"until": "buttons[main.start].enabled", "is": true, "timeout": 5})") +
           line(R"({"tap": "main.start"})") +
           line(R"({"until": "buttons[select.scene.1].enabled", "is": true, "timeout": 5})");
}

// Tells whether the button is listed at all, whether or not it is enabled.
bool hasButton(const nlohmann::json& dump, const std::string& name) {
    for (const auto& b : dump["buttons"])
        if (b["name"] == name) return true;
    return false;
}

TEST(Screens, SelectionOrdersScenesRunsOutTimedUnlocksAndSettingsKnowWhereTheyAre) {
    GameProcess game("screens-select");
    // A first run makes the save file; then scenes 3 and 5 were unlocked before, and the unlock of
    // scene 3 is 12 s short of three days old when the next run starts.
    ASSERT_EQ(
        game.run(startLine() + line(R"({"until": "scene", "is": "main", "timeout": 15})"), {"--offline"})
            .status,
        0);
    // The arrays count from 0, so index 2 is scene 3 and index 4 is scene 5. Three days are 259200
    // s; an unlock stamped 12 s short of that runs out when the game has been up for 12 s. Scene 5
    // gets no time here, so it counts as unlocked once but is not open.
    editSave(game, [](nlohmann::json& r) {
        r["hadUnlockScene"][2] = 1;
        r["hadUnlockScene"][4] = 1;
        r["bufferSceneUnlockTimePoint"][2] = kClock - 259200 + 12;
    });
    const auto ring = game.path("ring.json"), locked = game.path("locked.json");
    const auto menuSettings = game.path("menu-settings.json"),
               battleSettings = game.path("battle-settings.json");
    const auto back = game.path("back.json"), offer = game.path("offer.json"),
               volumes = game.path("volumes.json");
    std::string script = startLine() + toSelection();
    // The two dumps lie on either side of the 12 s mark. At 11.2 there are 0.8 s left, which the
    // tile shows as 1 s; at 12.3 the time is over. Moving either step means moving the stamp in
    // the save as well.
    script += at(11.2, "\"dump\": \"" + ring.string() + "\"");
    script += at(11.2, "\"screenshot\": \"" + game.path("select.png").string() + "\"");
    script += at(12.3, "\"dump\": \"" + locked.string() + "\"");
    // A locked tile offers the scene's unlock instead of a battle.
    script += at(12.4, R"("tap": "select.scene.3")");
    script += at(13.2, "\"dump\": \"" + offer.string() + "\"");
    script += at(13.3, R"("tap": "window.close")");
    script += at(14.0, R"("key": "back")");
    script += at(15.5, R"("tap": "main.settings")");
    script += at(16.5, "\"dump\": \"" + menuSettings.string() + "\"");
    script += at(16.5, "\"screenshot\": \"" + game.path("settings.png").string() + "\"");
    // "along" gives the place on the slider from 0 to 1. Both taps and the dump are over before
    // the window is closed at 16.62.
    script += at(16.52, R"("tap": "settings.music", "along": 0.25)");
    script += at(16.56, R"("tap": "settings.effect", "along": 0)");
    script += at(16.6, "\"dump\": \"" + volumes.string() + "\"");
    script += at(16.62, R"("tap": "window.close")");
    script += at(17.5, R"("tap": "main.start")");
    script += at(18.5, R"("tap": "select.scene.1")");
    // Loading may take a varying time, so the script waits for the battle here; the fixed times
    // after it start late enough, at 25.
    script += line(R"({"until": "scene", "is": "battle", "timeout": 5})");
    script += at(25.0, R"("tap": "battle.settings")");
    script += at(26.0, "\"dump\": \"" + battleSettings.string() + "\"");
    script += at(26.0, "\"screenshot\": \"" + game.path("battle-settings.png").string() + "\"");
    // Leaving a battle asks first. The box has to be confirmed before the scene changes, and the
    // way leads back to the selection, not to the main menu.
    script += at(26.1, R"("tap": "settings.main")");
    script += line(R"({"until": "buttons[box.ok].enabled", "is": true, "timeout": 3})");
    script += line(R"({"tap": "box.ok"})");
    script += line(R"({"until": "scene", "is": "select", "timeout": 5})");
    script += line("{\"dump\": \"" + back.string() + "\"}");
    const GameResult run = game.run(script, {"--offline", "--seed", "4"}, 240);
    ASSERT_EQ(run.status, 0) << run.output;

    const nlohmann::json ringDump = nlohmann::json::parse(readText(ring));
    ASSERT_EQ(ringDump["scene"], "select");
    const nlohmann::json& tiles = ringDump["windows"][0]["texts"];
    // Open scenes 1 and 11 come first, then 3 and 5, which were unlocked before, and then the rest
    // by number. Scene 3 stands in the third place although it is still open, because its time is
    // running out.
    const int expected[] = {1, 11, 3, 5, 2, 4, 6, 7, 8, 9, 10, 12};
    ASSERT_EQ(tiles.size(), std::size(expected)) << tiles.dump(1);
    // The space after the number matters: without it "scene 1" would also match scenes 10, 11 and
    // 12.
    for (std::size_t i = 0; i < tiles.size(); ++i)
        EXPECT_EQ(tiles[i].get<std::string>().rfind("scene " + std::to_string(expected[i]) + " ", 0), 0u)
            << i << ": " << tiles[i];
    EXPECT_NE(tiles[2].get<std::string>().find(": 1 s left"), std::string::npos) << tiles[2];
    EXPECT_NE(tiles[3].get<std::string>().find(": locked"), std::string::npos) << tiles[3];
    // Scene 5 is missing from the open scenes although the save marks it as unlocked once.
    EXPECT_EQ(ringDump["player"]["scenes"], nlohmann::json({1, 3, 11}));

    const nlohmann::json lockedDump = nlohmann::json::parse(readText(locked));
    // Scene 3 is still in the third tile: its text changes when the time runs out, but the order
    // stays while the screen is open.
    EXPECT_NE(lockedDump["windows"][0]["texts"][2].get<std::string>().find(": locked"), std::string::npos);
    EXPECT_EQ(lockedDump["player"]["scenes"], nlohmann::json({1, 11}));

    const nlohmann::json offered = nlohmann::json::parse(readText(offer));
    // The offer opens over the selection, so the scene must still be the same one.
    EXPECT_EQ(offered["windows"][0]["class"], "UnlockSceneLayer");
    EXPECT_EQ(offered["scene"], "select");
    const nlohmann::json onMenu = nlohmann::json::parse(readText(menuSettings));
    EXPECT_EQ(onMenu["windows"][0]["class"], "GameSettings");
    // The same window class serves both places and differs in its buttons: the menu has the
    // contact button, a battle has the way out.
    EXPECT_TRUE(hasButton(onMenu, "settings.contact"));
    EXPECT_FALSE(hasButton(onMenu, "settings.main"));
    // The sliders move under a script's finger and set the volumes.
    const nlohmann::json moved = nlohmann::json::parse(readText(volumes));
    // The tolerance allows for a tap landing on whole pixels of the slider.
    EXPECT_NEAR(moved["client"]["musicVolume"].get<double>(), 0.25, 0.02);
    EXPECT_NEAR(moved["client"]["effectVolume"].get<double>(), 0.0, 0.02);
    const nlohmann::json inBattle = nlohmann::json::parse(readText(battleSettings));
    EXPECT_EQ(inBattle["scene"], "battle");
    EXPECT_EQ(inBattle["windows"][0]["class"], "GameSettings");
    EXPECT_TRUE(hasButton(inBattle, "settings.main"));
    EXPECT_EQ(nlohmann::json::parse(readText(back))["scene"], "select");
    // The lock of scene 3 is in the save file too.
    EXPECT_EQ(game.saveRecord()["bufferSceneUnlockTimePoint"][2], 0);
}

TEST(Screens, NewsWithoutNetworkSaysThereIsNone) {
    GameProcess game("screens-news");
    const auto news = game.path("news.json");
    // The wait comes before the timed steps, so the dump at second 4 is taken with the news window
    // already there.
    const GameResult run =
        game.run(line(R"({"until": "windows[0].class", "is": "NewsCenter", "timeout": 15})") +
                     at(4.0, "\"dump\": \"" + news.string() + "\"") +
                     at(4.0, "\"screenshot\": \"" + game.path("news.png").string() + "\""),
                 {"--offline"});
    ASSERT_EQ(run.status, 0) << run.output;
    const nlohmann::json dump = nlohmann::json::parse(readText(news));
    // The whole list is compared, so an extra line or an error text beside the message would fail
    // too.
    EXPECT_EQ(dump["windows"][0]["texts"],
              nlohmann::json({"News Center", "No news today. Have fun defending your garden!"}));
}

// The contact window's board is centred on the screen and its lines start a fixed way in from
// its left edge: each line ends at least as far in from the right edge, however long its text.
TEST(Screens, TheContactLinesStayOnTheirBoard) {
    GameProcess game("screens-contact");
    const auto contact = game.path("contact.json");
    const GameResult run =
        game.run(line(R"({"until": "windows[0].class", "is": "NewsCenter", "timeout": 15})") +
                     line(R"({"tap": "window.close"})") +
                     line(R"({"until": "buttons[main.contact].enabled", "is": true, "timeout": 5})") +
                     line(R"({"tap": "main.contact"})") +
                     line(R"({"until": "buttons[contact.suggest].enabled", "is": true, "timeout": 3})") +
                     line(R"({"wait": 1})") + line("{\"dump\": \"" + contact.string() + "\"}"),
                 {"--offline"});
    ASSERT_EQ(run.status, 0) << run.output;
    const nlohmann::json dump = nlohmann::json::parse(readText(contact));
    int lines = 0;
    for (const nlohmann::json& button : dump["buttons"]) {
        const std::string name = button["name"];
        if (name.rfind("contact.line.", 0) != 0) continue;
        ++lines;
        const double left = button["x"], right = left + button["w"].get<double>();
        EXPECT_LE(right, 1024 - left + 0.5) << name;
    }
    EXPECT_EQ(lines, 3);
}

// One reply holding every element the start-up, the login and the daily reward read: the login
// succeeds, and today's reward is open on day `run` of the server's count.
std::string dailyRewardReply(int run) {
    return "<?xml version=\"1.0\" "
           "encoding=\"UTF-8\"?><switch_num>0</switch_num><reward_key_num>0</reward_key_num>"
           "<channel_id>6</channel_id><ret>0</ret><user_id>5</user_id>"
           "<username>canned</username><token>t</token><is_reward>0</is_reward>"
           "<continues_counts>" +
           std::to_string(run) + "</continues_counts>";
}

TEST(Screens, DailyLoginPaysTheDayOfTheRun) {
    testsupport::CannedHttpServer server(dailyRewardReply(2), "text/xml");
    GameProcess game("screens-daily");
    // An offline run first, just to have a save file that editSave can change.
    ASSERT_EQ(game.run(line(R"({"until": "scene", "is": "main", "timeout": 15})"), {"--offline"}).status, 0);
    struct Day {
        int day;
        int stamped;      // cards shown as received
        long long coins;  // paid coins
        int cards;        // air-strike cards added
    };
    // Day 1 pays coins with no card stamped, day 3 pays an air-strike card with two stamped, and
    // day 9 is past the last card: it pays as the seventh, with six stamped. The server's count
    // stays at 2 in all three rounds, so the pay has to follow the day in the save.
    for (const Day& d : {Day{1, 0, 500, 0}, Day{3, 2, 0, 1}, Day{9, 6, 200000, 0}}) {
        SCOPED_TRACE(d.day);
        editSave(game, [&d](nlohmann::json& r) {
            r["loginDayCount"] = d.day;
            r["loginRewardTaken"] = 1;
        });
        // Read after the edit and in each round again, because the rounds share one save and the
        // coins of day 1 are still there on day 3.
        const nlohmann::json before = game.saveRecord();
        const auto open = game.path("daily-open.json"), after = game.path("daily-after.json");
        const std::string shot = game.path("daily-" + std::to_string(d.day) + ".png").string();
        std::string script =
            line(R"({"until": "windows[0].class", "is": "NewsCenter", "timeout": 20})") +
            line(R"({"tap": "window.close"})") +
            line(R"({"until": "buttons[login.collect].enabled", "is": true, "timeout": 5})") +
            line("{\"dump\": \"" + open.string() + "\"}") + line("{\"screenshot\": \"" + shot + "\"}") +
            line(R"({"tap": "login.collect"})");
        // The reward window must be gone and the menu on top before the coins are looked at.
        script += line(R"({"until": "windows[0].class", "is": "MainWindow", "timeout": 5})");
        // The coins fly for about a second before they are in the wallet.
        script += line("{\"until\": \"player.coins\", \"is\": " +
                       std::to_string(before["coins"].get<long long>() + d.coins) + ", \"timeout\": 4}");
        // The dump follows the wait for the exact new balance, so it holds the paid sum. On day 3
        // nothing is added and that wait is met at once.
        script += line("{\"dump\": \"" + after.string() + "\"}") + line(R"({"quit": true})");
        const GameResult run = game.run(script, {"--server", server.url()}, 120);
        ASSERT_EQ(run.status, 0) << run.output;
        const nlohmann::json opened = nlohmann::json::parse(readText(open));
        const nlohmann::json& texts = opened["windows"][0]["texts"];
        // One text comes before the seven day cards, so the card of day 3 is texts[3].
        ASSERT_EQ(texts.size(), 8u) << opened.dump(1);
        int stamped = 0;
        // find gives a position or npos, and the comparison turns it into 0 or 1 to be added up.
        for (const auto& t : texts) stamped += t.get<std::string>().find("(received)") != std::string::npos;
        EXPECT_EQ(stamped, d.stamped) << texts.dump(1);
        // From day 7 on, the last card is today's: for day 9 the index is min(9, 7) = 7.
        EXPECT_NE(texts[std::min(d.day, 7)].get<std::string>().find("(today)"), std::string::npos)
            << texts.dump(1);
        const nlohmann::json record = game.saveRecord();
        // The stored day is not held at 7; after day 9 it is 10.
        EXPECT_EQ(record["loginDayCount"], d.day + 1);
        EXPECT_EQ(record["loginRewardTaken"], 1);
        EXPECT_EQ(record["coins"].get<long long>(), before["coins"].get<long long>() + d.coins);
        // Cards are kept as entries of their own, so one more card makes the list one longer.
        EXPECT_EQ(record["specialSkillInfos"].size(), before["specialSkillInfos"].size() + d.cards);
    }
}

// All texts of the top window as one string, for searching without relying on their order. Quotes
// inside a text come out escaped.
std::string textsOf(const nlohmann::json& dump) {
    return dump["windows"][0]["texts"].dump();
}

TEST(Screens, UnlockingScenesAndMultipliersPaysOnceAndSaysWhatIsMissing) {
    GameProcess game("screens-unlock");
    ASSERT_EQ(game.run(line(R"({"until": "scene", "is": "main", "timeout": 15})"), {"--offline"}).status, 0);
    // The 30 crystals are chosen to run short: the x2 multiplier takes 5, scene 2 takes 20, and
    // the 5 left over are not enough for scene 3.
    editSave(game, [](nlohmann::json& r) {
        r["crystals"] = 30;
        r["level"] = 5;
        r["sceneUnlockWeaponMani"] = 1;
    });
    // The order is the order of the dumps in the script; dump(i) writes and read(i) reads the file
    // of names[i], so a new name in the middle shifts the numbers below.
    const char* names[] = {"mani-low", "out-of-order", "step-two", "scene-two", "too-few", "battle"};
    std::vector<std::filesystem::path> dumps;
    for (const char* name : names) dumps.push_back(game.path(std::string(name) + ".json"));
    auto dump = [&](int i) { return line("{\"dump\": \"" + dumps[i].string() + "\"}"); };
    auto shot = [&](const std::string& name) {
        return line("{\"screenshot\": \"" + game.path(name + ".png").string() + "\"}");
    };
    // Stops the script until the button can be tapped, which also shows that the window it belongs
    // to has opened.
    auto waitFor = [](const std::string& button) {
        return line("{\"until\": \"buttons[" + button + "].enabled\", \"is\": true, \"timeout\": 3}");
    };
    // The first try at scene 2 is refused for the low multiplier, and its box leads to the
    // multiplier window. There step 3 is tried before step 2, then step 2 is bought. Back in the
    // scene list, scene 2 is bought, scene 3 is too dear, and the second tap on scene 2 enters the
    // battle.
    std::string script = toSelection() + line(R"({"tap": "select.scene.2"})") + waitFor("unlock.scene.2") +
                         shot("unlock-scenes") + line(R"({"tap": "unlock.scene.2"})") + waitFor("box.ok") +
                         dump(0) + line(R"({"tap": "box.ok"})") + waitFor("unlock.weapon.3") +
                         shot("unlock-weapons") + line(R"({"tap": "unlock.weapon.3"})") +
                         waitFor("unlock.weapon.2") + dump(1) + line(R"({"tap": "unlock.weapon.2"})") +
                         waitFor("unlock.weapon.2") + dump(2) + line(R"({"tap": "window.close"})") +
                         waitFor("unlock.scene.2") + line(R"({"tap": "unlock.scene.2"})") +
                         waitFor("unlock.scene.3") + dump(3) + line(R"({"tap": "unlock.scene.3"})") +
                         waitFor("box.ok") + dump(4) + shot("too-few") + line(R"({"tap": "box.close"})") +
                         waitFor("unlock.scene.2") + line(R"({"tap": "unlock.scene.2"})") +
                         line(R"({"until": "scene", "is": "battle", "timeout": 5})") + dump(5);
    const GameResult run = game.run(script, {"--offline", "--seed", "2"}, 240);
    ASSERT_EQ(run.status, 0) << run.output;
    auto read = [&](int i) { return nlohmann::json::parse(readText(dumps[i])); };

    const nlohmann::json maniLow = read(0);
    EXPECT_NE(textsOf(maniLow).find("x2 multiplier"), std::string::npos) << textsOf(maniLow);
    // Being refused costs nothing.
    EXPECT_EQ(maniLow["player"]["crystals"], 30);
    const nlohmann::json outOfOrder = read(1);
    EXPECT_NE(textsOf(outOfOrder).find("Unlock the previous multiplier first."), std::string::npos)
        << textsOf(outOfOrder);
    // The multiplier still stands at 1: step 3 cannot be bought by skipping step 2.
    EXPECT_EQ(outOfOrder["player"]["weaponMani"], 1);
    const nlohmann::json stepTwo = read(2);
    EXPECT_EQ(stepTwo["player"]["weaponMani"], 2);
    // 30 less 5 for the multiplier.
    EXPECT_EQ(stepTwo["player"]["crystals"], 25);
    const nlohmann::json sceneTwo = read(3);
    // 25 less 20 for the scene. Scene 11 is in the list without having been bought.
    EXPECT_EQ(sceneTwo["player"]["crystals"], 5);
    EXPECT_EQ(sceneTwo["player"]["scenes"], nlohmann::json({1, 2, 11}));
    const nlohmann::json tooFew = read(4);
    // The shortage is answered with a box of its own, and the 5 crystals stay.
    EXPECT_EQ(tooFew["windows"][0]["class"], "SolidMsgBox");
    EXPECT_NE(textsOf(tooFew).find("Not Enough Crystals"), std::string::npos) << textsOf(tooFew);
    EXPECT_EQ(tooFew["player"]["crystals"], 5);
    // An open scene is entered without paying again.
    const nlohmann::json battle = read(5);
    EXPECT_EQ(battle["sceneId"], 2);
    EXPECT_EQ(battle["player"]["crystals"], 5);
    // Coins are compared as well as crystals, so a price in the other currency would be noticed.
    EXPECT_EQ(battle["player"]["coins"].get<long long>(), sceneTwo["player"]["coins"].get<long long>());
    // The dumps show the running game; the record shows that the purchases were saved too.
    const nlohmann::json record = game.saveRecord();
    EXPECT_EQ(record["crystals"], 5);
    EXPECT_EQ(record["sceneUnlockWeaponMani"], 2);
    EXPECT_EQ(record["hadUnlockScene"][1], 1);
}

// Against the reference server: the first start's daily reward, a code typed in capitals that
// pays once and is refused the second time, a restart that keeps all of it, and a friend's referral
// reward (made with the server's admin script) collected once.
TEST(Screens, APlayThroughAgainstTheServerPaysEachRewardOnce) {
    SampleServer server("screens-online");
    ASSERT_TRUE(server.isRunning());
    GameProcess game("screens-online");
    const auto paid = game.path("paid.json"), refused = game.path("refused.json"),
               kept = game.path("kept.json"), pending = game.path("pending.json"),
               collected = game.path("collected.json"), again = game.path("again.json");
    std::string script =
        line(R"({"until": "windows[0].class", "is": "NewsCenter", "timeout": 30})") +
        line(R"({"tap": "window.close"})") +
        line(R"({"until": "buttons[login.collect].enabled", "is": true, "timeout": 5})") +
        line(R"({"tap": "login.collect"})") + line(R"({"until": "player.coins", "is": 1500, "timeout": 5})") +
        line(R"({"until": "buttons[main.freecoins].enabled", "is": true, "timeout": 5})") +
        line(R"({"tap": "main.freecoins"})") +
        line(R"({"until": "buttons[freecoins.exchange].enabled", "is": true, "timeout": 3})") +
        line(R"({"tap": "freecoins.exchange"})") +
        line(R"({"until": "buttons[exchange.field].enabled", "is": true, "timeout": 3})") +
        line(R"({"tap": "exchange.field"})") + line(R"({"text": "WELCOME2026"})") +
        line(R"({"tap": "window.button.1"})") +
        line(R"({"until": "player.coins", "is": 2500, "timeout": 10})") +
        line("{\"dump\": \"" + paid.string() + "\"}") +
        line(R"({"until": "buttons[window.button.1].enabled", "is": true, "timeout": 5})") +
        line(R"({"tap": "exchange.field"})") + line(R"({"text": "Welcome2026"})") +
        line(R"({"tap": "window.button.1"})") +
        line(R"({"until": "windows[0].texts", "is": ["This code has already been used."], "timeout": 10})") +
        line("{\"dump\": \"" + refused.string() + "\"}") + line(R"({"quit": true})");
    const GameResult first = game.run(script, {"--server", server.url(), "--seed", "6"}, 240);
    ASSERT_EQ(first.status, 0) << first.output;
    const nlohmann::json paidDump = nlohmann::json::parse(readText(paid));
    EXPECT_EQ(paidDump["player"]["crystals"].get<int>(), 150);  // 50 to start with
    const nlohmann::json refusedDump = nlohmann::json::parse(readText(refused));
    EXPECT_EQ(refusedDump["windows"][0]["texts"], nlohmann::json({"This code has already been used."}));
    EXPECT_EQ(refusedDump["player"]["coins"], 2500);
    EXPECT_EQ(refusedDump["player"]["loginDay"], 2);

    // A friend starts with the player's code: the server owes the player the giver reward.
    httplib::Client admin(server.url().substr(0, server.url().size() - 1));
    const std::string userId = refusedDump["client"]["userId"].get<std::string>();
    auto friendJoined = admin.Post("/admin/referral_reward.php", "admin_key=screens-online&user_id=" + userId,
                                   "application/x-www-form-urlencoded");
    ASSERT_TRUE(friendJoined && friendJoined->status == 200) << server.log();
    EXPECT_NE(friendJoined->body.find("<num>1</num>"), std::string::npos) << friendJoined->body;

    // The restart keeps the coins, the crystals and the collected day; the reward does not open
    // again. The referral reward is collected once: a second collect finds nothing.
    const std::string waitingCoins = R"({"until": "windows[0].texts[4]", "is": "1000", "timeout": 10})";
    const GameResult second = game.run(
        line(R"({"until": "windows[0].class", "is": "NewsCenter", "timeout": 30})") +
            line(R"({"tap": "window.close"})") + line(R"({"at": 8, "dump": ")" + kept.string() + R"("})") +
            line(R"({"tap": "main.freecoins"})") +
            line(R"({"until": "buttons[freecoins.feedback].enabled", "is": true, "timeout": 3})") +
            line(R"({"tap": "freecoins.feedback"})") + line(waitingCoins) +
            line("{\"dump\": \"" + pending.string() + "\"}") + line(R"({"tap": "feedback.collect"})") +
            line(R"({"until": "player.coins", "is": 3500, "timeout": 8})") +
            line(R"({"until": "player.crystals", "is": 250, "timeout": 8})") +
            line("{\"dump\": \"" + collected.string() + "\"}") + line(R"({"tap": "feedback.collect"})") +
            line(R"({"until": "windows[0].class", "is": "TransparentMsgBox", "timeout": 10})") +
            line("{\"dump\": \"" + again.string() + "\"}") + line(R"({"quit": true})"),
        {"--server", server.url()}, 120);
    ASSERT_EQ(second.status, 0) << second.output;
    const nlohmann::json after = nlohmann::json::parse(readText(kept));
    EXPECT_EQ(after["player"]["coins"], 2500);
    EXPECT_EQ(after["player"]["crystals"], 150);
    EXPECT_EQ(after["player"]["loginDay"], 2);
    EXPECT_EQ(after["windows"][0]["class"], "MainWindow") << after["windows"].dump();
    const nlohmann::json waiting = nlohmann::json::parse(readText(pending));
    EXPECT_EQ(waiting["windows"][0]["class"], "GivingFeedback");
    EXPECT_EQ(waiting["windows"][0]["texts"][5], "100") << waiting["windows"][0]["texts"].dump();
    const nlohmann::json collectedDump = nlohmann::json::parse(readText(collected));
    EXPECT_EQ(collectedDump["windows"][0]["texts"][4], "0");
    const nlohmann::json againDump = nlohmann::json::parse(readText(again));
    EXPECT_EQ(againDump["windows"][0]["texts"],
              nlohmann::json({"No rewards are waiting yet. Give your friends your codes!"}));
    EXPECT_EQ(againDump["player"]["coins"], 3500);
    EXPECT_EQ(againDump["player"]["crystals"], 250);
    const nlohmann::json record = game.saveRecord();
    EXPECT_EQ(record["coins"], 3500);
    EXPECT_EQ(record["crystals"], 250);
    EXPECT_EQ(server.accountCount(), 2);  // the player and the friend
}

// A suggestion sent from the game, answered with the server's admin scripts, read in the mailbox
// after a restart.
TEST(Screens, ASuggestionAnsweredByTheStudioIsReadInTheMailbox) {
    SampleServer server("screens-admin");
    ASSERT_TRUE(server.isRunning());
    GameProcess game("screens-suggest");
    const std::string typed = "More plants, please! <b>\\\"pumpkins\\\"</b>";
    std::string script =
        line(R"({"until": "windows[0].class", "is": "NewsCenter", "timeout": 30})") +
        line(R"({"tap": "window.close"})") +
        line(R"({"until": "buttons[login.collect].enabled", "is": true, "timeout": 5})") +
        line(R"({"tap": "login.collect"})") +
        line(R"({"until": "buttons[main.contact].enabled", "is": true, "timeout": 5})") +
        line(R"({"tap": "main.contact"})") +
        line(R"({"until": "buttons[contact.suggest].enabled", "is": true, "timeout": 3})") +
        line(R"({"tap": "contact.suggest"})") +
        line(R"({"until": "buttons[suggest.field].enabled", "is": true, "timeout": 3})") +
        line(R"({"tap": "window.button.1"})") +
        line(
            R"({"until": "windows[0].texts", "is": ["Please write your suggestion first."], "timeout": 3})") +
        line(R"({"tap": "suggest.field"})") + line("{\"text\": \"" + typed + "\"}") +
        line(R"({"until": "buttons[window.button.1].enabled", "is": true, "timeout": 5})") +
        line(R"({"tap": "window.button.1"})") +
        line(R"({"until": "windows[0].class", "is": "HistorySuggestionList", "timeout": 10})") +
        line(R"({"quit": true})");
    const GameResult first = game.run(script, {"--server", server.url()}, 240);
    ASSERT_EQ(first.status, 0) << first.output;

    httplib::Client admin(server.url().substr(0, server.url().size() - 1));
    auto list =
        admin.Post("/admin/suggestions.php", "admin_key=screens-admin", "application/x-www-form-urlencoded");
    ASSERT_TRUE(list) << server.log();
    std::smatch id;
    ASSERT_TRUE(std::regex_search(list->body, id, std::regex("<id>([0-9]+)</id>"))) << list->body;
    EXPECT_NE(list->body.find("pumpkins"), std::string::npos) << list->body;
    auto answered =
        admin.Post("/admin/suggestion_reply.php",
                   "admin_key=screens-admin&id=" + id[1].str() + "&reply=Pumpkins%20are%20coming%20soon.",
                   "application/x-www-form-urlencoded");
    ASSERT_TRUE(answered && answered->status == 200) << (answered ? answered->body : server.log());

    const auto read = game.path("read.json");
    const GameResult second =
        game.run(line(R"({"until": "windows[0].class", "is": "NewsCenter", "timeout": 30})") +
                     line(R"({"tap": "window.close"})") +
                     line(R"({"until": "buttons[main.contact].enabled", "is": true, "timeout": 5})") +
                     line(R"({"tap": "main.contact"})") +
                     line(R"({"until": "buttons[contact.suggest].enabled", "is": true, "timeout": 3})") +
                     line(R"({"tap": "contact.suggest"})") +
                     line(R"({"until": "buttons[window.button.2].enabled", "is": true, "timeout": 3})") +
                     line(R"({"tap": "window.button.2"})") +
                     line(R"({"until": "buttons[history.row.1].enabled", "is": true, "timeout": 10})") +
                     line(R"({"tap": "history.row.1"})") +
                     line(R"({"until": "windows[0].class", "is": "LookOverSuggestion", "timeout": 5})") +
                     line("{\"dump\": \"" + read.string() + "\"}") +
                     line("{\"screenshot\": \"" + game.path("mailbox.png").string() + "\"}"),
                 {"--server", server.url()}, 240);
    ASSERT_EQ(second.status, 0) << second.output;
    const nlohmann::json texts = nlohmann::json::parse(readText(read))["windows"][0]["texts"];
    EXPECT_NE(texts.dump().find("Pumpkins are coming soon."), std::string::npos) << texts.dump();
    EXPECT_NE(texts.dump().find("pumpkins"), std::string::npos) << texts.dump();
}

}  // namespace
}  // namespace gametest
