#include "battle/BattleHitTest.h"

#include <vector>

#include "battle/BattleRules.h"
#include "battle/Bullet.h"
#include "battle/GameScene.h"
#include "engine/core/Director.h"
#include "engine/draw/Sprite.h"
#include "zombie/Zombie.h"

BattleHitTest::BattleHitTest(GameScene& battle, BattleRules& rules) : battle_(battle), rules_(rules) {}

void BattleHitTest::step() {
    const std::vector<engine::RefPtr<Bullet>> flying(battle_.getBullets());
    std::vector<engine::RefPtr<Zombie>> standing;
    std::vector<engine::Rect> boxes;
    const auto& zombies = battle_.getZombies();
    standing.reserve(zombies.size());
    boxes.reserve(zombies.size());
    for (const engine::RefPtr<Zombie>& zombie : zombies)
        if (!zombie->getCaught()) {
            standing.push_back(zombie);
            boxes.push_back(shrinkRect(zombie->getZombieBoundingBox(), 1.0f, 1.0f));
        }
    const auto isStanding = [&standing](std::size_t i) { return !standing[i]->getCaught(); };
    const float s = engine::Director::getInstance()->getContentScaleFactor();
    const float fieldHeight = battle_.getDesignSize().height;
    for (const engine::RefPtr<Bullet>& bullet : flying) {
        engine::Sprite* picture = bullet->getSpriteBullet();
        if (bullet->getHit() || picture == nullptr || !picture->isVisible()) continue;
        const engine::Vec2 at = picture->getPosition();
        if (BattleRules::isSpent(getBulletDistace(at), fieldHeight)) {
            picture->setVisible(false);
            continue;
        }
        const int hit = BattleRules::firstHit(boxes, at, isStanding);
        if (hit < 0) continue;
        Zombie* hitZombie = standing[static_cast<std::size_t>(hit)].get();
        Zombie* target = battle_.getTargetZombie();
        if (battle_.getLockSpellFlag() == CrySpellOn && target != nullptr && hitZombie != target) continue;
        hitZombie->setSlowStatus();
        hitZombie->Tint();

        const engine::Rect blast =
            BattleRules::blastRect(at, bullet->getBlastWidth() / s, bullet->getBlastHeight() / s);
        const Zombie_Type type = hitZombie->getZombieType();
        const float deadPro = hitZombie->getDeadPro();
        const float woundAdd = hitZombie->getWoundAdd();
        const float woundMul = hitZombie->getWoundMul();
        const engine::Vec2 hitAt = hitZombie->getZombiePosition();
        const float hitHeight = hitZombie->getZombieBoundingBox().size.height;
        for (const engine::RefPtr<Zombie>& zombie : battle_.getZombieSnapshot()) {
            if (zombie->getCaught() || !blast.containsPoint(zombie->getZombiePosition())) continue;
            zombie->setSlowStatus();
            zombie->Tint();
            if (rules_.drawKill(type, deadPro, bullet->getBulletK(), woundAdd, woundMul))
                zombie->showCaught(bullet->getBulletType(), bullet->getBulletK(), 1);
        }
        bullet->showBowb(engine::Vec2(hitAt.x, hitAt.y + hitHeight / 2.0f));
    }
}
