/*
 * Holds one shared text table, which init fills from its document.
 */
#include "data/GameStringManager.h"

GameStringManager* GameStringManager::getInstance() {
    static GameStringManager instance;
    return &instance;
}

bool GameStringManager::init() {
    return table_.load(kDocument);
}
