#include "net/ResUpdateState.h"
#include <memory>
#include "engine/core/SingletonScope.h"

ResUpdateState* ResUpdateState::getInstance() {
    static engine::ScopedSlot<std::unique_ptr<ResUpdateState>> slot;
    return &slot.instance([] { return new ResUpdateState(); });
}
