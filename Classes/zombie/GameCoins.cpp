#include "zombie/GameCoins.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "app/MTRand.h"
#include "data/GameStringManager.h"
#include "effects/SoundManager.h"
#include "engine/core/Actions.h"
#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "engine/draw/LabelBMFont.h"
#include "engine/draw/Sprite.h"
#include "progress/GameStorageManager.h"
#include "zombie/ZombieArt.h"
#include "zombie/ZombieBattleHost.h"

using namespace engine;

namespace {

constexpr int kDoubleTextStringId = 118;

float contentScale() {
    const float factor = Director::getInstance()->getContentScaleFactor();
    return factor > 0 ? factor : 1.0f;
}

unsigned addClamped(unsigned a, unsigned b) {
    return b > std::numeric_limits<unsigned>::max() - a ? std::numeric_limits<unsigned>::max() : a + b;
}

}  // namespace

GameCoins::GameCoins() = default;

GameCoins::~GameCoins() {
    // A drop released without ever being cleaned up (its layer was dropped whole) still pays.
    if (!credited_ && amount > 0 && scene != nullptr) settle(false);
    std::erase(liveDrops(), this);
}

GameCoins* GameCoins::create(Vec2 position, Size size, unsigned amount, CoinsSizeType sizeType,
                             unsigned pieces, ZombieBattleHost* scene, SpecialCoinType specialType) {
    auto* drop = new GameCoins();
    if (drop->init(position, size, amount, sizeType, pieces, scene, specialType)) {
        drop->autorelease();
        return drop;
    }
    drop->release();
    return nullptr;
}

bool GameCoins::init(Vec2 where, Size zombieSize, unsigned value, CoinsSizeType kind, unsigned count,
                     ZombieBattleHost* battle, SpecialCoinType special) {
    if (battle == nullptr || count == 0) {
        log(LogLevel::Warn, "GameCoins",
            "a drop of %u needs a battle and at least one piece (pieces %u); nothing is paid", value, count);
        return false;
    }
    if (!Node::init()) return false;
    scene = battle;
    position = where;
    size = zombieSize;
    amount = value;
    pieces = count;
    sizeType = kind;
    specialType = special;
    Node* layer = flockLayer();
    if (layer == nullptr) {
        log(LogLevel::Warn, "GameCoins", "the battle has no layer for the drop of %u; nothing is paid",
            value);
        scene = nullptr;
        return false;
    }
    layer->addChild(this);
    liveDrops().push_back(this);
    callfunc_JumpText();
    callfunc_CreatedCoins();
    callfunc_DropOutCoins();
    return true;
}

Node* GameCoins::flockLayer() {
    return scene->getCoinLayer();
}

Vec2 GameCoins::flightTarget() {
    return scene->coinTarget();
}

const char* GameCoins::spritePicture() const {
    return "UIElement/UIpng/Coins.png";
}

float GameCoins::spriteScale() const {
    return coinScale(sizeType);
}

float GameCoins::coinScale(int kind) {
    switch (kind) {
        case CoinsSizeType_Small:
            return 0.557f;
        case CoinsSizeType_Medium:
            return 0.82f;
        case CoinsSizeType_Large:
            return 1.0f;
        default:
            return 0.0f;
    }
}

void GameCoins::callfunc_JumpText() {
    Node* number = ZombieArt::jumpNumber(static_cast<int>(amount), false);
    if (number == nullptr) return;
    float s = sizeType == CoinsSizeType_Medium ? 0.9f : (sizeType == CoinsSizeType_Large ? 1.0f : 0.8f);
    if (specialType == SpecialCoinType_Double) {
        // The number on the left and the "double" text on the right, as one node.
        Node* pair = Node::create();
        pair->setCascadeOpacityEnabled(true);
        const Size numberSize = number->getContentSize();
        number->setAnchorPoint(Vec2(0.5f, 0.5f));
        number->ignoreAnchorPointForPosition(false);
        pair->addChild(number);
        float width = numberSize.width;
        float height = numberSize.height;
        const char* text = GameStringManager::getInstance()->getStringByID(kDoubleTextStringId);
        if (LabelBMFont* label =
                LabelBMFont::create(text != nullptr ? text : "", "UIElement/Font/Font_ShopNumber.fnt")) {
            const float wanted = 40.0f / contentScale();
            const Size labelSize = label->getContentSize();
            if (labelSize.height > 0) label->setScale(wanted / labelSize.height);
            label->setAnchorPoint(Vec2(0.5f, 0.5f));
            const float labelWidth = labelSize.width * label->getScaleX();
            label->setPosition(Vec2(numberSize.width + labelWidth / 2, height / 2));
            pair->addChild(label);
            width += labelWidth;
            height = std::max(height, labelSize.height * label->getScaleY());
        }
        number->setPosition(Vec2(numberSize.width / 2, height / 2));
        pair->setContentSize(Size(width, height));
        showJumpText(pair, 1.2f);
        return;
    }
    showJumpText(number, s);
}

void GameCoins::showJumpText(Node* number, float s) {
    number->setAnchorPoint(Vec2(0, 0));
    number->setPosition(position);
    number->setScale(0);
    scene->getBattleNode()->addChild(number, kJumpTextZOrder);
    const bool special = specialType == SpecialCoinType_Double;
    const float up1 = special ? 1.44f : s * 1.2f;
    const float up2 = special ? 1.56f : s * 1.3f;
    number->runAction(Sequence::create(ScaleBy::create(0.15f, up1), ScaleTo::create(0.15f, s),
                                       DelayTime::create(0.3f), ScaleBy::create(0.15f, up2),
                                       ScaleTo::create(0.15f, s), RemoveSelf::create()));
}

