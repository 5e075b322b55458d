#include "zombie/NormalCoins.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "app/GameLayerBase.h"
#include "app/MTRand.h"
#include "engine/core/Actions.h"
#include "engine/core/Log.h"
#include "engine/draw/Sprite.h"
#include "progress/GameStorageManager.h"
#include "zombie/ZombieArt.h"

using namespace engine;

namespace {

unsigned addClamped(unsigned a, int b) {
    if (b <= 0) return a;
    const unsigned add = static_cast<unsigned>(b);
    return add > std::numeric_limits<unsigned>::max() - a ? std::numeric_limits<unsigned>::max() : a + add;
}

}  // namespace

NormalCoins::NormalCoins() = default;

NormalCoins::~NormalCoins() {
    if (!credited_ && credit && layer != nullptr) settle();
    std::erase(liveDrops(), this);
}

std::vector<NormalCoins*>& NormalCoins::liveDrops() {
    // Never destroyed: a drop may be released after static destruction began.
    static auto* drops = new std::vector<NormalCoins*>();
    return *drops;
}

void NormalCoins::settleDropsInFlight() {
    for (NormalCoins* drop : std::vector<NormalCoins*>(liveDrops())) drop->settle();
}

NormalCoins* NormalCoins::create(Vec2 start, Vec2 end, int amount, int pieces, GameLayerBase* layer,
                                 int zOrder, bool showText, float textScale, bool credit) {
    auto* drop = new NormalCoins();
    if (drop->init(start, end, amount, pieces, layer, zOrder, showText, textScale, credit)) {
        drop->autorelease();
        return drop;
    }
    drop->release();
    return nullptr;
}

bool NormalCoins::init(Vec2 from, Vec2 to, int value, int count, GameLayerBase* owner, int z, bool showText,
                       float textScale, bool pay) {
    if (owner == nullptr || count < 1) {
        log(LogLevel::Warn, "NormalCoins",
            "a reward of %d needs a layer and at least one piece (pieces %d); nothing is paid", value, count);
        return false;
    }
    if (!Node::init()) return false;
    layer = owner;
    start = from;
    end = to;
    amount = value;
    pieces = count;
    zOrder = z;
    credit = pay;
    owner->addChild(this);
    liveDrops().push_back(this);
    if (showText) callfunc_JumpText(textScale);
    callfunc_CreatedCoins();
    callfunc_DropOutCoins();
    return true;
}

const char* NormalCoins::spritePicture() const {
    return "UIElement/UIpng/Coins.png";
}

void NormalCoins::callfunc_JumpText(float t) {
    Node* number = ZombieArt::jumpNumber(amount, false);
    if (number == nullptr) return;
    number->setAnchorPoint(Vec2(0, 0));
    number->setPosition(start);
    number->setScale(0);
    layer->addChild(number, kJumpTextZOrder);
    number->runAction(Sequence::create(ScaleBy::create(0.15f, t * 1.2f), ScaleTo::create(0.15f, t),
                                       DelayTime::create(0.3f), ScaleBy::create(0.15f, t * 1.3f),
                                       ScaleTo::create(0.15f, t), RemoveSelf::create()));
}

void NormalCoins::callfunc_CreatedCoins() {
    createSprites();
}

void NormalCoins::createSprites() {
    for (int i = 0; i < pieces; ++i) {
        RefPtr<Sprite> sprite(ZombieArt::pictureSprite(spritePicture()));
        sprite->setScale(0);
        const float dx = frand(-30.0f, 30.0f);
        const float dy = frand(-30.0f, 30.0f);
        sprite->setPosition(Vec2(start.x + dx, start.y + dy));
        layer->addChild(sprite.get(), zOrder);
        auto* bounce =
            Sequence::create(EaseSineOut::create(MoveBy::create(0.5f, Vec2(0, 100))),
                             EaseSineIn::create(MoveBy::create(0.5f, Vec2(0, -100))),
                             MoveBy::create(0.1f, Vec2(0, 20)), MoveBy::create(0.1f, Vec2(0, -20)),
                             MoveBy::create(0.05f, Vec2(0, 10)), MoveBy::create(0.05f, Vec2(0, -10)));
        sprite->runAction(Spawn::create(bounce, ScaleTo::create(1.0f, 1.0f)));
        sprites.push_back(sprite);
    }
}

void NormalCoins::callfunc_DropOutCoins() {
    flySprites();
}

void NormalCoins::flySprites() {
    RefPtr<NormalCoins> self(this);
    for (size_t k = 0; k < sprites.size(); ++k) {
        Sprite* sprite = sprites[k].get();
        const Vec2 from = sprite->getPosition();
        BezierConfig curve;
        curve.endPosition = end;
        curve.controlPoint_1 = Vec2(from.x, from.y + frand(30.0f, 60.0f));
        curve.controlPoint_2 = Vec2(end.x, from.y + frand(30.0f, 60.0f));
        const float duration = std::fabs(from.x - end.x) / 2048.0f + 0.7f;
        sprite->runAction(Sequence::create(
            DelayTime::create(1.305f + 0.05f * static_cast<float>(k + 1)),
            EaseSineIn::create(BezierTo::create(duration, curve)),
            Spawn::create(FadeOut::create(0.2f), ScaleTo::create(0.2f, 2.0f)),
            CallFunc::create([self, sprite] { self->callfunc_DeleteCoin(sprite, nullptr); })));
    }
}

void NormalCoins::callfunc_DeleteCoin(Node* node, void*) {
    landOne(node);
}

void NormalCoins::landOne(Node* node) {
    RefPtr<NormalCoins> self(this);
    auto it = std::find_if(sprites.begin(), sprites.end(), [&](const auto& s) { return s.get() == node; });
    if (it == sprites.end()) return;
    RefPtr<Sprite> keep = *it;
    sprites.erase(it);
    keep->removeFromParent();
    if (pieces > 0) --pieces;
    if (pieces == 0 && !landed_) {
        landed_ = true;
        settle();
        removeFromParent();
    }
}

void NormalCoins::settle() {
    if (credited_) return;
    credited_ = true;
    if (!credit) return;
    GameStorageManager* storage = GameStorageManager::getInstance();
    if (crystals_)
        storage->setGlobalCurPlayerCrystals(addClamped(storage->getGlobalCurPlayerCrystals(), amount));
    else
        storage->setGlobalCurPlayerCoins(addClamped(storage->getGloabalCurPlayerCoins(), amount));
}

void NormalCoins::cleanup() {
    if (!credited_ && layer != nullptr) settle();
    for (auto& sprite : sprites) sprite->stopAllActions();
    Node::cleanup();
}
