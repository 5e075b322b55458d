#include "battle/Bullet.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "app/FitScene.h"
#include "app/GameRandom.h"
#include "battle/GameScene.h"
#include "battle/Weapon.h"
#include "data/GameConfigLoad.h"
#include "effects/SoundManager.h"
#include "engine/core/Actions.h"
#include "engine/core/CreateHelper.h"
#include "engine/core/Log.h"
#include "engine/draw/Animate.h"
#include "engine/draw/Animation.h"
#include "engine/draw/Sprite.h"
#include "engine/draw/SpriteBatchNode.h"
#include "progress/GameDataCollectMangager.h"

namespace {
constexpr float kPi = 3.14159265358979f;

// The flying frames of a plant's bullet: (name format, frame count). Plant 8 flies like plant 1.
std::pair<const char*, int> flyingFrames(int type) {
    switch (type) {
        case 1:
        case 8:
            return {"dasuanbullet%d.png", 4};
        case 2:
            return {"caomeibullet%d.png", 4};
        case 3:
            return {"xrzbullet%d.png", 4};
        case 4:
            return {"luobobullet%d.png", 3};
        case 5:
            return {"xiguabullet%d.png", 6};
        case 6:
            return {"nanguabullet%d.png", 2};
        default:
            return {nullptr, 0};
    }
}

// The first frame shown: plant 6 starts on the watermelon bullet's first frame.
const char* firstFrame(int type) {
    switch (type) {
        case 1:
        case 8:
            return "dasuanbullet1.png";
        case 2:
            return "caomeibullet1.png";
        case 3:
            return "xrzbullet1.png";
        case 4:
            return "luobobullet1.png";
        case 5:
        case 6:
            return "xiguabullet1.png";
        default:
            return nullptr;
    }
}

// Covers the same types as firstFrame, and creation refuses the rest, so a created bullet gets a
// name here. Plant 6 names the first of its eight burst frames.
const char* burstFrame(int type) {
    switch (type) {
        case 1:
        case 8:
            return "dasuanHit.png";
        case 2:
            return "caomeiHit.png";
        case 3:
            return "xrzHit.png";
        case 4:
            return "luoboHit.png";
        case 5:
            return "xiguaHit.png";
        case 6:
            return "nanguaHit1.png";
        default:
            return nullptr;
    }
}
}  // namespace

Bullet* Bullet::createWithBulletType(Weapon_Type type, GameScene* scene, float scale, unsigned cost) {
    return engine::createWith<Bullet>(
        [&](Bullet& bullet) { return bullet.iniWithBulletType(type, scene, scale, cost); });
}

bool Bullet::iniWithBulletType(Weapon_Type type, GameScene* scene, float scale, unsigned weaponCost) {
    if (scene == nullptr || firstFrame(type) == nullptr) return false;
    hit = false;
    bulletShow = false;
    bulletType = type;
    gameLayer = scene;
    burstScale = scale;
    cost = weaponCost;
    auto* stats = GameDataCollectMangager::getInstance();
    stats->setConsumeBullets(stats->getConsumeBullets() + 1);

    const auto& rows = GameConfigLoad::getInstance()->BulletConfigVec;
    bool rowFound = false;
    for (const BulletConfig& row : rows) {
        // Rows are chosen by cost, not by bullet type. Every match adds a weight and factor to the
        // table, while speed and blast size come from the first match alone.
        if (static_cast<unsigned>(row.cost) != cost) continue;
        kTable.emplace_back(row.weight, row.K);
        if (!rowFound) {
            rowFound = true;
            bulletSpeed = row.speed;
            blastWidth = row.blastWidth;
            blastHeight = row.blastHeight;
        }
    }
    // Has to follow the loop, since it draws from the table filled there.
    bulletK = getRandomBulletK();

    engine::Sprite* picture = engine::Sprite::createWithSpriteFrameName(firstFrame(type));
    if (picture == nullptr) return false;
    spriteBullet = picture;
    const auto [format, count] = flyingFrames(type);
    if (auto* animation = engine::Animation::createWithFrameNameFormat(format, 1, count, 0.1f))
        picture->runAction(engine::RepeatForever::create(engine::Animate::create(animation)));

    picture->setVisible(false);
    if (Weapon* weapon = scene->getCurrentWeapon(); weapon != nullptr && weapon->getSprite() != nullptr) {
        engine::Sprite* plant = weapon->getSprite();
        const engine::Vec2 foot = plant->getPosition();
        // The muzzle lies 40 below the plant's top and swings about its foot with the aim. At
        // angle 0 a plant 140 high with its foot at (400, 0) gives (400, 100).
        const engine::Vec2 muzzle(foot.x, foot.y + plant->getContentSize().height - 40.0f);
        picture->setPosition(muzzle.rotateByAngle(foot, -weapon->getTargetAngle() * kPi / 180.0f));
    }
    scene->getBatchNodeBullets()->addChild(picture);
    scene->addBullet(this);
    return true;
}

