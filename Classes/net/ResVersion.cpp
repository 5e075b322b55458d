/*
 * Reads and writes the local version text, preferring the writable copy over the one shipped with
 * the game.
 */
#include "net/ResVersion.h"

#include "engine/core/FileUtils.h"

std::string GetLocalResVersion() {
    auto* files = engine::FileUtils::getInstance();
    const std::string local = files->getWritablePath() + ResVersion::kFileName;
    if (files->isFileExist(local)) return files->getStringFromFile(local);
    if (!files->isFileExist(ResVersion::kFileName)) return {};
    return files->getStringFromFile(ResVersion::kFileName);
}

bool SetLocalResVersion(const std::string& version) {
    auto* files = engine::FileUtils::getInstance();
    // The line ending is stored too, and GetLocalResVersion does no trimming of its own.
    return files->writeStringToFile(files->getWritablePath() + ResVersion::kFileName, version + "\r\n");
}
