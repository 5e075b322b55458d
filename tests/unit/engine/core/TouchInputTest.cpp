// Touch routing (priorities, swallowing, claims), layers registering themselves, keypad, text input.

#include <string>
#include <vector>

#include "CoreTestSupport.h"
#include "engine/core/KeypadDispatcher.h"
#include "engine/core/Layer.h"
#include "engine/core/LogCapture.h"
#include "engine/core/StandardTouchDelegate.h"
#include "engine/core/TargetedTouchDelegate.h"
#include "engine/core/TextInputDelegate.h"
#include "engine/core/TextInputDispatcher.h"
#include "engine/core/Touch.h"
#include "engine/core/TouchDispatcher.h"

using namespace engine;

namespace {

using Log = std::vector<std::string>;

// Feeds touches, keys and text into the Director's dispatchers and compares the calls that come
// out with an expected list. Targeted delegates are asked first, one touch at a time, and whoever
// claims a touch gets the rest of it; what nobody swallowed then goes to the standard delegates as
// a group. The delegates here append to one log in the fixture, so the order across several of
// them can be checked in a single comparison. Layers join in by registering themselves while they
// run in the scene.
struct Targeted : TargetedTouchDelegate {
    Targeted(std::string n, bool claims, Log* l) : name(std::move(n)), claim(claims), log(l) {}
    // The return value is the claim: with false this delegate hears nothing more about the touch.
    bool ccTouchBegan(Touch* touch, Event*) override {
        log->push_back(name + ".began");
        return claim;
    }
    void ccTouchMoved(Touch* touch, Event*) override { log->push_back(name + ".moved"); }
    void ccTouchEnded(Touch* touch, Event*) override { log->push_back(name + ".ended"); }
    void ccTouchCancelled(Touch* touch, Event*) override { log->push_back(name + ".cancelled"); }
    std::string name;
    bool claim;
    Log* log;
};

struct Standard : StandardTouchDelegate {
    Standard(std::string n, Log* l) : name(std::move(n)), log(l) {}
    void ccTouchesBegan(const std::vector<Touch*>& touches, Event*) override { record("began", touches); }
    void ccTouchesMoved(const std::vector<Touch*>& touches, Event*) override { record("moved", touches); }
    void ccTouchesEnded(const std::vector<Touch*>& touches, Event*) override { record("ended", touches); }
    // Ids are joined without a separator, so touches 1 and 2 in one call read as "began:12", while
    // two separate calls would leave two entries. This stays readable as long as ids have one
    // digit.
    void record(const char* what, const std::vector<Touch*>& touches) {
        std::string ids;
        for (Touch* t : touches) ids += std::to_string(t->getID());
        log->push_back(name + "." + what + ":" + ids);
    }
    std::string name;
    Log* log;
};

// The log is a fixture member, so it outlives the delegates that tests create on the stack and
// that write to it through a pointer.
class TouchInputTest : public coretest::CoreTest {
protected:
    TouchDispatcher* dispatcher() { return Director::getInstance()->getTouchDispatcher(); }
    Log log;
};

// Delegates are added out of priority order on purpose. At -5 the first declines, so its swallow
// flag has no effect, and its peer claims without swallowing, which lets the touch go on. The
// swallower at 0 claims and stops it, so neither the targeted delegate at 10 nor the standard one
// hears of it. Both claimers get the move and the end, in the order they claimed.
TEST_F(TouchInputTest, TargetedDelegatesAreAskedByPriorityAndASwallowingClaimStopsTheTouch) {
    Targeted low("low", true, &log), first("first", false, &log), swallower("swallower", true, &log);
    Targeted sameAsFirst("sameAsFirst", true, &log);
    Standard standard("standard", &log);
    dispatcher()->addTargetedDelegate(&low, 10, true);
    dispatcher()->addTargetedDelegate(&first, -5, true);
    dispatcher()->addTargetedDelegate(&sameAsFirst, -5, false);  // same priority: after `first`
    dispatcher()->addTargetedDelegate(&swallower, 0, true);
    dispatcher()->addStandardDelegate(&standard, 0);

    dispatcher()->touchBegan(1, Vec2(10, 10));
    dispatcher()->touchMoved(1, Vec2(12, 10));
    dispatcher()->touchEnded(1, Vec2(12, 10));
    EXPECT_EQ(log, (Log{"first.began", "sameAsFirst.began", "swallower.began", "sameAsFirst.moved",
                        "swallower.moved", "sameAsFirst.ended", "swallower.ended"}));
    EXPECT_EQ(dispatcher()->activeTouchCount(), 0u);
}

// The targeted delegate is asked once per touch, hence two entries, and claims without swallowing.
// Each standard delegate then gets both touches in one call, a before b because 1 is below 5,
// although b was added first. Ending touch 2 alone reports just that id.
TEST_F(TouchInputTest, UnclaimedAndUnswallowedTouchesReachStandardDelegatesTogether) {
    Targeted passer("passer", true, &log);
    Standard a("a", &log), b("b", &log);
    dispatcher()->addTargetedDelegate(&passer, 0, false);
    dispatcher()->addStandardDelegate(&b, 5);
    dispatcher()->addStandardDelegate(&a, 1);
    dispatcher()->touchesBegan({1, 2}, {Vec2(1, 1), Vec2(2, 2)});
    dispatcher()->touchesEnded({2}, {Vec2(2, 2)});
    EXPECT_EQ(log, (Log{"passer.began", "passer.began", "a.began:12", "b.began:12", "passer.ended",
                        "a.ended:2", "b.ended:2"}));
}

// Removal stops new offers but leaves a touch already claimed with its delegate until it ends.
// Touch 4 begins after the removal, so it adds no second "began".
TEST_F(TouchInputTest, AClaimOutlivesRemovalOfItsDelegate) {
    Targeted claimer("claimer", true, &log);
    dispatcher()->addTargetedDelegate(&claimer, 0, true);
    dispatcher()->touchBegan(3, Vec2(0, 0));
    dispatcher()->removeDelegate(&claimer);
    dispatcher()->touchMoved(3, Vec2(5, 5));
    dispatcher()->touchEnded(3, Vec2(5, 5));
    dispatcher()->touchBegan(4, Vec2(0, 0));
    EXPECT_EQ(log, (Log{"claimer.began", "claimer.moved", "claimer.ended"}));
}

TEST_F(TouchInputTest, ALayerHeldOnlyByItsClaimGetsTheEndAndIsThenReleased) {
    // The destructor reports through a pointer to a local, since the object itself can no longer
    // be asked once it is gone. Both pointers must be set before the layer is used.
    struct Holder : Layer {
        Log* log = nullptr;
        bool* destroyed = nullptr;
        ~Holder() override { *destroyed = true; }
        bool ccTouchBegan(Touch*, Event*) override { return true; }
        void ccTouchEnded(Touch*, Event*) override { log->push_back("holder.ended"); }
    };
    bool destroyed = false;
    auto* layer = new Holder();
    layer->log = &log;
    layer->destroyed = &destroyed;
    dispatcher()->addTargetedDelegate(layer, 0, true);
    dispatcher()->touchBegan(1, Vec2(0, 0));
    dispatcher()->removeDelegate(layer);
    // This gives up the reference from new. The layer must live on to receive the end, and goes
    // away once that call has ended the claim.
    layer->release();  // the claim is all that holds it now
    EXPECT_FALSE(destroyed);
    dispatcher()->touchEnded(1, Vec2(0, 0));
    EXPECT_EQ(log, (Log{"holder.ended"}));
    EXPECT_TRUE(destroyed);
}

// Each move overwrites seen, so the check sees the second move alone: start (1, 1), previous (2,
// 2), current (3, 5). The start stays fixed while the previous location follows one step behind.
TEST_F(TouchInputTest, TouchLocationsTrackStartPreviousAndCurrent) {
    struct Tracker : TargetedTouchDelegate {
        bool ccTouchBegan(Touch*, Event*) override { return true; }
        void ccTouchMoved(Touch* t, Event*) override {
            seen = {t->getStartLocation(), t->getPreviousLocation(), t->getLocation()};
        }
        std::vector<Vec2> seen;
    } tracker;
    dispatcher()->addTargetedDelegate(&tracker, 0, true);
    dispatcher()->touchBegan(0, Vec2(1, 1));
    dispatcher()->touchMoved(0, Vec2(2, 2));
    dispatcher()->touchMoved(0, Vec2(3, 5));
    EXPECT_EQ(tracker.seen, (std::vector<Vec2>{Vec2(1, 1), Vec2(2, 2), Vec2(3, 5)}));
}

// The claimer gets one cancel in place of the end it would otherwise wait for, and the move and
// end of touch 1 while dispatch is off add nothing. Touch 2 began in that time and was never
// recorded, so its end after switching back on is ignored too.
TEST_F(TouchInputTest, DispatchOffIgnoresNewTouchesAndCancelsHeldOnes) {
    Targeted claimer("claimer", true, &log);
    dispatcher()->addTargetedDelegate(&claimer, 0, true);
    dispatcher()->touchBegan(1, Vec2(0, 0));
    dispatcher()->setDispatchEvents(false);
    dispatcher()->touchBegan(2, Vec2(0, 0));
    dispatcher()->touchMoved(1, Vec2(1, 1));
    dispatcher()->touchEnded(1, Vec2(1, 1));
    dispatcher()->setDispatchEvents(true);
    dispatcher()->touchEnded(2, Vec2(0, 0));
    EXPECT_EQ(log, (Log{"claimer.began", "claimer.cancelled"}));
    EXPECT_EQ(dispatcher()->activeTouchCount(), 0u);
}

// A second begin for id 1 means its end was lost, so the old claim is cancelled before the new
// touch is offered. The mismatched report is refused as a whole: id 1 has a location, yet it
// causes neither a cancel nor a begin.
TEST_F(TouchInputTest, ABeginForATouchStillDownCancelsItAndAMismatchedReportIsRefused) {
    Targeted claimer("claimer", true, &log);
    dispatcher()->addTargetedDelegate(&claimer, 0, true);
    dispatcher()->touchBegan(1, Vec2(0, 0));
    dispatcher()->touchBegan(1, Vec2(5, 5));
    EXPECT_EQ(log, (Log{"claimer.began", "claimer.cancelled", "claimer.began"}));
    log.clear();
    LogCapture logs;
    dispatcher()->touchesBegan({1, 2}, {Vec2(0, 0)});
    EXPECT_TRUE(log.empty());
    EXPECT_TRUE(logs.contains("[TouchDispatcher] touch report with 2 ids and 1 locations"));
}

// Unlike removal, destruction also ends the claim, because a plain delegate is not reference
// counted and the claim cannot keep it alive. The end of the touch then finds no receiver.
TEST_F(TouchInputTest, DestroyedDelegateIsNeverCalledAgain) {
    auto* doomed = new Targeted("doomed", true, &log);
    const TouchDelegate* key = doomed;
    dispatcher()->addTargetedDelegate(doomed, 0, true);
    dispatcher()->touchBegan(1, Vec2(0, 0));
    delete doomed;
    dispatcher()->touchEnded(1, Vec2(0, 0));
    EXPECT_FALSE(dispatcher()->isRegistered(key));
    EXPECT_EQ(log, (Log{"doomed.began"}));
}

// Overrides both forms of began, so the log tells which touch mode the layer registered in. The
// registration override counts and then calls the base, without which the layer would never reach
// the dispatcher.
struct TouchLayer : Layer {
    Log* log = nullptr;
    int registrations = 0;
    bool ccTouchBegan(Touch*, Event*) override {
        log->push_back("layer.began");
        return true;
    }
    void ccTouchesBegan(const std::vector<Touch*>&, Event*) override { log->push_back("layer.touchesBegan"); }
    void registerWithTouchDispatcher() override {
        ++registrations;
        Layer::registerWithTouchDispatcher();
    }
    void keyBackClicked() override { log->push_back("layer.back"); }
};

// Settings made before the layer runs are only stored; entering the scene registers it once with
// all of them. At -10 it is asked before the delegate at 0 and swallows its claim, so that one
// logs nothing. While running, the enabled flag registers and unregisters at once, and leaving the
// scene unregisters as well.
TEST_F(TouchInputTest, LayerRegistersWhileRunningInItsModeAndPriority) {
    auto* layer = new TouchLayer();
    layer->autorelease();
    layer->log = &log;
    layer->setTouchEnabled(true);
    layer->setTouchMode(Layer::TouchMode::OneByOne);
    layer->setTouchPriority(-10);
    EXPECT_FALSE(dispatcher()->isRegistered(layer));
    scene->addChild(layer);
    EXPECT_TRUE(dispatcher()->isRegistered(layer));
    EXPECT_EQ(layer->registrations, 1);

    Targeted lower("lower", true, &log);
    dispatcher()->addTargetedDelegate(&lower, 0, true);
    dispatcher()->touchBegan(1, Vec2(0, 0));
    dispatcher()->touchEnded(1, Vec2(0, 0));
    EXPECT_EQ(log, (Log{"layer.began"}));

    layer->setTouchEnabled(false);
    EXPECT_FALSE(dispatcher()->isRegistered(layer));
    layer->setTouchEnabled(true);
    layer->removeFromParent();
    EXPECT_FALSE(dispatcher()->isRegistered(layer));
}

// No mode is set, so the default one delivers touches as a group. dispatchKeypad returns whether
// someone took the key: true while the layer runs, false once it has left the scene.
TEST_F(TouchInputTest, StandardModeLayerAndBackKey) {
    auto* layer = new TouchLayer();
    layer->autorelease();
    layer->log = &log;
    layer->setTouchEnabled(true);
    layer->setKeypadEnabled(true);
    scene->addChild(layer);
    KeypadDispatcher* keypad = Director::getInstance()->getKeypadDispatcher();
    dispatcher()->touchBegan(1, Vec2(0, 0));
    EXPECT_TRUE(keypad->dispatchKeypad(KeypadDispatcher::Key::Back));
    layer->removeFromParent();
    EXPECT_FALSE(keypad->dispatchKeypad(KeypadDispatcher::Key::Back));
    EXPECT_EQ(log, (Log{"layer.touchesBegan", "layer.back"}));
}

TEST_F(TouchInputTest, TextInputGoesToTheAttachedDelegateOnly) {
    struct Field : TextInputDelegate {
        std::string text;
        bool refuseDetach = false;
        // The text is appended by its byte count, so it does not rely on a terminating zero.
        void insertText(const char* t, std::size_t n) override { text.append(t, n); }
        void deleteBackward() override {
            if (!text.empty()) text.pop_back();
        }
        bool canDetachWithIME() override { return !refuseDetach; }
    } first, second;
    TextInputDispatcher* input = Director::getInstance()->getTextInputDispatcher();
    std::vector<bool> keyboard;
    // The listener hears true for each successful attach and false for the final detach. Moving
    // from first to second reports true again with no false between, and the refused attach
    // reports nothing, hence true, true, false.
    input->setKeyboardListener([&](bool open) { keyboard.push_back(open); });
    // Nothing is attached yet, so this text is dropped and not kept for the next delegate.
    input->dispatchInsertText("lost");
    EXPECT_TRUE(input->attachDelegateWithIME(&first));
    input->dispatchInsertText("ab");
    input->dispatchDeleteBackward();
    input->dispatchInsertText("\xC3\xA9");
    first.refuseDetach = true;
    // The current delegate may refuse to let go. The attach then fails as a whole and first stays
    // attached until it agrees.
    EXPECT_FALSE(input->attachDelegateWithIME(&second));
    first.refuseDetach = false;
    EXPECT_TRUE(input->attachDelegateWithIME(&second));
    input->dispatchInsertText("x");
    EXPECT_TRUE(input->detachDelegateWithIME(&second));
    EXPECT_EQ(first.text, "a\xC3\xA9");
    EXPECT_EQ(second.text, "x");
    EXPECT_EQ(keyboard, (std::vector<bool>{true, true, false}));
    // The listener refers to the local keyboard vector while the dispatcher belongs to the
    // Director, so it has to be cleared before this test returns.
    input->setKeyboardListener(nullptr);
}

}  // namespace
