/*
 * Turns a stored VM pointer into a per-thread JNIEnv and uses it to resolve static Java methods.
 * setJavaVM has to run first; until then getEnv gives null and getStaticMethodInfo gives false.
 */
#include "platform/android/JniHelper.h"

namespace {
JavaVM* g_vm = nullptr;
}

void JniHelper::setJavaVM(JavaVM* vm) {
    g_vm = vm;
}

JavaVM* JniHelper::getJavaVM() {
    return g_vm;
}

JNIEnv* JniHelper::getEnv() {
    if (!g_vm) return nullptr;
    void* env = nullptr;
    jint status = g_vm->GetEnv(&env, JNI_VERSION_1_4);
    if (status == JNI_EDETACHED) {
        if (g_vm->AttachCurrentThread(&env, nullptr) != JNI_OK) return nullptr;
    } else if (status != JNI_OK) {
        return nullptr;
    }
    return static_cast<JNIEnv*>(env);
}

bool JniHelper::getStaticMethodInfo(StaticMethod& info, const char* className, const char* methodName,
                                    const char* signature) {
    JNIEnv* env = getEnv();
    if (!env) return false;
    jclass classId = env->FindClass(className);
    if (!classId) {
        // A failed lookup leaves a Java exception pending, and ordinary JNI calls are not allowed
        // until it is cleared.
        env->ExceptionClear();
        return false;
    }
    jmethodID methodId = env->GetStaticMethodID(classId, methodName, signature);
    if (!methodId) {
        env->ExceptionClear();
        env->DeleteLocalRef(classId);
        return false;
    }
    // info is written on success alone; the caller then holds the local class reference.
    info = {env, classId, methodId};
    return true;
}

std::string JniHelper::jstringToString(JNIEnv* env, jstring text) {
    if (!env || !text) return {};
    const char* chars = env->GetStringUTFChars(text, nullptr);
    std::string result = chars ? chars : "";
    if (chars) env->ReleaseStringUTFChars(text, chars);
    return result;
}
