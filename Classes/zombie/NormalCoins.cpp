#include "zombie/NormalCoins.h"

#include "app/GameLayerBase.h"
#include "engine/core/Actions.h"
#include "engine/core/CreateHelper.h"
#include "engine/core/Log.h"
#include "engine/draw/Sprite.h"
#include "zombie/ZombieArt.h"

using namespace engine;

NormalCoins::NormalCoins() = default;

// A drop that init() refused still has a null layer and pays nothing here.
NormalCoins::~NormalCoins() {
    if (!credited_ && credit && layer != nullptr) settle();
}

NormalCoins* NormalCoins::create(Vec2 start, Vec2 end, int amount, int pieces, GameLayerBase* layer,
                                 int zOrder, bool showText, float textScale, bool credit) {
    return engine::createWith<NormalCoins>([&](NormalCoins& drop) {
        return drop.init(start, end, amount, pieces, layer, zOrder, showText, textScale, credit);
    });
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
    pieces = static_cast<unsigned>(count);
    zOrder = z;
    credit = pay;
    takeOff(owner);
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
    popSprites(layer, start, spritePicture(), 1.0f, zOrder, INVALID_TAG);
}

void NormalCoins::callfunc_DropOutCoins() {
    flySprites(end, 1.0f, false);
}

void NormalCoins::callfunc_DeleteCoin(Node* node, void*) {
    landOne(node);
}

void NormalCoins::settle() {
    // Marks an unpaid drop as settled too, so cleanup() and the destructor do not come back here.
    if (!credit) {
        credited_ = true;
        return;
    }
    // A negative amount counts as 0; the bare cast would turn -1 into a huge credit.
    creditRecord(amount > 0 ? static_cast<unsigned>(amount) : 0u);
}

void NormalCoins::cleanup() {
    // Pays first, because a stopped sprite no longer lands.
    if (!credited_ && layer != nullptr) settle();
    stopSprites();
    Node::cleanup();
}
