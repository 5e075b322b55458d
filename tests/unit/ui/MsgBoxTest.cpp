// Message boxes: timed notices, buttons that leave the box to its owner, several boxes at once,
// the mask, and bad arguments.
#include <gtest/gtest.h>

#include "UiTestScene.h"
#include "app/GameLayerBase.h"
#include "engine/controls/Menu.h"
#include "engine/core/CallFuncND.h"
#include "engine/core/LogCapture.h"
#include "engine/draw/LabelTTF.h"
#include "ui/SolidMsgBox.h"
#include "ui/TransparentMsgBox.h"

namespace {
engine::LabelTTF* text(const std::string& s) {
    return engine::LabelTTF::create(s, "Font/HanYiYaYa.TTF", 28);
}
}  // namespace

class MsgBoxTest : public UiTestScene {
protected:
    // The base SetUp has to run first, because it creates the scene_ that the layer is added to.
    void SetUp() override {
        UiTestScene::SetUp();
        layer_ = GameLayerBase::create();
        scene_->addChild(layer_.get());
    }
    // A notice as the game opens it: no close button, type 0, closing by itself.
    TransparentMsgBox* notice(const std::string& s, float secondsOpen, int* closed) {
        TransparentMsgBox* box = TransparentMsgBox::create(text(s), false, false, 0);
        EXPECT_TRUE(box);
        // The callback counts through the caller's pointer, so the int behind it must live until
        // the box has finished closing.
        box->setCloseCallFunc(
            engine::CallFuncND::create([closed](engine::Node*, void*) { ++*closed; }, nullptr));
        // The box joins the layer before it is opened. Its mask is expected in the same layer, one
        // z-order below the box.
        layer_->addChild(box, TransparentMsgBox::kBoxZOrder);
        box->msgBoxAppearAndCloseWithTime(true, box->centredPosition(), secondsOpen);
        return box;
    }
    engine::RefPtr<GameLayerBase> layer_;
};

TEST_F(MsgBoxTest, TimedNoticeShrinksAfterItsTimeAndIsGoneTheFrameAfter) {
    int closed = 0;
    // The RefPtr keeps the box alive after it leaves the layer, so its parent and scale can still
    // be read at the end.
    engine::RefPtr<TransparentMsgBox> box = notice("Not enough coins", 2.0f, &closed);
    ASSERT_TRUE(box->getMask());
    EXPECT_EQ(box->getMask()->getZOrder(), box->getZOrder() - 1);
    EXPECT_EQ(box->getMask()->getTag(), TransparentMsgBox::kMaskTag);
    // The appear animation is over after 0.3 s, which is 18 frames, and the 2 seconds of open time
    // are counted from there.
    seconds(0.3f);
    EXPECT_FLOAT_EQ(box->getScale(), 1.0f);
    seconds(2.0f);  // 2.3 s: the shrink starts
    EXPECT_EQ(box->getParent(), layer_.get());
    EXPECT_EQ(closed, 0);
    frames(1);
    EXPECT_NE(box->getScale(), 1.0f) << "the back-in shrink has started";
    seconds(0.3f);  // 2.6 s plus a frame: shrunk, close callback run
    EXPECT_EQ(closed, 1);
    EXPECT_TRUE(box->isCloseRequested());
    // The callback has run and the mask is gone at this point. The box itself is only checked for
    // removal one frame later.
    EXPECT_FALSE(box->getMask());
    frames(1);
    EXPECT_EQ(box->getParent(), nullptr);
    EXPECT_EQ(layer_->getChildByTag(TransparentMsgBox::kMaskTag), nullptr);
    // Letting 200 more frames pass shows that no leftover timer or action runs the callback a
    // second time.
    frames(200);
    EXPECT_EQ(closed, 1);
}

TEST_F(MsgBoxTest, TwoNoticesStayUntilTheirOwnTimersEnd) {
    int firstClosed = 0, secondClosed = 0;
    engine::RefPtr<TransparentMsgBox> first = notice("Shared!", 2.0f, &firstClosed);
    // The second notice opens one second into the first. A notice needs 0.3 s to appear, 2 s open,
    // 0.3 s to shrink and two frames, so at 2.7 s the first is gone while the second is only 1.7 s
    // old.
    seconds(1.0f);
    engine::RefPtr<TransparentMsgBox> second = notice("Not enough crystals", 2.0f, &secondClosed);
    // The later one draws on top.
    EXPECT_GT(second->getOrderOfArrival(), first->getOrderOfArrival());
    seconds(1.7f);
    EXPECT_EQ(firstClosed, 1);
    EXPECT_EQ(secondClosed, 0);
    EXPECT_EQ(first->getParent(), nullptr);
    EXPECT_EQ(second->getParent(), layer_.get());
    // Both boxes put their masks in the same layer, so closing the first must leave the second's
    // mask in place.
    EXPECT_TRUE(second->getMask());
    seconds(1.0f);
    EXPECT_EQ(secondClosed, 1);
    EXPECT_EQ(second->getParent(), nullptr);
}

