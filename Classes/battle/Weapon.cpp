#include "battle/Weapon.h"

#include <cmath>
#include <string>

#include "app/FitScene.h"
#include "battle/BattleRules.h"
#include "battle/Bullet.h"
#include "battle/GameScene.h"
#include "data/BattleSettings.h"
#include "effects/SoundManager.h"
#include "engine/core/Actions.h"
#include "engine/core/CreateHelper.h"
#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "engine/draw/Animate.h"
#include "engine/draw/Animation.h"
#include "engine/draw/Sprite.h"

namespace {
constexpr float kPi = 3.14159265358979f;
constexpr float kDegToRad = kPi / 180.0f;

// The picture-name stem of a plant; null for an unknown plant.
const char* plantStem(int type) {
    switch (type) {
        case 1:
            return "dasuan";
        case 2:
            return "caomei";
        case 3:
            return "xrz";
        case 4:
            return "luobo";
        case 5:
            return "xigua";
        case 6:
            return "wandou";
        default:
            // The null makes initWithWeaponType refuse the row, and both animation methods return
            // early on it.
            return nullptr;
    }
}

// Frames of the attack animation and seconds per frame.
std::pair<int, float> attackFrames(int type) {
    switch (type) {
        case 1:
            return {2, 0.07f};
        case 3:
        case 4:
            return {3, 0.1f};
        default:
            return {2, 0.1f};
    }
}

float contentScale() {
    return engine::Director::getInstance()->getContentScaleFactor();
}
}  // namespace

Weapon* Weapon::createWithWeaponType(const WeaponBullet& row, GameScene* scene) {
    return engine::createWith<Weapon>([&](Weapon& weapon) {
        weapon.row_ = row;
        weapon.gameScene = scene;
        weapon.copies = FastShootMultipl;
        return weapon.initWithWeaponType();
    });
}

bool Weapon::initWithWeaponType() {
    if (!engine::Node::init() || gameScene == nullptr) return false;
    // The plant type and the picture are checked before anything joins the battle, so a failed
    // init leaves no picture behind in the scene.
    const char* stem = plantStem(row_.plantType);
    if (stem == nullptr) {
        engine::log(
            engine::LogLevel::Error, "Weapon",
            "weapon of cost %d has plant type %d: only 1 to 6 exist, fix config/weaponbulletconfig.csv",
            row_.cost, row_.plantType);
        return false;
    }
    engine::Sprite* plant = engine::Sprite::createWithSpriteFrameName(std::string(stem) + "_wait1.png");
    if (plant == nullptr) return false;
    sprite = plant;
    const engine::Size design = FitScene::instance()->getDesginSize();
    // The anchor at the bottom centre makes the plant turn about its foot, and getPosition then
    // gives the pivot that the aiming code uses.
    plant->setAnchorPoint(engine::Vec2(0.5f, 0.0f));
    // The height above the bottom edge shrinks with the content scale: at a factor of 2 the foot
    // stands at 20.
    plant->setPosition(design.width / 2.0f, 40.0f / contentScale());
    gameScene->addChild(plant, 2000, 1);
    gameScene->addChild(this);
    WeaponWaitAnimate(getPlantType());
    aimPoint = engine::Vec2(design.width / 2.0f, design.height / 2.0f);
    return true;
}

void Weapon::removeFromBattle() {
    if (sprite) sprite->removeFromParent();
    removeFromParent();
}

Weapon::~Weapon() = default;

void Weapon::rotateToPoint(const engine::Vec2& p) {
    if (!sprite) return;
    const engine::Vec2 w = sprite->getPosition();
    // atan2 counts anticlockwise from the right, while the rotation counts clockwise from straight
    // up. A point straight above the foot gives 90 - 90 = 0, one directly to the right gives 90 -
    // 0 = 90.
    setRotation(90.0f - std::atan2(p.y - w.y, p.x - w.x) * 180.0f / kPi);
    aimPoint = p;
}

void Weapon::setRotation(float angle) {
    // The final angle is stored before the turn starts, so a shot fired during the turn already
    // uses it. Only the plant picture turns; the weapon node's own rotation is not touched.
    targetAngle = angle;
    if (!sprite) return;
    // Drops a turn still in progress, since two RotateTo actions would pull the plant to different
    // angles.
    sprite->stopActionByTag(7);
    // The duration follows the distance: a quarter turn takes 90 / 180 x 0.01 = 0.005 s.
    auto* turn = engine::RotateTo::create(std::fabs(angle - sprite->getRotation()) / 180.0f * 0.01f, angle);
    turn->setTag(7);
    sprite->runAction(turn);
}

bool Weapon::fire() {
    if (gameScene == nullptr) return false;
    const BattleRules& rules = gameScene->getRules();
    const unsigned price = getCost();
    // A refused shot is no shot: no animation, no sound, nothing counted; the battle shows why.
    if (!rules.canPay(price, CurrentMani)) return false;
    WeaponAttackAnimate(getPlantType());
    SoundManager::getInstance()->PlayFireEffect(row_.plantType, false);
    if (gameScene->getFastShootSpellFlag() == CrySpellOn) return FastShootFire();
    CreateBullet(getPlantType(), row_.bulletPattern, row_.spread, row_.bulletScale);
    gameScene->payShot(getPlantType(), price, 1);
    return true;
}

