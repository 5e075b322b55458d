/*
 * Picks one of two string documents by language and loads it into the single table that all
 * lookups share.
 */
#include "data/stringManager.h"

stringManager* stringManager::getInstance() {
    static stringManager instance;
    return &instance;
}

bool stringManager::init(bool chineseSystemLanguage) {
    return setLocal(chineseSystemLanguage ? kChinese : 0);
}

bool stringManager::setLocal(unsigned char lang) {
    return table_.load(lang == kChinese ? "gamewall/string.xml" : "gamewall/string_en.xml");
}
