/*
 * Defaults for an action: clone() and reverse() log an error and return null, isDone() is true at
 * once, and starting records the target that stop() clears.
 */
#include "engine/core/Action.h"

#include "engine/core/Log.h"

namespace engine {

Action* Action::clone() const {
    log(LogLevel::Error, "Action",
        "clone() is not implemented by this action class: override it to copy the action");
    return nullptr;
}

Action* Action::reverse() const {
    log(LogLevel::Error, "Action", "this action has no reverse: build the opposite action explicitly");
    return nullptr;
}

bool Action::isDone() const {
    return true;
}

void Action::startWithTarget(Node* target) {
    target_ = target;
    // stop() leaves this field alone, so ActionManager::removeAction can still look up a stopped
    // action by it.
    originalTarget_ = target;
}

void Action::stop() {
    target_ = nullptr;
}

void Action::step(float dt) {}

void Action::update(float t) {}

}  // namespace engine
