/*
 * Asks the engine afresh on every call and keeps no copy of either answer.
 */
#include "progress/ProgressEnv.h"

#include "engine/core/Clock.h"
#include "engine/core/FileUtils.h"

std::string ProgressEnv::writableFolder() {
    return engine::FileUtils::getInstance()->getWritablePath();
}

int64_t ProgressEnv::wallTime() {
    return static_cast<int64_t>(engine::Clock::now());
}