// Walks the running total of the weights until r falls inside a row's band. Weights 30, 50 and 20
// give the first row 1 to 30, the second 31 to 80 and the third 81 to 100; a shared bound goes to
// the earlier row. If r lies beyond the total, or the table is empty, the result is 0.1 and found
// is false. found may be null.
float Bullet::pickBulletK(const std::vector<std::pair<int, float>>& table, int r, bool* found) {
    int sum = 0;
    for (const auto& [weight, k] : table) {
        sum += weight;
        if (sum - weight <= r && r <= sum) {
            if (found) *found = true;
            return k;
        }
    }
    if (found) *found = false;
    return 0.1f;
}

float Bullet::getRandomBulletK() const {
    const int r = static_cast<int>(GameRandom::next() % 100) + 1;
    bool found = false;
    const float k = pickBulletK(kTable, r, &found);
    if (!found) engine::log(engine::LogLevel::Warn, "Bullet", "have not this bullet K");
    return k;
}

void Bullet::shootTo(const engine::Vec2& target) {
    if (!spriteBullet) return;
    const engine::Vec2 from = spriteBullet->getPosition();
    // The target sets only the direction; the bullet flies on past it along the same line.
    const float radians = std::atan2(target.y - from.y, target.x - from.x);
    // Turns the angle from the x axis into the sprite's rotation: a target straight above is at 90
    // degrees and gives 0, one to the right is at 0 and gives 90.
    spriteBullet->setRotation(90.0f - radians * 180.0f / kPi);
    const engine::Size design = FitScene::instance()->getDesginSize();
    // The flight is as long as the longer side of the design area, whatever the distance to the
    // target.
    const float reach = std::max(design.width, design.height);
    const engine::Vec2 end(from.x + reach * std::cos(radians), from.y + reach * std::sin(radians));
    // A cost without bullet rows has speed 0: such a bullet is spent at once instead of hanging.
    const float duration = bulletSpeed > 0 ? getBulletMoveDistance(from, end) / bulletSpeed : 0.0f;
    // The callback holds a reference, so the bullet lives at least as long as its flight action.
    // removeSelf stops the actions, which lets go of it again.
    engine::RefPtr<Bullet> self(this);
    spriteBullet->runAction(engine::Sequence::create(
        engine::Spawn::create(engine::MoveTo::create(duration, end), engine::ScaleTo::create(duration, 0.5f)),
        engine::CallFunc::create([self] { self->removeSelf(); })));
}

