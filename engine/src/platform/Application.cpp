#include "engine/platform/Application.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>

#include "../draw/GlesRenderer.h"
#include "../draw/SdlRenderer.h"
#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "engine/core/TextInputDispatcher.h"
#include "engine/platform/InputRouter.h"

namespace engine {
namespace {
constexpr const char* kModule = "Application";
Application* currentApplication = nullptr;

// Frame pacing follows the real clock even when the game reads time from a clock of its own
// (a scripted or recorded run installs one that advances with game time).
double realSeconds() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}
}  // namespace

Application::Application() {
    // The newest instance takes over as the one getInstance() returns.
    currentApplication = this;
}

Application::~Application() {
    destroyRenderer();
    // Clears only its own registration, so destroying an older instance leaves a newer one in
    // place.
    if (currentApplication == this) currentApplication = nullptr;
}

Application* Application::getInstance() {
    return currentApplication;
}

bool Application::createRenderer() {
    Director* director = Director::getInstance();
    // Headless drawing needs no SDL video and leaves window_ null, which later code tests to skip
    // events and keyboard handling.
    if (options_.headless) {
        renderer_ = Renderer::createOffscreen(options_.frameWidth, options_.frameHeight, options_.backend);
    } else {
        if (!SDL_WasInit(SDL_INIT_VIDEO) && SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
            log(LogLevel::Error, kModule, "cannot start SDL video (%s): use --headless without a display",
                SDL_GetError());
            return false;
        }
        // The backend is settled before the window exists, because SDL needs the GL attributes and
        // SDL_WINDOW_OPENGL when it creates the window.
        const bool gles = resolveRenderBackend(options_.backend) == RenderBackend::Gles2;
        if (gles) {
            SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
            SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
            SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
        }
        SDL_Window* window = SDL_CreateWindow(
            options_.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options_.frameWidth,
            options_.frameHeight,
            SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | (gles ? Uint32{SDL_WINDOW_OPENGL} : Uint32{0}));
        if (!window) {
            log(LogLevel::Error, kModule, "cannot open a %d x %d window (%s)", options_.frameWidth,
                options_.frameHeight, SDL_GetError());
            return false;
        }
        // Stored before the renderer is made, so that destroyRenderer(), called from the
        // destructor, still closes the window if renderer creation fails.
        window_ = window;
        if (gles)
            renderer_ = createGlesForWindow(window);
        else
            renderer_ = SdlRenderer::createForWindow(window, options_.backend);
    }
    if (!renderer_) return false;
    input_ = std::make_unique<InputRouter>(renderer_.get());
    if (window_) {
        // Mouse events use window units, which can be coarser than renderer pixels on a high-DPI
        // display. With a window 800 units wide and a frame of 1600 pixels, the router scales x by
        // 2.
        int w = 0, h = 0;
        SDL_GetWindowSize(static_cast<SDL_Window*>(window_), &w, &h);
        input_->setWindowSize(static_cast<float>(w), static_cast<float>(h));
        // SDL text input follows the game's keyboard requests; pumpEvents() also tests that state
        // before it passes on a backspace.
        director->getTextInputDispatcher()->setKeyboardListener([](bool open) {
            if (open)
                SDL_StartTextInput();
            else
                SDL_StopTextInput();
        });
        // Desktop SDL 2 starts with text input on, so it is turned off until the game opens a
        // keyboard.
        SDL_StopTextInput();
    }
    director->setFrameRenderer(renderer_.get());
    director->setFrameSize(renderer_->getFrameSizeInPixels());
    log(LogLevel::Info, kModule, "drawing %s with the %s renderer at %d x %d",
        options_.headless ? "headless" : "in a window", renderer_->getBackendName().c_str(),
        options_.frameWidth, options_.frameHeight);
    return true;
}

