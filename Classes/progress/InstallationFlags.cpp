#include "progress/InstallationFlags.h"

#include "engine/services/UserDefault.h"

namespace {

engine::UserDefault& store() {
    return *engine::UserDefault::getInstance();
}

void write(const char* key, bool value) {
    if (store().getBoolForKey(key, false) == value) return;
    store().setBoolForKey(key, value);
    store().flush();  // a mark lost to a crash would hand the reward out again or force a wave twice
}

}  // namespace

bool InstallationFlags::noCoolDownRewardWaiting() {
    return store().getBoolForKey(kNoCoolDownRewardKey, false);
}

void InstallationFlags::setNoCoolDownRewardWaiting(bool waiting) {
    write(kNoCoolDownRewardKey, waiting);
}

bool InstallationFlags::firstQueueWaveDone() {
    return store().getBoolForKey(kFirstQueueWaveDoneKey, false);
}

void InstallationFlags::markFirstQueueWaveDone() {
    write(kFirstQueueWaveDoneKey, true);
}
