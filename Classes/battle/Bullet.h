#pragma once

#include <utility>
#include <vector>

#include "data/ConfigRecords.h"
#include "engine/core/Ref.h"
#include "engine/core/RefPtr.h"
#include "engine/core/Types.h"
#include "engine/draw/Sprite.h"
#include "progress/WeaponType.h"

class GameScene;

// One flying shot. Not a node: its picture flies in the battle's bullet batch, and the battle's bullet
// array owns the bullet until its flight ends or it bursts on a zombie.
class Bullet : public engine::Ref {
public:
    // Makes a bullet of plant `type` for a weapon of `cost` (null for an unknown plant). The picture is
    // hidden, placed at the plant's muzzle and added to the battle's bullet batch; the bullet joins the
    // battle's bullet array. The battle shows the picture once it has left the plant.
    static Bullet* createWithBulletType(Weapon_Type type, GameScene* scene, float scale, unsigned cost);
    bool iniWithBulletType(Weapon_Type type, GameScene* scene, float scale, unsigned cost);

    // Flies in a straight line through `target` to beyond the screen edge, shrinking to half size.
    void shootTo(const engine::Vec2& target);
    // Bursts where the bullet is (the point is not used) and removes the bullet.
    void showBowb(const engine::Vec2& at);
    // Leaves the bullet array and the batch.
    void removeSelf();
    // The strength factor K: a weighted draw over the bullet rows of this cost (48-bit generator).
    float getRandomBulletK() const;

    // The K of draw r (1 to 100) over (weight, K) pairs: the first pair whose running sum reaches r;
    // a border value goes to the earlier pair. 0.1 when no pair matches.
    static float pickBulletK(const std::vector<std::pair<int, float>>& table, int r, bool* found = nullptr);

    bool getHit() const { return hit; }
    GameScene* getGameLayer() const { return gameLayer; }
    void setGameLayer(GameScene* scene) { gameLayer = scene; }
    Weapon_Type getBulletType() const { return bulletType; }
    void setBulletType(Weapon_Type type) { bulletType = type; }
    engine::Sprite* getSpriteBullet() const { return spriteBullet.get(); }
    engine::Sprite* getSpriteBowb() const { return spriteBowb.get(); }
    unsigned getGoldConsume() const { return goldConsume; }
    void setGoldConsume(unsigned gold) { goldConsume = gold; }
    int getBulletCount() const { return bulletCount; }
    void setBulletCount(int count) { bulletCount = count; }
    float getBulletSpeed() const { return bulletSpeed; }
    void setBulletSpeed(float speed) { bulletSpeed = speed; }
    float getBulletK() const { return bulletK; }
    void setBulletK(float k) { bulletK = k; }
    bool getBulletShow() const { return bulletShow; }
    void setBulletShow(bool show) { bulletShow = show; }
    unsigned getCost() const { return cost; }
    float getBlastWidth() const { return blastWidth; }
    float getBlastHeight() const { return blastHeight; }

    ~Bullet() override;

private:
    bool hit = false;
    GameScene* gameLayer = nullptr;
    Weapon_Type bulletType = Weapon_Type(1);
    engine::RefPtr<engine::Sprite> spriteBullet;
    engine::RefPtr<engine::Sprite> spriteBowb;
    unsigned goldConsume = 0;
    int bulletCount = 0;
    float bulletSpeed = 0;
    float bulletK = 0.1f;
    bool bulletShow = false;
    unsigned cost = 0;
    float burstScale = 0;
    float blastWidth = 0;
    float blastHeight = 0;
    std::vector<std::pair<int, float>> kTable;  // (weight, K) of this cost, table order
    bool removed = false;
};

// Distance from a to b in design units (each axis scaled by the screen-fitting factor).
float getBulletMoveDistance(const engine::Vec2& a, const engine::Vec2& b);
// Distance of p from the weapon's foot at the bottom centre of the design.
float getBulletDistace(const engine::Vec2& p);
// The rectangle of r's size times (fx, fy) about r's centre.
engine::Rect shrinkRect(const engine::Rect& r, float fx, float fy);
float getDistance(const engine::Vec2& a, const engine::Vec2& b);
void offsetPoint(engine::Vec2& p, float dx, float dy);
