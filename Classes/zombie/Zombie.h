#pragma once

#include <string>

#include "data/ConfigRecords.h"
#include "engine/core/Node.h"
#include "engine/core/RefPtr.h"
#include "engine/core/Types.h"
#include "progress/WeaponType.h"
#include "progress/ZombieType.h"
#include "zombie/ZombieEnums.h"

namespace engine {
class Armature;
class Sprite;
}  // namespace engine
class ZombieBattleHost;

// One walking target of the battle. Made by the battle's wave logic from the zombie table row of
// its type, it rises out of the ground (a soil animation and its static picture, 1.21 s), then
// walks as its armature in one of eight directions; the battle moves it every frame (move) and
// runs the hit test against getZombieBoundingBox(). A hit flashes it red (Tint) and slows it
// briefly (setSlowStatus); a hit the kill-odds engine lets kill calls showCaught, which counts the
// kill, pays the payout as a coin drop (the thief: crystals), plays the type's special effect
// (bird groups die together, the apple explodes, the sunflower doubles the weapon, the clown opens
// the lucky wheel), plays the death picture and removes the zombie.
//
// The zombie node itself is a child of the battle node (it draws nothing) so that its update
// runs and it dies with the battle; the armature and every effect are children of the battle
// node too. A caught or removed zombie leaves the tree and the battle's list at once, so the
// last reference to it may go with them: loops that catch zombies hold them (RefPtr) or walk
// ZombieBattleHost::getZombieSnapshot() and check getCaught(). Main thread only.
//
// The battle drives it: every frame move(dt) and setZombieZorder() for each listed zombie; the
// hit test asks getZombieBoundingBox(), getCaught(), getDeadPro(), getWoundAdd()/getWoundMul();
// a hit calls Tint() and setSlowStatus(), a kill showCaught(weapon, K, 1); a zombie that walked
// off the field removeSelf().
class Zombie : public engine::Node {
public:
    // Tag of the sweat mark on a wounded zombie's armature.
    static constexpr int kSweatMarkTag = 50;
    // Seconds from birth until the armature replaces the static picture.
    static constexpr float kRiseMoveDelay = 0.81f;
    static constexpr float kRiseShowDelay = 0.4f;
    // Speed factor while slowed by a hit, and how long one hit slows.
    static constexpr float kSlowFactor = 0.02f;
    static constexpr float kSlowSeconds = 0.15f;

    enum class State { Rising, Walking, Caught, Removed };

    // Makes a zombie of `type` for the battle `scene`, born at `startPoint`. The last five
    // arguments matter for queue members (group type 5) only. Null when the type is outside 1 to
    // 29 (with a log line) or the scene is null.
    static Zombie* createGroupZombie(Zombie_Type type, ZombieBattleHost* scene, engine::Vec2 startPoint,
                                     Zombie_Group_Type groupType, int groupNum, Zombie_Dir_Type dir,
                                     float birdValue, int extraPayout, float aniamateSpeed = 0,
                                     float scale = 1, float speedX = 0, float speedY = 0, int inqueue = 0);
    using engine::Node::init;
    bool initGroupZombie(Zombie_Type type, ZombieBattleHost* scene, engine::Vec2 startPoint,
                         Zombie_Group_Type groupType, int groupNum, Zombie_Dir_Type dir, float birdValue,
                         int extraPayout, float aniamateSpeed, float scale, float speedX, float speedY,
                         int inqueue);
    ~Zombie() override;

    // Runs the slow-down timer.
    void update(float dt) override;
    // One movement step (the battle calls it every frame).
    void move(float dt);
    // Turns to `dir` and takes one step of `speed` in it at once.
    void changeDirection(Zombie_Dir_Type dir);
    // z-order = design height - current y.
    void setZombieZorder();
    // The hit rectangle: origin (x - width / 2, y) of the armature, the armature's size.
    engine::Rect getZombieBoundingBox();
    // The hit flash (ignored while one runs); a wounded zombie also gets its sweat mark.
    void Tint();
    void setSlowStatus();
    void setEscape(bool escape);
    bool getEscape() const { return escape_; }

