#include "zombie/GameCoins.h"

#include <algorithm>

#include "data/GameStringManager.h"
#include "effects/SoundManager.h"
#include "engine/core/Actions.h"
#include "engine/core/CreateHelper.h"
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

// A factor of 0 or less becomes 1, so callers can divide by the result.
float contentScale() {
    const float factor = Director::getInstance()->getContentScaleFactor();
    return factor > 0 ? factor : 1.0f;
}

}  // namespace

GameCoins::GameCoins() = default;

GameCoins::~GameCoins() {
    // A drop released without ever being cleaned up (its layer was dropped whole) still pays.
    if (!credited_ && amount > 0 && scene != nullptr) settle(false);
}

GameCoins* GameCoins::create(Vec2 position, Size size, unsigned amount, CoinsSizeType sizeType,
                             unsigned pieces, ZombieBattleHost* scene, SpecialCoinType specialType) {
    return engine::createWith<GameCoins>([&](GameCoins& drop) {
        return drop.init(position, size, amount, sizeType, pieces, scene, specialType);
    });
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
        // amount is already set here, so without clearing scene the destructor would credit a drop
        // that was just reported as unpaid.
        scene = nullptr;
        return false;
    }
    // The sprites have to exist before their flight is started, so callfunc_CreatedCoins must stay
    // ahead of callfunc_DropOutCoins.
    takeOff(layer);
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
        // Centre anchors let the positions below be given as centre points, for the number as for
        // the label.
        number->setAnchorPoint(Vec2(0.5f, 0.5f));
        number->ignoreAnchorPointForPosition(false);
        pair->addChild(number);
        float width = numberSize.width;
        float height = numberSize.height;
        const char* text = GameStringManager::getInstance()->getStringByID(kDoubleTextStringId);
        if (LabelBMFont* label =
                LabelBMFont::create(text != nullptr ? text : "", "UIElement/Font/Font_ShopNumber.fnt")) {
            // The text is scaled to a fixed height of 40 divided by the content scale. With a
            // factor of 2 that is 20, so a label 32 high and 100 wide gets scale 0.625, counts as
            // 62.5 wide and has its centre 31.25 right of the number's edge.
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

// The number hangs on the battle node and not under the drop, so its life doesn't depend on when
// the drop is removed.
void GameCoins::showJumpText(Node* number, float s) {
    number->setAnchorPoint(Vec2(0, 0));
    number->setPosition(position);
    number->setScale(0);
    scene->getBattleNode()->addChild(number, kJumpTextZOrder);
    const bool special = specialType == SpecialCoinType_Double;
    const float up1 = special ? 1.44f : s * 1.2f;
    const float up2 = special ? 1.56f : s * 1.3f;
    // ScaleBy multiplies the current scale while ScaleTo sets it. The second pulse thus takes a
    // large number from 1.0 to 1.3 and the double pair from 1.2 to 1.872 before returning to s.
    // The whole sequence lasts 0.9 seconds, then RemoveSelf takes the node away.
    number->runAction(Sequence::create(ScaleBy::create(0.15f, up1), ScaleTo::create(0.15f, s),
                                       DelayTime::create(0.3f), ScaleBy::create(0.15f, up2),
                                       ScaleTo::create(0.15f, s), RemoveSelf::create()));
}

void GameCoins::callfunc_CreatedCoins() {
    popSprites(flockLayer(), position, spritePicture(), spriteScale(), kSpriteZOrder, spriteTag());
}

void GameCoins::callfunc_DropOutCoins() {
    flySprites(flightTarget(), spriteScale(), true);
}

void GameCoins::callfunc_PlayEffect() {
    SoundManager::getInstance()->PlaySoundEffect(Effect_GetCoin, false);
}

void GameCoins::callfunc_DeleteCoin(Node* node, void*) {
    landOne(node);
}

// Credits only the record; the battle's collected totals and the counter stay as they are, unlike
// in flockLanded. Once credited_ is set, a further call does nothing.
void GameCoins::settle(bool battleAlive) {
    if (credited_) return;
    creditRecord(amount);
    if (!battleAlive)
        log(LogLevel::Info, "GameCoins", "the battle ended with %u %s in the air; credited to the record",
            amount, crystals_ ? "crystals" : "coins");
}

void GameCoins::flockLanded() {
    // The record is credited first, so the balance read from storage below already holds the
    // amount.
    creditRecord(amount);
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
    stopSprites();
    Node::cleanup();
}
