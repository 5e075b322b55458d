// The battle record's text: what the writer writes reads back the same, and the reader refuses
// every way a record from outside can be wrong, saying which field.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <functional>

#include "battle/BattleRecordText.h"

namespace {

using Kind = BattleRecord::InputKind;

BattleRecord smallRecord() {
    BattleRecord r;
    r.build = "1.2.3";
    r.account = "4711";
    r.sceneId = 1;
    r.start.save = {0x00, 0x7f, 0xff, 0x10};
    r.start.defaults = "<?xml version=\"1.0\"?><userDefaultRoot/>";
    r.start.odds.rules1 = {{12.5f, 3.25f, 1.0f, 2, true, false}};
    r.start.odds.rules3 = {{1, 2, 3, 0, false, true}};
    r.start.odds.decreaseTimers = {0.1f};
    r.start.odds.incomes = {IncomingCountInfo{1, 1000, 60, 0.5f, 3}};
    r.start.odds.totalDeadPro = 0.123456789f;
    r.start.odds.offLineBuff = true;
    r.start.statistics = {1, -2, 3};
    r.start.wallSeconds = 1799121125.25;
    r.start.upTimeSeconds = 1000;
    r.start.mani = 5;
    r.start.frameWidth = 1280;
    r.start.frameHeight = 720;
    r.start.built = {0x123456789abcULL, std::vector<std::uint32_t>(626, 7)};
    r.start.built.mt[624] = 624;
    r.start.entered = r.start.built;
    r.frames = {{120, 1.0f / 60.0f}, {1, 0.034f}};
    r.inputs = {{3, Kind::TouchDown, 0, 512.5f, 300.0f},
                {4, Kind::TouchUp, 0, 512.5f, 300.0f},
                {30, Kind::BackKey},
                {121, Kind::Leave}};
    r.checkpoints = {0x0123456789abcdefULL, 42};
    r.outcome = {121, 10, 20, 1, 20, 0xfedcba9876543210ULL};
    return r;
}

TEST(BattleRecordText, WhatIsWrittenReadsBackTheSame) {
    const BattleRecord r = smallRecord();
    const BattleRecordText::Parsed parsed = BattleRecordText::parse(BattleRecordText::write(r));
    ASSERT_TRUE(parsed.record) << parsed.error;
    const BattleRecord& back = *parsed.record;
    EXPECT_EQ(back.build, r.build);
    EXPECT_EQ(back.account, "4711");
    EXPECT_EQ(back.start.save, r.start.save);
    EXPECT_EQ(back.start.defaults, r.start.defaults);
    EXPECT_EQ(back.start.odds.rules1[0].remaining, 3.25f);
    EXPECT_TRUE(back.start.odds.rules3[0].armed);
    EXPECT_EQ(back.start.odds.totalDeadPro, r.start.odds.totalDeadPro);  // floats exactly
    EXPECT_TRUE(back.start.odds.offLineBuff);
    EXPECT_EQ(back.start.statistics, r.start.statistics);
    EXPECT_EQ(back.start.wallSeconds, r.start.wallSeconds);
    EXPECT_EQ(back.start.frameWidth, 1280);
    EXPECT_EQ(back.start.built.lrand48, r.start.built.lrand48);
    EXPECT_EQ(back.start.entered.mt, r.start.entered.mt);
    ASSERT_EQ(back.frames.size(), 2u);
    EXPECT_EQ(back.frames[1].seconds, 0.034f);
    EXPECT_EQ(back.frameCount(), 121u);
    ASSERT_EQ(back.inputs.size(), 4u);
    EXPECT_EQ(back.inputs[0].x, 512.5f);
    EXPECT_EQ(back.inputs[2].kind, Kind::BackKey);
    EXPECT_EQ(back.checkpoints, r.checkpoints);
    EXPECT_EQ(back.outcome.digest, r.outcome.digest);
    EXPECT_EQ(back.outcome.biggestCatch, 20u);
}

TEST(BattleRecordText, RefusesWhatIsWrongAndSaysWhere) {
    using Edit = std::function<void(nlohmann::json&)>;
    const struct {
        const char* field;  // the refusal starts with it
        Edit edit;
    } cases[] = {
        {"format", [](nlohmann::json& j) { j["format"] = 2; }},
        {"build", [](nlohmann::json& j) { j["build"] = "a b"; }},
        {"build", [](nlohmann::json& j) { j["build"] = std::string(65, 'x'); }},
        {"scene", [](nlohmann::json& j) { j["scene"] = 0; }},
        {"account", [](nlohmann::json& j) { j["account"] = "12a"; }},
        {"start.save", [](nlohmann::json& j) { j["start"]["save"] = "abc"; }},
        {"start.save", [](nlohmann::json& j) { j["start"]["save"] = "ZZ"; }},
        {"start.built.mt", [](nlohmann::json& j) { j["start"]["built"]["mt"].erase(0); }},
        {"start.built.mt", [](nlohmann::json& j) { j["start"]["built"]["mt"][624] = 700; }},
        {"start.built.lrand48", [](nlohmann::json& j) { j["start"]["built"]["lrand48"] = 1LL << 48; }},
        {"start.frame",
         [](nlohmann::json& j) {
             j["start"]["frame"] = {0, 768};
         }},
        {"start.odds.rules1",
         [](nlohmann::json& j) {
             j["start"]["odds"]["rules1"][0] = {1, 2};
         }},
        {"start.wall", [](nlohmann::json& j) { j["start"]["wall"] = -1; }},
        {"start.odds.flags", [](nlohmann::json& j) { j["start"]["odds"]["flags"][0] = 1; }},
        {"frames", [](nlohmann::json& j) { j["frames"][0][1] = 0; }},
        {"frames", [](nlohmann::json& j) { j["frames"][0][1] = 2.0; }},
        {"frames", [](nlohmann::json& j) { j["frames"][0][0] = 0; }},
        {"frames", [](nlohmann::json& j) { j["frames"][0][0] = -5; }},
        {"frames", [](nlohmann::json& j) { j["frames"][0][0] = 9000000; }},
        {"inputs", [](nlohmann::json& j) { j["inputs"][1][0] = 2; }},        // before the one ahead
        {"inputs", [](nlohmann::json& j) { j["inputs"][3][0] = 122; }},      // past the last frame
        {"inputs", [](nlohmann::json& j) { j["inputs"][0][1] = "jump"; }},   // unknown kind
        {"inputs", [](nlohmann::json& j) { j["inputs"][0].erase(4); }},      // a touch without its y
        {"inputs", [](nlohmann::json& j) { j["inputs"][2].push_back(1); }},  // a key with a place
        {"inputs", [](nlohmann::json& j) { j["inputs"][0][2] = 99; }},
        {"inputs", [](nlohmann::json& j) { j["inputs"][0][3] = 1e9; }},
        {"checkpoints", [](nlohmann::json& j) { j["checkpoints"].erase(0); }},
        {"checkpoints", [](nlohmann::json& j) { j["checkpoints"][0] = "0123"; }},
        {"outcome.frames", [](nlohmann::json& j) { j["outcome"]["frames"] = 120; }},
        {"outcome.won", [](nlohmann::json& j) { j["outcome"]["won"] = -1; }},
        {"outcome.digest", [](nlohmann::json& j) { j["outcome"]["digest"] = "0123456789ABCDEF"; }},
        {"outcome.kills", [](nlohmann::json& j) { j["outcome"].erase("kills"); }},
    };
    const nlohmann::json good = nlohmann::json::parse(BattleRecordText::write(smallRecord()));
    for (const auto& c : cases) {
        nlohmann::json j = good;
        c.edit(j);
        const BattleRecordText::Parsed parsed = BattleRecordText::parse(j.dump());
        EXPECT_FALSE(parsed.record) << c.field;
        EXPECT_EQ(parsed.error.rfind(c.field, 0), 0u) << c.field << ": " << parsed.error;
    }
}

TEST(BattleRecordText, RefusesTextThatIsNoRecord) {
    const std::string good = BattleRecordText::write(smallRecord());
    const std::string cases[] = {
        "",
        "[]",
        good.substr(0, good.size() / 2),                      // cut short
        std::string(100000, '[') + std::string(100000, ']'),  // deeper than the reader recurses
        std::string(BattleRecordText::kMaxBytes + 1, ' '),
    };
    for (const std::string& text : cases) {
        const BattleRecordText::Parsed parsed = BattleRecordText::parse(text);
        EXPECT_FALSE(parsed.record) << text.substr(0, 40);
        EXPECT_FALSE(parsed.error.empty());
    }
}

}  // namespace

namespace {

TEST(BattleRecordText, APackedRecordUnpacksAndADamagedOneIsRefused) {
    const std::string packed = BattleRecordText::pack(smallRecord());
    ASSERT_FALSE(packed.empty());
    EXPECT_EQ(packed.find_first_of("+/"), std::string::npos) << "a form would escape it";
    const BattleRecordText::Parsed back = BattleRecordText::unpack(packed);
    ASSERT_TRUE(back.record) << back.error;
    EXPECT_EQ(back.record->outcome.digest, smallRecord().outcome.digest);

    std::string damaged = packed;
    damaged[damaged.size() / 2] = damaged[damaged.size() / 2] == 'A' ? 'B' : 'A';
    const std::string cases[] = {
        "",
        packed.substr(0, packed.size() - 4),  // cut short
        damaged,
        "not base64!",
        "QUJD",  // base64 of "ABC", not deflated
        BattleRecordText::write(smallRecord()),
    };
    for (const std::string& text : cases)
        EXPECT_FALSE(BattleRecordText::unpack(text).record) << text.substr(0, 30);
}

}  // namespace