bool Weapon::FastShootFire() {
    // The fast shot is priced at the listed weapon's cost, which the air strike's plant may differ from.
    const unsigned price = gameScene->getWeaponCostAt(gameScene->getWeaponMani());
    const BattleRules& rules = gameScene->getRules();
    const unsigned multiplier = static_cast<unsigned>(FastShootMultipl);
    if (!rules.canPay(price, CurrentMani, multiplier)) return false;
    if (gameScene->getFastShootSpellFlag() != CrySpellOn || !rules.canPay(price, 1)) return false;
    CreateBullet(getPlantType(), row_.bulletPattern, row_.spread, row_.bulletScale);
    gameScene->payShot(getPlantType(), price, static_cast<unsigned>(copies));
    return true;
}

// Launches the originals of the pattern first and remembers them with their targets; the
// fast-shoot followers are added at the end. The unit of s depends on the pattern: a distance for
// the side-by-side ones (2, 4, 8), degrees for the others that use it.
void Weapon::CreateBullet(Weapon_Type type, int pattern, float s, float scale) {
    if (!sprite) return;
    const engine::Vec2 p = aimPoint;
    const engine::Vec2 w = sprite->getPosition();
    const float theta = targetAngle * kDegToRad;
    const bool copying = gameScene->getFastShootSpellFlag() == CrySpellOn;
    std::vector<std::pair<Bullet*, engine::Vec2>> toCopy;

    // A bullet from its muzzle position (the default) to `target`, remembered for copying.
    auto fromMuzzle = [&](const engine::Vec2& target) -> Bullet* {
        Bullet* b = Bullet::createWithBulletType(type, gameScene, scale, getCost());
        if (b != nullptr) b->shootTo(target);
        return b;
    };
    auto copied = [&](Bullet* b, const engine::Vec2& target) {
        if (b != nullptr) toCopy.emplace_back(b, target);
    };
    // Bullets side by side: offsets across the aim line, starting at the plant's foot.
    auto sideBySide = [&](std::initializer_list<std::pair<float, float>> offsets, bool copy) {
        for (const auto& [spreadTimes, widthShare] : offsets) {
            for (int side : {-1, 1}) {
                Bullet* b = Bullet::createWithBulletType(type, gameScene, scale, getCost());
                if (b == nullptr) return;
                const float d =
                    side * (spreadTimes * s + widthShare * b->getSpriteBullet()->getContentSize().width);
                // Muzzle and target are shifted by the same d and turned by the same angle, so the
                // paths run parallel to the aim line. The sign is negative because targetAngle
                // grows clockwise and rotateByAngle turns anticlockwise.
                b->getSpriteBullet()->setPosition(engine::Vec2(w.x + d, w.y).rotateByAngle(w, -theta));
                const engine::Vec2 target = engine::Vec2(p.x + d, p.y).rotateByAngle(p, -theta);
                b->shootTo(target);
                if (copy) copied(b, target);
            }
        }
    };
    auto fan = [&](int steps) {
        for (int i = 0; i < steps; ++i) {
            // Half a step first, then whole steps, so neighbours are s apart and no bullet flies
            // along the aim line itself. With s = 10, two steps give 5 and 15 degrees to both
            // sides, three steps add 25.
            const float a = (s * i + s / 2.0f) * kDegToRad;
            const engine::Vec2 plus = p.rotateByAngle(w, a);
            const engine::Vec2 minus = p.rotateByAngle(w, -a);
            copied(fromMuzzle(plus), plus);
            copied(fromMuzzle(minus), minus);
        }
    };

    switch (pattern) {
        case 1:
            copied(fromMuzzle(p), p);
            break;
        case 2:
            sideBySide({{1.0f, 0.5f}}, true);
            break;
        case 3: {
            const engine::Vec2 l = getLeftOrRightFirePoint(true, s);
            const engine::Vec2 r = getLeftOrRightFirePoint(false, s);
            Bullet* left = fromMuzzle(l);
            Bullet* right = fromMuzzle(r);
            copied(right, r);
            copied(left, l);
            break;
        }
        case 4:
            sideBySide({{1.0f, 0.5f}}, true);
            copied(fromMuzzle(p), p);
            break;
        case 5:
        case 6: {
            const engine::Vec2 l = getLeftOrRightFirePoint(true, s);
            const engine::Vec2 r = getLeftOrRightFirePoint(false, s);
            Bullet* left = fromMuzzle(l);
            Bullet* middle = fromMuzzle(p);
            Bullet* right = fromMuzzle(r);
            copied(right, r);
            copied(middle, p);
            copied(left, l);
            break;
        }
        case 7:
            fan(2);
            break;
        case 8:
            sideBySide({{1.0f, 0.25f}, {2.0f, 0.75f}}, false);
            break;
        case 11:
            fan(3);
            break;
        default:
            break;  // 9, 10 and unknown patterns fire nothing
    }
    // Copying waits until the pattern is complete, so the followers start from originals that are
    // already placed and launched.
    if (copying)
        for (auto& [bullet, target] : toCopy) CopyBullet(bullet, target, scale);
}

