#include "zombie/Zombie.h"

#include <stdlib.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "app/FitScene.h"
#include "app/GameRandom.h"
#include "data/BattleSettings.h"
#include "data/ConfigRecords.h"
#include "data/GameConfigLoad.h"
#include "effects/SoundManager.h"
#include "engine/armature/Armature.h"
#include "engine/core/Actions.h"
#include "engine/core/CreateHelper.h"
#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "engine/draw/Animate.h"
#include "engine/draw/Sprite.h"
#include "progress/GameDataCollectMangager.h"
#include "progress/GameStorageManager.h"
#include "ui/CircleBy.h"
#include "zombie/GameCoins.h"
#include "zombie/GameCrystals.h"
#include "zombie/ZombieArt.h"
#include "zombie/ZombieBattleHost.h"

using namespace engine;

namespace {

// The picture is shown while the zombie rises, the armature once it walks. Types may share art:
// rows 15 and 20 (Train and Gold) use the BigGuy figure. The table is indexed by type, so a new
// type needs its row at the matching place; a row left out at the end would compile and hold null
// pointers.
struct TypeArt {
    const char* key;
    const char* armature;
    const char* picture;
};

// Index = zombie type; 0 is unused.
constexpr TypeArt kTypeArt[kZombieTypeCount + 1] = {
    {"", "", ""},
    {"Child", "Child_Walk", "ZombieWalk/Child_Walk/Child_Walk.png"},
    {"Normal", "NewAnimation", "ZombieWalk/Normal_Walk/NewAnimation.png"},
    {"LuFei", "LuFei_Walk", "ZombieWalk/LuFei_Walk/LuFei_Walk.png"},
    {"MeiMei", "MeiMei_Walk", "ZombieWalk/MeiMei_Walk/MeiMei_Walk.png"},
    {"Duck", "Duck_Walk", "ZombieWalk/Duck_Walk/Duck_Walk.png"},
    {"SkateBoard", "SkateBoard_Walk", "ZombieWalk/SkateBoard_Walk/SkateBoard_Walk.png"},
    {"Aunt", "Aunt_Walk", "ZombieWalk/Aunt_Walk/Aunt_Walk.png"},
    {"Cooker", "Cooker_Walk", "ZombieWalk/Cooker_Walk/Cooker_Walk.png"},
    {"BigGuy", "BigGuy_Walk", "ZombieWalk/BigGuy_Walk/BigGuy_Walk.png"},
    {"Vendor", "Vendor_Walk", "ZombieWalk/Vendor_Walk/Vendor_Walk.png"},
    {"Car", "Car_Walk", "ZombieWalk/Car_Walk/Car_Walk.png"},
    {"Clown", "Clown_Walk", "ZombieWalk/Clown_Walk/Clown_Walk.png"},
    {"Giant", "Giant_Walk_cp", "ZombieWalk/Giant_Walk_cp/Giant_Walk_cp.png"},
    {"Bird", "BIRD_Walk", "ZombieWalk/Bird_Walk/BIRD_Walk.png"},
    {"Train", "BigGuy_Walk", "ZombieWalk/BigGuy_Walk/BigGuy_Walk.png"},
    {"Radio", "Radio_Walk", "ZombieWalk/Radio_Walk/Radio_Walk.png"},
    {"Apple", "Apple_Walk", "ZombieWalk/Apple_Walk/Apple_Walk.png"},
    {"SunFlower", "SunFlower_Walk", "ZombieWalk/SunFlower_Walk/SunFlower_Walk.png"},
    {"Theif", "Thief_Walk", "ZombieWalk/Thief_Walk/Thief_Walk.png"},
    {"Gold", "BigGuy_Walk", "ZombieWalk/BigGuy_Walk/BigGuy_Walk.png"},
    {"DaLiShen", "Dalishen_Walk", "ZombieWalk/Dalishen_Walk/Dalishen_Walk.png"},
    {"GuLi", "Guli_Walk", "ZombieWalk/Guli_Walk/Guli_Walk.png"},
    {"HuiTaiLang", "Huitailang_Walk", "ZombieWalk/Huitailang_Walk/Huitailang_Walk.png"},
    {"VanTrel", "Vantrel_Walk", "ZombieWalk/Vantrel_Walk/Vantrel_Walk.png"},
    {"Monkey", "Monkey_Walk", "ZombieWalk/Monkey_Walk/Monkey_Walk.png"},
    {"NanGua", "Nangua_Walk", "ZombieWalk/Nangua_Walk/Nangua_Walk.png"},
    {"WuLian", "Wulian_walk", "ZombieWalk/Wulian_walk/Wulian_walk.png"},
    {"XueGuai", "Xueguai_Walk", "ZombieWalk/Xueguai_Walk/Xueguai_Walk.png"},
    {"XiXueGui", "vampire", "ZombieWalk/Xixuegui_Walk/vampire.png"},
};

// Guards each lookup in kTypeArt. Type 0 has a row but is refused here, so the name functions
// return an empty string for it.
bool validType(int type) {
    return type >= 1 && type <= kZombieTypeCount;
}

// The range test relies on the enum keeping the types from DaLiShen to XiXueGui next to each
// other; a type inserted between them becomes a big figure too.
bool isBigFigure(int type) {
    return type == Zombie_Type_Giant || (type >= Zombie_Type_DaLiShen && type <= Zombie_Type_XiXueGui);
}

bool movesLeft(Zombie_Dir_Type dir) {
    return dir == Zombie_Dir_Left || dir == Zombie_Dir_LeftUp || dir == Zombie_Dir_LeftDown;
}

bool movesRight(Zombie_Dir_Type dir) {
    return dir == Zombie_Dir_Right || dir == Zombie_Dir_RightUp || dir == Zombie_Dir_RightDown;
}

// Used as a divisor for table speeds and offsets, so a factor of 0 or less falls back to 1.
float contentScale() {
    const float factor = Director::getInstance()->getContentScaleFactor();
    return factor > 0 ? factor : 1.0f;
}

// Frame points per design point of the battle field (the same on both axes).
float fieldScale() {
    const float scale = FitScene::instance()->getFieldScale();
    return scale > 0 ? scale : 1.0f;
}

void playEffect(SoundEffectType id, bool loop = false) {
    SoundManager::getInstance()->PlaySoundEffect(id, loop);
}

int clampToInt(long long value) {
    return static_cast<int>(
        std::clamp<long long>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// Table numbers are outside input: a huge, infinite or NaN cell must not make the conversion to a
// whole number undefined. Truncates toward 0 and clamps to the int range; NaN gives 0.
int truncToInt(double value) {
    // NaN is the one value that differs from itself.
    if (!(value == value)) return 0;
    if (value >= static_cast<double>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
    if (value <= static_cast<double>(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
    return static_cast<int>(value);
}

// Adds in 64 bits and clamps, so a counter at 2147483647 stays there instead of overflowing.
int addToCounter(int counter, int amount) {
    return clampToInt(static_cast<long long>(counter) + amount);
}

}  // namespace

const char* Zombie::walkArmatureName(int type) {
    return validType(type) ? kTypeArt[type].armature : "";
}

const char* Zombie::staticPicture(int type) {
    return validType(type) ? kTypeArt[type].picture : "";
}

const char* Zombie::typeKey(int type) {
    return validType(type) ? kTypeArt[type].key : "";
}

Zombie::Zombie() = default;

Zombie::~Zombie() = default;

Zombie* Zombie::createGroupZombie(Zombie_Type type, ZombieBattleHost* scene, Vec2 startPoint,
                                  Zombie_Group_Type groupType, int groupNum, Zombie_Dir_Type dir,
                                  float birdValue, int extraPayout, float aniamateSpeed, float scale,
                                  float speedX, float speedY, int inqueue) {
    return engine::createWith<Zombie>([&](Zombie& zombie) {
        return zombie.initGroupZombie(type, scene, startPoint, groupType, groupNum, dir, birdValue,
                                      extraPayout, aniamateSpeed, scale, speedX, speedY, inqueue);
    });
}

bool Zombie::initGroupZombie(Zombie_Type type, ZombieBattleHost* scene, Vec2 startPoint,
                             Zombie_Group_Type groupType, int groupNum, Zombie_Dir_Type dir, float birdValue,
                             int extraPayout, float aniamateSpeed, float scale, float speedX, float speedY,
                             int inqueue) {
    if (!validType(type)) {
        log(LogLevel::Error, "Zombie",
            "zombie type %d is outside 1 to %d; the spawner asked for a type no table has",
            static_cast<int>(type), kZombieTypeCount);
        return false;
    }
    if (scene == nullptr || scene->getBattleNode() == nullptr) {
        log(LogLevel::Error, "Zombie", "a zombie of type %d needs a battle scene to live in",
            static_cast<int>(type));
        return false;
    }
    if (!Node::init()) return false;

    caught_ = false;
    isTarget_ = false;
    tinting_ = false;
    payout_ = 0;
    zombieType_ = type;
    groupNum_ = groupNum;
    scene_ = scene;
    groupType_ = groupType;
    zombieDir_ = static_cast<Zombie_Dir_Type>(std::clamp(static_cast<int>(dir), 0, 7));
    startPoint_ = startPoint;
    extraPayout_ = extraPayout;
    birdValue_ = birdValue;
    zOrder_ = truncToInt(designHeight() - startPoint.y);

    const ZombieConfigInfo* row = scene->findZombieConfig(type);
    if (row != nullptr) {
        copyConfig(*row);
    } else {
        log(LogLevel::Warn, "Zombie",
            "no zombie table row for type %d in this scene: it walks nowhere and pays nothing",
            static_cast<int>(type));
    }
    // A bird's kill factor is the value its formation gave it (the escort's), except in a queue. A
    // bird born alone was given none and takes the table's like every other type: with 0 no shot
    // could ever catch it, and every coin fired at it would be lost.
    if (row != nullptr) {
        const bool formationBird =
            type == Zombie_Type_Bird && groupType != Zombie_Group_Queue && birdValue > 0.0f;
        deadPro_ = formationBird ? birdValue : row->deadPro;
    }
    if (!(type == Zombie_Type_Bird && groupType == Zombie_Group_Queue)) takeSpeed();

    if (groupType == Zombie_Group_Queue) {
        inqueue_ = inqueue == 1 ? 1 : 0;
        scene->addQueueZombie(inqueue_);
        countedInQueue_ = true;
        aniamateSpeed_ = aniamateSpeed;
        scale_ = scale > 0 && scale < 100.0f ? scale : 1.0f;
        speed_ = speedX * fieldScale();
        speedY_ = speedY * fieldScale();
    }
    baseSpeed_ = speed_;
    baseSpeedY_ = speedY_;

    buildArmature();
    scene->getBattleNode()->addChild(this);
    scheduleUpdate();
    startRise();
    return true;
}

// Speed and kill factor are left out on purpose of this copy: both depend on the group and are set
// by initGroupZombie() and takeSpeed().
void Zombie::copyConfig(const ZombieConfigInfo& row) {
    cointsCount_ = row.cointsCount;
    cryStall_ = row.cryStall;
    cryStallCount_ = row.cryStallCount;
    golds_ = truncToInt(row.golds);
    coinSizeType_ = row.coinSizeType;
    // Zero, negative, NaN and values of 100 or more become 1, so a bad table cell can neither hide
    // the figure nor blow it up.
    scale_ = row.scale > 0 && row.scale < 100.0f ? row.scale : 1.0f;
    bossFlag_ = row.bossFlag;
    aniamateSpeed_ = row.aniamateSpeed;
    rewardBoxKind_ = row.rewardBoxKind;
    rewardBoxThreshold_ = row.rewardBoxThreshold;
    dropCardType_ = row.dropCardType;
    dropCardChance_ = row.dropCardChance;
}

// A formation moves at one speed whatever its members are: in a train each member takes the Train
// row's speed, in a bird group the Bird row's, and only a single zombie uses its own. A missing
// row gives 0, so the zombie stands still. For other groups speed_ keeps the value it had.
void Zombie::takeSpeed() {
    const float factor = contentScale();
    auto speedOf = [&](int type) {
        const ZombieConfigInfo* row = scene_->findZombieConfig(type);
        return row != nullptr ? row->speed / factor : 0.0f;
    };
    switch (groupType_) {
        case Zombie_Group_Single:
            speed_ = speedOf(zombieType_);
            break;
        case Zombie_Group_Train:
            speed_ = speedOf(Zombie_Type_Train);
            break;
        // The divisor below is the group type's own enum value plus 1, so renumbering these
        // constants changes the odds: a value of 2 would turn a factor of 0.9 into 0.3.
        case Zombie_Group_Bird2:
        case Zombie_Group_Bird3:
        case Zombie_Group_Bird4:
            speed_ = speedOf(Zombie_Type_Bird);
            // The group shares its odds: each of n + 1 members is that much harder to catch.
            deadPro_ /= static_cast<float>(groupType_ + 1);
            break;
        default:
            break;
    }
    speedY_ = speed_;
}

// Falls back to 768 when no design size is set, so that the draw order still follows the height on
// the field.
float Zombie::designHeight() const {
    const float height = FitScene::instance()->getDesginSize().height;
    return height > 0 ? height : 768.0f;
}

void Zombie::buildArmature() {
    armature_ = Armature::create(walkArmatureName(zombieType_));
    // A zombie without an armature lives on: it still rises, joins the scene and can be caught,
    // but move() and Tint() do nothing and its position stays the start point.
    if (!armature_) {
        log(LogLevel::Warn, "Zombie", "armature \"%s\" is not registered; was its .ExportJson loaded?",
            walkArmatureName(zombieType_));
        return;
    }
    // Anchored at the middle of the feet, so the position is the spot the zombie stands on.
    // getZombieBoundingBox() and the draw order both count on that.
    armature_->setAnchorPoint(Vec2(0.5f, 0.0f));
    // Lets the colour set by Tint() reach the parts of the figure, not just the armature node.
    armature_->setCascadeColorEnabled(true);
    const bool mirrored = zombieDir_ == Zombie_Dir_Right || zombieDir_ == Zombie_Dir_RightUp ||
                          zombieDir_ == Zombie_Dir_RightDown;
    float scaleX = (mirrored && !facesLeftByDefault()) ? -1.0f : 1.0f;
    armature_->setScaleX(scaleX * scale_);
    armature_->setScaleY(scale_);
    armature_->getAnimation()->playByIndex(0, 1);
    armature_->getAnimation()->setSpeedScale(aniamateSpeed_ > 0 ? aniamateSpeed_ : 1.0f);
}

void Zombie::startRise() {
    Node* battle = scene_->getBattleNode();
    const float mirror = (armature_ && armature_->getScaleX() < 0) ? -1.0f : 1.0f;

    soil_ = ZombieArt::frameSprite("zombie_soil_1.png");
    soil_->setPosition(Vec2(startPoint_.x, startPoint_.y - 13.0f * fieldScale()));
    soil_->setAnchorPoint(Vec2(0.5f, 0.0f));
    const float soilScale = isBigFigure(zombieType_) ? 2.0f : 1.0f;
    soil_->setScaleX(soilScale * mirror);
    soil_->setScaleY(soilScale);
    battle->addChild(soil_.get(), zOrder_);
    soil_->runAction(
        Sequence::create(ZombieArt::frameAnimate("zombie_soil_%d.png", 1, 14, 0.09f), RemoveSelf::create()));

    staticPicture_ = ZombieArt::pictureSprite(staticPicture(zombieType_));
    staticPicture_->setAnchorPoint(Vec2(0.5f, 0.0f));
    float pictureScale = scale_;
    if (zombieType_ == Zombie_Type_Aunt) pictureScale *= 0.7f;
    if (zombieType_ == Zombie_Type_Cooker) pictureScale *= 0.8f;
    if (zombieType_ == Zombie_Type_Clown) pictureScale *= 1.1f;
    staticPicture_->setScaleX(pictureScale * mirror);
    staticPicture_->setScaleY(pictureScale);
    staticPicture_->setPosition(Vec2(-10000.0f, -10000.0f));  // off-screen until the soil opens
    battle->addChild(staticPicture_.get(), zOrder_);
    RefPtr<Zombie> self(this);
    staticPicture_->runAction(Sequence::create(DelayTime::create(kRiseMoveDelay), Place::create(startPoint_),
                                               DelayTime::create(kRiseShowDelay),
                                               CallFunc::create([self] { self->finishRise(); })));
}

void Zombie::finishRise() {
    // A zombie that was caught or removed during the rise must not be put on the field.
    if (state_ != State::Rising) return;
    if (staticPicture_) {
        staticPicture_->removeFromParent();
        staticPicture_ = nullptr;
    }
    soil_ = nullptr;
    state_ = State::Walking;
    if (armature_) {
        const Size size = armature_->getContentSize();
        // This type gets a looping run animation above its armature where the others get a shadow
        // below theirs.
        if (zombieType_ == Zombie_Type_Theif) {
            Sprite* run = ZombieArt::frameSprite("theifrun1.png");
            run->setPosition(Vec2(size.width / 2, size.height / 2));
            if (Animate* animate = ZombieArt::frameAnimate("theifrun%d.png", 1, 4, 0.1f))
                run->runAction(RepeatForever::create(animate));
            armature_->addChild(run, 1);
        } else {
            Sprite* shadow = ZombieArt::frameSprite("shadow.png");
            shadow->setPosition(Vec2(size.width / 2, 0.0f));
            armature_->addChild(shadow, -1);
        }
        armature_->setPosition(startPoint_);
        scene_->getBattleNode()->addChild(armature_.get(), zOrder_);
        // From now on getZombiePosition() reads the armature; before this the armature had not
        // been placed and the start point is the answer.
        walked_ = true;
    }
    // Handed over last, once the state is Walking and the armature, if there is one, stands on the
    // field, so the scene receives a complete walker.
    scene_->addZombie(this);
}

const char* Zombie::getStateName() const {
    switch (state_) {
        case State::Rising:
            return "rising";
        case State::Walking:
            return "walking";
        case State::Caught:
            return "caught";
        case State::Removed:
            return "removed";
    }
    return "removed";
}

Vec2 Zombie::getZombiePosition() const {
    // Once it walked, where its armature stands (also after it left the field: a caught zombie's
    // effects play where it died).
    if (armature_ && walked_) return armature_->getPosition();
    return startPoint_;
}

void Zombie::update(float dt) {
    if (!slowed_ || escape_) return;
    slowTimeLeft_ -= dt;
    if (slowTimeLeft_ <= 0) {
        slowed_ = false;
        slowTimeLeft_ = 0;
        speed_ = baseSpeed_;
        speedY_ = baseSpeedY_;
        return;
    }
    speed_ = baseSpeed_ * slowFactorX_;
    speedY_ = baseSpeedY_ * slowFactorY_;
}

void Zombie::applyFacing(Zombie_Dir_Type dir) {
    if (!armature_) return;
    // The art faces left (DaLiShen's faces right); a walker always looks where it goes.
    const float magnitude = std::fabs(armature_->getScaleX());
    // When facesLeftByDefault() is true the figure is flipped for leftward moves, otherwise for
    // rightward ones.
    const bool wantMirrored = facesLeftByDefault() ? movesLeft(dir) : movesRight(dir);
    // Straight up or down has no side, so the figure keeps the way it last looked.
    if (!movesLeft(dir) && !movesRight(dir)) return;
    armature_->setScaleX(wantMirrored ? -magnitude : magnitude);
}

void Zombie::move(float dt) {
    if (state_ != State::Walking || !armature_ || caught_) return;
    // Speeds are units per sixtieth of a second, scaled by the real frame time: speed 2 over 0.05
    // s moves 6 units.
    const float a = dt * speed_ * 60.0f;
    const float b = dt * speedY_ * 60.0f;
    Vec2 p = armature_->getPosition();
    switch (zombieDir_) {
        case Zombie_Dir_Left:
            p.x -= a;
            break;
        case Zombie_Dir_Right:
            p.x += a;
            break;
        case Zombie_Dir_Up:
            p.y += a;
            break;
        case Zombie_Dir_Down:
            p.y -= a;
            break;
        // A diagonal step uses the full speed on both axes, so with equal speeds it covers about
        // 1.41 times the distance of a straight one.
        case Zombie_Dir_LeftUp:
            p += Vec2(-a, b);
            break;
        case Zombie_Dir_LeftDown:
            p += Vec2(-a, -b);
            break;
        case Zombie_Dir_RightUp:
            p += Vec2(a, b);
            break;
        case Zombie_Dir_RightDown:
            p += Vec2(a, -b);
            break;
    }
    armature_->setPosition(p);
    applyFacing(zombieDir_);
}

// Besides turning, takes one step of a sixtieth of a second, which also updates the facing. For a
// zombie that is not walking only the stored direction changes.
void Zombie::changeDirection(Zombie_Dir_Type dir) {
    zombieDir_ = static_cast<Zombie_Dir_Type>(std::clamp(static_cast<int>(dir), 0, 7));
    move(1.0f / 60.0f);
}

// Recomputes the draw order from the current height, using the same formula as at birth. It has to
// be called again after vertical moves, since move() does not touch the order.
void Zombie::setZombieZorder() {
    if (!armature_) return;
    zOrder_ = truncToInt(designHeight() - armature_->getPositionY());
    if (Node* parent = armature_->getParent()) parent->reorderChild(armature_.get(), zOrder_);
}

// Takes only the size from the armature's own box and centres it over the feet: 80 by 120 at (300,
// 200) spans x 260 to 340 and y 200 to 320. Without an armature the result is an empty box at the
// start point.
Rect Zombie::getZombieBoundingBox() {
    if (!armature_) {
        boundingBox_ = Rect(startPoint_, Size());
        return boundingBox_;
    }
    const Size size = armature_->getBoundingBox().size;
    const Vec2 p = armature_->getPosition();
    boundingBox_ = Rect(p.x - size.width / 2, p.y, size.width, size.height);
    return boundingBox_;
}

// Flashes red and back in 0.3 s. A hit during a flash is ignored, so two colour actions do not
// compete. A wounded zombie also gets its sweat mark here, and the tag lookup keeps it to one.
void Zombie::Tint() {
    if (tinting_ || !armature_ || caught_) return;
    if (wounded_ && armature_->getChildByTag(kSweatMarkTag) == nullptr) ZombieHadSick();
    tinting_ = true;
    RefPtr<Zombie> self(this);
    armature_->runAction(Sequence::create(TintTo::create(0.15f, 255, 0, 0),
                                          TintTo::create(0.15f, 255, 255, 255),
                                          CallFunc::create([self] { self->tinting_ = false; })));
}

void Zombie::ZombieHadSick() {
    if (!armature_) return;
    Sprite* sweat = ZombieArt::frameSprite("liuhan1.png");
    const Size size = armature_->getContentSize();
    sweat->setPosition(Vec2(size.width / 2, size.height + 2.0f / contentScale()));
    if (Animate* animate = ZombieArt::frameAnimate("liuhan%d.png", 1, 4, 0.1f))
        sweat->runAction(RepeatForever::create(animate));
    // The constant serves as both draw order and tag; Tint() finds the mark by that tag.
    armature_->addChild(sweat, kSweatMarkTag, kSweatMarkTag);
}

void Zombie::setSlowStatus() {
    slowed_ = true;
    // A new hit restarts the full time rather than adding to what is left.
    slowTimeLeft_ = kSlowSeconds;
}

void Zombie::setEscape(bool escape) {
    escape_ = escape;
}

// ---------------------------------------------------------------------------------------------
// Being caught

void Zombie::showCaught(Weapon_Type weapon, float value, unsigned mani) {
    if (caught_ || state_ == State::Removed) return;
    RefPtr<Zombie> self(this);  // removeSelf below drops the list's and the tree's references

    dropCardIfDue(weapon, mani);
    if (isTarget_ || scene_->getTargetZombie() == this) {
        isTarget_ = false;
        scene_->setTargetZombie(nullptr);
    }
    caught_ = true;
    state_ = State::Caught;
    if (armature_) armature_->stopAllActions();

    GameDataCollectMangager* stats = GameDataCollectMangager::getInstance();
    stats->setDeadZombieCount(addToCounter(stats->getDeadZombieCount(), 1));
    stats->setZombieDieCount(zombieType_);
    GameStorageManager::getInstance()->updateMissionStatus(zombieType_);

    const bool paysCoins = zombieType_ != Zombie_Type_Clown && zombieType_ != Zombie_Type_SunFlower &&
                           zombieType_ != Zombie_Type_Theif;
    if (paysCoins) {
        bool special = false;
        computePayout(weapon, value, mani, special);
        payCoins(weapon, special);
        recordWeaponManiKill();
    }
    if (zombieType_ == Zombie_Type_Theif) payCrystals();
    GameStorageManager::getInstance()->getAchievements().noteCatch(zombieType_, paysCoins ? payout_ : 0);

    playDeathPicture();
    removeSelf();

    if (groupType_ >= Zombie_Group_Train && groupType_ <= Zombie_Group_Bird4) catchGroup(weapon);
    if (zombieType_ == Zombie_Type_Apple) explodeApple();
    if (zombieType_ == Zombie_Type_SunFlower) startSunflower(weapon);
    if (zombieType_ == Zombie_Type_Clown) offerLuckyWheel(weapon);
    offerRewardBox(weapon);
}

bool Zombie::isDropCard() {
    return GameRandom::next() % 10000 < truncToInt(dropCardChance_ * 10000.0f);
}

void Zombie::dropCardIfDue(Weapon_Type weapon, unsigned mani) {
    if (dropCardType_ <= 0) return;
    // The first 15 shots counted by the statistics cannot bring a card.
    if (GameDataCollectMangager::getInstance()->getFireCount() <= 15) return;
    GameStorageManager* storage = GameStorageManager::getInstance();
    PlayerDataNode& record = storage->getPlayerData();
    const unsigned level = storage->getGlobalCurPlayerLevel();
    bool drop = isDropCard();
    // One drop is guaranteed at level 7 and one at level 8, once per save file.
    if (level == 7 && record.levelSevenCardGiven == 0) drop = true;
    if (level == 8 && record.levelEightCardGiven == 0) drop = true;
    if (!drop) return;
    // Set for a lucky drop as well as for a forced one, so a card won by chance at this level uses
    // up the guarantee.
    if (level == 7) record.levelSevenCardGiven = 1;
    if (level == 8) record.levelEightCardGiven = 1;
    dropcard(static_cast<SkillCardType>(dropCardType_), weapon, mani);
}

void Zombie::dropcard(SkillCardType type, Weapon_Type weapon, unsigned mani) {
    if (type != SkillCardType_AirStrike) return;
    // A card dropped by an air strike keeps that strike's multiplier; other kills give it the
    // current one.
    const unsigned cardMani = weapon == Weapon_Type_AirStrike ? mani : CurrentMani;
    // The card is in the record at once. The sprite flying to the skill button is only for show,
    // and cutting it short loses nothing.
    GameStorageManager::getInstance()->addSpecialSkillInfoToVec(SkillCardType_AirStrike, 0, cardMani, 0);

    const Vec2 at = getZombiePosition();
    const float height = armature_ ? armature_->getBoundingBox().size.height : 100.0f;
    Sprite* card = ZombieArt::frameSprite("zadan.png");
    card->setPosition(Vec2(at.x, at.y + height + 60.0f));
    scene_->getBattleNode()->addChild(card, 3000);
    card->runAction(
        Sequence::create(MoveTo::create(1.0f, Vec2(at.x, at.y + height / 2)), DelayTime::create(0.5f),
                         MoveTo::create(1.5f, scene_->skillButtonPosition()), RemoveSelf::create()));
}

// Computes payout_ as m times the table gold times a multiplier, and scales extraPayout_ by the
// same two factors without the gold. An air strike leaves both spells out of m; otherwise the
// hundredfold spell and the doubled gold multiply together.
void Zombie::computePayout(Weapon_Type weapon, float value, unsigned mani, bool& special) {
    const bool airStrike = weapon == Weapon_Type_AirStrike;
    long long m =
        (scene_->getManification_100_SpellFlag() == CrySpellOff || airStrike) ? 1 : Manification_100;
    if (scene_->getDoubleGoldFlag() == CrySpellOn && !airStrike) m *= SunFlowerMani;

    GameStorageManager* storage = GameStorageManager::getInstance();
    const float factor = storage->getZomieDropCoinMani(zombieType_, storage->getGlobalCurPlayerLevel());
    // Rounded down before multiplying, so the fraction is not multiplied: 10 gold at a factor of
    // 1.25 is 12, and with a multiplier of 20 pays 240, not 250.
    const double f = truncToInt(factor * static_cast<float>(golds_));

    // The current multiplier is used while the spell is on, or when neither an air attack nor an
    // air-strike kill is involved. Otherwise the multiplier handed in with the shot counts.
    const bool withCurrentMani = scene_->getManification_100_SpellFlag() == CrySpellOn ||
                                 (scene_->getAirAttackFlag() == CrySpellOff && !airStrike);
    // In double precision: the products of table values and multipliers may pass 64 bits.
    const double by = withCurrentMani ? static_cast<double>(CurrentMani) : static_cast<double>(mani);
    double payout = static_cast<double>(m) * f * by;
    double extra = static_cast<double>(m) * by * extraPayout_;
    // A float should not be tested for equality, so both checks accept a narrow band, around 5
    // here and around 0.26 below. The first only shows a picture; the second doubles the payout
    // and the extra.
    if (weapon == Weapon_Type_Garlic && value > 4.999f && value < 5.001f) showBingo();
    if (weapon == Weapon_Type_Carrot && value > 0.259f && value < 0.261f) {
        payout *= 2;
        extra *= 2;
        special = true;
    }
    // Kept at 0 or more because the callers cast it to unsigned, where a negative would become a
    // huge sum.
    payout_ = std::max(0, truncToInt(payout));
    extraPayout_ = std::max(0, truncToInt(extra));
}

void Zombie::payCoins(Weapon_Type weapon, bool special) {
    const bool airStrike = weapon == Weapon_Type_AirStrike;
    // Added before the boss test, so the strike's total includes bosses. Their coins are paid here
    // as well, since offerRewardBox() turns air strikes away.
    if (airStrike) scene_->setAirStrikeReward(scene_->getAirStrikeReward() + static_cast<unsigned>(payout_));
    if (!airStrike && bossFlag_ > 1) return;  // a big boss's payout is the reward box's to show
    playEffect(Effect_SfxCoin);
    GameDataCollectMangager* stats = GameDataCollectMangager::getInstance();
    stats->setGainGold(addToCounter(stats->getGainGold(), payout_));
    // Without an armature the coins get an empty size and start at the zombie's position.
    const Size size = armature_ ? armature_->getBoundingBox().size : Size();
    GameCoins::create(getZombiePosition(), size, static_cast<unsigned>(payout_),
                      static_cast<CoinsSizeType>(coinSizeType_),
                      static_cast<unsigned>(std::max(0, cointsCount_)), scene_,
                      special ? SpecialCoinType_Double : SpecialCoinType_Plain);
}

// Stores the payout as a multiple of the weapon row's key: 240 with a key of 20 is recorded as 12.
// A later kill with the same key replaces the record, and an index outside the table records
// nothing.
void Zombie::recordWeaponManiKill() {
    const std::vector<WeaponManiInfo> rows = GameConfigLoad::getInstance()->getWeaponManiVec();
    const int index = scene_->currentWeaponIndex();
    if (index < 0 || index >= static_cast<int>(rows.size())) return;
    const int key = rows[static_cast<size_t>(index)].key;
    if (key == 0) return;  // a key of 0 divides nothing
    scene_->getWeaponManiKillRecords()[key] = WeaponManiKillRecord{key, payout_ / key, key};
}

void Zombie::getCryByWeaponMani() {
    const long long v = static_cast<long long>(CurrentMani) * scene_->currentWeaponCost();
    cryStall_ = 0;
    cryStallCount_ = 0;
    for (const Theif_Cry& row : GameConfigLoad::getInstance()->getTheifCryVec()) {
        if (row.key != v) continue;
        const long long span = std::max(1LL, static_cast<long long>(row.maxCrystals) - row.minCrystals + 1);
        cryStall_ = clampToInt(row.minCrystals + GameRandom::next() % span);
        cryStallCount_ = row.crystalPieces;
        return;
    }
}

void Zombie::payCrystals() {
    getCryByWeaponMani();
    if (cryStall_ <= 0) return;
    const Size size = armature_ ? armature_->getBoundingBox().size : Size();
    GameCrystals::create(getZombiePosition(), size, static_cast<unsigned>(cryStall_),
                         static_cast<CoinsSizeType>(coinSizeType_),
                         static_cast<unsigned>(std::max(0, cryStallCount_)), scene_, SpecialCoinType_Plain);
}

void Zombie::showBingo() {
    Sprite* bingo = ZombieArt::frameSprite("ImageLabel_Bingo.png");
    const Vec2 at = getZombiePosition();
    const float height = armature_ ? armature_->getBoundingBox().size.height : 0.0f;
    bingo->setPosition(Vec2(at.x, at.y + height));
    bingo->setScale(0.7f);
    bingo->setOpacity(0);
    scene_->getBattleNode()->addChild(bingo, 3000);
    bingo->runAction(Sequence::create(
        Spawn::create(MoveBy::create(0.2f, Vec2(0, 30)), FadeIn::create(0.2f)), DelayTime::create(0.3f),
        Spawn::create(MoveBy::create(0.2f, Vec2(0, 30)), FadeOut::create(0.2f)), RemoveSelf::create()));
}

void Zombie::playDeathPicture() {
    if (!armature_) return;
    Sprite* death = ZombieArt::frameSprite("blackdie1.png");
    death->setAnchorPoint(Vec2(0.5f, 0.0f));
    if (zombieDir_ == Zombie_Dir_Right) death->setFlipX(true);
    const float height = death->getContentSize().height;
    // Fits the picture to 1.5 times the figure's height: a figure of 120 and a picture of 240 give
    // a scale of 0.75. The two excluded types keep the picture's own size.
    if (zombieType_ != Zombie_Type_Clown && zombieType_ != Zombie_Type_Giant && height > 0)
        death->setScale(1.5f * armature_->getBoundingBox().size.height / height);
    death->setPosition(armature_->getPosition());
    scene_->getBattleNode()->addChild(death, armature_->getZOrder());
    death->runAction(
        Sequence::create(ZombieArt::frameAnimate("blackdie%d.png", 1, 11, 0.15f), RemoveSelf::create()));
}

// Catches the rest of the formation. Each member runs this method in turn, but the caught ones are
// skipped, so the chain ends. Members count as Pea kills with value 0, which keeps the Garlic and
// Carrot specials to the zombie that was hit; an air strike stays one, so their coins join its
// total.
void Zombie::catchGroup(Weapon_Type weapon) {
    const Weapon_Type by = weapon == Weapon_Type_AirStrike ? Weapon_Type_AirStrike : Weapon_Type_Pea;
    // A snapshot is needed because each catch takes a zombie off the scene's list.
    for (const RefPtr<Zombie>& other : scene_->getZombieSnapshot()) {
        if (other.get() == this || other->getCaught() || other->getGroupNum() != groupNum_) continue;
        if (other->getGroupType() < Zombie_Group_Train || other->getGroupType() > Zombie_Group_Bird4)
            continue;
        other->showCaught(by, 0.0f, 1);
    }
}

void Zombie::explodeApple() {
    Node* battle = scene_->getBattleNode();
    const Vec2 at = getZombiePosition();
    const float height = armature_ ? armature_->getBoundingBox().size.height : 100.0f;
    Sprite* apple = ZombieArt::frameSprite("Apple_1.png");
    apple->setPosition(Vec2(at.x, at.y + height + 200.0f));
    battle->addChild(apple, 3000);
    std::vector<std::string> frames;
    for (int i = 1; i <= 5; ++i) frames.push_back("Apple_" + std::to_string(i) + ".png");
    for (int i = 3; i <= 8; ++i) frames.push_back("nanguaHit" + std::to_string(i) + ".png");
    // The blast comes a second later, when this zombie has left the field, so it captures the
    // scene and the spot rather than `this`.
    ZombieBattleHost* scene = scene_;
    auto blast = [scene, at] {
        playEffect(Effect_AppleBowb);
        const float half = Apple_Bowb_Range / 2;
        const Rect square(at.x - half, at.y - half, Apple_Bowb_Range, Apple_Bowb_Range);
        for (const RefPtr<Zombie>& other : scene->getZombieSnapshot()) {
            if (other->getCaught() || !square.containsPoint(other->getZombiePosition())) continue;
            // Flashes first, since Tint() ignores a caught zombie. Those with a boss flag above 1
            // only flash. Another Apple in the square is caught here and starts its own blast.
            other->Tint();
            if (other->getBossFlag() <= 1) other->showCaught(Weapon_Type_Garlic, 0.0f, 1);
        }
    };
    apple->runAction(Sequence::create(EaseExponentialIn::create(MoveTo::create(1.0f, at)),
                                      CallFunc::create(blast), ZombieArt::namedAnimate(frames, 0.1f),
                                      RemoveSelf::create()));
}

void Zombie::startSunflower(Weapon_Type weapon) {
    if (scene_->isAirStrikeRunning() || weapon == Weapon_Type_AirStrike) return;
    // Stays set through the fall, the ring of suns and the 15 s of doubled gold, until the dream
    // overlay's callback clears it.
    scene_->setSunflowerRunning(true);
    Node* battle = scene_->getBattleNode();
    ZombieBattleHost* scene = scene_;
    const Vec2 at = getZombiePosition();
    const float height = armature_ ? armature_->getBoundingBox().size.height : 100.0f;

    Sprite* flower = ZombieArt::frameSprite("sunflower_1.png");
    flower->setPosition(Vec2(at.x, at.y + height + 200.0f));
    battle->addChild(flower, 3000);
    if (Animate* spin = ZombieArt::frameAnimate("sunflower_%d.png", 1, 2, 0.25f))
        flower->runAction(RepeatForever::create(spin));
    playEffect(Effect_DropSunflowers);

    // The double-weapon effect: 15 s of doubled gold with the weapon's glow and the dream overlay.
    auto startDouble = [scene] {
        Node* field = scene->getBattleNode();
        const unsigned loop = SoundManager::getInstance()->PlaySoundEffect(Effect_SunCircle, true);
        scene->setDoubleGoldFlag(CrySpellOn);
        scene->onDoubleWeaponStart();
        const Vec2 weapon = scene->weaponPosition();
        Sprite* glow = ZombieArt::frameSprite("doubelWeapon_1.png");
        glow->setAnchorPoint(Vec2(0.5f, 0.0f));
        glow->setPosition(weapon);
        field->addChild(glow, 2001);
        if (Animate* animate = ZombieArt::frameAnimate("doubelWeapon_%d.png", 1, 4, 0.1f))
            glow->runAction(RepeatForever::create(animate));
        glow->runAction(Sequence::create(DelayTime::create(15.0f), RemoveSelf::create()));
        Sprite* dream = ZombieArt::frameSprite("dream_1.png");
        const Size design = FitScene::instance()->getDesginSize();
        const Size full = design.width > 0 ? design : Size(1024, 768);
        dream->setPosition(Vec2(full.width / 2, full.height / 2));
        const Size own = dream->getContentSize();
        // A picture without a size is left unscaled, which avoids dividing by 0.
        if (own.width > 0 && own.height > 0) {
            dream->setScaleX(full.width / own.width);
            dream->setScaleY(full.height / own.height);
        }
        field->addChild(dream, 2002);
        if (Animate* animate = ZombieArt::frameAnimate("dream_%d.png", 1, 4, 0.2f))
            dream->runAction(RepeatForever::create(animate));
        // This sequence ends the whole effect: it stops the looping sound through the handle kept
        // in `loop`, switches doubled gold off and tells the scene. The glow runs equally long but
        // only removes itself.
        dream->runAction(Sequence::create(DelayTime::create(15.0f), CallFunc::create([scene, loop] {
                                              SoundManager::getInstance()->stopEffect(loop);
                                              scene->setDoubleGoldFlag(CrySpellOff);
                                              scene->setSunflowerRunning(false);
                                              scene->onDoubleWeaponEnd();
                                          }),
                                          RemoveSelf::create()));
    };

    // Ten suns in a ring over the weapon: each starts at the top of the circle a moment after the
    // one before, so they chase each other round it.
    auto releaseSuns = [scene, startDouble] {
        Node* field = scene->getBattleNode();
        const Vec2 weapon = scene->weaponPosition();
        const Vec2 centre(weapon.x, weapon.y + 150.0f);
        const float radius = 100.0f;
        constexpr int kSuns = 10;
        for (int i = 1; i <= kSuns; ++i) {
            Sprite* sun = ZombieArt::frameSprite("sun_" + std::to_string(i) + ".png");
            sun->setPosition(Vec2(centre.x, centre.y + radius));
            field->addChild(sun, 2150);
            // Only the tenth sun, the last to reach the weapon, starts the doubling. It arrives
            // after 0.54 + 3 + 0.3 = 3.84 s.
            FiniteTimeAction* last = i == kSuns ? CallFunc::create(startDouble) : nullptr;
            // One turn takes 0.6 s and the suns start 0.06 s apart, which spreads ten of them
            // evenly round the circle. Changing the number of suns or the turn time breaks that
            // spacing.
            sun->runAction(Sequence::create(DelayTime::create(0.06f * static_cast<float>(i - 1)),
                                            Repeat::create(CircleBy::create(3.0f / 5.0f, centre, radius), 5),
                                            MoveTo::create(0.3f, weapon), last, RemoveSelf::create()));
        }
    };
    flower->runAction(
        Sequence::create(MoveTo::create(1.0f, at), CallFunc::create(releaseSuns), RemoveSelf::create()));
}

void Zombie::offerLuckyWheel(Weapon_Type weapon) {
    if (scene_->isAirStrikeRunning() || weapon == Weapon_Type_AirStrike || scene_->isMiniGameOffered())
        return;
    // Set before the entry plays, so another Clown caught while the offer stands does not make a
    // second one.
    scene_->setMiniGameOffered(true);
    scene_->playLuckyWheelEntry();
}

void Zombie::offerRewardBox(Weapon_Type weapon) {
    if (weapon == Weapon_Type_AirStrike || rewardBoxKind_ == 0) return;
    // A bird's extra payout, already multiplied by computePayout(), counts toward the box: 200
    // plus 50 meets a threshold of 250 and opens it with 250.
    if (zombieType_ == Zombie_Type_Bird) payout_ = clampToInt(static_cast<long long>(payout_) + extraPayout_);
    if (payout_ < rewardBoxThreshold_) return;
    scene_->openRewardBox(static_cast<unsigned>(payout_), rewardBoxKind_, zombieType_, weapon, bossFlag_);
}

// ---------------------------------------------------------------------------------------------
// Leaving

void Zombie::removeSelf() {
    if (state_ == State::Removed) return;
    // Leaving the scene's list and the node tree may drop the last other references, so the zombie
    // holds itself until the end.
    RefPtr<Zombie> self(this);
    // Each wounded zombie counts in SilkZombieCount; the test keeps the count from going below 0.
    if (wounded_ && SilkZombieCount > 0) --SilkZombieCount;
    // Bosses in a queue do not end the scene's boss state.
    if (bossFlag_ > 1 && groupType_ != Zombie_Group_Queue) {
        scene_->setBossState(false);
        scene_->endBossState();
    }
    if (countedInQueue_) {
        countedInQueue_ = false;
        scene_->removeQueueZombie(inqueue_);
    }
    if (isTarget_ || scene_->getTargetZombie() == this) {
        isTarget_ = false;
        scene_->setTargetZombie(nullptr);
    }
    if (staticPicture_) {
        // Stopping the actions cancels a pending finishRise() and releases the reference its
        // callback holds.
        staticPicture_->stopAllActions();
        staticPicture_->removeFromParent();
        staticPicture_ = nullptr;
    }
    // Only taken off the field, while armature_ stays set: the effects started afterwards by
    // showCaught() still read its position and height.
    if (armature_ && armature_->getParent() != nullptr) armature_->removeFromParent();
    // Set before the scene is told, so a call coming back from there returns at the top.
    state_ = State::Removed;
    scene_->removeZombie(this);
    unscheduleUpdate();
    removeFromParent();
}
