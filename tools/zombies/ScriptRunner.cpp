#include "zombies/ScriptRunner.h"

#include "battle/GameDataCollectLayer.h"
#include "battle/GameScene.h"
#include "minigame/ScaleGame.h"

#include <cstdio>
#include <fstream>
#include <functional>
#include <memory>

#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "engine/core/Scheduler.h"
#include "engine/platform/Application.h"
#include "engine/platform/InputRouter.h"
#include "zombies/DumpPath.h"
#include "zombies/StateDump.h"

namespace {
constexpr const char* kModule = "ScriptRunner";
// The "waves" step leaves its arrival this long: its warning comes 0.5 s later, itself 10 s after.
constexpr float kWavesStepLead = 10.5f;
using Kind = ScriptStep::Kind;
using Phase = engine::InputRouter::Phase;

// The scale game's dealer of a "minigame" step: its cards in order, then the game's own draw.
std::function<int()> cardsThenDraw(std::vector<int> cards) {
    if (cards.empty()) return nullptr;
    auto queue = std::make_shared<std::vector<int>>(std::move(cards));
    auto next = std::make_shared<size_t>(0);
    return [queue, next]() -> int {
        if (*next < queue->size()) return (*queue)[(*next)++];
        return ScaleGame::drawCard();
    };
}

}  // namespace

void ScriptRunner::endAfterThisFrame() {
    // Ending the director now would tear the scenes down instead of playing this frame; a main-thread
    // task ends it inside the frame, after its updates, so the frame is played and drawn and the
    // state at exit (the dump, the screenshot) is the one the frame left.
    auto* director = engine::Director::getInstance();
    director->getScheduler()->performFunctionInMainThread([director] { director->end(); });
}

namespace {

// An open that failed leaves the stream in a failed state, so it ends up false here too. The flush
// comes before the test because a full disk may show only when the buffer is written out.
bool writeText(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    return static_cast<bool>(out.flush());
}
}  // namespace

ScriptRunner::ScriptRunner(Script script, engine::Application& app) : script_(std::move(script)), app_(app) {}

// The "line N: " prefix keeps failure_ non-empty even for an empty reason, which hasFailed depends
// on. The caller still has to return by itself.
void ScriptRunner::fail(const ScriptStep& step, const std::string& why) {
    failure_ = "line " + std::to_string(step.line) + ": " + why;
    engine::log(engine::LogLevel::Error, kModule, "%s", failure_.c_str());
    endAfterThisFrame();
}

void ScriptRunner::onFrame(std::uint64_t frame, double time) {
    if (liftPending_) {
        liftPending_ = false;
        app_.getInputRouter()->touchAt(Phase::Ended, liftFinger_, engine::Vec2(liftX_, liftY_));
    }
    while (!hasFailed() && !isFinished() && !liftPending_) {
        const ScriptStep& step = script_.steps[next_];
        const std::uint64_t due =
            step.kind == Kind::Wait ? lastRanFrame_ + ScriptStep::framesIn(step.wait) : step.dueFrame();
        if (frame < due) return;
        if (!run(step, frame, time)) return;
        if (hasFailed()) return;
        ++next_;
        lastRanFrame_ = frame;
        waitingSince_ = -1.0;
    }
}

// The result is dropped by run; a refusal reaches onFrame through failure_.
bool ScriptRunner::touch(const ScriptStep& step) {
    engine::InputRouter* input = app_.getInputRouter();
    float x = step.x, y = step.y;
    if (!step.button.empty()) {
        // found points into this list, so the list has to outlive its use below. When two buttons
        // share a name, the first in the list is taken.
        const auto buttons = StateDump::reachableButtons();
        const StateDump::Button* found = nullptr;
        for (const auto& b : buttons)
            if (b.name == step.button) {
                found = &b;
                break;
            }
        if (!found) {
            std::string names;
            for (const auto& b : buttons) names += (names.empty() ? "" : ", ") + b.name;
            fail(step, "no button \"" + step.button + "\" can be tapped now (touchable: " +
                           (names.empty() ? std::string("none") : names) + "; scene " +
                           StateDump::sceneName() + ")");
            return false;
        }
        // along is a fraction of the width: a button at x 100 with width 200 and along 0.25 is
        // touched at 150. A negative value means the centre, here 200.
        x = step.along >= 0 ? found->x + step.along * found->w : found->centreX();
        y = found->centreY();
    }
    const engine::Vec2 point(x, y);
    const int id = step.finger;
    // Returns false so it can stand on the right of || below: it runs when the router rejected the
    // touch, and the expression is then false.
    auto refuse = [&](const char* why) {
        fail(step, std::string("finger ") + std::to_string(id) + " " + why);
        return false;
    };
    switch (step.kind) {
        case Kind::Tap:
            if (!input->touchAt(Phase::Began, id, point))
                return refuse("is down already, or the point is off the design");
            // Set after the press was accepted, so a refused tap leaves no release behind. The
            // resolved point is kept, and the finger lifts there even if the button moves
            // meanwhile.
            liftPending_ = true;
            liftFinger_ = id;
            liftX_ = x;
            liftY_ = y;
            return true;
        case Kind::Down:
            return input->touchAt(Phase::Began, id, point) ||
                   refuse("is down already, or the point is off the design");
        case Kind::Move:
            return input->touchAt(Phase::Moved, id, point) || refuse("is not down (\"down\" first)");
        case Kind::Up:
            return input->touchAt(Phase::Ended, id, point) || refuse("is not down (\"down\" first)");
        default:
            return false;
    }
}

