/*
 * Makes the target visible when updated, whatever the progress value; its reverse is a Hide, and a
 * missing target is ignored.
 */
#include "engine/core/Show.h"

#include "engine/core/Hide.h"
#include "engine/core/Node.h"

namespace engine {

Show* Show::create() {
    auto* action = new Show();
    action->autorelease();
    return action;
}

void Show::update(float t) {
    if (target_) target_->setVisible(true);
}

Show* Show::clone() const {
    return create();
}

ActionInstant* Show::reverse() const {
    return Hide::create();
}

}  // namespace engine
