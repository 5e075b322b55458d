#include "support/EngineSingletons.h"

#include "engine/armature/ArmatureDataManager.h"
#include "engine/core/AutoreleasePool.h"
#include "engine/core/Director.h"
#include "engine/core/FileUtils.h"
#include "engine/core/NotificationCenter.h"
#include "engine/draw/AnimationCache.h"
#include "engine/draw/BMFontConfiguration.h"
#include "engine/draw/FontTable.h"
#include "engine/draw/SpriteFrameCache.h"
#include "engine/draw/TextureCache.h"
#include "engine/platform/Application.h"
#include "engine/services/HttpClient.h"
#include "engine/services/SimpleAudioEngine.h"
#include "engine/services/UserDefault.h"

namespace testsupport {

const std::vector<SingletonReset>& engineSingletons() {
    using namespace engine;
    static const std::vector<SingletonReset> rows = {
        {"Director", [] { Director::getInstance()->reset(); }},
        // Objects autoreleased during the case (and by the teardown above) go now, while the
        // caches their destructors reach are still there.
        {"AutoreleasePool", [] { AutoreleasePool::getInstance().clear(); }},
        {"NotificationCenter", [] { NotificationCenter::getInstance()->clear(); }},
        // Aborts transfers still in flight; their callbacks are dropped with it.
        {"HttpClient", [] { HttpClient::destroyInstance(); }},
        {"SimpleAudioEngine", [] { SimpleAudioEngine::end(); }},
        {"ArmatureDataManager", [] { ArmatureDataManager::destroyInstance(); }, true},
        {"AnimationCache", [] { AnimationCache::getInstance()->removeAllAnimations(); }, true},
        {"SpriteFrameCache", [] { SpriteFrameCache::getInstance()->removeSpriteFrames(); }, true},
        {"TextureCache", [] { TextureCache::getInstance()->removeAllTextures(); }, true},
        {"BMFontConfiguration", [] { BMFontConfiguration::purgeCache(); }, true},
        {"FontTable", [] { FontTable::getInstance()->reset(); }, true},
        // Flushed into the writable folder of the case that used it, before that folder is reset.
        {"UserDefault", [] { UserDefault::destroyInstance(); }},
        // The application is the object its program made (and owns); there is nothing to put back.
        {"Application", [] {}},
        {"FileUtils", [] { FileUtils::getInstance()->reset(); }, true},
    };
    return rows;
}

void runResets(const std::vector<SingletonReset>& rows, Keep keep) {
    for (const SingletonReset& row : rows) {
        if (!(row.content && keep == Keep::Content)) row.reset();
    }
}

void resetEngineSingletons(Keep keep) {
    runResets(engineSingletons(), keep);
}

}  // namespace testsupport
