#include "battle/BattleAchievements.h"

#include "battle/BattleNotice.h"
#include "battle/GameScene.h"
#include "battle/PlayerLevel.h"
#include "battle/UnlockNoticeSprite.h"
#include "data/GameStringManager.h"
#include "effects/SoundManager.h"
#include "engine/core/Actions.h"
#include "progress/GameStorageManager.h"

namespace {

constexpr int kReachedString = 404;

AchievementRules& achievements() {
    return GameStorageManager::getInstance()->getAchievements();
}

std::string text(int id) {
    const char* t = GameStringManager::getInstance()->getStringByID(id);
    return t != nullptr ? t : "";
}

// `format` with its first %d replaced by `number` and its first %s by `words`.
std::string filled(std::string format, long long number, const std::string& words) {
    if (const auto at = format.find("%d"); at != std::string::npos)
        format.replace(at, 2, std::to_string(number));
    if (const auto at = format.find("%s"); at != std::string::npos) format.replace(at, 2, words);
    return format;
}

}  // namespace

BattleAchievements::BattleAchievements(GameScene& battle) : battle_(battle) {
    // What the record already held (a level from before the achievements) is reached quietly: the
    // badge says so; the notice is for what happens in this battle.
    achievements().noteRecord();
    achievements().setReachedListener(AchievementRules::kNoticeListener, [this](const AchievementInfo& a) {
        waiting_.push_back(a.id);
        refreshBadge();
        showNext();
    });
    refreshBadge();
    // The level-up holds only the battle node itself, so its children (this one too) run on.
    waiter_ = engine::Node::create();
    battle_.addChild(waiter_, 0);
    waiter_->runAction(engine::RepeatForever::create(engine::Sequence::create(
        engine::DelayTime::create(kWaitStep), engine::CallFunc::create([this] { showNext(); }))));
}

BattleAchievements::~BattleAchievements() {
    achievements().setReachedListener(AchievementRules::kNoticeListener, nullptr);
    if (waiter_ != nullptr) waiter_->stopAllActions();
}

void BattleAchievements::refreshBadge() {
    if (PlayerLevel* bar = battle_.getPlayerLevel()) bar->setBadgeShown(achievements().claimableCount() > 0);
}

bool BattleAchievements::fieldBusy() const {
    if (battle_.isLevelUpRunning()) return true;
    for (const engine::Node* child : battle_.getChildren())
        if (dynamic_cast<const UnlockNoticeSprite*>(child)) return true;
    return false;
}

void BattleAchievements::showNext() {
    if (waiting_.empty() || fieldBusy()) return;
    if (battle_.getChildByTag(GameScene::kTagAchievementNotice) != nullptr) return;  // one at a time
    const AchievementInfo* a = achievements().find(waiting_.front());
    waiting_.pop_front();
    if (a == nullptr) return;
    const std::string task = filled(text(a->text), a->target, "");
    const engine::Size size = battle_.getDesignSize();
    BattleNotice::showBoard(&battle_, filled(text(kReachedString), 0, task), GameScene::kTagAchievementNotice,
                            kNoticeSeconds, engine::Vec2(size.width / 2.0f, size.height * 0.62f));
    SoundManager::getInstance()->PlaySoundEffect(Effect_LevelUp, false);
}