void Bullet::showBowb(const engine::Vec2&) {
    SoundManager::getInstance()->PlayBulletHitEffect(bulletType, false);
    hit = true;
    if (spriteBullet) {
        // Ends the flight before its closing callback can run, and freezes the place where the
        // burst will appear.
        spriteBullet->stopAllActions();
        spriteBullet->setRotation(0);
    }
    engine::Sprite* burst = engine::Sprite::createWithSpriteFrameName(burstFrame(bulletType));
    if (burst != nullptr && spriteBullet && gameLayer != nullptr) {
        spriteBowb = burst;
        burst->setPosition(spriteBullet->getPosition());
        // The burst hangs on its own batch node, so it plays on after the bullet is gone and
        // removes itself at the end.
        gameLayer->getBathNodeBulletsBowb()->addChild(burst, 2000);
        if (bulletType != Weapon_Type_Pea) {
            burst->setOpacity(255);
            burst->setScale(burstScale);
            std::vector<engine::FiniteTimeAction*> steps;
            // These two bursts do not turn; the others spend 0.2 seconds on a turn of 60 degrees
            // first.
            if (bulletType != Weapon_Type_Strawberry && bulletType != Weapon_Type_Third)
                steps.push_back(engine::RotateBy::create(0.2f, 60.0f));
            // The burst swells to 1.2 times its scale, dims, shrinks to 1.2 x 0.8 = 0.96 and
            // fades: 0.92 seconds without the turn.
            steps.push_back(engine::ScaleBy::create(0.05f, 1.2f));
            steps.push_back(engine::FadeTo::create(0.02f, 125));
            steps.push_back(engine::ScaleBy::create(0.05f, 0.8f));
            steps.push_back(engine::FadeOut::create(0.8f));
            steps.push_back(engine::RemoveSelf::create());
            burst->runAction(engine::Sequence::create(steps));
        } else if (auto* animation =
                       engine::Animation::createWithFrameNameFormat("nanguaHit%d.png", 1, 8, 0.1f)) {
            // Eight frames of 0.1 seconds, then the sprite is removed.
            burst->runAction(
                engine::Sequence::create(engine::Animate::create(animation), engine::RemoveSelf::create()));
        } else {
            // Without the animation the still picture fades, so it does not stay on the field.
            burst->runAction(
                engine::Sequence::create(engine::FadeOut::create(0.8f), engine::RemoveSelf::create()));
        }
    }
    removeSelf();
}

void Bullet::removeSelf() {
    // Lets a second call pass without effect, so the scene is asked to remove the bullet only
    // once.
    if (removed) return;
    removed = true;
    // Stopping the actions or leaving the scene's list may drop the last other reference; this one
    // keeps the object valid until the function returns.
    engine::RefPtr<Bullet> keep(this);
    if (spriteBullet) {
        spriteBullet->stopAllActions();
        spriteBullet->removeFromParent();
    }
    if (gameLayer != nullptr) gameLayer->removeBullet(this);
}

Bullet::~Bullet() = default;

float getBulletMoveDistance(const engine::Vec2& a, const engine::Vec2& b) {
    // Frame points back to design points: the field has one scale on both axes.
    const float scale = FitScene::instance()->getFieldScale();
    const float dx = std::fabs(a.x - b.x) / scale;
    const float dy = std::fabs(a.y - b.y) / scale;
    return std::sqrt(dx * dx + dy * dy);
}

// Measures from the middle of the bottom edge: on a design 960 wide, (780, 400) is 300 across and
// 400 up, so 500 away.
float getBulletDistace(const engine::Vec2& p) {
    const float halfWidth = FitScene::instance()->getDesginSize().width / 2.0f;
    return std::sqrt((p.x - halfWidth) * (p.x - halfWidth) + p.y * p.y);
}

// Keeps the centre in place: a 100 x 60 rectangle at (0, 0) with both factors 0.5 becomes 50 x 30
// at (25, 15).
engine::Rect shrinkRect(const engine::Rect& r, float fx, float fy) {
    const float w = r.size.width * fx;
    const float h = r.size.height * fy;
    return engine::Rect(r.getMidX() - w / 2.0f, r.getMidY() - h / 2.0f, w, h);
}

// Plain distance in the points' own units, without the screen factor that getBulletMoveDistance
// applies.
float getDistance(const engine::Vec2& a, const engine::Vec2& b) {
    return std::sqrt((a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y));
}

// Changes the caller's point in place.
void offsetPoint(engine::Vec2& p, float dx, float dy) {
    p.x += dx;
    p.y += dy;
}
