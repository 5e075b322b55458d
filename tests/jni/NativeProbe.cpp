// Test-only entries of the probe build of the game library (see HostBridgeTest.java).
#include <jni.h>

#include <string>

#include "app/FitScene.h"
#include "app/WorldPacket.h"
#include "platform/common/PlatformUtility.h"
#include "platform/common/TalkingDataThread.h"

namespace {

std::string g_lastDeviceInfo;

struct DeviceInfoRecorder {
    DeviceInfoRecorder() {
        PlatformUtility::setDeviceInfoHandler([](const AndroidDeviceInfo& i) {
            g_lastDeviceInfo = i.mac + "|" + i.factory + "|" + i.model + "|" + i.android_version + "|" +
                               i.device_imei + "|" + i.cpu_abi + "|" + i.cpu_name + "|" + i.cpu_num + "|" +
                               i.memory_total + "|" + i.memory_avail;
        });
    }
} g_recorder;

jstring text(JNIEnv* env, const std::string& value) { return env->NewStringUTF(value.c_str()); }

void send(WorldPacket& packet) { TalkingDataThread::getInstance()->SendPacket(&packet); }

}  // namespace

extern "C" {

JNIEXPORT jstring JNICALL Java_org_zombies_test_NativeProbe_macAddress(JNIEnv* env, jclass) {
    return text(env, PlatformUtility::GetDeviceMacAddress());
}

JNIEXPORT jint JNICALL Java_org_zombies_test_NativeProbe_systemUptime(JNIEnv*, jclass) {
    return PlatformUtility::GetSystemUptime();
}

JNIEXPORT jstring JNICALL Java_org_zombies_test_NativeProbe_lastDeviceInfo(JNIEnv* env, jclass) {
    return text(env, g_lastDeviceInfo);
}

JNIEXPORT jstring JNICALL Java_org_zombies_test_NativeProbe_designSize(JNIEnv* env, jclass) {
    auto size = FitScene::instance()->getDesginSize();
    return text(env, std::to_string(static_cast<int>(size.width)) + "x" +
                         std::to_string(static_cast<int>(size.height)));
}

JNIEXPORT void JNICALL Java_org_zombies_test_NativeProbe_sendAllAnalytics(JNIEnv*, jclass) {
    WorldPacket p1(1), p2(2), p3(3), p4(4), p6(6), p9(9), p10(10), p11(11), p12(12), p13(13), p14(14), p15(15);
    p1 << "1001";
    p2 << int32_t(0);
    p3 << int32_t(7);
    p4 << int32_t(5);
    p6 << "s1";
    p9 << 1200.0 << "104";
    p10 << "Gift" << int32_t(2) << 6.0;
    p11 << "Bomb" << 1.0;
    p12 << "301";
    p13 << "301";
    p14 << "10000" << "99";
    p15 << "10000" << "2500";  // the host lacks OnNoCoin: logged, nothing delivered
    for (WorldPacket* p : {&p1, &p2, &p3, &p4, &p6, &p9, &p10, &p11, &p12, &p13, &p14, &p15}) send(*p);
}

JNIEXPORT jint JNICALL Java_org_zombies_test_NativeProbe_runAnalyticsFrames(JNIEnv*, jclass, jint frames) {
    for (int i = 0; i < frames; ++i) TalkingDataThread::getInstance()->Update(1.0f / 60.0f);
    return static_cast<jint>(TalkingDataThread::getInstance()->pendingCount());
}

}  // extern "C"
