#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AppTestScene.h"
#include "app/GameLayerBase.h"
#include "app/UITouchDispatcher.h"
#include "engine/core/CreateHelper.h"
#include "engine/core/Layer.h"
#include "engine/core/LogCapture.h"
#include "engine/core/Touch.h"

namespace {
// Records every touch call as "<name>:<phase>"; takes single touches when `takes` is set.
class ProbeLayer : public GameLayerBase {
public:
    static ProbeLayer* create(const std::string& name, std::vector<std::string>* journal, bool takes = true) {
        auto* layer = engine::createWith<ProbeLayer>([](ProbeLayer& layer) { return layer.init(); });
        layer->name_ = name;
        layer->journal_ = journal;
        layer->takes_ = takes;
        layer->setTouchEnabled(true);
        return layer;
    }
    bool ccTouchBegan(engine::Touch* touch, engine::Event* event) override {
        note("began");
        if (!takes_) return false;
        return GameLayerBase::ccTouchBegan(touch, event) || true;
    }
    void ccTouchMoved(engine::Touch* touch, engine::Event* event) override {
        note("moved");
        GameLayerBase::ccTouchMoved(touch, event);
    }
    void ccTouchEnded(engine::Touch* touch, engine::Event* event) override {
        note("ended");
        GameLayerBase::ccTouchEnded(touch, event);
    }
    void ccTouchesBegan(const std::vector<engine::Touch*>& t, engine::Event* event) override {
        note("touches" + std::to_string(t.size()));
        GameLayerBase::ccTouchesBegan(t, event);
    }
    bool takes_ = true;

private:
    // The journal belongs to the fixture and is only pointed to here; several probes share it,
    // which is what makes the order between layers visible.
    void note(const std::string& phase) { journal_->push_back(name_ + ":" + phase); }
    std::string name_;
    std::vector<std::string>* journal_ = nullptr;
};

class TouchRouter : public AppTestScene {
protected:
    UITouchDispatcher* router() { return UITouchDispatcher::getInstance(); }
    // An ordinary layer of the router, in the scene, covering the screen.
    ProbeLayer* ordinary(const std::string& name, int z, bool takes = true) {
        ProbeLayer* layer = ProbeLayer::create(name, &journal_, takes);
        scene_->addChild(layer, z);
        router()->AddDelegate(layer);
        return layer;
    }
    // Makes no AddDelegate call: the modal flag, set before the layer joins the scene, is what
    // brings it to the router. Tests run a frame before they look at the stack. Its z of 100 lies
    // above that of the ordinary layers used here.
    ProbeLayer* modalWindow(const std::string& name, bool takes = true) {
        ProbeLayer* layer = ProbeLayer::create(name, &journal_, takes);
        layer->setModal(true);
        scene_->addChild(layer, 100);
        return layer;
    }
    // Press and release at one point with no move between, so the layer that takes it logs just
    // "began" and "ended".
    void tap(int id, float x, float y) {
        touches()->touchBegan(id, engine::Vec2(x, y));
        touches()->touchEnded(id, engine::Vec2(x, y));
    }
    std::vector<std::string> journal_;
};
}  // namespace

TEST_F(TouchRouter, OrdinaryLayersInAscendingZOrder) {
    // Added in the order 5, 1, 3, so the checks below hold only if the router sorts by z and does
    // not keep the order of adding.
    ordinary("high", 5);
    ordinary("low", 1, false);
    ordinary("mid", 3);
    ASSERT_EQ(router()->getDelegates().size(), 3u);
    EXPECT_EQ(router()->getDelegates()[0]->getZOrder(), 1);
    EXPECT_EQ(router()->getDelegates()[2]->getZOrder(), 5);
    tap(1, 100, 100);
    // The lowest z is asked first; it refuses, the next takes it and keeps it to the end.
    EXPECT_EQ(journal_, (std::vector<std::string>{"low:began", "mid:began", "mid:ended"}));
    EXPECT_EQ(router()->getOwner(), nullptr);
}