TEST_F(MsgBoxTest, ButtonsCallTheOwnerAndLeaveTheBoxOpen) {
    int ok = 0, cancel = 0, closed = 0;
    TransparentMsgBox* box = TransparentMsgBox::create(
        text("Leave the game?"), false, false, 2, text("Yes"),
        engine::CallFuncND::create([&ok](engine::Node*, void*) { ++ok; }, nullptr), text("No"),
        engine::CallFuncND::create(
            [&cancel](engine::Node* n, void*) {
                ++cancel;
                // The node handed to the callback is cast straight to the box, so the box has to
                // pass itself as the sender. This call is what closes it: the "No" button does not
                // do so by itself.
                static_cast<TransparentMsgBox*>(n)->msgBoxDisappear();
            },
            nullptr));
    ASSERT_TRUE(box);
    engine::RefPtr<TransparentMsgBox> keep(box);
    box->setCloseCallFunc(engine::CallFuncND::create([&closed](engine::Node*, void*) { ++closed; }, nullptr));
    layer_->addChild(box, TransparentMsgBox::kBoxZOrder);
    box->msgBoxAppear(false, box->centredPosition());
    // The box must be at rest before its buttons are tapped, because tapNode works out the point
    // from where the node is at that moment.
    seconds(0.4f);
    engine::Node* okMenu = box->getChildByTag(TransparentMsgBox::kButton1MenuTag);
    engine::Node* noMenu = box->getChildByTag(TransparentMsgBox::kButton2MenuTag);
    ASSERT_TRUE(okMenu && noMenu);
    EXPECT_LT(okMenu->getPositionX(), noMenu->getPositionX());
    EXPECT_EQ(okMenu->getChildren().front()->getName(), "box.ok");
    tapNode(okMenu->getChildren().front());
    EXPECT_EQ(ok, 1);
    seconds(1.0f);
    EXPECT_EQ(box->getParent(), layer_.get()) << "button 1 leaves the box to its owner";
    tapNode(noMenu->getChildren().front());
    EXPECT_EQ(cancel, 1);
    seconds(0.4f);
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(box->getParent(), nullptr);
}

TEST_F(MsgBoxTest, CloseButtonClosesOnceAndTheBoxBlocksTheLayerBelow) {
    int below = 0;
    struct Below : GameLayerBase {
        int* hits;
        // The comma counts the touch and then returns true, so this layer claims every touch that
        // reaches it.
        bool ccTouchBegan(engine::Touch*, engine::Event*) override { return ++*hits, true; }
    };
    auto* under = new Below();
    under->init();
    under->autorelease();
    // The override writes through this pointer without a check, so it is set before the layer is
    // registered for touches.
    under->hits = &below;
    under->setTouchEnabled(true);
    // The layer covers the whole design area and lies below layer_, so a tap at (5, 5) would reach
    // it if no box stood in the way.
    under->setContentSize(engine::Size(1024, 768));
    scene_->addChild(under, -1);
    UITouchDispatcher::getInstance()->AddDelegate(under);

    int closed = 0;
    SolidMsgBox* box = SolidMsgBox::create(text("Your progress is saved."), text("Notice"), true, false, 0);
    ASSERT_TRUE(box);
    engine::RefPtr<SolidMsgBox> keep(box);
    box->setCloseCallFunc(engine::CallFuncND::create([&closed](engine::Node*, void*) { ++closed; }, nullptr));
    layer_->addChild(box, TransparentMsgBox::kBoxZOrder);
    box->msgBoxAppear(true, box->centredPosition());
    seconds(0.4f);
    // The tap goes to a corner of the screen and not to the centred box, so it tests that the
    // blocking reaches beyond the box's own area.
    tap(5, 5);
    EXPECT_EQ(below, 0) << "a modal box keeps taps from the layer below";
    engine::Node* close = box->getChildByTag(TransparentMsgBox::kCloseMenuTag)->getChildren().front();
    EXPECT_EQ(close->getName(), "box.close");
    tapNode(close);
    // No frame passes between the two taps, so the second one meets a box that is already closing
    // and must not run the callback again.
    tapNode(close);
    seconds(0.4f);
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(box->getParent(), nullptr);
    tap(5, 5);
    EXPECT_EQ(below, 1) << "once the box is gone the layer below gets taps again";
}

TEST_F(MsgBoxTest, TimerAndButtonTogetherCloseOnce) {
    int closed = 0;
    engine::RefPtr<TransparentMsgBox> box = notice("x", 0.5f, &closed);
    // 0.3 s to appear plus 0.5 s open makes 0.8 s, so the timer has just fired when the owner's
    // call arrives.
    seconds(0.8f);
    box->msgBoxDisappear();  // the owner closes it in the same frame as the timer
    seconds(0.5f);
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(box->getParent(), nullptr);
}

TEST_F(MsgBoxTest, BadArgumentsFailWithALogLine) {
    // The capture has to exist before the calls whose log lines it collects.
    engine::LogCapture log;
    EXPECT_EQ(TransparentMsgBox::create(text("x"), false, false, 3), nullptr);
    EXPECT_EQ(TransparentMsgBox::create(nullptr, false, false, 0), nullptr);
    EXPECT_EQ(TransparentMsgBox::create(text("x"), false, false, 1), nullptr) << "type 1 needs its button";
    EXPECT_TRUE(log.contains("[TransparentMsgBox]"));
    // An empty text and a text far wider than the screen still make a box that opens and closes.
    for (const std::string& s : {std::string(), std::string(300, 'W')}) {
        int closed = 0;
        engine::RefPtr<TransparentMsgBox> box = notice(s, 0.1f, &closed);
        // One second is enough for the whole life of this notice: 0.3 s to appear, 0.1 s open and
        // 0.3 s to shrink.
        seconds(1.0f);
        EXPECT_EQ(closed, 1);
        EXPECT_EQ(box->getParent(), nullptr);
    }
}

TEST_F(MsgBoxTest, MissingBoardPictureFailsTheBox) {
    // The frame is taken out of the shared cache, which UiTestScene empties after each test and
    // fills again before the next, so other tests still find it.
    engine::SpriteFrameCache::getInstance()->removeSpriteFrameByName("MsgBox_B.png");
    engine::LogCapture log;
    EXPECT_EQ(TransparentMsgBox::create(text("x"), false, false, 0), nullptr);
    EXPECT_TRUE(log.contains("MsgBox_B.png"));
}
