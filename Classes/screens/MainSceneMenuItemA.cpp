/*
 * Handles the tagged action in selected() and unselected() and leaves the look to showPressed()
 * and releaseAction(), the two hooks derived items override.
 */
#include "screens/MainSceneMenuItemA.h"

#include "engine/core/Actions.h"

MainSceneMenuItemA* MainSceneMenuItemA::create(engine::Node* normal, engine::Node* selected,
                                               Callback callback) {
    return createItem<MainSceneMenuItemA>(normal, selected, std::move(callback));
}

void MainSceneMenuItemA::selected() {
    engine::MenuItemSprite::selected();
    // Stopped before the pressed look is set; a release still running would keep pulling the scale
    // back to 1 during the press.
    stopActionByTag(kEffectActionTag);
    showPressed();
}

void MainSceneMenuItemA::unselected() {
    engine::MenuItemSprite::unselected();
    stopActionByTag(kEffectActionTag);
    engine::Action* release = releaseAction();
    release->setTag(kEffectActionTag);
    runAction(release);
}

void MainSceneMenuItemA::showPressed() {
    setScale(1.1f);
}

engine::FiniteTimeAction* MainSceneMenuItemA::releaseAction() {
    return engine::ScaleTo::create(kReleaseSeconds, 1.0f);
}
