#include "battle/BattleSkillHelp.h"

#include <cstdint>

#include "battle/BattleHud.h"
#include "battle/BattleNotice.h"
#include "battle/CrystalSpell.h"
#include "battle/GameScene.h"
#include "data/GameStringManager.h"
#include "guide/GameFreshManGuideStep.h"
#include "guide/GameGuideCoverLayer.h"
#include "progress/GameStorageManager.h"

namespace {

// The skills' first-use texts: lock target, auto shoot, fast shoot, lock screen in a row.
constexpr int kSkillGuideFirstString = 100;
constexpr float kSkillGuideSeconds = 3.0f;
constexpr int kCoverZ = 2500;

}  // namespace

BattleSkillHelp::BattleSkillHelp(GameScene& battle, BattleHud& hud) : battle_(battle), hud_(hud) {}

void BattleSkillHelp::onSkillStarted(CrystalSpellType type) {
    const int index = static_cast<int>(type);
    if (index < 1 || index > 4) return;
    GameStorageManager* storage = GameStorageManager::getInstance();
    storage->getAchievements().noteSkillUsed();
    uint8_t& shown = storage->getPlayerData().freshManGuideTag[FreshManGuideStep_FirstSkill - 1 + index];
    if (shown != 0) return;
    shown = 1;
    // One explanation at a time: a skill pressed while another one's text shows replaces it.
    if (battle_.getChildByTag(GameScene::kTagSkillGuide) != nullptr)
        battle_.removeChildByTag(GameScene::kTagSkillGuide);
    const engine::Size size = battle_.getDesignSize();
    BattleNotice::showBoard(
        &battle_, GameStringManager::getInstance()->getStringByID(kSkillGuideFirstString + index - 1),
        GameScene::kTagSkillGuide, kSkillGuideSeconds, engine::Vec2(size.width / 2.0f, size.height * 0.7f));
}

void BattleSkillHelp::showSkillCardCover(int tag) {
    if (battle_.isLeaving() || battle_.getChildByTag(tag) != nullptr) return;
    const engine::Rect button = hud_.hudRect(GameScene::kTagSpecialSkill);
    if (button.size.width <= 0 || button.size.height <= 0) return;
    GameScene* battle = &battle_;
    GameGuideCoverLayer* cover =
        GameGuideCoverLayer::create(button.size, engine::Vec2(button.getMidX(), button.getMidY()), battle,
                                    [battle](bool on) { battle->setSkillCardGuide(on); });
    if (cover == nullptr) return;
    battle_.addChild(cover, kCoverZ, tag);
    if (tag == GameScene::kTagSkillCardCover) cover->showGuideText(FreshManGuideStep_SkillCard);
}
