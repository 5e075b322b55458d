#include "engine/core/Show.h"

#include "engine/core/CreateHelper.h"
#include "engine/core/Hide.h"
#include "engine/core/Node.h"

namespace engine {

Show* Show::create() {
    // Nothing to check: the object is whole once constructed.
    return createWith<Show>([](Show&) { return true; });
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
