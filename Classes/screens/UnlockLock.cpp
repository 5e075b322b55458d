/*
 * Builds the lock pictures and runs their animations as engine actions, keeping no state of its
 * own. The red light is a child of the purple lock, so it moves, grows and goes with it.
 */
#include "screens/UnlockLock.h"

#include "engine/core/Actions.h"
#include "engine/core/EaseSineIn.h"
#include "engine/core/EaseSineOut.h"
#include "engine/draw/Sprite.h"
#include "ui/UiKit.h"

namespace {
constexpr const char* kModule = "UnlockLock";
}

engine::Node* UnlockLock::create(bool affordable) {
    engine::Sprite* purple = UiKit::sprite("Lock_Purple.png", kModule);
    if (!purple) return nullptr;
    if (!affordable) return purple;
    engine::Sprite* red = UiKit::sprite("Lock_Red_Light.png", kModule);
    // Without the red picture the lock still shows, purple and not blinking.
    if (!red) return purple;
    red->setPosition(engine::Vec2(purple->getContentSize().width / 2, purple->getContentSize().height / 2));
    purple->addChild(red, 1);
    red->runAction(engine::RepeatForever::create(
        engine::Sequence::create(engine::FadeTo::create(0.5f, 0), engine::DelayTime::create(0.1f),
                                 engine::FadeTo::create(0.5f, 255), engine::DelayTime::create(0.1f))));
    return purple;
}

void UnlockLock::fall(engine::Node* lock) {
    if (!lock) return;
    // Ends a blink still running on the lock itself; the red light's own loop goes on until the
    // lock is removed.
    lock->stopAllActions();
    // 0.6 s up and 0.9 s down, 1.5 s in all, ending 700 points below the start.
    lock->runAction(engine::Sequence::create(
        engine::EaseSineOut::create(engine::MoveBy::create(0.6f, engine::Vec2(0, UiKit::points(200)))),
        engine::Spawn::create(
            engine::EaseSineIn::create(engine::MoveBy::create(0.9f, engine::Vec2(0, -UiKit::points(900)))),
            engine::ScaleTo::create(0.9f, 2.0f)),
        engine::RemoveSelf::create()));
}

void UnlockLock::blink(engine::Node* node) {
    if (!node) return;
    node->runAction(engine::Repeat::create(
        engine::Sequence::create(engine::FadeTo::create(0.5f, 0), engine::DelayTime::create(0.1f),
                                 engine::FadeTo::create(0.5f, 255), engine::DelayTime::create(0.1f)),
        3));
}