TEST_F(TouchRouter, LayersOutsideTheTouchHiddenOrDisabledArePassedOver) {
    ProbeLayer* small = ordinary("small", 1);
    // The other probes cover the screen; this one shrinks to 50 by 50, which leaves (100, 100)
    // outside it and (10, 10) inside.
    small->setContentSize(engine::Size(50, 50));
    ProbeLayer* hidden = ordinary("hidden", 2);
    hidden->setVisible(false);
    ProbeLayer* off = ordinary("off", 3);
    off->setTouchEnabled(false);
    ordinary("last", 4);
    tap(1, 100, 100);
    EXPECT_EQ(journal_, (std::vector<std::string>{"last:began", "last:ended"}));
    journal_.clear();
    // Now the small layer contains the point, and with the lowest z it takes the touch before
    // "last" is asked.
    tap(1, 10, 10);
    EXPECT_EQ(journal_, (std::vector<std::string>{"small:began", "small:ended"}));
}

TEST_F(TouchRouter, ModalWindowTakesEverythingOrDropsIt) {
    ordinary("below", 1);
    ProbeLayer* window = modalWindow("window");
    frame();
    EXPECT_EQ(router()->getTopModal(), window);
    tap(1, 900, 700);  // anywhere: the modal layer gets it whatever its rectangle
    EXPECT_EQ(journal_, (std::vector<std::string>{"window:began", "window:ended"}));

    journal_.clear();
    window->takes_ = false;
    tap(1, 900, 700);  // refused by the window: nothing below sees it; the multi-touch path goes to it alone
    // There is no "window:ended" entry, because a refused touch has no owner to be told of its
    // end.
    EXPECT_EQ(journal_, (std::vector<std::string>{"window:began", "window:touches1"}));

    journal_.clear();
    window->setVisible(false);  // hiding takes it off the stack
    EXPECT_EQ(router()->getTopModal(), nullptr);
    tap(1, 900, 700);
    EXPECT_EQ(journal_, (std::vector<std::string>{"below:began", "below:ended"}));

    // Showing and hiding act on the stack at once; no frame is run between the call and the check.
    window->setVisible(true);
    EXPECT_EQ(router()->getTopModal(), window);
    window->removeFromParent();  // leaving the scene takes it off the stack
    EXPECT_EQ(router()->getTopModal(), nullptr);
    EXPECT_TRUE(router()->getModalStack().empty());
}

TEST_F(TouchRouter, StackedModalWindows) {
    ProbeLayer* first = modalWindow("first");
    ProbeLayer* second = modalWindow("second");
    frame();
    // Both windows have z 100, so the one that joined the scene later counts as the top.
    EXPECT_EQ(router()->getTopModal(), second);
    ASSERT_EQ(router()->getModalStack().size(), 2u);
    // Taking away the top window uncovers the one beneath it, which then gets the touches as if it
    // had been alone.
    second->removeFromParent();
    EXPECT_EQ(router()->getTopModal(), first);
    tap(1, 1, 1);
    EXPECT_EQ(journal_, (std::vector<std::string>{"first:began", "first:ended"}));
}

TEST_F(TouchRouter, SecondFingerIsIgnoredWhileTheFirstIsDown) {
    ordinary("layer", 1);
    touches()->touchBegan(1, engine::Vec2(10, 10));
    touches()->touchBegan(2, engine::Vec2(20, 20));
    // The probe logs only the "began" phase of multi-touch calls, so a move or end of finger 2
    // would show in the journal only if it wrongly went down the single-touch path.
    touches()->touchMoved(2, engine::Vec2(25, 25));
    touches()->touchEnded(2, engine::Vec2(25, 25));
    touches()->touchMoved(1, engine::Vec2(12, 12));
    touches()->touchEnded(1, engine::Vec2(12, 12));
    // The second finger reaches the multi-touch path only.
    EXPECT_EQ(journal_,
              (std::vector<std::string>{"layer:began", "layer:touches1", "layer:moved", "layer:ended"}));
    journal_.clear();
    tap(3, 5, 5);  // the next touch is tracked again
    EXPECT_EQ(journal_, (std::vector<std::string>{"layer:began", "layer:ended"}));
}

