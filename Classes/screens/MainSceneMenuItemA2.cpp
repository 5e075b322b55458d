/*
 * Overrides both look hooks to add opacity to the scale and turn, and gives new items the resting
 * opacity that a release returns to.
 */
#include "screens/MainSceneMenuItemA2.h"

#include "engine/core/Actions.h"

MainSceneMenuItemA2* MainSceneMenuItemA2::create(engine::Node* normal, engine::Node* selected,
                                                 Callback callback) {
    MainSceneMenuItemA2* item = createItem<MainSceneMenuItemA2>(normal, selected, std::move(callback));
    if (item) {
        // With cascading on, the opacity set on the item also applies to its children.
        item->setCascadeOpacityEnabled(true);
        // Equals the end of the release fade, so an item looks alike before and after a press.
        item->setOpacity(kRestingOpacity);
    }
    return item;
}

void MainSceneMenuItemA2::showPressed() {
    setOpacity(255);
    setScale(1.2f);
    setRotation(-15.0f);
}

engine::FiniteTimeAction* MainSceneMenuItemA2::releaseAction() {
    return engine::Spawn::create(engine::RotateTo::create(kReleaseSeconds, 0.0f),
                                 engine::ScaleTo::create(kReleaseSeconds, 1.0f),
                                 engine::FadeTo::create(kReleaseSeconds, kRestingOpacity));
}
