#include "platform/android/AndroidHostBridge.h"

#include <memory>

#include "engine/core/Log.h"
#include "platform/android/JniHelper.h"
#include "platform/common/PlatformUtility.h"

namespace {

// Finds a static host method or logs the host's "error to get methodInfo" line.
bool findMethod(JniHelper::StaticMethod& info, const char* className, const char* method,
                const char* signature, int line) {
    // On success the callers own info.classId, a local reference they delete after the call; on
    // failure they return without releasing anything.
    if (JniHelper::getStaticMethodInfo(info, className, method, signature)) return true;
    engine::log(engine::LogLevel::Error, "PlatformAndroid", "%s %d: error to get methodInfo", method, line);
    return false;
}

// The line comes from the calling wrapper's __LINE__, so the log points to that wrapper and not to
// this helper.
std::string callStringMethod(const char* method, int line) {
    JniHelper::StaticMethod info;
    if (!findMethod(info, AndroidHostBridge::kPlatformClass, method, "()Ljava/lang/String;", line)) return {};
    auto text = static_cast<jstring>(info.env->CallStaticObjectMethod(info.classId, info.methodId));
    // With an exception pending the returned reference is not usable and most JNI calls are not
    // allowed, so it is cleared before the conversion and the clean-up.
    if (info.env->ExceptionCheck()) {
        info.env->ExceptionClear();
        text = nullptr;
    }
    std::string result = JniHelper::jstringToString(info.env, text);
    // The text is already copied into result, so the Java string can go.
    if (text) info.env->DeleteLocalRef(text);
    info.env->DeleteLocalRef(info.classId);
    return result;
}

// Local references to Java strings that are released with the call.
class JavaStrings {
public:
    explicit JavaStrings(JNIEnv* env) : env_(env) {}
    // Local references otherwise last until control returns to Java, which may be long after on a
    // native game thread, and their table is limited.
    ~JavaStrings() {
        for (int i = 0; i < count_; ++i) env_->DeleteLocalRef(strings_[i]);
    }
    jstring operator()(const std::string& text) {
        jstring s = env_->NewStringUTF(text.c_str());
        // A string beyond the fourth is still returned but not released by the destructor; the
        // wrappers here create at most two per object.
        if (count_ < kMax) strings_[count_++] = s;
        return s;
    }

private:
    static constexpr int kMax = 4;
    JNIEnv* env_;
    jstring strings_[kMax] = {};
    int count_ = 0;
};

// The arguments pass through C varargs, where the compiler cannot check them against the
// signature. Callers must hand over exact JNI types in signature order: jint for I, jdouble for D,
// jstring for a String.
template <typename... Args>
void callAnalytics(const char* method, const char* signature, int line, Args... args) {
    JniHelper::StaticMethod info;
    if (!findMethod(info, AndroidHostBridge::kAnalyticsClass, method, signature, line)) return;
    info.env->CallStaticVoidMethod(info.classId, info.methodId, args...);
    if (info.env->ExceptionCheck()) info.env->ExceptionClear();
    info.env->DeleteLocalRef(info.classId);
}

JNIEnv* env() {
    return JniHelper::getEnv();
}

}  // namespace

void AndroidHostBridge::install() {
    // The bridge is handed over as a unique_ptr, so this code keeps no pointer to it.
    PlatformUtility::setHostBridge(std::make_unique<AndroidHostBridge>());
}

std::string AndroidHostBridge::getLocalMac() {
    return callStringMethod("getLocalMac", __LINE__);
}

std::string AndroidHostBridge::getSystemUptime() {
    return callStringMethod("GetSystemUptime", __LINE__);
}

// The Java method returns void, so a successful call yields no device data here.
void AndroidHostBridge::requestDeviceInfo() {
    JniHelper::StaticMethod info;
    if (!findMethod(info, kPlatformClass, "GetAndroidDeviceInfo", "()V", __LINE__)) return;
    info.env->CallStaticVoidMethod(info.classId, info.methodId);
    if (info.env->ExceptionCheck()) info.env->ExceptionClear();
    info.env->DeleteLocalRef(info.classId);
}

