#include "data/GameStringManager.h"
#include <memory>
#include "engine/core/SingletonScope.h"

GameStringManager* GameStringManager::getInstance() {
    static engine::ScopedSlot<std::unique_ptr<GameStringManager>> slot;
    return &slot.instance([] { return new GameStringManager(); });
}

bool GameStringManager::init() {
    return table_.load(kDocument);
}
