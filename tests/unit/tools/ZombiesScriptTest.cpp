#include <gtest/gtest.h>

#include "zombies/DumpPath.h"
#include "zombies/Script.h"

namespace {

TEST(ZombiesScript, StepsParseWithTheirFieldsAndTimes) {
    Script script;
    std::string error;
    ASSERT_TRUE(
        script.parse("{\"start\": {\"seed\": 7, \"clock\": 1700000000, \"offline\": true}}\n"
                     "# taps\n"
                     "{\"tap\": [512, 300]}\n"
                     "{\"at\": 3, \"tap\": \"main.start\", \"along\": 0.25}\n"
                     "{\"at\": 3.25, \"down\": [1.5, 2], \"finger\": 1}\n"
                     "{\"up\": \"wheel.spin\"}\n"
                     "{\"at\": 4, \"until\": \"player.level\", \"is\": 2, \"timeout\": 2.5}\n"
                     "{\"at\": 5, \"app\": \"background\"}\n"
                     "{\"wait\": 1.5}\n"
                     "{\"at\": 6, \"quit\": true}\n"
                     "{\"minigame\": \"scale\", \"stake\": 100, \"cards\": [9, 13, 1]}\n",
                     error))
        << error;
    EXPECT_EQ(script.start.seed, 7u);
    EXPECT_EQ(script.start.clock, 1700000000);
    EXPECT_EQ(script.start.offline, true);
    ASSERT_EQ(script.steps.size(), 9u);
    EXPECT_EQ(script.steps[0].line, 3);
    EXPECT_EQ(script.steps[0].dueFrame(), 0u);
    EXPECT_EQ(script.steps[1].button, "main.start");
    EXPECT_FLOAT_EQ(script.steps[1].along, 0.25f);
    EXPECT_LT(script.steps[0].along, 0.0f);
    EXPECT_EQ(script.steps[1].dueFrame(), 180u);
    EXPECT_EQ(script.steps[2].kind, ScriptStep::Kind::Down);
    EXPECT_EQ(script.steps[2].finger, 1);
    EXPECT_FLOAT_EQ(script.steps[2].x, 1.5f);
    EXPECT_EQ(script.steps[2].dueFrame(), 195u);
    EXPECT_EQ(script.steps[3].kind, ScriptStep::Kind::Up);
    EXPECT_EQ(script.steps[3].button, "wheel.spin");
    EXPECT_EQ(script.steps[4].expected, 2);
    EXPECT_DOUBLE_EQ(script.steps[4].timeout, 2.5);
    EXPECT_EQ(script.steps[6].kind, ScriptStep::Kind::Wait);
    EXPECT_DOUBLE_EQ(script.steps[6].wait, 1.5);
    EXPECT_EQ(ScriptStep::framesIn(script.steps[6].wait), 90u);
    EXPECT_EQ(script.steps[7].kind, ScriptStep::Kind::Quit);
    EXPECT_EQ(script.steps[8].stake, 100u);
    EXPECT_EQ(script.steps[8].cards, (std::vector<int>{9, 13, 1}));
}

// Six decimals do not hold a sixtieth exactly, so dueFrame has to round to the nearest frame.
// Frame 59 is written as 0.983333, which times 60 is 58.99998; cutting off the fraction would give
// 58.
TEST(ZombiesScript, ARecordedFrameTimeComesBackOnItsFrame) {
    for (std::uint64_t frame : {1u, 59u, 61u, 3599u, 123457u}) {
        char text[80];
        std::snprintf(text, sizeof text, "{\"at\": %.6f, \"key\": \"back\"}",
                      static_cast<double>(frame) / 60.0);
        Script script;
        std::string error;
        ASSERT_TRUE(script.parse(text, error)) << error;
        EXPECT_EQ(script.steps[0].dueFrame(), frame);
    }
}

TEST(ZombiesScript, BadLinesAreRefusedWithTheirNumber) {
    const std::pair<const char*, const char*> cases[] = {
        {"{\"tap\": [1]}", "line 1: \"tap\" wants [x, y]"},
        {"\n{\"at\": -1, \"tap\": [1, 2]}", "line 2: \"at\" wants"},
        {"{\"key\": \"home\"}", "line 1: \"key\" wants"},
        {"{\"tap\": [1, 2], \"key\": \"back\"}", "line 1: one step per line"},
        {"{\"until\": \"scene\"}", "line 1: \"until\" needs \"is\""},
        {"{\"at\": 1}", "line 1: unknown step"},
        {"[1, 2]", "line 1: a step is a JSON object"},
        {"{\"tap\": [1, 2]}\n{\"start\": {\"seed\": 1}}", "line 2: \"start\" may only be the first step"},
        {"{\"start\": {\"speed\": 1}}", "line 1: \"start\" has a bad or unknown field \"speed\""},
        {"{\"quit\": false}", "line 1: \"quit\" wants true"},
        {"{\"statistics\": 1}", "line 1: \"statistics\" wants true"},
        {"{\"tap\": \"settings.music\", \"along\": 1.5}", "line 1: \"along\" wants the share"},
        {"{\"tap\": [1, 2], \"along\": 0.5}", "line 1: \"along\" goes with a button name"},
        {"{\"down\": \"\"}", "line 1: \"down\" names no button"},
        // Times beyond a year of game time would not make a frame number.
        {"{\"at\": 4.6e34, \"tap\": [1, 2]}", "line 1: \"at\" wants game seconds from the start, 0 to"},
        {"{\"until\": \"scene\", \"is\": 1, \"timeout\": 1e300}", "line 1: \"timeout\" wants"},
        {"{\"wait\": 3.2e7}", "line 1: \"wait\" wants game seconds after the step before"},
        {"{\"wait\": -0.5}", "line 1: \"wait\" wants"},
        {"{\"wait\": \"2\"}", "line 1: \"wait\" wants"},
        {"{\"minigame\": \"scale\", \"cards\": [0]}", "line 1: \"cards\" wants a list"},
        {"{\"minigame\": \"scale\", \"cards\": 9}", "line 1: \"cards\" wants a list"},
        {"{\"minigame\": \"scale\", \"cards\": [7.5]}", "line 1: \"cards\" wants a list"},
        {"{\"at\": 2, \"wait\": 1}", "line 1: \"wait\" counts from the step before it and takes no \"at\""},
    };
    for (const auto& [text, expected] : cases) {
        Script script;
        std::string error;
        EXPECT_FALSE(script.parse(text, error)) << text;
        EXPECT_EQ(error.rfind(expected, 0), 0u) << text << " -> " << error;
    }
}

TEST(ZombiesScript, DumpPathsPickMembersAndArrayElements) {
    const nlohmann::json dump = nlohmann::json::parse(R"({
        "scene": "main", "player": {"level": 3, "scenes": [1, 11]},
        "windows": [{"class": "TransparentMsgBox", "texts": ["Quit?"]}],
        "buttons": [{"name": "main.start", "enabled": true}, {"name": "box.ok", "enabled": false}]})");
    // Brackets take either a number or a name, which is compared with an element's class or name.
    // A dot inside them belongs to the name: buttons[box.ok] is one element, not two levels.
    const std::pair<const char*, nlohmann::json> found[] = {
        {"scene", "main"},
        {"player.level", 3},
        {"player.scenes[1]", 11},
        {"windows[0].texts[0]", "Quit?"},
        {"windows[TransparentMsgBox].class", "TransparentMsgBox"},
        {"buttons[box.ok].enabled", false},
        {"buttons[main.start].name", "main.start"},
    };
    for (const auto& [path, value] : found) {
        const nlohmann::json* at = DumpPath::find(dump, path);
        ASSERT_NE(at, nullptr) << path;
        EXPECT_EQ(*at, value) << path;
    }
    // Null covers several kinds of miss: an unknown member, an index past the end (scenes has two
    // elements), a name no element has, a member asked of a string, and a bracket left open.
    for (const char* missing : {"battle", "player.gold", "player.scenes[2]", "buttons[main.exit].enabled",
                                "scene.length", "windows[x"})
        EXPECT_EQ(DumpPath::find(dump, missing), nullptr) << missing;
}

}  // namespace
