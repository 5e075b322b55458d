#include "effects/EffectManager.h"

#include <cstdio>
#include <cstdlib>

#include "app/GameRandom.h"
#include "effects/GameEffectManager.h"
#include "effects/SoundManager.h"
#include "engine/core/Actions.h"
#include "engine/core/Director.h"
#include "engine/core/SingletonScope.h"
#include "engine/draw/Animate.h"
#include "engine/draw/Sprite.h"

namespace {
// Coins fall in front of the masks (19999), while the coin piles at 20002 to 20004 stand in front
// of the coins.
constexpr int kRainZOrder = 20001;

engine::Size screenSize() {
    return engine::Director::getInstance()->getWinSize();
}
}  // namespace

EffectManager* EffectManager::getInstance() {
    // The slot's reference is the one `new` starts with.
    static engine::ScopedSlot<EffectManager*> slot;
    return &slot.instance([] { return new EffectManager(); });
}

// Returns a centred mask already attached to the scene, or null when its picture is not available;
// callers then go on without a mask.
engine::Sprite* EffectManager::createMask(engine::Node* scene) {
    engine::Sprite* mask = engine::Sprite::createWithSpriteFrameName("MaskLayer.png");
    if (mask == nullptr) return nullptr;
    const engine::Size screen = screenSize();
    // Each axis is scaled on its own so the picture covers the whole screen: a 100 x 50 picture on
    // an 800 x 600 screen gets the factors 8 and 12.
    mask->setScaleX(screen.width / mask->getContentSize().width);
    mask->setScaleY(screen.height / mask->getContentSize().height);
    mask->setPosition(screen.width / 2.0f, screen.height / 2.0f);
    scene->addChild(mask, kMaskZOrder);
    return mask;
}

// Starts the banner just past the right edge and ends it just past the left one. The function runs
// after 1.0 + wait + 0.5 seconds, so 2.5 s for the wheel and 1.9 s for the scale game.
void EffectManager::playBanner(engine::Node* scene, int zOrder, const char* frame, float wait,
                               std::function<void()> open) {
    const engine::Size screen = screenSize();
    engine::Sprite* banner = engine::Sprite::createWithSpriteFrameName(frame);
    if (banner == nullptr) {
        // Without the banner picture the game still opens.
        if (open) open();
        return;
    }
    const float half = banner->getContentSize().width / 2.0f;
    banner->setPosition(screen.width + half, screen.height / 2.0f);
    scene->addChild(banner, zOrder);
    banner->runAction(
        engine::Sequence::create(engine::EaseExponentialIn::create(engine::MoveTo::create(
                                     1.0f, engine::Vec2(screen.width / 2.0f, screen.height / 2.0f))),
                                 engine::DelayTime::create(wait),
                                 engine::EaseExponentialIn::create(
                                     engine::MoveTo::create(0.5f, engine::Vec2(-half, screen.height / 2.0f))),
                                 engine::CallFunc::create([open = std::move(open)] {
                                     if (open) open();
                                 }),
                                 engine::RemoveSelf::create()));
}

void EffectManager::PlayLuckywheelIntoEffect(engine::Node* scene, int zOrder, std::function<void()> open) {
    if (scene == nullptr) return;
    SoundManager::getInstance()->StopMusic();
    SoundManager::getInstance()->stopAllEffect();
    SoundManager::getInstance()->PlaySoundEffect(Effect_IntoLittleGame, false);
    if (wheelMask_) wheelMask_->removeFromParent();
    wheelMask_ = createMask(scene);
    if (wheelMask_) {
        const engine::Size screen = screenSize();
        wheelMask_->setPosition(screen.width * 1.5f, screen.height / 2.0f);
        wheelMask_->runAction(
            engine::MoveTo::create(0.5f, engine::Vec2(screen.width / 2.0f, screen.height / 2.0f)));
    }
    playBanner(scene, zOrder, "Intoluckywheel.png", 1.0f, std::move(open));
}

void EffectManager::PlayLuckywheelMaskLayerCloseEffect(float seconds) {
    if (!wheelMask_) return;
    const engine::Size screen = screenSize();
    wheelMask_->runAction(engine::Sequence::create(
        engine::MoveTo::create(seconds, engine::Vec2(-screen.width / 2.0f, screen.height / 2.0f)),
        engine::RemoveSelf::create()));
    // The scene still holds the sprite until RemoveSelf. Dropping the reference now makes a second
    // close do nothing and keeps a new entry from cutting this slide short.
    wheelMask_.reset();
}

