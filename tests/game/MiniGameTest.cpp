// The lucky wheel and the scale game in the real game: opened on a battle as a clown kill and a
// reward box open them, played through their buttons, paying what they show once.
#include <gtest/gtest.h>

#include <sstream>

#include "game/GameProcess.h"
#include "game/MenuScript.h"

namespace gametest {
namespace {

std::string line(const std::string& json) {
    return json + "\n";
}

// One step that writes a file: {"dump": "PATH"} or {"screenshot": "PATH"}.
std::string fileStep(const char* kind, const std::filesystem::path& path) {
    return std::string("{\"").append(kind).append("\": \"").append(path.string()).append("\"}");
}

const std::string kIntoBattle =
    line(R"({"until": "scene", "is": "main", "timeout": 10})") + kMenuToFirstScene +
    line(R"({"until": "scene", "is": "battle", "timeout": 5})") +
    line(R"({"until": "buttons[battle.settings].enabled", "is": true, "timeout": 5})");

// The introduction box of a mini game shown the first time: pictured, then closed by its button.
std::string closeGuide(const std::filesystem::path& screenshot, const std::string& game) {
    return line(
               R"({"until": "windows[0].class", "is": "FreshManGuideSpecialBoxForSmallGame", "timeout": 6})") +
           line(R"({"until": "buttons[box.ok].enabled", "is": true, "timeout": 2})") +
           line(fileStep("screenshot", screenshot)) + line(R"({"tap": "box.ok"})") +
           line(R"({"until": "windows[0].class", "is": ")" + game + R"(", "timeout": 3})");
}

nlohmann::json load(const std::filesystem::path& path) {
    return nlohmann::json::parse(readText(path));
}

// A free spin takes no crystals; the back key or the background during a spin changes nothing;
// closing pays the pot into the battle as a coin drop, once. (The prices of the later spins:
// LuckyWheelRulesTest.)
TEST(MiniGames, LuckyWheelFreeSpinsThenCrystalsAndThePotPaidOnce) {
    GameProcess game("lucky-wheel");
    std::string script = kIntoBattle + line(R"({"minigame": "wheel"})") +
                         line(R"({"until": "battle.wheel.spins", "is": 0, "timeout": 6})") +
                         closeGuide(game.path("guide-wheel.png"), "Luckywheel") +
                         line(R"({"until": "windows[0].class", "is": "Luckywheel", "timeout": 2})") +
                         line(fileStep("dump", game.path("open.json")));
    for (int spin = 0; spin < 1; ++spin) {
        script += line(R"({"tap": "wheel.spin"})");
        if (spin == 0) {
            script += line(R"({"until": "battle.wheel.spinning", "is": true, "timeout": 1})");
            script += line(R"({"key": "back"})");
            script += line(R"({"until": "battle.wheel.spins", "is": 1, "timeout": 1})");
            script += line(fileStep("screenshot", game.path("wheel-spin.png")));
            script += line(fileStep("dump", game.path("spinning.json")));
            // Away and back mid-spin: the spin goes on where it stood.
            script += line(R"({"app": "background"})");
            script += line(R"({"wait": 3})");
            script += line(R"({"app": "foreground"})");
        }
        script += line(R"({"until": "battle.wheel.spinning", "is": false, "timeout": 15})");
        script += line(fileStep("dump", game.path("spin" + std::to_string(spin + 1) + ".json")));
    }
    script += line(fileStep("screenshot", game.path("wheel-result.png")));
    script += line(R"({"tap": "wheel.close"})");
    script += line(R"({"until": "buttons[battle.settings].enabled", "is": true, "timeout": 3})");
    script += line(fileStep("dump", game.path("closed-now.json")));
    // The run ends 5 s later with the final dump, the coin drop landed.
    const GameResult result = game.run(script + line(R"({"wait": 5})"), {"--offline", "--seed", "11"}, 300);
    ASSERT_EQ(result.status, 0) << result.output;

    const nlohmann::json open = load(game.path("open.json"));
    ASSERT_TRUE(open["battle"].contains("wheel")) << open.dump(1);
    EXPECT_EQ(open["battle"]["wheel"]["freeLeft"], 3);
    EXPECT_EQ(open["battle"]["wheel"]["price"], 0);
    EXPECT_EQ(open["windows"][0]["class"], "Luckywheel");
    const long long crystals = open["player"]["crystals"], coins = open["player"]["coins"];

    const nlohmann::json spinning = load(game.path("spinning.json"));
    EXPECT_EQ(spinning["windows"][0]["class"], "Luckywheel") << "the back key opened a box over the wheel";
    EXPECT_TRUE(spinning["battle"]["wheel"]["spinning"].get<bool>());
    for (const auto& b : spinning["buttons"])
        EXPECT_NE(b["name"], "battle.settings") << "the battle takes taps";

    const nlohmann::json last = load(game.path("spin1.json"));
    EXPECT_EQ(last["battle"]["wheel"]["spins"], 1);
    EXPECT_EQ(last["battle"]["wheel"]["freeLeft"], 2);
    EXPECT_EQ(last["battle"]["wheel"]["price"], 0);
    EXPECT_EQ(last["player"]["crystals"].get<long long>(), crystals) << "a free spin took crystals";
    EXPECT_GE(last["battle"]["wheel"]["selected"].get<int>(), 0);
    const long long pot = last["battle"]["wheel"]["pot"];
    EXPECT_EQ(last["player"]["coins"].get<long long>(), coins) << "the pot is paid only at closing";

    const nlohmann::json closed = load(game.path("closed-now.json"));
    EXPECT_FALSE(closed["battle"].contains("wheel"));
    const nlohmann::json& end = result.dump;
    EXPECT_EQ(end["player"]["coins"].get<long long>(), coins + pot) << end.dump(1);
}

// A finger down on the wheel lights it without spinning; lifting it spins. A coin prize tells of
// the zombie upgrade in a box of its own over the wheel. The close button works during a spin and
// keeps the prize that was turning.
TEST(MiniGames, LuckyWheelTouchDownThenUpgradeNoticeAndCloseDuringASpin) {
    GameProcess game("wheel-touch");
    std::string script = kIntoBattle + line(R"({"minigame": "wheel"})") +
                         line(R"({"until": "buttons[box.ok].enabled", "is": true, "timeout": 6})") +
                         line(fileStep("dump", game.path("guide.json"))) +
                         closeGuide(game.path("guide-wheel.png"), "Luckywheel") +
                         line(R"({"until": "buttons[wheel.spin].enabled", "is": true, "timeout": 3})") +
                         line(R"({"down": "wheel.spin"})") + line(R"({"wait": 0.2})") +
                         line(fileStep("dump", game.path("down.json"))) + line(R"({"up": "wheel.spin"})") +
                         line(R"({"until": "battle.wheel.spinning", "is": true, "timeout": 1})") +
                         line(R"({"until": "windows[0].class", "is": "TransparentMsgBox", "timeout": 12})") +
                         line(fileStep("dump", game.path("notice.json"))) +
                         line(R"({"until": "battle.wheel.spinning", "is": false, "timeout": 5})") +
                         line(fileStep("dump", game.path("settled.json"))) +
                         line(R"({"tap": "wheel.spin"})") + line(R"({"wait": 1})") +
                         line(R"({"tap": "wheel.close"})") +
                         line(R"({"until": "buttons[battle.settings].enabled", "is": true, "timeout": 3})") +
                         line(R"({"wait": 5})");
    const GameResult result = game.run(script, {"--offline", "--seed", "7"}, 300);
    ASSERT_EQ(result.status, 0) << result.output;

    const nlohmann::json guide = load(game.path("guide.json"));
    ASSERT_EQ(guide["windows"][0]["class"], "FreshManGuideSpecialBoxForSmallGame");
    EXPECT_EQ(guide["windows"][0]["texts"][0].get<std::string>().rfind("Lucky Wheel: spin for free", 0), 0u)
        << "a new player's wheel guide shows no words";
    const nlohmann::json down = load(game.path("down.json"));
    EXPECT_TRUE(down["battle"]["wheel"]["pressed"].get<bool>());
    EXPECT_FALSE(down["battle"]["wheel"]["spinning"].get<bool>()) << "the finger going down spun";
    const nlohmann::json notice = load(game.path("notice.json"));
    EXPECT_EQ(notice["windows"][0]["texts"], nlohmann::json::array({"The zombies on the wheel got better!"}));
    EXPECT_EQ(notice["windows"][1]["class"], "Luckywheel");
    EXPECT_EQ(notice["battle"]["wheel"]["upgradeStep"], 2);
    EXPECT_EQ(notice["layout"], nlohmann::json::array());

    const nlohmann::json settled = load(game.path("settled.json"));
    const long long coins = settled["player"]["coins"], pot = settled["battle"]["wheel"]["pot"];
    ASSERT_GT(pot, 0);
    // The second spin was cut short by the close: what it turned to is in the pot paid.
    const std::string paidLine = "closed, pot ";
    const size_t at = result.output.find(paidLine);
    ASSERT_NE(at, std::string::npos) << result.output;
    const long long paid = std::stoll(result.output.substr(at + paidLine.size()));
    EXPECT_GE(paid, pot);
    EXPECT_EQ(result.dump["player"]["coins"].get<long long>(), coins + paid);
}

// With the free spins used and no crystals for the next one, a finger on the wheel brings the
// too-few-crystals notice and no spin, also when it lifts.
TEST(MiniGames, LuckyWheelTouchDownWithTooFewCrystalsSaysSoAndDoesNotSpin) {
    GameProcess game("wheel-poor");
    ASSERT_EQ(game.run(line(R"({"until": "scene", "is": "main", "timeout": 10})"), {"--offline"}).status, 0);
    ASSERT_NO_FATAL_FAILURE(editSave(game, [](nlohmann::json& r) { r["crystals"] = 0; }));
    std::string script = kIntoBattle + line(R"({"minigame": "wheel"})") +
                         closeGuide(game.path("guide-wheel.png"), "Luckywheel");
    for (int spin = 0; spin < 3; ++spin)
        script += line(R"({"until": "buttons[wheel.spin].enabled", "is": true, "timeout": 12})") +
                  line(R"({"tap": "wheel.spin"})") +
                  line(R"({"until": "battle.wheel.spinning", "is": false, "timeout": 12})");
    script += line(R"({"until": "buttons[wheel.spin].enabled", "is": true, "timeout": 3})") +
              line(R"({"down": "wheel.spin"})") + line(R"({"wait": 0.2})") +
              line(fileStep("dump", game.path("down.json"))) + line(R"({"up": "wheel.spin"})") +
              line(R"({"wait": 0.5})") + line(fileStep("dump", game.path("up.json")));
    const GameResult result = game.run(script, {"--offline", "--seed", "7"}, 300);
    ASSERT_EQ(result.status, 0) << result.output;

    const nlohmann::json down = load(game.path("down.json"));
    EXPECT_EQ(down["windows"][0]["texts"], nlohmann::json::array({"Not Enough Crystals"}));
    EXPECT_FALSE(down["battle"]["wheel"]["pressed"].get<bool>());
    EXPECT_EQ(down["battle"]["wheel"]["price"], 5);
    const nlohmann::json up = load(game.path("up.json"));
    EXPECT_FALSE(up["battle"]["wheel"]["spinning"].get<bool>());
    EXPECT_EQ(up["battle"]["wheel"]["spins"], 3);
    EXPECT_EQ(up["player"]["crystals"], 0);
}

// Eight seconds without a bet start the count-down, which then takes the untouched stake; the
// game pays it once and gives the battle back. The clock waits while the introduction box is read.
TEST(MiniGames, ScaleGameIdleCountDownPaysTheStake) {
    GameProcess game("scale-idle");
    const std::string script =
        kIntoBattle + line(R"({"minigame": "scale", "stake": 100})") +
        line(R"({"until": "battle.scale.stake", "is": 100, "timeout": 6})") +
        line(fileStep("dump", game.path("open.json"))) +
        line(R"({"until": "windows[0].class", "is": "FreshManGuideSpecialBoxForSmallGame", "timeout": 6})") +
        line(R"({"wait": 10})") + line(fileStep("dump", game.path("guide.json"))) +
        closeGuide(game.path("guide-scale.png"), "ScaleGame") +
        line(fileStep("dump", game.path("guide-closed.json"))) +
        line(R"({"until": "battle.scale.countDown", "is": true, "timeout": 9})") +
        line(fileStep("dump", game.path("countdown.json"))) +
        line(R"({"until": "battle.scale.phase", "is": "result", "timeout": 6})") +
        line(fileStep("dump", game.path("result.json"))) +
        line(R"({"until": "battle.scale.paid", "is": true, "timeout": 5})") +
        line(fileStep("dump", game.path("paid.json"))) +
        line(R"({"until": "buttons[battle.settings].enabled", "is": true, "timeout": 5})") +
        line(R"({"wait": 1})");
    const GameResult result = game.run(script, {"--offline", "--seed", "3"}, 180);
    ASSERT_EQ(result.status, 0) << result.output;

    const nlohmann::json open = load(game.path("open.json"));
    const long long coins = open["player"]["coins"];
    const nlohmann::json guide = load(game.path("guide.json"));
    EXPECT_FALSE(guide["battle"]["scale"]["countDown"].get<bool>()) << "the clock ran under the introduction";
    const nlohmann::json countdown = load(game.path("countdown.json"));
    EXPECT_FALSE(countdown["battle"]["scale"]["paid"].get<bool>());
    EXPECT_GE(countdown["time"].get<double>() - load(game.path("guide-closed.json"))["time"].get<double>(),
              7.9);
    const nlohmann::json shown = load(game.path("result.json"));
    EXPECT_EQ(shown["player"]["coins"].get<long long>(), coins) << "paid before the result screen went";
    EXPECT_FALSE(shown["battle"]["scale"]["paid"].get<bool>());
    const nlohmann::json paid = load(game.path("paid.json"));
    EXPECT_EQ(paid["player"]["coins"].get<long long>(), coins + 100);
    EXPECT_EQ(result.dump["player"]["coins"].get<long long>(), coins + 100) << "paid twice";
    EXPECT_FALSE(result.dump["battle"].contains("scale"));
}

// A bet with the game sent to the background while its card is judged pays what it left on the
// table once. Closing at once pays the stake once; the back key is held while the game is open.
// The guide box came at the first opening only, also after a restart.
TEST(MiniGames, ScaleGameClosedRightAfterOpeningPaysTheStakeOnce) {
    GameProcess game("scale-close");
    const GameResult first = game.run(
        kIntoBattle + line(R"({"minigame": "scale", "stake": 10})") +
            closeGuide(game.path("guide-scale.png"), "ScaleGame") +
            line(fileStep("dump", game.path("before-bet.json"))) + line(R"({"tap": "scale.big"})") +
            line(R"({"until": "battle.scale.phase", "is": "judging", "timeout": 1})") +
            line(R"({"wait": 0.1})") + line(fileStep("dump", game.path("bet.json"))) +
            line(R"({"app": "background"})") + line(R"({"wait": 3})") + line(R"({"app": "foreground"})") +
            line(R"({"until": "battle.scale.paid", "is": true, "timeout": 20})") +
            line(R"({"until": "buttons[battle.settings].enabled", "is": true, "timeout": 5})") +
            line(R"({"quit": true})"),
        {"--offline", "--seed", "3"}, 180);
    ASSERT_EQ(first.status, 0) << first.output;
    const long long before = load(game.path("before-bet.json"))["player"]["coins"];
    const nlohmann::json bet = load(game.path("bet.json"));
    EXPECT_NE(bet["battle"]["scale"]["result"], "none");
    EXPECT_EQ(first.dump["player"]["coins"].get<long long>(),
              before + bet["battle"]["scale"]["stake"].get<long long>())
        << "the stake after the bet was not paid once";
    // The restart comes as soon as the first run ends, however long that took on a busy machine:
    // an absence of a minute or more would open the offline reward panel over the battle.
    ASSERT_NO_FATAL_FAILURE(editSave(game, [](nlohmann::json& r) { r["offlineTime"] = 4000000000u; }));
    const std::string script =
        kIntoBattle + line(R"({"minigame": "scale", "stake": 250})") +
        line(R"({"until": "battle.scale.stake", "is": 250, "timeout": 6})") +
        line(R"({"until": "windows[0].class", "is": "ScaleGame", "timeout": 2})") +
        line(fileStep("dump", game.path("open.json"))) + line(R"({"key": "back"})") +
        line(R"({"tap": "scale.close"})") +
        line(R"({"until": "battle.scale.paid", "is": true, "timeout": 5})") +
        line(fileStep("dump", game.path("closing.json"))) +
        line(R"({"until": "buttons[battle.settings].enabled", "is": true, "timeout": 5})") +
        line(R"({"wait": 1})");
    const GameResult result = game.run(script, {"--offline", "--seed", "3"}, 180);
    ASSERT_EQ(result.status, 0) << result.output;
    const nlohmann::json open = load(game.path("open.json"));
    const long long coins = open["player"]["coins"];
    for (const auto& window : open["windows"])
        EXPECT_NE(window["class"], "FreshManGuideSpecialBoxForSmallGame") << "the guide came twice";
    const nlohmann::json closing = load(game.path("closing.json"));
    EXPECT_EQ(closing["windows"][0]["class"], "ScaleGame") << "the back key opened a box over the game";
    EXPECT_EQ(closing["player"]["coins"].get<long long>(), coins + 250);
    EXPECT_EQ(result.dump["player"]["coins"].get<long long>(), coins + 250);
}

// Lines of the analytics log (the desktop host's record of what the game reported) that hold `text`.
int logLinesWith(const GameProcess& game, const std::string& text) {
    std::istringstream log(readText(game.dataDir() / "analytics.log"));
    int count = 0;
    for (std::string entry; std::getline(log, entry);) count += entry.find(text) != std::string::npos ? 1 : 0;
    return count;
}

// Whole games with the cards fixed: each bet is tapped when the game awaits one, the result screen
// is pictured and dumped, and the run ends after the game has gone. The stake reaches the wallet
// once, after the result screen, exactly as the bets left it; the battle reports its scale game's
// mission once however the game ends.
TEST(MiniGames, ScaleGamePaysWhatItsBetsLeaveOnceAfterTheResultScreen) {
    struct Case {
        const char* name;
        unsigned stake;
        std::vector<int> cards;
        std::vector<const char*> sides;  // the button of each bet
        long long paid;
        const char* result;  // the last judgement
        int stars;
    };
    const Case cases[] = {
        // 9 big: 200; 3 small: 400; 7: a draw; 2 big: lost, the loss screen shows 400.
        {"win-win-draw-loss", 100, {9, 3, 7, 2}, {"big", "small", "big", "big"}, 0, "loss", 2},
        // Six wins end the game by themselves: 10 doubled six times.
        {"six-wins",
         10,
         {8, 1, 13, 6, 10, 2},
         {"big", "small", "big", "small", "big", "small"},
         640,
         "win",
         6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameProcess game(std::string("scale-") + c.name);
        std::string cards = "[";
        for (size_t i = 0; i < c.cards.size(); ++i) cards += (i ? ", " : "") + std::to_string(c.cards[i]);
        std::string script = kIntoBattle +
                             line(R"({"minigame": "scale", "stake": )" + std::to_string(c.stake) +
                                  R"(, "cards": )" + cards + "]}") +
                             closeGuide(game.path("guide.png"), "ScaleGame") +
                             line(fileStep("dump", game.path("open.json")));
        for (size_t bet = 0; bet < c.sides.size(); ++bet) {
            script += line(R"({"until": "battle.scale.phase", "is": "betting", "timeout": 5})");
            script += line(std::string(R"({"tap": "scale.)") + c.sides[bet] + R"("})");
            script += line(R"({"until": "battle.scale.phase", "is": "judging", "timeout": 1})");
            script += line(R"({"wait": 0.5})");
            script += line(fileStep("dump", game.path("bet" + std::to_string(bet + 1) + ".json")));
        }
        script += line(R"({"until": "battle.scale.phase", "is": "result", "timeout": 5})") +
                  line(R"({"wait": 1})") + line(fileStep("screenshot", game.path("result.png"))) +
                  line(fileStep("dump", game.path("result.json"))) +
                  line(R"({"until": "battle.scale.paid", "is": true, "timeout": 5})") +
                  line(R"({"wait": 1})");
        const GameResult result = game.run(script, {"--offline", "--seed", "5"}, 180);
        ASSERT_EQ(result.status, 0) << result.output;

        const long long coins = load(game.path("open.json"))["player"]["coins"];
        unsigned long long stake = c.stake;
        for (size_t bet = 0; bet < c.cards.size(); ++bet) {
            const nlohmann::json judged = load(game.path("bet" + std::to_string(bet + 1) + ".json"));
            const int card = c.cards[bet];
            const bool big = std::string(c.sides[bet]) == "big";
            if (card != 7) stake = (big ? card >= 8 : card <= 6) ? stake * 2 : 0;
            EXPECT_EQ(judged["battle"]["scale"]["card"], card) << "bet " << bet + 1;
            EXPECT_EQ(judged["battle"]["scale"]["stake"].get<unsigned long long>(), stake)
                << "bet " << bet + 1;
            EXPECT_EQ(judged["player"]["coins"].get<long long>(), coins) << "paid during the bets";
        }
        const nlohmann::json shown = load(game.path("result.json"));
        EXPECT_EQ(shown["battle"]["scale"]["result"], c.result);
        EXPECT_EQ(shown["battle"]["scale"]["stars"], c.stars);
        EXPECT_FALSE(shown["battle"]["scale"]["paid"].get<bool>());
        EXPECT_EQ(shown["player"]["coins"].get<long long>(), coins) << "paid before the result screen went";
        for (const auto& b : shown["buttons"])
            EXPECT_NE(b["name"].get<std::string>().rfind("battle.", 0), 0u)
                << "the battle takes taps: " << b["name"];
        EXPECT_EQ(shown["windows"][0]["texts"].back(),
                  std::string(c.paid > 0 ? "win " : "lose ") + std::to_string(c.paid > 0 ? c.paid : 400));
        EXPECT_EQ(result.dump["player"]["coins"].get<long long>(), coins + c.paid) << result.dump["player"];
        EXPECT_FALSE(result.dump["battle"].contains("scale"));
        EXPECT_EQ(logLinesWith(game, R"(OnRewardVirtualCurrency )" + std::to_string(c.paid) + R"( "106")"),
                  c.paid > 0 ? 1 : 0);
        EXPECT_EQ(logLinesWith(game, R"("106")"), c.paid > 0 ? 1 : 0) << "the stake was reported twice";
        EXPECT_EQ(logLinesWith(game, R"(OnMissionBegin "301")"), 1);
        EXPECT_EQ(logLinesWith(game, R"(OnMissionCompleted "301")"), 1);
    }
}

}  // namespace
}  // namespace gametest
