#include "engine/core/Hide.h"

#include "engine/core/CreateHelper.h"
#include "engine/core/Node.h"
#include "engine/core/Show.h"

namespace engine {

Hide* Hide::create() {
    // Nothing to check: the object is whole once constructed.
    return createWith<Hide>([](Hide&) { return true; });
}

void Hide::update(float t) {
    if (target_) target_->setVisible(false);
}

Hide* Hide::clone() const {
    return create();
}

ActionInstant* Hide::reverse() const {
    return Show::create();
}

}  // namespace engine