bool AndroidHostBridge::openWebPage(const std::string& url) {
    JniHelper::StaticMethod info;
    if (!findMethod(info, kPlatformClass, "openWebPage", "(Ljava/lang/String;)Z", __LINE__)) return false;
    bool opened = false;
    {
        JavaStrings s(info.env);
        opened = info.env->CallStaticBooleanMethod(info.classId, info.methodId, s(url)) == JNI_TRUE;
    }
    // A host that threw opened nothing, whatever it answered.
    if (info.env->ExceptionCheck()) {
        info.env->ExceptionClear();
        opened = false;
    }
    info.env->DeleteLocalRef(info.classId);
    return opened;
}

void AndroidHostBridge::InitAcount(const std::string& account) {
    // Without a JNIEnv no Java string can be made, so the event is skipped without a log line.
    if (JNIEnv* e = env()) {
        JavaStrings s(e);
        // s(account) runs before callAnalytics is entered, so the string exists even if the method
        // is not found; the destructor of s releases it either way.
        callAnalytics("InitAcount", "(Ljava/lang/String;)V", __LINE__, s(account));
    }
}

void AndroidHostBridge::SetAccountType(int type) {
    // No Java string is needed, so there is no JNIEnv test here; the lookup in callAnalytics comes
    // first.
    callAnalytics("SetAccountType", "(I)V", __LINE__, static_cast<jint>(type));
}

void AndroidHostBridge::SetLevel(int level) {
    callAnalytics("SetLevel", "(I)V", __LINE__, static_cast<jint>(level));
}

void AndroidHostBridge::SetGameServer(const std::string& server) {
    if (JNIEnv* e = env()) {
        JavaStrings s(e);
        callAnalytics("SetGameServer", "(Ljava/lang/String;)V", __LINE__, s(server));
    }
}

void AndroidHostBridge::OnRewardVirtualCurrency(double amount, const std::string& reason) {
    if (JNIEnv* e = env()) {
        JavaStrings s(e);
        // The signature puts the double before the string, and the arguments must keep that order.
        callAnalytics("OnRewardVirtualCurrency", "(DLjava/lang/String;)V", __LINE__,
                      static_cast<jdouble>(amount), s(reason));
    }
}

void AndroidHostBridge::OnPurchase(const std::string& item, int count, double price) {
    if (JNIEnv* e = env()) {
        JavaStrings s(e);
        // "ID" in the signature is an int followed by a double: count, then price.
        callAnalytics("OnPurchase", "(Ljava/lang/String;ID)V", __LINE__, s(item), static_cast<jint>(count),
                      static_cast<jdouble>(price));
    }
}

void AndroidHostBridge::OnUse(const std::string& item, double count) {
    if (JNIEnv* e = env()) {
        JavaStrings s(e);
        // Here count is a double (D), unlike the int count of OnPurchase.
        callAnalytics("OnUse", "(Ljava/lang/String;D)V", __LINE__, s(item), static_cast<jdouble>(count));
    }
}

void AndroidHostBridge::OnMissionBegin(const std::string& mission) {
    if (JNIEnv* e = env()) {
        JavaStrings s(e);
        callAnalytics("OnMissionBegin", "(Ljava/lang/String;)V", __LINE__, s(mission));
    }
}

void AndroidHostBridge::OnMissionCompleted(const std::string& mission) {
    if (JNIEnv* e = env()) {
        JavaStrings s(e);
        callAnalytics("OnMissionCompleted", "(Ljava/lang/String;)V", __LINE__, s(mission));
    }
}

void AndroidHostBridge::OnMissionFailed(const std::string& mission, const std::string& cause) {
    if (JNIEnv* e = env()) {
        JavaStrings s(e);
        // The two strings may be created in either order; each result goes to its own parameter,
        // so the order does not matter.
        callAnalytics("OnMissionFailed", "(Ljava/lang/String;Ljava/lang/String;)V", __LINE__, s(mission),
                      s(cause));
    }
}

void AndroidHostBridge::OnNoCoin(const std::string& mission, const std::string& maxCoin) {
    if (JNIEnv* e = env()) {
        JavaStrings s(e);
        // maxCoin travels as text, so the signature has a second String and not a number.
        callAnalytics("OnNoCoin", "(Ljava/lang/String;Ljava/lang/String;)V", __LINE__, s(mission),
                      s(maxCoin));
    }
}