    // Kills the zombie: `weapon` 9 is the air strike; `value` is the bullet's factor; `mani` the
    // multiplier the air strike carries (bullets pass 1).
    void showCaught(Weapon_Type weapon, float value, unsigned mani);

    bool isDropCard();
    void dropcard(SkillCardType type, Weapon_Type weapon, unsigned mani);
    // The thief's crystals for the current weapon cost and multiplier (into cryStall and
    // cryStallCount).
    void getCryByWeaponMani();
    void ZombieHadSick();
    // Leaves the battle: the list, the queues, the boss state, the target and the node tree.
    void removeSelf();

    // --- properties
    virtual bool getCaught() const { return caught_; }
    virtual Zombie_Type getZombieType() const { return zombieType_; }
    virtual void setZombieType(Zombie_Type type) { zombieType_ = type; }
    virtual float getAniamateSpeed() const { return aniamateSpeed_; }
    virtual void setAniamateSpeed(float speed) { aniamateSpeed_ = speed; }
    virtual float getSpeed() const { return speed_; }
    virtual void setSpeed(float speed) { speed_ = speed; }
    virtual float getSpeedY() const { return speedY_; }
    virtual void setSpeedY(float speed) { speedY_ = speed; }
    virtual int getGolds() const { return golds_; }
    virtual void setGolds(int golds) { golds_ = golds; }
    virtual int getCointsCount() const { return cointsCount_; }
    virtual void setCointsCount(int count) { cointsCount_ = count; }
    virtual int getCryStall() const { return cryStall_; }
    virtual void setCryStall(int cry) { cryStall_ = cry; }
    virtual int getCryStallCount() const { return cryStallCount_; }
    virtual void setCryStallCount(int count) { cryStallCount_ = count; }
    virtual bool getIsTarget() const { return isTarget_; }
    virtual void setIsTarget(bool target) { isTarget_ = target; }
    virtual Zombie_Group_Type getGroupType() const { return groupType_; }
    virtual void setGroupType(Zombie_Group_Type type) { groupType_ = type; }
    virtual int getGroupNum() const { return groupNum_; }
    virtual void setGroupNum(int num) { groupNum_ = num; }
    virtual int getcoinSizeType() const { return coinSizeType_; }
    virtual void setcoinSizeType(int type) { coinSizeType_ = type; }
    virtual float getDeadPro() const { return deadPro_; }
    virtual void setDeadPro(float pro) { deadPro_ = pro; }
    virtual int getInqueue() const { return inqueue_; }
    virtual void setInqueue(int queue) { inqueue_ = queue; }
    virtual int getBossFlag() const { return bossFlag_; }
    virtual void setBossFlag(int flag) { bossFlag_ = flag; }
    virtual Zombie_Dir_Type getZombieDir() const { return zombieDir_; }
    virtual void setZombieDir(Zombie_Dir_Type dir) { zombieDir_ = dir; }