void GameCoins::callfunc_CreatedCoins() {
    createSprites();
}

void GameCoins::createSprites() {
    Node* layer = flockLayer();
    const float finalScale = spriteScale();
    for (unsigned i = 0; i < pieces; ++i) {
        RefPtr<Sprite> sprite(ZombieArt::pictureSprite(spritePicture()));
        sprite->setScale(0);
        const float dx = frand(-30.0f, 30.0f);
        const float dy = frand(-30.0f, 30.0f);
        sprite->setPosition(Vec2(position.x + dx, position.y + dy));
        layer->addChild(sprite.get(), kSpriteZOrder, spriteTag());
        auto* bounce =
            Sequence::create(EaseSineOut::create(MoveBy::create(0.5f, Vec2(0, 100))),
                             EaseSineIn::create(MoveBy::create(0.5f, Vec2(0, -100))),
                             MoveBy::create(0.1f, Vec2(0, 20)), MoveBy::create(0.1f, Vec2(0, -20)),
                             MoveBy::create(0.05f, Vec2(0, 10)), MoveBy::create(0.05f, Vec2(0, -10)));
        sprite->runAction(Spawn::create(bounce, ScaleTo::create(1.0f, finalScale)));
        sprites.push_back(sprite);
    }
}

void GameCoins::callfunc_DropOutCoins() {
    flySprites();
}

void GameCoins::flySprites() {
    const Vec2 target = flightTarget();
    RefPtr<GameCoins> self(this);
    const float finalScale = spriteScale();
    for (unsigned k = 0; k < sprites.size(); ++k) {
        Sprite* sprite = sprites[k].get();
        const Vec2 from = sprite->getPosition();  // the bounce ends where it began
        BezierConfig curve;
        curve.endPosition = target;
        curve.controlPoint_1 = Vec2(from.x, from.y + frand(30.0f, 60.0f));
        curve.controlPoint_2 = Vec2(target.x, from.y + frand(30.0f, 60.0f));
        const float duration = std::fabs(from.x - target.x) / 2048.0f + 0.7f;
        sprite->runAction(Sequence::create(
            DelayTime::create(flightDelay(k)), EaseSineIn::create(BezierTo::create(duration, curve)),
            Spawn::create(FadeOut::create(0.2f), ScaleTo::create(0.2f, finalScale * 2.0f)),
            CallFunc::create([self] { self->callfunc_PlayEffect(); }),
            CallFunc::create([self, sprite] { self->callfunc_DeleteCoin(sprite, nullptr); })));
    }
}

void GameCoins::callfunc_PlayEffect() {
    SoundManager::getInstance()->PlaySoundEffect(Effect_GetCoin, false);
}

void GameCoins::callfunc_DeleteCoin(Node* node, void*) {
    landOne(node);
}

void GameCoins::landOne(Node* node) {
    RefPtr<GameCoins> self(this);
    auto it = std::find_if(sprites.begin(), sprites.end(), [&](const auto& s) { return s.get() == node; });
    if (it == sprites.end()) return;
    RefPtr<Sprite> keep = *it;
    sprites.erase(it);
    keep->removeFromParent();
    if (pieces > 0) --pieces;
    if (pieces == 0 && !landed_) {
        landed_ = true;
        creditBattle();
        removeFromParent();
    }
}

void GameCoins::settle(bool battleAlive) {
    if (credited_) return;
    creditRecord();
    if (!battleAlive)
        log(LogLevel::Info, "GameCoins", "the battle ended with %u %s in the air; credited to the record",
            amount, crystals_ ? "crystals" : "coins");
}

std::vector<GameCoins*>& GameCoins::liveDrops() {
    // Never destroyed: a drop may be released after static destruction began.
    static auto* drops = new std::vector<GameCoins*>();
    return *drops;
}

void GameCoins::settleDropsInFlight() {
    for (GameCoins* drop : std::vector<GameCoins*>(liveDrops())) drop->settle(true);
}

void GameCoins::creditRecord() {
    if (credited_) return;
    credited_ = true;
    GameStorageManager* storage = GameStorageManager::getInstance();
    if (crystals_)
        storage->setGlobalCurPlayerCrystals(addClamped(storage->getGlobalCurPlayerCrystals(), amount));
    else
        storage->setGlobalCurPlayerCoins(addClamped(storage->getGloabalCurPlayerCoins(), amount));
}

void GameCoins::creditBattle() {
    creditRecord();
    GameStorageManager* storage = GameStorageManager::getInstance();
    if (crystals_) {
        scene->setCollectedCrystals(addClamped(scene->getCollectedCrystals(), amount));
        scene->showCrystalBalance(storage->getGlobalCurPlayerCrystals());
    } else {
        scene->setCollectedCoins(addClamped(scene->getCollectedCoins(), amount));
        scene->showCoinBalance(storage->getGloabalCurPlayerCoins());
    }
}

void GameCoins::cleanup() {
    // Cleanup also runs when the last coin removes the drop; by then it has paid.
    if (!credited_ && scene != nullptr) settle(false);
    for (auto& sprite : sprites) sprite->stopAllActions();
    Node::cleanup();
}
