#include "data/FreshManGuideStringManager.h"
#include <memory>
#include "engine/core/SingletonScope.h"

FreshManGuideStringManager* FreshManGuideStringManager::getInstance() {
    static engine::ScopedSlot<std::unique_ptr<FreshManGuideStringManager>> slot;
    return &slot.instance([] { return new FreshManGuideStringManager(); });
}

bool FreshManGuideStringManager::init() {
    return table_.load(kDocument);
}