std::unique_ptr<Renderer> Application::createGlesForWindow(void* sdlWindow) {
    auto* window = static_cast<SDL_Window*>(sdlWindow);
    SDL_GLContext context = SDL_GL_CreateContext(window);
    if (!context) {
        log(LogLevel::Error, kModule, "cannot create an OpenGL ES 2 context for the window (%s)",
            SDL_GetError());
        return nullptr;
    }
    // Kept in the member before init() runs, so destroyRenderer() deletes the context even if the
    // renderer fails to start.
    glContext_ = context;
    // Asks for swaps that wait for the display refresh. A driver may refuse; run() paces frames
    // with its own delay as well.
    SDL_GL_SetSwapInterval(1);
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window, &w, &h);
    // The swap callback holds a raw window pointer, so the renderer must not be used after the
    // window is destroyed.
    auto renderer = std::make_unique<GlesRenderer>(
        w, h, [window] { SDL_GL_SwapWindow(window); }, false);
    if (!renderer->init()) return nullptr;
    return renderer;
}

// May run twice, at the end of run() and again from the destructor: each handle is reset once
// released, so the second call finds nothing left to free.
void Application::destroyRenderer() {
    Director* director = Director::getInstance();
    // Detaches only if the Director still draws with this renderer, leaving one installed by
    // someone else alone.
    if (renderer_ && director->getFrameRenderer() == renderer_.get()) director->setFrameRenderer(nullptr);
    if (window_) director->getTextInputDispatcher()->setKeyboardListener(nullptr);
    // The router holds a raw pointer to the renderer and must go first. The GL context in turn
    // outlives the renderer, so the renderer's destructor still has a context for GL calls.
    input_.reset();
    renderer_.reset();
    if (glContext_) {
        SDL_GL_DeleteContext(static_cast<SDL_GLContext>(glContext_));
        glContext_ = nullptr;
    }
    if (window_) {
        SDL_DestroyWindow(static_cast<SDL_Window*>(window_));
        window_ = nullptr;
    }
}

// Minimising can report both a minimised and a focus-lost event; the flag makes the application
// hear of it once. Held touches are cancelled before the application is told, because their
// releases may never arrive here.
void Application::enterBackground() {
    if (inBackground_) return;
    inBackground_ = true;
    if (input_) input_->cancelAll();
    applicationDidEnterBackground();
}

void Application::enterForeground() {
    if (!inBackground_) return;
    inBackground_ = false;
    applicationWillEnterForeground();
}

bool Application::takeScreenshot(const std::string& path) {
    if (!renderer_) return false;
    Director::getInstance()->drawStaleFrame();
    return renderer_->saveScreenshot(path);
}

// Returns false at once on a quit request, leaving later events unread. Call it only after
// createRenderer() has succeeded, since input_ and renderer_ are used without a check.
bool Application::pumpEvents() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT:
                return false;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                // Touch screens also send mouse events; their fingers are handled below.
                if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
                input_->mouseButton(e.type == SDL_MOUSEBUTTONDOWN, static_cast<float>(e.button.x),
                                    static_cast<float>(e.button.y));
                break;
            case SDL_MOUSEMOTION:
                if (e.motion.which == SDL_TOUCH_MOUSEID) break;
                input_->mouseMotion(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
                break;
            // SDL gives finger positions as fractions of the window, not in window units like the
            // mouse; InputRouter::finger() scales them.
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP: {
                const auto phase = e.type == SDL_FINGERDOWN ? InputRouter::Phase::Began
                                   : e.type == SDL_FINGERUP ? InputRouter::Phase::Ended
                                                            : InputRouter::Phase::Moved;
                input_->finger(phase, static_cast<std::int64_t>(e.tfinger.fingerId), e.tfinger.x,
                               e.tfinger.y);
                break;
            }
            case SDL_KEYDOWN:
                // Auto-repeat is dropped for all keys, so holding backspace deletes once per
                // press.
                if (e.key.repeat) break;
                if (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK) input_->backKey();
                if (e.key.keysym.sym == SDLK_MENU || e.key.keysym.sym == SDLK_APPLICATION) input_->menuKey();
                if (e.key.keysym.sym == SDLK_BACKSPACE && SDL_IsTextInputActive()) input_->backspace();
                break;
            case SDL_TEXTINPUT:
                input_->text(e.text.text);
                break;
            case SDL_WINDOWEVENT:
                switch (e.window.event) {
                    case SDL_WINDOWEVENT_MINIMIZED:
                    case SDL_WINDOWEVENT_FOCUS_LOST:
                        enterBackground();
                        break;
                    case SDL_WINDOWEVENT_RESTORED:
                    case SDL_WINDOWEVENT_FOCUS_GAINED:
                        enterForeground();
                        break;
                    // The renderer takes its new size first, because the Director is then given
                    // the size read back from it. The event's own data is in window units and goes
                    // to the router.
                    case SDL_WINDOWEVENT_SIZE_CHANGED: {
                        if (auto* sdl = dynamic_cast<SdlRenderer*>(renderer_.get())) sdl->refreshFrameSize();
                        if (auto* gles = dynamic_cast<GlesRenderer*>(renderer_.get())) {
                            int w = 0, h = 0;
                            SDL_GL_GetDrawableSize(static_cast<SDL_Window*>(window_), &w, &h);
                            gles->setFrameSize(w, h);
                        }
                        input_->setWindowSize(static_cast<float>(e.window.data1),
                                              static_cast<float>(e.window.data2));
                        Director::getInstance()->setFrameSize(renderer_->getFrameSizeInPixels());
                        break;
                    }
                    default:
                        break;
                }
                break;
            default:
                break;
        }
    }
    return true;
}

