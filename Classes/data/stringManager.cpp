#include "data/stringManager.h"
#include <memory>
#include "engine/core/SingletonScope.h"

stringManager* stringManager::getInstance() {
    static engine::ScopedSlot<std::unique_ptr<stringManager>> slot;
    return &slot.instance([] { return new stringManager(); });
}

bool stringManager::init(bool chineseSystemLanguage) {
    return setLocal(chineseSystemLanguage ? kChinese : 0);
}

bool stringManager::setLocal(unsigned char lang) {
    return table_.load(lang == kChinese ? "gamewall/string.xml" : "gamewall/string_en.xml");
}
