#include "minigame/PokerSprite.h"

#include <algorithm>
#include <cstdio>

#include "engine/core/CreateHelper.h"

namespace {
constexpr const char* kBodies[13] = {
    "ZombieAllBody_Giant.png",  "ZombieAllBody_Child.png",      "ZombieAllBody_LuFei.png",
    "ZombieAllBody_MeiMei.png", "ZombieAllBody_SkateBoard.png", "ZombieAllBody_Aunt.png",
    "ZombieAllBody_BIRD.png",   "ZombieAllBody_Apple.png",      "ZombieAllBody_Thief.png",
    "ZombieAllBody_Clown.png",  "ZombieAllBody_Radio.png",      "ZombieAllBody_SunFlower.png",
    "ZombieAllBody_BigGuy.png"};
// The zombie fills at most this share of the card's height, leaving the corners free.
constexpr float kBodyShare = 0.6f;
}  // namespace

PokerSprite* PokerSprite::create(int type) {
    return engine::createWith<PokerSprite>([&](PokerSprite& card) { return card.initWithType(type); });
}

const char* PokerSprite::bodyFrame(int type) {
    return type >= POKER_TYPE_1 && type <= POKER_TYPE_13 ? kBodies[type - 1] : nullptr;
}

bool PokerSprite::initWithType(int type) {
    if (bodyFrame(type) == nullptr || !initWithSpriteFrameName("pokerback.png")) return false;
    type_ = type;
    const engine::Size size = getContentSize();
    if (engine::Sprite* body = engine::Sprite::createWithSpriteFrameName(bodyFrame(type))) {
        body->setScale(std::min(1.0f, size.height * kBodyShare / body->getContentSize().height));
        body->setPosition(size.width / 2.0f, size.height / 2.0f);
        addChild(body, 1);
    }
    char corner[32];
    std::snprintf(corner, sizeof corner, "poker%d.png", type);
    if (engine::Sprite* upper = engine::Sprite::createWithSpriteFrameName(corner)) {
        const engine::Size c = upper->getContentSize();
        upper->setPosition(c.width * 0.7f, size.height - c.height * 0.7f);
        addChild(upper, 2);
    }
    if (engine::Sprite* lower = engine::Sprite::createWithSpriteFrameName(corner)) {
        const engine::Size c = lower->getContentSize();
        lower->setRotation(180);
        lower->setPosition(size.width - c.width * 0.7f, c.height * 0.7f);
        addChild(lower, 2);
    }
    return true;
}
