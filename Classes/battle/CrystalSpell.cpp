#include "battle/CrystalSpell.h"

#include <string>

#include "app/WorldPacket.h"
#include "battle/GameScene.h"
#include "battle/Weapon.h"
#include "engine/armature/Armature.h"
#include "engine/armature/ArmatureAnimation.h"
#include "engine/core/Actions.h"
#include "engine/core/CreateHelper.h"
#include "engine/draw/Animate.h"
#include "engine/draw/Sprite.h"
#include "platform/common/TalkingDataThread.h"
#include "zombie/Zombie.h"
#include "zombie/ZombieArt.h"

CrystalSpell* CrystalSpell::createCrystalSpellWithType(GameScene* battle, CrystalSpellType type) {
    return engine::createWith<CrystalSpell>([&](CrystalSpell& spell) { return spell.init(battle, type); });
}

float CrystalSpell::durationOf(const GameScene* battle, CrystalSpellType type) {
    if (battle == nullptr) return 0;
    for (const CrySpellConfig& row : battle->getTables().crySpell)
        if (row.spellType == static_cast<int>(type)) return row.duration;
    return 0;
}

// Looked up again on each update, so a change of plant during the spell changes the firing pace at
// once.
float CrystalSpell::shotIntervalOf(const GameScene* battle) {
    if (battle == nullptr) return 0;
    for (const Weapon_Config_Info& row : battle->getTables().weaponConfig)
        if (row.weaponType == static_cast<int>(battle->getCurrentWeaponType())) return row.autoShootInterval;
    return 0;
}

bool CrystalSpell::init(GameScene* scene, CrystalSpellType spellType) {
    if (!engine::Node::init() || scene == nullptr) return false;
    battle = scene;
    type = spellType;
    remaining = durationOf(battle, type);
    switchFlag(true);
    if (type == CrystalSpellType::LockTarget) {
        aim = ZombieArt::frameSprite("Aim_1.png");
        if (engine::Animate* spin = ZombieArt::frameAnimate("Aim_%d.png", 1, 6, 0.1f))
            aim->runAction(engine::RepeatForever::create(spin));
        aim->setVisible(false);
        battle->addChild(aim, kAimZOrder);
    }
    if (type == CrystalSpellType::LockScreen)
        for (const engine::RefPtr<Zombie>& zombie : battle->getZombieSnapshot()) {
            engine::Armature* armature = zombie->getArmature();
            if (armature == nullptr || armature->getChildByTag(kFrozenTag) != nullptr) continue;
            engine::Sprite* frost = ZombieArt::frameSprite("frozen1.png");
            frost->setAnchorPoint(engine::Vec2(0.5f, 0.0f));
            const engine::Size size = armature->getContentSize();
            frost->setPosition(size.width / 2.0f, -0.15f * size.height);
            if (engine::Animate* freeze = ZombieArt::frameAnimate("frozen%d.png", 1, 6, 0.1f))
                frost->runAction(freeze);
            armature->addChild(frost, 100, kFrozenTag);
        }
    const std::string code = std::to_string(999 + static_cast<int>(type));
    for (TalkingDataThread::Opcode opcode :
         {TalkingDataThread::OpMissionBegin, TalkingDataThread::OpMissionCompleted}) {
        WorldPacket packet(opcode);
        packet << code;
        TalkingDataThread::getInstance()->SendPacket(&packet);
    }
    scheduleUpdate();
    return true;
}

void CrystalSpell::switchFlag(bool on) {
    const CrySpellSwitch value = on ? CrySpellOn : CrySpellOff;
    switch (type) {
        case CrystalSpellType::LockTarget:
            battle->setLockSpellFlag(value);
            break;
        case CrystalSpellType::AutoShoot:
            battle->setAutoShootSpellFlag(value);
            break;
        case CrystalSpellType::FastShoot:
            battle->setFastShootSpellFlag(value);
            break;
        case CrystalSpellType::LockScreen:
            battle->setLockScreenSpellFlag(value);
            break;
    }
}

void CrystalSpell::updatecrySpell(float dt) {
    if (finished) return;
    sinceShot += dt;
    elapsed += dt;
    const float interval = shotIntervalOf(battle);
    Weapon* weapon = battle->getCurrentWeapon();
    if (type == CrystalSpellType::LockTarget) {
        Zombie* target = battle->getTargetZombie();
        if (target == nullptr) {
            aim->setVisible(false);
            battle->removeTargetImage();
        } else {
            const engine::Rect box = target->getZombieBoundingBox();
            const engine::Vec2 point(box.getMidX(), box.getMinY() + box.size.height / 2.0f);
            aim->setPosition(point);
            aim->setVisible(true);
            // sinceShot also grows while there is no target, so a newly chosen zombie is fired at
            // on its first update if the interval has already passed.
            if (sinceShot > interval) {
                if (weapon != nullptr) {
                    weapon->rotateToPoint(point);
                    battle->fireWeapon();
                }
                sinceShot = 0;
            }
        }
    }
    if (type == CrystalSpellType::AutoShoot && sinceShot > interval) {
        // While lock target has a zombie to aim at, that spell does the firing; holding back here
        // keeps two running spells from both shooting.
        const bool lockAiming =
            battle->getLockSpellFlag() == CrySpellOn && battle->getTargetZombie() != nullptr;
        if (!lockAiming && weapon != nullptr) battle->fireWeapon();
        sinceShot = 0;
    }
    // Tested before the subtraction, so the spell ends one update after the time is used up: 1.0 s
    // in steps of 0.5 s ends on the third update, and a duration of 0 on the first.
    if (remaining <= 0) {
        finish();
        return;
    }
    remaining -= dt;
}

void CrystalSpell::finish() {
    if (finished) return;
    finished = true;
    switchFlag(false);
    if (type == CrystalSpellType::LockTarget) {
        battle->removeTargetImage();
        if (Zombie* target = battle->getTargetZombie()) target->setIsTarget(false);
        battle->setTargetZombie(nullptr);
        if (aim != nullptr) aim->removeFromParent();
        aim = nullptr;
    }
    if (type == CrystalSpellType::LockScreen)
        for (const engine::RefPtr<Zombie>& zombie : battle->getZombieSnapshot())
            if (engine::Armature* armature = zombie->getArmature()) {
                armature->removeChildByTag(kFrozenTag);
                // The speed returns to the zombie's own value, not to 1, since zombies may differ
                // in pace.
                armature->getAnimation()->setSpeedScale(zombie->getAniamateSpeed());
            }
    unscheduleUpdate();
    // Leaving the parent may drop the last reference, so self keeps the object alive until this
    // function returns.
    engine::RefPtr<CrystalSpell> self(this);
    removeFromParent();
}
