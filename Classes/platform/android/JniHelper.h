#pragma once

#include <jni.h>

#include <string>

// Keeps the Java virtual machine the library was loaded into and finds static host methods.
class JniHelper {
public:
    static void setJavaVM(JavaVM* vm);
    static JavaVM* getJavaVM();
    // The calling thread's environment, attaching the thread when needed; null without a VM.
    static JNIEnv* getEnv();

    struct StaticMethod {
        JNIEnv* env = nullptr;
        jclass classId = nullptr;
        jmethodID methodId = nullptr;
    };
    // Looks up a static method; false (and a clear Java exception) when the class or method is missing.
    static bool getStaticMethodInfo(StaticMethod& info, const char* className, const char* methodName,
                                    const char* signature);

    static std::string jstringToString(JNIEnv* env, jstring text);
};