    // --- further state the battle reads
    State getState() const { return state_; }
    // "rising", "walking", "caught" or "removed" (the state dump's words).
    const char* getStateName() const;
    // Where the zombie stands: the armature's position once it walks, else the birth point.
    engine::Vec2 getZombiePosition() const;
    engine::Armature* getArmature() const { return armature_.get(); }
    ZombieBattleHost* getBattleScene() const { return scene_; }
    engine::Vec2 getStartPoint() const { return startPoint_; }
    float getArmatureScale() const { return scale_; }
    int getExtraPayout() const { return extraPayout_; }
    int getPayout() const { return payout_; }
    int getRewardBoxKind() const { return rewardBoxKind_; }
    int getRewardBoxThreshold() const { return rewardBoxThreshold_; }
    int getDropCardType() const { return dropCardType_; }
    float getDropCardChance() const { return dropCardChance_; }
    float getBaseSpeed() const { return baseSpeed_; }
    float getBaseSpeedY() const { return baseSpeedY_; }
    bool isSlowed() const { return slowed_; }
    bool isTinting() const { return tinting_; }
    float getBirdValue() const { return birdValue_; }
    // The air strike's wound bonuses on a big boss it failed to kill.
    bool isWounded() const { return wounded_; }
    void setWounded(bool wounded) { wounded_ = wounded; }
    float getWoundAdd() const { return woundAdd_; }
    void setWoundAdd(float add) { woundAdd_ = add; }
    float getWoundMul() const { return woundMul_; }
    void setWoundMul(float mul) { woundMul_ = mul; }
    // True when the type's art faces the other way (DaLiShen).
    bool facesLeftByDefault() const { return zombieType_ == Zombie_Type_DaLiShen; }

    // The walk armature of a type ("" outside 1 to 29), its static rise picture, and the key
    // word used in picture names.
    static const char* walkArmatureName(int type);
    static const char* staticPicture(int type);
    static const char* typeKey(int type);

private:
    friend class engine::CreateAccess;
    Zombie();
    void copyConfig(const ZombieConfigInfo& row);
    void takeSpeed();
    void buildArmature();
    void startRise();
    void finishRise();
    void applyFacing(Zombie_Dir_Type dir);
    float designHeight() const;

    // showCaught's steps.
    void dropCardIfDue(Weapon_Type weapon, unsigned mani);
    void computePayout(Weapon_Type weapon, float value, unsigned mani, bool& special);
    void payCoins(Weapon_Type weapon, bool special);
    void recordWeaponManiKill();
    void payCrystals();
    void playDeathPicture();
    void catchGroup(Weapon_Type weapon);
    void explodeApple();
    void startSunflower(Weapon_Type weapon);
    void offerLuckyWheel(Weapon_Type weapon);
    void offerRewardBox(Weapon_Type weapon);
    void showBingo();

    bool caught_ = false;
    Zombie_Type zombieType_ = Zombie_Type_None;
    float aniamateSpeed_ = 0;
    float speed_ = 0;
    float speedY_ = 0;
    int golds_ = 0;
    int cointsCount_ = 0;
    int cryStall_ = 0;
    int cryStallCount_ = 0;
    bool isTarget_ = false;
    Zombie_Group_Type groupType_ = Zombie_Group_Single;
    int groupNum_ = 0;
    int coinSizeType_ = 0;
    float deadPro_ = 0;
    int inqueue_ = 0;
    int bossFlag_ = 0;
    Zombie_Dir_Type zombieDir_ = Zombie_Dir_Left;
    float scale_ = 1.0f;
    int extraPayout_ = 0;
    int payout_ = 0;
    int rewardBoxKind_ = 0;
    int rewardBoxThreshold_ = 0;
    int dropCardType_ = 0;
    float dropCardChance_ = 0;
    float baseSpeed_ = 0;
    float baseSpeedY_ = 0;
    float slowTimeLeft_ = 0.4f;
    float slowFactorX_ = kSlowFactor;
    float slowFactorY_ = kSlowFactor;
    bool slowed_ = false;
    bool tinting_ = false;
    bool wounded_ = false;
    float woundAdd_ = 0;
    float woundMul_ = 0;
    bool escape_ = false;
    float birdValue_ = 0;
    bool countedInQueue_ = false;
    bool walked_ = false;  // the armature has been placed on the field

    State state_ = State::Rising;
    engine::RefPtr<engine::Armature> armature_;
    engine::RefPtr<engine::Sprite> staticPicture_;
    engine::RefPtr<engine::Sprite> soil_;
    engine::Rect boundingBox_;
    ZombieBattleHost* scene_ = nullptr;
    engine::Vec2 startPoint_;
    int zOrder_ = 0;
};