// Gives the target of a side bullet, turned by angle degrees from the aim line about the plant's
// foot. The angle has to stay below 90, where the cosine reaches zero.
engine::Vec2 Weapon::getLeftOrRightFirePoint(bool left, float angle) const {
    if (!sprite) return aimPoint;
    const engine::Vec2 w = sprite->getPosition();
    const engine::Vec2 p = aimPoint;
    // Without a distance there is no direction, and the division by d below would fail.
    if (p == w) return p;
    const float d = getDistance(p, w);
    // Lengthening the ray keeps the side target level with the aim point, on the line through it
    // at right angles to the aim. At d = 100 and 60 degrees r is 200, and 200 x cos 60 is 100
    // again.
    const float r = d / std::cos(angle * kDegToRad);
    const engine::Vec2 onLine(w.x + (p.x - w.x) * r / d, w.y + (p.y - w.y) * r / d);
    return onLine.rotateByAngle(w, (left ? angle : -angle) * kDegToRad);
}

void Weapon::CopyBullet(Bullet* bullet, const engine::Vec2& target, float scale) {
    if (bullet == nullptr || bullet->getSpriteBullet() == nullptr) return;
    engine::Vec2 at = bullet->getSpriteBullet()->getPosition();
    const float rho = bullet->getSpriteBullet()->getRotation();
    // Starts at 1 because the original counts as the first bullet: copies = 3 adds two followers.
    for (int i = 1; i < copies; ++i) {
        Bullet* follower = Bullet::createWithBulletType(bullet->getBulletType(), gameScene, scale, getCost());
        if (follower == nullptr) return;
        const float h = follower->getSpriteBullet()->getContentSize().height;
        // Points backwards along the flight. At rotation 0 the angle is 90, so the follower sits h
        // lower; at rotation 90 it is 180, so it sits h to the left. As `at` accumulates, the
        // followers form a line.
        const float a = (rho + 90.0f) * kDegToRad;
        at = engine::Vec2(at.x + h * std::cos(a), at.y - h * std::sin(a));
        follower->getSpriteBullet()->setPosition(at);
        follower->getSpriteBullet()->setRotation(rho);
        follower->shootTo(target);
    }
}

void Weapon::WeaponWaitAnimate(Weapon_Type type) {
    const char* stem = plantStem(type);
    if (!sprite || stem == nullptr) return;
    sprite->stopActionByTag(5);
    // The range 1 to 1 holds a single picture, which the endless action keeps showing until an
    // attack stops tag 5.
    if (auto* animation =
            engine::Animation::createWithFrameNameFormat(std::string(stem) + "_wait%d.png", 1, 1, 0.1f)) {
        auto* wait = engine::RepeatForever::create(engine::Animate::create(animation));
        wait->setTag(5);
        sprite->runAction(wait);
    }
    if (type == Weapon_Type_Garlic) sprite->setScale(0.75f);
}

void Weapon::WeaponAttackAnimate(Weapon_Type type) {
    const char* stem = plantStem(type);
    if (!sprite || stem == nullptr) return;
    attacking = true;
    sprite->stopActionByTag(5);
    // A new shot replaces the attack still playing along with its callback, so `attacking` stays
    // true until the last attack ends.
    sprite->stopActionByTag(6);
    const auto [frames, delay] = attackFrames(type);
    auto* animation =
        engine::Animation::createWithFrameNameFormat(std::string(stem) + "_attack%d.png", 1, frames, delay);
    // The action runs on the plant, so the captured reference keeps the weapon alive until the
    // callback has run or the action is dropped.
    engine::RefPtr<Weapon> self(this);
    engine::FiniteTimeAction* play =
        animation ? static_cast<engine::FiniteTimeAction*>(engine::Animate::create(animation))
                  : engine::DelayTime::create(0.1f);
    auto* attack =
        engine::Sequence::create(play, engine::CallFunc::create([self] { self->WeaponAttackCallback(); }));
    attack->setTag(6);
    sprite->runAction(attack);
    if (type == Weapon_Type_Garlic) {
        if (auto* smokeFrames =
                engine::Animation::createWithFrameNameFormat("dasuan_attack_smoke_%d.png", 1, 5, 0.07f)) {
            if (engine::Sprite* smoke = engine::Sprite::createWithSpriteFrame(
                    smokeFrames->getFrames().front()->getSpriteFrame())) {
                const engine::Size size = sprite->getContentSize();
                smoke->setPosition(size.width / 2.0f + 5.0f, size.height - 40.0f);
                // As a child of the plant the smoke turns with it. It plays for 5 x 0.07 = 0.35 s
                // and then removes itself.
                sprite->addChild(smoke);
                smoke->runAction(engine::Sequence::create(engine::Animate::create(smokeFrames),
                                                          engine::RemoveSelf::create()));
            }
        }
    }
}

void Weapon::WeaponAttackCallback() {
    attacking = false;
}
