// The Android entry functions of the game library: the JNI load function, the host renderer's
// surface-created entry and the host's device-information callback.
#include <jni.h>

#include "jni/GameLaunch.h"
#include "platform/android/AndroidHostBridge.h"
#include "platform/android/JniHelper.h"
#include "platform/common/PlatformUtility.h"

extern "C" {

JNIEXPORT jint JNI_OnLoad(JavaVM* vm, void* /*reserved*/) {
    JniHelper::setJavaVM(vm);
    AndroidHostBridge::install();
    return JNI_VERSION_1_4;
}

// Called by the host's renderer whenever its drawing surface exists: the first time it launches the
// game, afterwards (the surface was re-created after a return from the background) it restores the
// drawing state.
JNIEXPORT void JNICALL Java_com_norvik_tandor_push_GameRenderer_nativeInit(JNIEnv* /*env*/, jobject /*self*/,
                                                                           jint width, jint height) {
    if (!GameLaunch::isLaunched()) {
        GameLaunch::launch(static_cast<int>(width), static_cast<int>(height));
    } else {
        GameLaunch::surfaceRecreated(static_cast<int>(width), static_cast<int>(height));
    }
}

JNIEXPORT void JNICALL Java_com_norvik_tandor_push_PlatformAndroid_NativeFinish(
    JNIEnv* env, jclass /*host*/, jstring mac, jstring factory, jstring model, jstring androidVersion,
    jstring deviceImei, jstring cpuAbi, jstring cpuName, jstring cpuNum, jstring memoryTotal,
    jstring memoryAvail) {
    AndroidDeviceInfo info;
    info.mac = JniHelper::jstringToString(env, mac);
    info.factory = JniHelper::jstringToString(env, factory);
    info.model = JniHelper::jstringToString(env, model);
    info.android_version = JniHelper::jstringToString(env, androidVersion);
    info.device_imei = JniHelper::jstringToString(env, deviceImei);
    info.cpu_abi = JniHelper::jstringToString(env, cpuAbi);
    info.cpu_name = JniHelper::jstringToString(env, cpuName);
    info.cpu_num = JniHelper::jstringToString(env, cpuNum);
    info.memory_total = JniHelper::jstringToString(env, memoryTotal);
    info.memory_avail = JniHelper::jstringToString(env, memoryAvail);
    PlatformUtility::onDeviceInfo(info);
}

}  // extern "C"