void EffectManager::PlayScalegameIntoEffect(engine::Node* scene, int zOrder, std::function<void()> open) {
    if (scene == nullptr) return;
    SoundManager::getInstance()->StopMusic();
    SoundManager::getInstance()->stopAllEffect();
    SoundManager::getInstance()->PlaySoundEffect(Effect_IntoLittleGame, false);
    if (scaleMask_) scaleMask_->removeFromParent();
    scaleMask_ = createMask(scene);
    if (scaleMask_) {
        scaleMask_->setOpacity(0);
        scaleMask_->runAction(engine::FadeIn::create(0.6f));
    }
    playBanner(scene, zOrder, "Intoscalegame.png", 0.4f, std::move(open));
}

// The layer and the mask are handled independently: a null layer still lets the mask fade, and a
// missing mask still lets the layer leave.
void EffectManager::PlayScaleGameMaskLayerCloseEffect(float seconds, engine::Node* layer) {
    if (layer != nullptr) {
        const engine::Size screen = screenSize();
        const engine::Vec2 home = layer->getPosition();
        // Once hidden, the layer is put back at its starting position, so showing it again needs
        // no repositioning.
        layer->runAction(engine::Sequence::create(
            engine::MoveTo::create(seconds, engine::Vec2(home.x - screen.width, home.y)),
            engine::Hide::create(), engine::Place::create(home)));
    }
    if (!scaleMask_) return;
    scaleMask_->runAction(engine::Sequence::create(
        engine::DelayTime::create(0.5f), engine::FadeOut::create(seconds), engine::RemoveSelf::create()));
    scaleMask_.reset();
}

void EffectManager::PlayCoinRainEffect(engine::Node* scene, int coins, float frameDelay, float fallSeconds,
                                       float totalSeconds) {
    if (scene == nullptr || coins <= 0) return;
    SoundManager::getInstance()->PlaySoundEffect(Effect_CoinRain, false);
    const engine::Size screen = screenSize();
    engine::RefPtr<engine::Sprite> piles[3];
    for (int i = 0; i < 3; ++i) {
        char frame[32];
        std::snprintf(frame, sizeof frame, "goldstack%d.png", i + 1);
        piles[i] = engine::Sprite::createWithSpriteFrameName(frame);
        if (!piles[i]) continue;
        piles[i]->setAnchorPoint(engine::Vec2(0.5f, 0.0f));
        piles[i]->setPosition(screen.width / 2.0f + (i - 1) * piles[i]->getContentSize().width * 0.6f, 0.0f);
        piles[i]->setVisible(false);
        scene->addChild(piles[i].get(), 20002 + i);
    }
    const float gap = totalSeconds / static_cast<float>(coins);
    for (int i = 0; i < coins; ++i) {
        engine::Sprite* coin = engine::Sprite::createWithSpriteFrameName("rotationgold1.png");
        if (coin == nullptr) return;
        const float x =
            static_cast<float>(GameRandom::next() % static_cast<long>(std::max(1.0f, screen.width)));
        const float height = coin->getContentSize().height;
        coin->setPosition(x, screen.height + height);
        coin->setRotation(static_cast<float>(GameRandom::next() % 360));
        coin->setScale(0.9f + static_cast<float>(GameRandom::next() % 100) / 1000.0f);
        coin->setVisible(false);
        scene->addChild(coin, kRainZOrder);
        if (engine::Animate* spin = GameEffectManager::getInstance()->getAnimateWithPlistResData(
                "rotationgold%d.png", 8, frameDelay))
            coin->runAction(engine::RepeatForever::create(spin));
        engine::CallFunc* reveal = nullptr;
        const int pile = i == 0 ? 0 : i == 24 ? 1 : i == 49 ? 2 : -1;
        if (pile >= 0 && piles[pile]) {
            engine::RefPtr<engine::Sprite> shown = piles[pile];
            reveal = engine::CallFunc::create([shown] { shown->setVisible(true); });
        }
        engine::CallFunc* clear = nullptr;
        if (i == coins - 1) {
            std::vector<engine::RefPtr<engine::Sprite>> all(std::begin(piles), std::end(piles));
            clear = engine::CallFunc::create([all] {
                for (const auto& p : all)
                    if (p)
                        p->runAction(engine::Sequence::create(engine::DelayTime::create(0.5f),
                                                              engine::RemoveSelf::create()));
            });
        }
        coin->runAction(engine::Sequence::create(
            engine::DelayTime::create(gap * static_cast<float>(i)), engine::Show::create(), reveal,
            engine::MoveTo::create(fallSeconds, engine::Vec2(x, -height)), clear,
            engine::RemoveSelf::create()));
    }
}

// Only the references are dropped; the sprites stay with their scene and go away with it. Later
// close calls then find no mask to animate.
void EffectManager::forgetMasks() {
    wheelMask_.reset();
    scaleMask_.reset();
}
