#include "effects/GameEffectManager.h"

#include <string>
#include <vector>

#include "app/FitScene.h"
#include "app/GameColorLayerBase.h"
#include "app/GameLayerBase.h"
#include "engine/core/Actions.h"
#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "engine/core/SingletonScope.h"
#include "engine/draw/Animate.h"
#include "engine/draw/Animation.h"
#include "engine/draw/Sprite.h"
#include "engine/draw/SpriteFrameCache.h"

namespace {

constexpr const char* kModule = "GameEffectManager";

// Divides by the content scale factor: 30 becomes 15 at a factor of 2.
float perScale(float points) {
    return points / engine::Director::getInstance()->getContentScaleFactor();
}

engine::Vec2 designCentre() {
    const engine::Size size = FitScene::instance()->getDesginSize();
    return engine::Vec2(size.width / 2.0f, size.height / 2.0f);
}

engine::Sprite* frameSprite(const char* name) {
    engine::Sprite* sprite = engine::Sprite::createWithSpriteFrameName(name);
    if (!sprite) {
        engine::log(engine::LogLevel::Error, kModule, "picture %s is missing from the loaded sprite sheets",
                    name);
    }
    return sprite;
}

}  // namespace

GameEffectManager* GameEffectManager::getInstance() {
    static engine::ScopedSlot<GameEffectManager*> slot;
    return &slot.instance([] { return new GameEffectManager(); });
}

// True only on the first call; later calls return false until resetForTests.
bool GameEffectManager::init() {
    if (initialised_) return false;
    initialised_ = true;
    return true;
}

// Frames are numbered from 1 to count. Null means unusable arguments or no animation, so callers
// test the result before running it.
engine::Animate* GameEffectManager::getAnimateWithPlistResData(const char* format, int count, float delay) {
    if (!format || !*format || count <= 0) return nullptr;
    engine::Animation* animation = engine::Animation::createWithFrameNameFormat(format, 1, count, delay);
    return animation ? engine::Animate::create(animation) : nullptr;
}

void GameEffectManager::excuteFuncAfterTransitionAnimation(std::function<void()> onDone, engine::Node* parent,
                                                           int zOrder) {
    if (!parent) return;
    // Starting again before the stored function has run removes the old layer and replaces that
    // function, which is then not called.
    if (transitionLayer_) transitionLayer_->removeFromParent();
    onDone_ = std::move(onDone);
    loadingAnimDone = false;

    transitionLayer_ = GameLayerBase::create();
    transitionLayer_->setContentSize(FitScene::instance()->getDesginSize());
    transitionLayer_->setPosition(engine::Vec2::ZERO);
    parent->addChild(transitionLayer_.get(), zOrder);

    // The same constant serves as z-order and tag: it fixes the drawing order and lets
    // callFuncPlayTransitionAnimation find the pieces again.
    transitionLayer_->addChild(GameColorLayerBase::create(engine::Color4B(0, 0, 0, 0)), kTagMask, kTagMask);
    addCurtainHalf("LoadingBackground_Top.png", kTagTop);
    addCurtainHalf("LoadingBackground_Bottom.png", kTagBottom);
    addCrack();
    addRunner();
}

// A half whose picture is missing is left out; the opening step checks for each half before moving
// it.
void GameEffectManager::addCurtainHalf(const char* frame, int tag) {
    engine::Sprite* half = frameSprite(frame);
    if (!half) return;
    half->setPosition(designCentre());
    half->setScale(2.0f);
    FitScene::instance()->fitContent(half);
    transitionLayer_->addChild(half, tag, tag);
}

void GameEffectManager::addCrack() {
    engine::Sprite* crack = frameSprite("Crack_1.png");
    if (!crack) return;
    crack->setPosition(designCentre());
    crack->setScale(2.0f);
    FitScene::instance()->fitContent(crack);
    transitionLayer_->addChild(crack, kTagCrack, kTagCrack);
    if (engine::Animate* cracking = getAnimateWithPlistResData("Crack_%d.png", 12, 0.2f))
        crack->runAction(cracking);
}