TEST_F(TouchRouter, OwnerRemovedMidTouchStopsReceivingIt) {
    ProbeLayer* layer = ordinary("layer", 1);
    touches()->touchBegan(1, engine::Vec2(10, 10));
    EXPECT_EQ(router()->getOwner(), layer);
    layer->removeFromParent();  // leaving the scene drops it from the router
    EXPECT_EQ(router()->getOwner(), nullptr);
    EXPECT_EQ(router()->getCurrentTouch(), nullptr);
    // The rest of the touch still arrives from the platform side, but with the owner gone it must
    // reach no one; the journal stays at the one "began".
    touches()->touchMoved(1, engine::Vec2(12, 12));
    touches()->touchEnded(1, engine::Vec2(12, 12));
    EXPECT_EQ(journal_, (std::vector<std::string>{"layer:began"}));
    EXPECT_TRUE(router()->getDelegates().empty());
}

TEST_F(TouchRouter, AddingTwiceIsRefusedWithAnAssertion) {
    ProbeLayer* layer = ordinary("layer", 1);
    // Capturing starts after the first, valid add, so the single record expected below can come
    // only from the repeated one.
    engine::LogCapture logs;
    router()->AddDelegate(layer);
    EXPECT_EQ(router()->getDelegates().size(), 1u);
    // The report names a fixed place, whatever line the check sits on.
    ASSERT_EQ(logs.records().size(), 1u);
    EXPECT_EQ(logs.records()[0].level, engine::LogLevel::Error);
    EXPECT_EQ(logs.records()[0].message, "UITouchDispatcher function:AddDelegate line:57");
}

TEST_F(TouchRouter, ClearAllKeepsTheTouchInProgressRecorded) {
    ordinary("a", 1);
    ProbeLayer* window = modalWindow("w");
    frame();
    touches()->touchBegan(1, engine::Vec2(10, 10));
    // Empties the ordinary list and the modal stack in the middle of a touch. The window also
    // loses its registered mark, while finger 1 stays recorded as the current touch.
    router()->ClearAllDelegate();
    EXPECT_TRUE(router()->getDelegates().empty());
    EXPECT_EQ(router()->getTopModal(), nullptr);
    EXPECT_FALSE(window->isModalRegistered());
    touches()->touchBegan(2, engine::Vec2(10, 10));  // still one touch at a time
    touches()->touchEnded(1, engine::Vec2(10, 10));
    // The end of finger 1 clears the record although its layer has left the stack; the window
    // itself hears nothing of that end.
    EXPECT_EQ(router()->getCurrentTouch(), nullptr);
    EXPECT_EQ(journal_, (std::vector<std::string>{"w:began"}));
    window->setVisible(false);
    window->setVisible(true);  // shown again: back on the stack
    EXPECT_EQ(router()->getTopModal(), window);
}

// Children of a GameLayerBase: topmost first, the taker keeps the touch, swallowing of empty areas.
TEST_F(TouchRouter, LayerHandsTouchesToItsChildren) {
    ProbeLayer* parent = ordinary("parent", 1);
    ProbeLayer* bottom = ProbeLayer::create("bottom", &journal_);
    ProbeLayer* top = ProbeLayer::create("top", &journal_, false);
    parent->addChild(bottom, 1);
    parent->addChild(top, 2);
    EXPECT_FALSE(touches()->isRegistered(bottom));  // touches come through the parent only
    // The parent notes each phase before it calls its base class, so its entry precedes those of
    // its children. The child "top" is asked first and refuses, and therefore gets no "ended".
    tap(1, 10, 10);
    EXPECT_EQ(journal_, (std::vector<std::string>{"parent:began", "top:began", "bottom:began", "parent:ended",
                                                  "bottom:ended"}));

    journal_.clear();
    bottom->takes_ = false;
    parent->takes_ = true;
    parent->setLayerEnable(false);  // children get nothing; the parent answers its swallow flag
    tap(1, 10, 10);
    // The parent still gets "ended", since the probe answers true whatever the base class returns.
    // No child entry appears, not even a refusal, so the children were not asked at all.
    EXPECT_EQ(journal_, (std::vector<std::string>{"parent:began", "parent:ended"}));
}

