#pragma once
// An OpenGL ES 2 context without a display (private to the engine): Mesa's surfaceless EGL
// platform with a pbuffer of the frame's size, so headless runs, tests and benchmarks draw
// through the GLES2 backend on machines without a screen.

#include <memory>

namespace engine {

class EglContext {
public:
    /// A context drawing into a `width` x `height` pbuffer, made current. Null (logged at info
    /// level with the reason) when the machine has no EGL with OpenGL ES 2.
    static std::unique_ptr<EglContext> createPbuffer(int width, int height);
    ~EglContext();
    EglContext(const EglContext&) = delete;
    EglContext& operator=(const EglContext&) = delete;

    bool makeCurrent();
    bool isCurrent() const;
    /// Destroys the GL context, with everything made in it, and makes a fresh one current: what
    /// an Android surface does to an application that comes back from the background.
    bool recreate();

private:
    EglContext() = default;
    bool createContext();

    void* display_ = nullptr;
    void* config_ = nullptr;
    void* surface_ = nullptr;
    void* context_ = nullptr;
};

}  // namespace engine
