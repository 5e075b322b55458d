#include "battle/BattleArsenal.h"

#include "battle/BattleHud.h"
#include "battle/BattleRules.h"
#include "battle/GameScene.h"
#include "battle/UnlockManiNoticeSprite.h"
#include "battle/UnlockNoticeSprite.h"
#include "battle/UnlockWeaponNoticeSprite.h"
#include "battle/Weapon.h"
#include "data/BattleSettings.h"
#include "effects/SoundManager.h"
#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "progress/GameStorageManager.h"

namespace {

constexpr int kSunflowerWeaponNotice = 144;
constexpr int kSunflowerManiNotice = 190;

unsigned playerLevel() {
    return GameStorageManager::getInstance()->getGlobalCurPlayerLevel();
}

}  // namespace

BattleArsenal::BattleArsenal(GameScene& battle, BattleHud& hud) : battle_(battle), hud_(hud) {}

void BattleArsenal::updateLists() {
    const unsigned level = playerLevel();
    BattleRules::Arsenal arsenal = battle_.getRules().arsenalFor(level);
    const UnlockConfig& range = arsenal.range;
    weapons_ = std::move(arsenal.weapons);
    manis_ = std::move(arsenal.manis);
    if (weapons_.empty())
        engine::log(
            engine::LogLevel::Warn, "GameScene",
            "no weapon of config/weaponbulletconfig.csv costs %d to %d (level %u): the battle has no weapon",
            range.minWeaponCost, range.maxWeaponCost, level);
    if (manis_.empty())
        engine::log(engine::LogLevel::Warn, "GameScene",
                    "scene %d offers no multiplier from %d to %d: shots use multiplier 1",
                    battle_.getStateID(), range.minMani, range.maxMani);
}

void BattleArsenal::selectLast() {
    weaponIndex_ = static_cast<int>(weapons_.size()) - 1;
    buildWeapon();
    maniIndex_ = static_cast<int>(manis_.size()) - 1;
    CurrentMani = manis_.empty() ? 1u : static_cast<unsigned>(manis_.back().mani);
}

void BattleArsenal::refresh() {
    updateLists();
    selectLast();
    hud_.showMani(CurrentMani);
}

void BattleArsenal::refreshWithNotices() {
    refresh();
    if (const UnlockConfig* row = battle_.getRules().unlockRowOf(playerLevel()))
        showUnlockNotices(*row, row->weaponNotice != 0, row->maniNotice != 0);
}

void BattleArsenal::showUnlockNotices(const UnlockConfig& row, bool weaponNotice, bool maniNotice) {
    const bool levelFive = row.level == 5;
    const engine::Size design = battle_.getDesignSize();
    const engine::Vec2 target(design.width / 2.0f, design.height / 2.0f - 150.0f);
    auto place = [&](engine::Sprite* notice, unsigned sceneCode) {
        if (notice == nullptr) return;
        battle_.addChild(notice, 10000);
        notice->setPosition(design.width + notice->getContentSize().width, target.y);
        static_cast<UnlockNoticeSprite*>(notice)->playAction(target, sceneCode);
    };
    if (maniNotice && !weaponNotice) {
        if (!levelFive)
            place(UnlockManiNoticeSprite::create(CurrentMani), static_cast<unsigned>(row.sceneUnlock));
    } else if (!maniNotice && !weaponNotice && row.sceneUnlock > 0) {
        UnlockNoticeSprite::unlockScene(static_cast<unsigned>(row.sceneUnlock), &battle_);
    } else if (weaponNotice && !levelFive && weapon_) {
        place(UnlockWeaponNoticeSprite::create(weapon_->getPlantType()),
              static_cast<unsigned>(row.sceneUnlock));
    }
}

void BattleArsenal::select(int index) {
    weaponIndex_ = index;
    buildWeapon();
}

void BattleArsenal::buildWeapon() {
    if (weapon_) {
        weapon_->removeFromBattle();
        weapon_ = nullptr;
    }
    if (weaponIndex_ < 0 || weaponIndex_ >= static_cast<int>(weapons_.size())) return;
    Weapon* weapon = Weapon::createWithWeaponType(weapons_[weaponIndex_], &battle_);
    if (weapon == nullptr) return;
    weapon_ = weapon;
    weaponType_ = weapon->getPlantType();
    if (battle_.getChildByTag(GameScene::kTagManiSprite) != nullptr || battle_.isRunning())
        battle_.changeManiNotice(weapon->getCost());
}

void BattleArsenal::stepWeapon(int direction) {
    SoundManager::getInstance()->PlaySoundEffect(Effect_ChangeWeapon, false);
    if (battle_.isSunflowerRunning()) {
        battle_.showTextNotice(kSunflowerWeaponNotice, GameScene::kTagNoticeSunflower);
        return;
    }
    if (battle_.isSpecialSkillArmed() || battle_.getDoubleGoldFlag() == CrySpellOn || weapons_.empty())
        return;
    const int count = static_cast<int>(weapons_.size());
    weaponIndex_ = (weaponIndex_ + (direction >= 0 ? 1 : count - 1)) % count;
    buildWeapon();
}

void BattleArsenal::stepMani() {
    if (battle_.isSpecialSkillArmed()) return;
    if (battle_.isSunflowerRunning()) {
        battle_.showTextNotice(kSunflowerManiNotice, GameScene::kTagNoticeSunflower);
        return;
    }
    if (manis_.empty()) return;
    maniIndex_ = (maniIndex_ + 1) % static_cast<int>(manis_.size());
    CurrentMani = static_cast<unsigned>(manis_[maniIndex_].mani);
    hud_.showMani(CurrentMani);
}

void BattleArsenal::setWeapon(unsigned cost) {
    for (std::size_t i = 0; i < weapons_.size(); ++i)
        if (static_cast<unsigned>(weapons_[i].cost) == cost) {
            select(static_cast<int>(i));
            return;
        }
    if (const WeaponBullet* row = battle_.getRules().weaponOfCost(cost)) {
        if (weapon_) weapon_->removeFromBattle();
        weapon_ = Weapon::createWithWeaponType(*row, &battle_);
        if (weapon_) {
            weaponType_ = weapon_->getPlantType();
            battle_.changeManiNotice(static_cast<int>(cost));
        }
    }
}

void BattleArsenal::setMani(unsigned mani) {
    CurrentMani = mani;
    hud_.showMani(CurrentMani);
}

unsigned BattleArsenal::costAt(int index) const {
    if (index < 0 || index >= static_cast<int>(weapons_.size())) return 0;
    return static_cast<unsigned>(weapons_[index].cost);
}

int BattleArsenal::currentCost() const {
    return weapon_ ? static_cast<int>(weapon_->getCost()) : 0;
}

engine::Vec2 BattleArsenal::position() const {
    if (weapon_ && weapon_->getSprite()) return weapon_->getSprite()->getPosition();
    const engine::Size design = battle_.getDesignSize();
    return engine::Vec2(design.width / 2.0f,
                        40.0f / engine::Director::getInstance()->getContentScaleFactor());
}
