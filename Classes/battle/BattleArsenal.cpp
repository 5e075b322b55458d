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
    weaponList = std::move(arsenal.weapons);
    maniList = std::move(arsenal.manis);
    if (weaponList.empty())
        engine::log(
            engine::LogLevel::Warn, "GameScene",
            "no weapon of config/weaponbulletconfig.csv costs %d to %d (level %u): the battle has no weapon",
            range.minWeaponCost, range.maxWeaponCost, level);
    if (maniList.empty())
        engine::log(engine::LogLevel::Warn, "GameScene",
                    "scene %d offers no multiplier from %d to %d: shots use multiplier 1",
                    battle_.getStateID(), range.minMani, range.maxMani);
}

void BattleArsenal::selectLast() {
    WeaponMani = static_cast<int>(weaponList.size()) - 1;
    buildWeapon();
    maniIndex = static_cast<int>(maniList.size()) - 1;
    CurrentMani = maniList.empty() ? 1u : static_cast<unsigned>(maniList.back().mani);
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
    } else if (weaponNotice && !levelFive && currentWeapon) {
        place(UnlockWeaponNoticeSprite::create(currentWeapon->getPlantType()),
              static_cast<unsigned>(row.sceneUnlock));
    }
}

void BattleArsenal::select(int index) {
    WeaponMani = index;
    buildWeapon();
}

void BattleArsenal::buildWeapon() {
    if (currentWeapon) {
        currentWeapon->removeFromBattle();
        currentWeapon = nullptr;
    }
    if (WeaponMani < 0 || WeaponMani >= static_cast<int>(weaponList.size())) return;
    Weapon* weapon = Weapon::createWithWeaponType(weaponList[WeaponMani], &battle_);
    if (weapon == nullptr) return;
    currentWeapon = weapon;
    currentWeaponType = weapon->getPlantType();
    if (battle_.getChildByTag(GameScene::kTagManiSprite) != nullptr || battle_.isRunning())
        battle_.changeManiNotice(weapon->getCost());
}

void BattleArsenal::stepWeapon(int direction) {
    SoundManager::getInstance()->PlaySoundEffect(Effect_ChangeWeapon, false);
    if (battle_.isSunflowerRunning()) {
        battle_.showTextNotice(kSunflowerWeaponNotice, GameScene::kTagNoticeSunflower);
        return;
    }
    if (battle_.isSpecialSkillArmed() || battle_.getDoubleGoldFlag() == CrySpellOn || weaponList.empty())
        return;
    const int count = static_cast<int>(weaponList.size());
    WeaponMani = (WeaponMani + (direction >= 0 ? 1 : count - 1)) % count;
    buildWeapon();
}

void BattleArsenal::stepMani() {
    if (battle_.isSpecialSkillArmed()) return;
    if (battle_.isSunflowerRunning()) {
        battle_.showTextNotice(kSunflowerManiNotice, GameScene::kTagNoticeSunflower);
        return;
    }
    if (maniList.empty()) return;
    maniIndex = (maniIndex + 1) % static_cast<int>(maniList.size());
    CurrentMani = static_cast<unsigned>(maniList[maniIndex].mani);
    hud_.showMani(CurrentMani);
}

void BattleArsenal::setWeapon(unsigned cost) {
    for (std::size_t i = 0; i < weaponList.size(); ++i)
        if (static_cast<unsigned>(weaponList[i].cost) == cost) {
            select(static_cast<int>(i));
            return;
        }
    if (const WeaponBullet* row = battle_.getRules().weaponOfCost(cost)) {
        if (currentWeapon) currentWeapon->removeFromBattle();
        currentWeapon = Weapon::createWithWeaponType(*row, &battle_);
        if (currentWeapon) {
            currentWeaponType = currentWeapon->getPlantType();
            battle_.changeManiNotice(static_cast<int>(cost));
        }
    }
}

void BattleArsenal::setMani(unsigned mani) {
    CurrentMani = mani;
    hud_.showMani(CurrentMani);
}

unsigned BattleArsenal::costAt(int index) const {
    if (index < 0 || index >= static_cast<int>(weaponList.size())) return 0;
    return static_cast<unsigned>(weaponList[index].cost);
}

int BattleArsenal::currentCost() const {
    return currentWeapon ? static_cast<int>(currentWeapon->getCost()) : 0;
}

engine::Vec2 BattleArsenal::position() const {
    if (currentWeapon && currentWeapon->getSprite()) return currentWeapon->getSprite()->getPosition();
    const engine::Size design = battle_.getDesignSize();
    return engine::Vec2(design.width / 2.0f,
                        40.0f / engine::Director::getInstance()->getContentScaleFactor());
}
