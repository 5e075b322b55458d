#include "battle/AirPlane.h"

#include "battle/BattleRules.h"
#include "battle/GameScene.h"
#include "data/BattleSettings.h"
#include "data/GameSettingInfo.h"
#include "effects/SoundManager.h"
#include "engine/core/Actions.h"
#include "engine/core/CreateHelper.h"
#include "engine/core/Director.h"
#include "engine/draw/Animate.h"
#include "engine/draw/Sprite.h"
#include "ui/LREllipseBy.h"
#include "zombie/Zombie.h"
#include "zombie/ZombieArt.h"

namespace {
thread_local bool woundNoticeShown = false;  // the first mark of a run explains itself once
}

AirPlane* AirPlane::createAirPlane(const char* picture, GameScene* battle, const SpecialSkillInfo& card) {
    return engine::createWith<AirPlane>([&](AirPlane& plane) { return plane.init(picture, battle, card); });
}

bool AirPlane::init(const char* picture, GameScene* scene, const SpecialSkillInfo& info) {
    if (!GameLayerBase::init() || scene == nullptr || picture == nullptr) return false;
    battle = scene;
    card = info;
    // The payout is taken from the card once, so each catch of this strike is paid with the same
    // value.
    payoutMani = static_cast<unsigned>(card.skillMani.getInt());
    design = battle->getDesignSize();
    battle->setAirAttackFlag(CrySpellOn);
    battle->setAirStrikeReward(0);
    plane = ZombieArt::frameSprite(picture);
    plane->setFlipX(true);
    scheduleUpdate();
    return true;
}

void AirPlane::flyLine(float seconds, unsigned sound) {
    engineSound = sound;
    const float w = design.width, h = design.height;
    // The callbacks hold a reference, so this object outlives its removal from the battle while an
    // action still needs it.
    engine::RefPtr<AirPlane> self(this);
    plane->runAction(engine::Sequence::create(
        LREllipseBy::create(seconds, false, engine::Vec2(w / 2.0f, 0.45f * h), 0.2f * h, w * 0.5f - w * 0.1f,
                            0),
        engine::CallFunc::create([self] {
            engine::Sprite* sprite = self->plane;
            // The exit leg is built only now because it keeps the height at which the curve ended;
            // it runs to one sprite width left of the edge in two seconds.
            sprite->runAction(engine::Sequence::create(
                engine::MoveTo::create(2.0f,
                                       engine::Vec2(-sprite->getContentSize().width, sprite->getPositionY())),
                engine::CallFunc::create([self] { self->finish(); })));
        })));
}

void AirPlane::update(float dt) {
    sinceBomb += dt;
    if (sinceBomb < kBombEvery) return;
    // The timer restarts even when no bomb falls, so a plane outside the field waits a full
    // interval for its next chance.
    sinceBomb = 0;
    // The left edge must be inside the field and the position short of its right side: a plane 200
    // wide bombs only while its x is above 100 and below the design width.
    const float left = plane->getPositionX() - plane->getBoundingBox().size.width / 2.0f;
    if (left > 0 && plane->getPositionX() < design.width) ThrowBowb();
}

void AirPlane::ThrowBowb() {
    SoundManager::getInstance()->PlaySoundEffect(Effect_AirBowb, false);
    ++bombsThrown;
    const engine::Vec2 from(plane->getPositionX(), design.height + 40.0f);
    const engine::Size size = plane->getBoundingBox().size;
    const engine::Vec2 to(plane->getPositionX() + size.width / 2.0f,
                          plane->getPositionY() + size.height / 2.0f);
    engine::Sprite* bomb = ZombieArt::frameSprite("bowb.png");
    bomb->setPosition(from);
    battle->addChild(bomb, kPlaneZOrder - 1);
    engine::RefPtr<AirPlane> self(this);
    engine::FiniteTimeAction* burst = ZombieArt::frameAnimate("bowb%d.png", 1, 5, 0.14f);
    bomb->runAction(engine::Sequence::create(engine::MoveTo::create(0.5f, to), burst,
                                             engine::CallFunc::create([self, to] { self->blast(to); }),
                                             engine::RemoveSelf::create()));
}

void AirPlane::blast(const engine::Vec2& at) {
    if (battle == nullptr) return;
    const float s = engine::Director::getInstance()->getContentScaleFactor();
    const float bw = GameSettingInfo::getInstance().getFloat(GameSetting::AirStrikeBlastWidth) / s;
    const float bh = GameSettingInfo::getInstance().getFloat(GameSetting::AirStrikeBlastHeight) / s;
    const engine::Rect area(at.x - bw / 2.0f, at.y - bh / 2.0f, bw, bh);
    BattleRules& rules = battle->getRules();
    const DeadProControlBuffInfo* wound = rules.woundBuff();
    for (const engine::RefPtr<Zombie>& zombie : battle->getZombieSnapshot()) {
        if (zombie->getCaught()) continue;
        const engine::Vec2 p = zombie->getZombiePosition();
        if (p.x < 0 || p.x > design.width || !area.containsPoint(p)) continue;
        zombie->Tint();
        if (rules.drawAirStrikeKill(zombie->getZombieType(), CurrentMani)) {
            zombie->showCaught(Weapon_Type_AirStrike, 0, payoutMani);
            continue;
        }
        if (zombie->getBossFlag() > 1 && !zombie->isWounded() && wound != nullptr && wound->enabled == 1) {
            zombie->setWoundAdd(zombie->getWoundAdd() + wound->addValue);
            zombie->setWoundMul(zombie->getWoundMul() + wound->mulValue);
            zombie->setWounded(true);
            ++SilkZombieCount;
            if (!woundNoticeShown) {
                woundNoticeShown = true;
                battle->showCentreNotice(189);
            }
        }
    }
}

void AirPlane::finish() {
    SoundManager::getInstance()->stopEffect(engineSound);
    battle->setAirAttackFlag(CrySpellOff);
    // Read before the reset below; a strike that earned nothing opens no box.
    const unsigned reward = battle->getAirStrikeReward();
    if (reward != 0) battle->openRewardBox(reward, 2, Zombie_Type_None, Weapon_Type_AirStrike, 0);
    battle->setAirStrikeReward(0);
    unscheduleUpdate();
    // Removing the plane and this node can drop the last other references, so this one keeps the
    // object alive until the function returns.
    engine::RefPtr<AirPlane> self(this);
    plane->removeFromParent();
    removeFromParent();
}
