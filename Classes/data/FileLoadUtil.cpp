/*
 * Fetches a file's bytes through the engine, copies them unchanged into a string and splits that,
 * so an unreadable file must arrive as empty bytes.
 */
#include "data/FileLoadUtil.h"

#include "app/StringUtil.h"
#include "engine/core/FileUtils.h"

FileLoadUtil* FileLoadUtil::sharedFileLoadUtil() {
    static FileLoadUtil instance;
    return &instance;
}

std::vector<std::string> FileLoadUtil::getDataLines(const std::string& path) const {
    const std::vector<unsigned char> bytes = engine::FileUtils::getInstance()->getFileData(path);
    const std::string text(bytes.begin(), bytes.end());
    return StringUtil::sharedStrUtil()->split(text, "\n");
}
