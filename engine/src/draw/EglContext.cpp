/*
 * Creates and manages an OpenGL ES 2 context that draws into an off-screen pbuffer.
 * createPbuffer() takes the process-wide display, chooses a config, makes the surface and then
 * calls createContext(), which also makes the context current. recreate() replaces only the
 * context and keeps the display, config and surface. The destructor frees the context and surface
 * but leaves the shared display initialised.
 */
#include "EglContext.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>

#include "engine/core/Log.h"

namespace engine {
namespace {

constexpr const char* kModule = "Renderer";

// One display for the process: initialising and terminating Mesa's display for every renderer is
// slow, and a driver unloaded at exit hides its allocations from leak checkers.
EGLDisplay surfacelessDisplay() {
    // The lambda runs on the first call only, and its result is kept even when it failed, so later
    // calls do not try again.
    static EGLDisplay display = [] {
        auto getPlatformDisplay =
            reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
        EGLDisplay d = EGL_NO_DISPLAY;
        // The entry point belongs to an EGL extension, so its address can be null.
        if (getPlatformDisplay)
            d = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
        if (d == EGL_NO_DISPLAY) return d;
        EGLint major = 0, minor = 0;
        if (!eglInitialize(d, &major, &minor)) return EGLDisplay(EGL_NO_DISPLAY);
        return d;
    }();
    return display;
}

}  // namespace

std::unique_ptr<EglContext> EglContext::createPbuffer(int width, int height) {
    EGLDisplay display = surfacelessDisplay();
    if (display == EGL_NO_DISPLAY) {
        log(LogLevel::Info, kModule, "no EGL display without a screen (install Mesa's libegl-mesa0)");
        return nullptr;
    }
    // Attribute and value pairs closed by EGL_NONE. The colour sizes are minimums, so a matching
    // config has at least 8 bits per channel.
    const EGLint configAttributes[] = {EGL_SURFACE_TYPE,
                                       EGL_PBUFFER_BIT,
                                       EGL_RENDERABLE_TYPE,
                                       EGL_OPENGL_ES2_BIT,
                                       EGL_RED_SIZE,
                                       8,
                                       EGL_GREEN_SIZE,
                                       8,
                                       EGL_BLUE_SIZE,
                                       8,
                                       EGL_ALPHA_SIZE,
                                       8,
                                       EGL_NONE};
    EGLConfig config = nullptr;
    EGLint count = 0;
    // eglChooseConfig can succeed and still match nothing, so the count is tested as well.
    if (!eglChooseConfig(display, configAttributes, &config, 1, &count) || count < 1) {
        log(LogLevel::Info, kModule, "EGL offers no RGBA8 pbuffer for OpenGL ES 2");
        return nullptr;
    }
    const EGLint surfaceAttributes[] = {EGL_WIDTH, width, EGL_HEIGHT, height, EGL_NONE};
    EGLSurface surface = eglCreatePbufferSurface(display, config, surfaceAttributes);
    if (surface == EGL_NO_SURFACE) {
        log(LogLevel::Info, kModule, "cannot create a %d x %d EGL pbuffer (0x%x)", width, height,
            eglGetError());
        return nullptr;
    }
    // From here the object owns the surface: if createContext() fails, the unique_ptr's destructor
    // releases it. The constructor is private, which rules out std::make_unique.
    std::unique_ptr<EglContext> context(new EglContext());
    context->display_ = display;
    context->config_ = config;
    context->surface_ = surface;
    if (!context->createContext()) return nullptr;
    return context;
}

bool EglContext::createContext() {
    // eglCreateContext follows the API bound on the calling thread, so OpenGL ES is bound before
    // it.
    eglBindAPI(EGL_OPENGL_ES_API);
    const EGLint attributes[] = {EGL_CONTEXT_CLIENT_VERSION, 2, EGL_NONE};
    context_ = eglCreateContext(display_, static_cast<EGLConfig>(config_), EGL_NO_CONTEXT, attributes);
    if (context_ == EGL_NO_CONTEXT) {
        log(LogLevel::Info, kModule, "cannot create an OpenGL ES 2 context (0x%x)", eglGetError());
        // A null context_ is what makeCurrent(), isCurrent(), recreate() and the destructor test
        // for, so a failure must leave it null.
        context_ = nullptr;
        return false;
    }
    return makeCurrent();
}

bool EglContext::makeCurrent() {
    if (!context_) return false;
    // The one pbuffer serves for both drawing and reading back.
    if (!eglMakeCurrent(display_, surface_, surface_, context_)) {
        log(LogLevel::Error, kModule, "cannot make the EGL context current (0x%x)", eglGetError());
        return false;
    }
    return true;
}

bool EglContext::recreate() {
    // Released first, because EGL puts off destroying a context for as long as it is current.
    eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    if (context_) eglDestroyContext(display_, context_);
    // Cleared before the new attempt, so no stale handle remains if createContext() fails. The
    // caller must rebuild its textures, shaders and buffers after a success.
    context_ = nullptr;
    return createContext();
}

bool EglContext::isCurrent() const {
    // EGL tracks the current context per thread, so the answer holds for the calling thread only.
    return context_ && eglGetCurrentContext() == context_;
}

EglContext::~EglContext() {
    // Another renderer's context may be current by now: leave it so.
    if (isCurrent()) eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    if (context_) eglDestroyContext(display_, context_);
    if (surface_) eglDestroySurface(display_, surface_);
}

}  // namespace engine
