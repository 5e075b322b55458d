// Test-only entries of the probe build of the game library (see HostBridgeTest.java).
#include <jni.h>

#include <cstdint>
#include <memory>
#include <string>

#include "app/FitScene.h"
#include "app/WorldPacket.h"
#include "draw/EglContext.h"
#include "engine/core/Director.h"
#include "engine/core/RefPtr.h"
#include "engine/core/Scene.h"
#include "engine/draw/Image.h"
#include "engine/draw/LayerColor.h"
#include "engine/draw/Renderer.h"
#include "engine/draw/Sprite.h"
#include "engine/draw/Texture2D.h"
#include "platform/common/PlatformUtility.h"
#include "platform/common/TalkingDataThread.h"

namespace {

// JNI entry points through which a Java test drives the native library and reads results back as
// strings, numbers and booleans. Drawing has an order: makeGlSurface stores the context in
// g_surface, drawFrame runs one director step and hashes the frame, and loseGlSurface recreates
// the context between two such frames. Analytics takes two steps: sendAllAnalytics hands packets
// to TalkingDataThread, then runAnalyticsFrames updates it and returns the pending count. The
// recorded device info, the surface and the scene flag are process-wide, so one call's effects
// last into the next.
std::string g_lastDeviceInfo;

// The static g_recorder runs this constructor during the library's static initialization, so the
// handler is in place before Java can call an entry here. Each report overwrites the one before.
struct DeviceInfoRecorder {
    DeviceInfoRecorder() {
        PlatformUtility::setDeviceInfoHandler([](const AndroidDeviceInfo& i) {
            // Readers depend on this order of fields. An empty value still leaves its separator,
            // so later fields keep their positions.
            g_lastDeviceInfo = i.mac + "|" + i.factory + "|" + i.model + "|" + i.android_version + "|" +
                               i.device_imei + "|" + i.cpu_abi + "|" + i.cpu_name + "|" + i.cpu_num + "|" +
                               i.memory_total + "|" + i.memory_avail;
        });
    }
} g_recorder;

// NewStringUTF builds a Java string from the characters, so value may be a temporary. It reads up
// to the first NUL.
jstring text(JNIEnv* env, const std::string& value) {
    return env->NewStringUTF(value.c_str());
}

void send(WorldPacket& packet) {
    TalkingDataThread::getInstance()->SendPacket(&packet);
}

// The GL context an Android surface would give: a pbuffer without a display. Like the host's, it
// outlives the library's objects (never destroyed before exit).
engine::EglContext* g_surface = nullptr;

// A still scene of a flat layer and a sprite of a generated picture (a texture to restore), in
// place of the game's animated loading scene.
void runProbeScene() {
    // Set once per process: later frames reuse the same scene and texture, so a frame drawn after
    // loseGlSurface needs the old texture restored, not a new one.
    static bool shown = false;
    if (shown) return;
    shown = true;
    auto* director = engine::Director::getInstance();
    std::vector<std::uint8_t> pixels(32 * 32 * 4);
    // i is a byte offset, four per RGBA pixel, and the casts keep the low 8 bits: pixel 10 has i =
    // 40, so red is 280 - 256 = 24 and green is 8. The picture is the same in every run, which
    // keeps frame hashes comparable.
    for (std::size_t i = 0; i < pixels.size(); i += 4) {
        pixels[i] = static_cast<std::uint8_t>(i * 7);
        pixels[i + 1] = static_cast<std::uint8_t>(i / 5);
        pixels[i + 2] = 200;
        pixels[i + 3] = 255;
    }
    // The buffer's 4096 bytes must match 32 x 32 pixels of 4 bytes. After the move, pixels must
    // not be used again.
    engine::RefPtr<engine::Image> image(engine::Image::createWithRawData(std::move(pixels), 32, 32));
    engine::Scene* scene = engine::Scene::create();
    scene->addChild(engine::LayerColor::create(engine::Color4B(40, 90, 160, 255)));
    engine::Sprite* sprite =
        engine::Sprite::createWithTexture(engine::Texture2D::createWithImage(image.get()));
    sprite->setPosition(100, 80);
    sprite->setScale(3.0f);
    scene->addChild(sprite);
    // runWithScene is for a director with no scene yet; one that already runs a scene has it
    // replaced.
    if (director->getRunningScene())
        director->replaceScene(scene);
    else
        director->runWithScene(scene);
}

}  // namespace
extern "C" {

JNIEXPORT jstring JNICALL Java_org_zombies_test_NativeProbe_macAddress(JNIEnv* env, jclass) {
    return text(env, PlatformUtility::GetDeviceMacAddress());
}

JNIEXPORT jint JNICALL Java_org_zombies_test_NativeProbe_systemUptime(JNIEnv*, jclass) {
    return PlatformUtility::GetSystemUptime();
}

JNIEXPORT jboolean JNICALL Java_org_zombies_test_NativeProbe_openWebPage(JNIEnv* env, jclass, jstring url) {
    const char* chars = env->GetStringUTFChars(url, nullptr);
    const std::string page = chars ? chars : "";
    if (chars) env->ReleaseStringUTFChars(url, chars);
    return PlatformUtility::OpenWebPage(page) ? JNI_TRUE : JNI_FALSE;
}

JNIEXPORT jstring JNICALL Java_org_zombies_test_NativeProbe_lastDeviceInfo(JNIEnv* env, jclass) {
    return text(env, g_lastDeviceInfo);
}

JNIEXPORT jstring JNICALL Java_org_zombies_test_NativeProbe_designSize(JNIEnv* env, jclass) {
    auto size = FitScene::instance()->getDesginSize();
    return text(env, std::to_string(static_cast<int>(size.width)) + "x" +
                         std::to_string(static_cast<int>(size.height)));
}

// The battle field in the frame, "x,y WxH" in whole points, and where a touch at the surface's
// pixel (px, py), top-left origin, lands in design points: the surface's touches go through the
// renderer into frame points and through the field's transform into the design.
JNIEXPORT jstring JNICALL Java_org_zombies_test_NativeProbe_fieldRect(JNIEnv* env, jclass) {
    const engine::Rect field = FitScene::instance()->getFieldRect();
    auto whole = [](float v) { return std::to_string(static_cast<int>(v + 0.5f)); };
    return text(env, whole(field.origin.x) + "," + whole(field.origin.y) + " " + whole(field.size.width) +
                         "x" + whole(field.size.height));
}

JNIEXPORT jstring JNICALL Java_org_zombies_test_NativeProbe_designPointOfPixel(JNIEnv* env, jclass, jint px,
                                                                               jint py) {
    engine::Renderer* renderer = engine::Renderer::current();
    if (renderer == nullptr) return text(env, "none");
    const engine::Vec2 frame =
        renderer->frameToDesign(engine::Vec2(static_cast<float>(px), static_cast<float>(py)));
    const engine::Vec2 design = FitScene::instance()->frameToDesign(frame);
    auto whole = [](float v) { return std::to_string(static_cast<int>(v + (v < 0 ? -0.5f : 0.5f))); };
    return text(env, whole(design.x) + "," + whole(design.y));
}

JNIEXPORT void JNICALL Java_org_zombies_test_NativeProbe_sendAllAnalytics(JNIEnv*, jclass) {
    // The argument types select the operator<< overload, hence the casts and the decimal points:
    // writing 6 for 6.0 would stream an integer instead of a double.
    WorldPacket p1(1), p2(2), p3(3), p4(4), p6(6), p9(9), p10(10), p11(11), p12(12), p13(13), p14(14),
        p15(15);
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
    p14 << "10000"
        << "99";
    p15 << "10000"
        << "2500";  // the host lacks OnNoCoin: logged, nothing delivered
    for (WorldPacket* p : {&p1, &p2, &p3, &p4, &p6, &p9, &p10, &p11, &p12, &p13, &p14, &p15}) send(*p);
}

JNIEXPORT jboolean JNICALL Java_org_zombies_test_NativeProbe_makeGlSurface(JNIEnv*, jclass, jint width,
                                                                           jint height) {
    // release() takes the context away from its unique_ptr, which would otherwise destroy it at
    // the end of this statement. A failed creation leaves null and returns false.
    g_surface = engine::EglContext::createPbuffer(width, height).release();
    return g_surface ? JNI_TRUE : JNI_FALSE;
}

JNIEXPORT jboolean JNICALL Java_org_zombies_test_NativeProbe_loseGlSurface(JNIEnv*, jclass) {
    // Without a surface the && stops before recreate(), so the answer is false, as it is when
    // recreate() fails.
    return g_surface && g_surface->recreate() ? JNI_TRUE : JNI_FALSE;
}

JNIEXPORT jstring JNICALL Java_org_zombies_test_NativeProbe_drawFrame(JNIEnv* env, jclass) {
    runProbeScene();
    engine::Director::getInstance()->mainLoop(1.0f / 60.0f);
    engine::Renderer* renderer = engine::Renderer::current();
    // Without a renderer the pointer is null and the caller gets "none", which cannot be confused
    // with a decimal hash.
    engine::RefPtr<engine::Image> frame(renderer ? renderer->readPixels() : nullptr);
    if (!frame) return text(env, "none");
    std::uint64_t hash = 1469598103934665603ull;  // FNV-1a over the frame's bytes
    for (std::uint8_t b : frame->getData()) hash = (hash ^ b) * 1099511628211ull;
    return text(env, std::to_string(hash));
}

JNIEXPORT jint JNICALL Java_org_zombies_test_NativeProbe_runAnalyticsFrames(JNIEnv*, jclass, jint frames) {
    // The step is fixed, so 60 frames make one second of analytics time whatever the real clock
    // says. With frames at 0 or below, the loop is skipped and only the pending count is read.
    for (int i = 0; i < frames; ++i) TalkingDataThread::getInstance()->Update(1.0f / 60.0f);
    return static_cast<jint>(TalkingDataThread::getInstance()->pendingCount());
}

}  // extern "C"