void GameEffectManager::addRunner() {
    engine::Sprite* runner = frameSprite("Loading_1.png");
    const float designWidth = FitScene::instance()->getDesginSize().width;
    if (!runner) {
        // Without its picture the runner's time still passes, so loading ends as it would.
        transitionLayer_->runAction(
            engine::Sequence::create(engine::DelayTime::create(kRunnerFrames * kRunnerFrameSeconds * 2),
                                     engine::CallFunc::create([this] { loadingAnimDone = true; })));
        return;
    }
    runner->setScale(2.0f);
    // Measured after scaling, because both the starting position and the distance to run depend on
    // the size on screen.
    const engine::Size size = runner->getBoundingBox().size;
    runner->setPosition(
        engine::Vec2(perScale(3) + size.width / 2, designCentre().y + perScale(30) + size.height / 2));
    transitionLayer_->addChild(runner, kTagRunner, kTagRunner);

    engine::FiniteTimeAction* running = nullptr;
    if (engine::Animation* frames = engine::Animation::createWithFrameNameFormat(
            "Loading_%d.png", 1, kRunnerFrames, kRunnerFrameSeconds, 2)) {
        running = engine::Animate::create(frames);
    } else {
        // Lasts as long as the two rounds of frames would, so the flag is not set earlier when the
        // animation cannot be built.
        running = engine::DelayTime::create(kRunnerFrames * kRunnerFrameSeconds * 2);
    }
    // Takes the runner's right edge exactly to the design width. With a width of 960, a runner 100
    // wide and a margin of 3, the centre goes from 53 by 857 to 910, and the edge lies at 960.
    auto* cross =
        engine::MoveBy::create(kRunnerCrossSeconds, engine::Vec2(designWidth - size.width - perScale(3), 0));
    // The spawn ends with the longer of its two actions, so the flag is set only when both the
    // frames and the crossing are over.
    runner->runAction(engine::Sequence::create(engine::Spawn::create(running, cross), engine::Hide::create(),
                                               engine::CallFunc::create([this] { loadingAnimDone = true; }),
                                               engine::RemoveSelf::create()));
}

// Does not look at loadingAnimDone; choosing the moment to open is up to the caller. Without a
// transition layer it does nothing.
void GameEffectManager::callFuncPlayTransitionAnimation() {
    if (!transitionLayer_) return;
    GameLayerBase* layer = transitionLayer_.get();
    // The crack is a child of the layer, not of a half, so it would stay in mid-screen while the
    // halves part.
    if (engine::Node* crack = layer->getChildByTag(kTagCrack)) crack->removeFromParent();

    if (engine::Sprite* flash = frameSprite("LoadingHighLight.png")) {
        flash->setPosition(designCentre() + engine::Vec2(0, perScale(30)));
        layer->addChild(flash, kTagRunner + 1);
        flash->runAction(
            engine::Sequence::create(engine::EaseExponentialOut::create(engine::ScaleTo::create(0.1f, 16.0f)),
                                     engine::FadeOut::create(0.1f), engine::RemoveSelf::create()));
    }
    if (engine::Node* top = layer->getChildByTag(kTagTop)) {
        const float rise = top->getBoundingBox().size.height - perScale(30);
        top->runAction(engine::Sequence::create(
            engine::EaseExponentialOut::create(engine::MoveBy::create(0.2f, engine::Vec2(0, rise))),
            engine::RemoveSelf::create()));
    }
    // Attached to just one sequence below, so the stored function is called once per opening.
    auto* finish = engine::CallFunc::create([this] { callFuncExcuteFunc(); });
    if (engine::Node* bottom = layer->getChildByTag(kTagBottom)) {
        const float fall = bottom->getBoundingBox().size.height + perScale(50);
        bottom->runAction(engine::Sequence::create(
            engine::EaseExponentialOut::create(engine::MoveBy::create(0.2f, engine::Vec2(0, -fall))),
            engine::DelayTime::create(0.3f), finish, engine::RemoveSelf::create()));
    } else {
        // Without the bottom half the layer itself waits 0.5 s, equal to the 0.2 s fall plus the
        // 0.3 s pause above.
        layer->runAction(engine::Sequence::create(engine::DelayTime::create(0.5f), finish));
    }
}

void GameEffectManager::callFuncExcuteFunc() {
    // Taken out of the member before the call, so the function may start a new transition and
    // store its own successor without destroying itself while it runs. The explicit null makes a
    // repeated call do nothing.
    std::function<void()> done = std::move(onDone_);
    onDone_ = nullptr;
    if (done) done();
}

// The start value sets both scale and opacity: 0.5 means half size and opacity 127. It and
// endOpacity should lie between 0 and 1, since 255 times the value must fit in one byte. The
// unnamed parameter is ignored.
void GameEffectManager::excuteActionModelA(engine::Node* node, float duration, float start, float,
                                           float endScale, float endOpacity, std::function<void()> callback) {
    if (!node) return;
    node->setScale(start);
    node->setOpacity(static_cast<std::uint8_t>(start * 255.0f));
    auto* change = engine::Spawn::create(
        engine::ScaleTo::create(duration, endScale),
        engine::FadeTo::create(duration, static_cast<std::uint8_t>(endOpacity * 255.0f)));
    node->runAction(engine::EaseExponentialIn::create(change));
    if (callback) {
        // The callback waits twice the duration, so it comes one full duration after the change
        // has ended: 0.6 s for a change of 0.3 s.
        node->runAction(engine::Sequence::create(engine::DelayTime::create(duration * 2),
                                                 engine::CallFunc::create(std::move(callback))));
    }
}

// Drops the stored function without calling it and lets init succeed again; the instance itself is
// kept.
void GameEffectManager::resetForTests() {
    if (transitionLayer_) transitionLayer_->removeFromParent();
    transitionLayer_ = nullptr;
    onDone_ = nullptr;
    loadingAnimDone = false;
    initialised_ = false;
}
