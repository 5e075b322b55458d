/*
 * Holds one shared table of guide texts, which init fills from its document.
 */
#include "data/FreshManGuideStringManager.h"

FreshManGuideStringManager* FreshManGuideStringManager::getInstance() {
    static FreshManGuideStringManager instance;
    return &instance;
}

bool FreshManGuideStringManager::init() {
    return table_.load(kDocument);
}
