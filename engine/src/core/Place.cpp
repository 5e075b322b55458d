#include "engine/core/Place.h"

#include "engine/core/CreateHelper.h"
#include "engine/core/Node.h"

namespace engine {

Place* Place::create(const Vec2& position) {
    return createWith<Place>([&](Place& action) { return action.initWithPosition(position); });
}

bool Place::initWithPosition(const Vec2& position) {
    position_ = position;
    return true;
}

void Place::update(float t) {
    if (target_) target_->setPosition(position_);
}

Place* Place::clone() const {
    return create(position_);
}

Place* Place::reverse() const {
    return create(position_);
}

}  // namespace engine
