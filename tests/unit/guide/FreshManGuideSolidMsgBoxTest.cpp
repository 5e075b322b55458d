// A guide step's box: it opens after its delay, holds the layer under it still while it is open
// (when asked to) and lets it run again once its button has closed it; the word box has no button
// and holds nothing.
#include "guide/FreshManGuideSolidMsgBox.h"

#include "app/GameLayerBase.h"
#include "engine/core/Director.h"
#include "engine/core/Scheduler.h"
#include "engine/draw/LabelTTF.h"
#include "unit/ui/UiTestScene.h"

namespace {

class GuideBoxTest : public UiTestScene {
protected:
    static bool paused(const engine::Node* node) {
        return engine::Director::getInstance()->getScheduler()->isTargetPaused(node);
    }
    static engine::LabelTTF* words() {
        return engine::LabelTTF::create("Press the button.", "Font/HanYiYaYa.TTF", 26);
    }
};

TEST_F(GuideBoxTest, AStepBoxHoldsItsLayerStillUntilItsButtonClosesIt) {
    engine::RefPtr<GameLayerBase> battle(GameLayerBase::create());
    scene_->addChild(battle.get());
    FreshManGuideSolidMsgBox* box = FreshManGuideSolidMsgBox::create(words(), true);
    ASSERT_TRUE(box);
    engine::RefPtr<FreshManGuideSolidMsgBox> keep(box);
    box->setPausesParent(true);
    battle->addChild(box, 10000, FreshManGuideSolidMsgBox::kTag);
    box->msgBoxAppearAfterTime(true, box->centredPosition(), 0.3f);
    frame();
    EXPECT_FALSE(box->isVisible());
    EXPECT_FALSE(paused(battle.get())) << "paused before the box opened";
    seconds(0.7f);
    EXPECT_TRUE(box->isVisible());
    EXPECT_TRUE(paused(battle.get()));
    EXPECT_EQ(box->inspectTexts().front(), "Press the button.");

    engine::Node* ok = box->getChildByTag(TransparentMsgBox::kButton1MenuTag)->getChildren().front();
    EXPECT_EQ(ok->getName(), "box.ok");
    tapNode(ok);
    seconds(0.5f);
    EXPECT_EQ(box->getParent(), nullptr);
    EXPECT_FALSE(paused(battle.get())) << "the layer stayed paused after the box closed";
}

TEST_F(GuideBoxTest, AWordBoxHasNoButtonAndPausesNothing) {
    engine::RefPtr<GameLayerBase> battle(GameLayerBase::create());
    scene_->addChild(battle.get());
    FreshManGuideSolidMsgBox* box = FreshManGuideSolidMsgBox::create(words(), false);
    ASSERT_TRUE(box);
    battle->addChild(box, 10);
    box->msgBoxAppearAfterTime(false, box->centredPosition(), 0.0f);
    seconds(0.5f);
    EXPECT_FALSE(paused(battle.get()));
    EXPECT_EQ(box->getChildByTag(TransparentMsgBox::kButton1MenuTag), nullptr);
}

}  // namespace
