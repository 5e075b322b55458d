/*
 * Replaces just the two look hooks, so the order of press and release stays that of
 * MainSceneMenuItemA.
 */
#include "screens/MainSceneMenuItemA1.h"

#include "engine/core/Actions.h"

MainSceneMenuItemA1* MainSceneMenuItemA1::create(engine::Node* normal, engine::Node* selected,
                                                 Callback callback) {
    return createItem<MainSceneMenuItemA1>(normal, selected, std::move(callback));
}

void MainSceneMenuItemA1::showPressed() {
    setScale(1.1f);
    setRotation(-15.0f);
}

engine::FiniteTimeAction* MainSceneMenuItemA1::releaseAction() {
    // A single Spawn holds both parts, so stopping its one tag ends turn and shrink together.
    return engine::Spawn::create(engine::RotateTo::create(kReleaseSeconds, 0.0f),
                                 engine::ScaleTo::create(kReleaseSeconds, 1.0f));
}