bool ScriptRunner::run(const ScriptStep& step, std::uint64_t frame, double time) {
    engine::InputRouter* input = app_.getInputRouter();
    switch (step.kind) {
        case Kind::Tap:
        case Kind::Down:
        case Kind::Move:
        case Kind::Up:
            touch(step);
            return true;
        case Kind::Key:
            if (step.value == "back")
                input->backKey();
            else if (step.value == "menu")
                input->menuKey();
            else
                input->backspace();
            return true;
        case Kind::Text:
            input->text(step.value);
            return true;
        case Kind::App:
            if (step.value == "background")
                app_.enterBackground();
            else
                app_.enterForeground();
            return true;
        case Kind::Screenshot:
            if (!app_.takeScreenshot(step.value))
                fail(step, "cannot write the screenshot \"" + step.value + "\"");
            return true;
        case Kind::Dump:
            if (!writeText(step.value, StateDump::build(frame, time).dump(2) + "\n"))
                fail(step, "cannot write the dump \"" + step.value + "\"");
            return true;
        case Kind::MiniGame: {
            GameScene* battle = GameScene::getRunningBattle();
            if (battle == nullptr) {
                fail(step, "no battle is running to open \"" + step.value + "\" on");
                return true;
            }
            if (battle->isMiniGameOffered()) {
                fail(step, "this battle has offered its mini game already");
                return true;
            }
            battle->setMiniGameOffered(true);
            if (step.value == "wheel")
                battle->playLuckyWheelEntry();
            else {
                ScaleGame::setCardDealer(cardsThenDraw(step.cards));
                battle->playScaleGameEntry(step.stake);
            }
            return true;
        }
        case Kind::Statistics: {
            GameScene* battle = GameScene::getRunningBattle();
            GameDataCollectLayer* window = nullptr;
            if (battle != nullptr)
                for (engine::Node* child : battle->getChildren())
                    if (auto* found = dynamic_cast<GameDataCollectLayer*>(child)) window = found;
            if (window == nullptr)
                fail(step, "no battle with a statistics window is running");
            else
                window->showGameDataCollectLayer();
            return true;
        }
        case Kind::Waves: {
            GameScene* battle = GameScene::getRunningBattle();
            BattleWaves* waves = battle ? battle->getWaves() : nullptr;
            if (waves == nullptr) {
                fail(step, "no battle is running to bring its \"" + step.value + "\" near");
                return true;
            }
            using Arrival = BattleWaves::Arrival;
            const Arrival arrival = step.value == "boss"         ? Arrival::RegularBoss
                                    : step.value == "randomBoss" ? Arrival::RandomBoss
                                    : step.value == "formation2" ? Arrival::Formation2
                                    : step.value == "formation3" ? Arrival::Formation3
                                                                 : Arrival::Formation4;
            if (!waves->setDueIn(arrival, kWavesStepLead))
                fail(step,
                     "scene " + std::to_string(battle->getStateID()) + " has no \"" + step.value + "\"");
            return true;
        }
        case Kind::Until: {
            if (waitingSince_ < 0) waitingSince_ = time;
            const nlohmann::json dump = StateDump::build(frame, time);
            const nlohmann::json* value = DumpPath::find(dump, step.value);
            if (value && *value == step.expected) return true;
            if (time - waitingSince_ >= step.timeout) {
                char seconds[32];
                std::snprintf(seconds, sizeof seconds, "%g", step.timeout);
                fail(step, "\"" + step.value + "\" is not " + step.expected.dump() + " after " + seconds +
                               " s of game time (it is " + (value ? value->dump() : std::string("absent")) +
                               ", scene " + StateDump::sceneName() + ")");
                return true;
            }
            return false;
        }
        case Kind::Wait:
            return true;
        case Kind::Quit:
            quit_ = true;
            endAfterThisFrame();
            return true;
    }
    return true;
}