int Application::run(const RunOptions& options) {
    options_ = options;
    if (options_.frameWidth <= 0 || options_.frameHeight <= 0) {
        log(LogLevel::Error, kModule, "frame size %d x %d is empty", options_.frameWidth,
            options_.frameHeight);
        return 1;
    }
    if (!createRenderer()) return 1;
    Director* director = Director::getInstance();
    if (!applicationDidFinishLaunching()) {
        log(LogLevel::Error, kModule, "launching failed: see the lines above");
        destroyRenderer();
        return 1;
    }
    // Without a window no one sees a frame that no screenshot reads.
    director->setDrawOnDemand(options_.headless && !options_.drawEveryFrame);

    const std::uint64_t frameLimit =
        options_.frames > 0 ? options_.frames
        : options_.seconds > 0 && options_.headless
            ? static_cast<std::uint64_t>(std::ceil(options_.seconds / Director::FIXED_STEP - 1e-6))
            : 0;
    double gameTime = 0.0;
    double last = realSeconds();
    for (std::uint64_t frame = 0;; ++frame) {
        if (window_ && !pumpEvents()) break;
        if (director->isEndRequested()) break;
        if (frameLimit > 0 && frame >= frameLimit) break;
        if (!options_.headless && options_.seconds > 0 && gameTime >= options_.seconds) break;

        float dt = Director::FIXED_STEP;
        if (!options_.headless) {
            const double now = realSeconds();
            if (!options_.fixedStepInWindow)
                dt = static_cast<float>(
                    std::clamp(now - last, 0.0, static_cast<double>(Director::MAX_FRAME_TIME)));
            last = now;
        }
        if (frameCallback_) frameCallback_(frame, gameTime);
        // A window's back buffer is gone once shown: ask for the last frame before drawing it.
        const bool lastFrame = frameLimit > 0 && frame + 1 == frameLimit;
        if (lastFrame && window_ && !options_.screenshotPath.empty())
            renderer_->saveScreenshot(options_.screenshotPath);
        director->mainLoop(dt);
        gameTime += dt;

        if (!options_.headless) {
            const double spent = realSeconds() - last;
            const double wait = director->getAnimationInterval() - spent;
            if (wait > 0.001) SDL_Delay(static_cast<Uint32>(wait * 1000.0));
        }
    }
    applicationWillTerminate();
    int status = 0;
    if (!options_.screenshotPath.empty() && window_ &&
        !(frameLimit > 0 && director->getTotalFrames() >= frameLimit)) {
        // Ended by time or by the game: draw the final state once more to capture it.
        renderer_->saveScreenshot(options_.screenshotPath);
        director->mainLoop(0.0f);
    }
    if (!options_.screenshotPath.empty() && options_.headless) {
        if (takeScreenshot(options_.screenshotPath))
            log(LogLevel::Info, kModule, "screenshot written to %s", options_.screenshotPath.c_str());
        else
            status = 1;
    }
    director->reset();
    destroyRenderer();
    return status;
}

}  // namespace engine
