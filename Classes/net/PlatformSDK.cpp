/*
 * Starts this channel's report through PHPKeychainMgr, then logs the platform version id whatever
 * became of the report.
 */
#include "net/PlatformSDK.h"

#include "engine/core/Log.h"
#include "net/PHPKeychainMgr.h"

void PlatformSDK::RequireChannel() {
    PHPKeychainMgr::getInstance()->RequireActiveAndroidPushi();
    engine::log(engine::LogLevel::Info, "PlatformSDK", "KEST_PLATFORM_VERSION_ID:%d",
                PHPKeychainMgr::kPlatformVersionId);
}
