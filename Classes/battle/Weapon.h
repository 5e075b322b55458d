#pragma once

#include "data/ConfigRecords.h"
#include "engine/core/Node.h"
#include "engine/core/RefPtr.h"
#include "engine/core/Types.h"
#include "engine/draw/Sprite.h"
#include "progress/WeaponType.h"

class Bullet;
class GameScene;

// The player's plant gun at the bottom centre of the battle. It turns towards the touch; a shot pays
// (cost x CurrentMani coins) and launches bullets in the weapon row's pattern.
class Weapon : public engine::Node {
public:
    // Null for a plant type outside 1 to 6. Adds the plant picture (z 2000, tag 1) and the weapon to
    // the battle.
    static Weapon* createWithWeaponType(const WeaponBullet& row, GameScene* scene);
    bool initWithWeaponType();

    // Turns to face p (angle = 90 - atan2 from the plant's foot, in degrees) and aims at p.
    void rotateToPoint(const engine::Vec2& p);
    // Keeps the angle and turns the plant to it over |angle - current| / 180 x 0.01 s.
    void setRotation(float angle) override;

    // One shot: animation, sound and statistics; when the balance covers the price, bullets and payment.
    // Answers whether bullets were fired and paid.
    bool fire();
    bool FastShootFire();
    void CreateBullet(Weapon_Type type, int pattern, float spread, float scale);
    void CopyBullet(Bullet* bullet, const engine::Vec2& target, float scale);
    engine::Vec2 getLeftOrRightFirePoint(bool left, float angle) const;

    void WeaponWaitAnimate(Weapon_Type type);
    void WeaponAttackAnimate(Weapon_Type type);
    void WeaponAttackCallback();

    unsigned getCost() const { return static_cast<unsigned>(row_.cost); }
    Weapon_Type getPlantType() const { return static_cast<Weapon_Type>(row_.plantType); }
    int getPattern() const { return row_.bulletPattern; }
    float getSpread() const { return row_.spread; }
    float getBulletScale() const { return row_.bulletScale; }
    const WeaponBullet& getRow() const { return row_; }
    GameScene* getGameScene() const { return gameScene; }
    void setGameScene(GameScene* scene) { gameScene = scene; }
    engine::Sprite* getSprite() const { return sprite.get(); }
    float getTargetAngle() const { return targetAngle; }
    engine::Vec2 getAimPoint() const { return aimPoint; }
    bool isAttacking() const { return attacking; }
    int getCopies() const { return copies; }
    engine::Sprite* getLockSprite() const { return lockSprite.get(); }
    void setLockSprite(engine::Sprite* s) { lockSprite = s; }
    bool getUnLockFlag() const { return unLockFlag; }
    void setUnLockFlag(bool flag) { unLockFlag = flag; }

    // Leaves the battle: the plant picture goes with the weapon.
    void removeFromBattle();

    ~Weapon() override;

private:
    friend class engine::CreateAccess;
    Weapon() = default;

    WeaponBullet row_;
    GameScene* gameScene = nullptr;
    engine::RefPtr<engine::Sprite> sprite;
    float targetAngle = 0;
    engine::Vec2 aimPoint;
    bool attacking = false;
    int copies = 3;
    engine::RefPtr<engine::Sprite> lockSprite;
    bool unLockFlag = false;
};
