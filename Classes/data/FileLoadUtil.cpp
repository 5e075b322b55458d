#include "data/FileLoadUtil.h"

#include <memory>
#include "app/StringUtil.h"
#include "engine/core/FileUtils.h"
#include "engine/core/SingletonScope.h"

FileLoadUtil* FileLoadUtil::sharedFileLoadUtil() {
    static engine::ScopedSlot<std::unique_ptr<FileLoadUtil>> slot;
    return &slot.instance([] { return new FileLoadUtil(); });
}

std::vector<std::string> FileLoadUtil::getDataLines(const std::string& path) const {
    const std::vector<unsigned char> bytes = engine::FileUtils::getInstance()->getFileData(path);
    const std::string text(bytes.begin(), bytes.end());
    return StringUtil::sharedStrUtil()->split(text, "\n");
}