// A child layer is asked only about touches inside its rectangle, wherever it sits in its parent.
TEST_F(TouchRouter, ChildLayersGetOnlyTouchesInsideThemselves) {
    ProbeLayer* parent = ordinary("parent", 1);
    ProbeLayer* under = ProbeLayer::create("under", &journal_);
    ProbeLayer* panel = ProbeLayer::create("panel", &journal_);
    // Together with the position below, the panel spans x from 300 to 400 and y from 200 to 250,
    // so (350, 220) falls inside.
    panel->setContentSize(engine::Size(100, 50));
    panel->setPosition(300, 200);
    parent->addChild(under, 1);
    parent->addChild(panel, 2);
    tap(1, 350, 220);
    EXPECT_EQ(journal_,
              (std::vector<std::string>{"parent:began", "panel:began", "parent:ended", "panel:ended"}));
    journal_.clear();
    // The first three points miss the panel by one unit on the left, right and upper side; the
    // last is far away. Each falls through to "under", which covers the screen at a lower z.
    for (const engine::Vec2& outside :
         {engine::Vec2(299, 220), engine::Vec2(401, 220), engine::Vec2(350, 251), engine::Vec2(10, 10)}) {
        tap(1, outside.x, outside.y);
        EXPECT_EQ(journal_,
                  (std::vector<std::string>{"parent:began", "under:began", "parent:ended", "under:ended"}))
            << "at " << outside.x << ", " << outside.y;
        // Each point is compared against a fresh journal; otherwise the entries of the earlier
        // points would pile up.
        journal_.clear();
    }
}

TEST_F(TouchRouter, SwallowingLayerStopsTheRouter) {
    // A plain GameLayerBase without takers: through (default) lets the touch go on, not through stops it.
    auto* plain = GameLayerBase::create();
    plain->setTouchEnabled(true);
    scene_->addChild(plain, 1);
    router()->AddDelegate(plain);
    ordinary("next", 2);
    tap(1, 10, 10);
    EXPECT_EQ(journal_, (std::vector<std::string>{"next:began", "next:ended"}));
    journal_.clear();
    plain->setThrough(false);
    tap(1, 10, 10);
    // The plain layer writes no journal, so an empty one means that "next" was not asked after the
    // touch was stopped.
    EXPECT_TRUE(journal_.empty());
    EXPECT_EQ(router()->getCurrentTouch(), nullptr);
}

TEST_F(TouchRouter, ChildRemovedMidTouchKeepsItsTouch) {
    ProbeLayer* parent = ordinary("parent", 1);
    ProbeLayer* child = ProbeLayer::create("child", &journal_);
    parent->addChild(child);
    touches()->touchBegan(1, engine::Vec2(10, 10));
    // Unlike an owner taken from the router, a child that took the press goes on receiving the
    // touch after it leaves its parent, so it must stay alive until its "ended" call has run.
    child->removeFromParent();
    touches()->touchMoved(1, engine::Vec2(11, 11));
    touches()->touchEnded(1, engine::Vec2(11, 11));
    EXPECT_EQ(journal_, (std::vector<std::string>{"parent:began", "child:began", "parent:moved",
                                                  "child:moved", "parent:ended", "child:ended"}));
}

TEST_F(TouchRouter, EngineLayersInsideAGameLayerLeaveTheEngineDispatcher) {
    ProbeLayer* parent = ordinary("parent", 1);
    engine::Layer* early = engine::Layer::create();
    early->setTouchEnabled(true);
    engine::Layer* late = engine::Layer::create();
    late->setTouchEnabled(true);
    // Held by a RefPtr because it stays outside the scene until the end of the test, with no
    // parent to keep it.
    engine::RefPtr<GameLayerBase> offstage = GameLayerBase::create();
    offstage->addChild(early);  // registers only when the parent enters
    parent->addChild(late);     // enters (and registers) at once
    // Both orders must end the same way, whether the child enters a running parent or comes in
    // along with it. A layer left registered could get a touch from the engine as well as through
    // its parent.
    EXPECT_FALSE(touches()->isRegistered(late));
    scene_->addChild(offstage.get());
    EXPECT_FALSE(touches()->isRegistered(early));
}
