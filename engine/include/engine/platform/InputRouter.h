#pragma once
// Turns the platform's raw input into the director's touches, keys and text.
//
// The mouse is touch 0 while its left button is held; each finger of a touch screen is a touch of
// its own (ids from 1, reused after it lifts). Positions arrive in window coordinates (pixels of
// the window, top-left origin, or 0..1 of the window for fingers) and leave in design points
// (origin bottom left) through the renderer's show-all mapping; touches that begin in the
// letterbox are dropped. The back key comes from Escape or the Android back key.
//
// Automation drives the same router in design points (touchAt, backKey, text), and an observer
// sees every input the router passes on, whichever way it came in, so a session can be recorded
// as a script and replayed.

#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include "engine/core/Types.h"

namespace engine {

class Renderer;

class InputRouter {
public:
    enum class Phase { Began, Moved, Ended, Cancelled };

    /// One input as the director received it (positions in design points).
    struct Input {
        enum class Kind { Touch, BackKey, MenuKey, Text, Backspace };
        Kind kind = Kind::Touch;
        Phase phase = Phase::Began;
        int touchId = 0;
        Vec2 location;
        std::string text;
    };
    using Observer = std::function<void(const Input&)>;

    /// `renderer` maps frame pixels to design points (not owned).
    explicit InputRouter(Renderer* renderer);

    /// The window's size in window coordinates; the frame may have more pixels (high DPI).
    void setWindowSize(float width, float height);

    void mouseButton(bool down, float windowX, float windowY);
    void mouseMotion(float windowX, float windowY);
    /// `x`, `y` in 0..1 of the window.
    void finger(Phase phase, std::int64_t fingerId, float x, float y);
    void backKey();
    void menuKey();
    /// UTF-8 text typed while a text field listens.
    void text(const std::string& utf8);
    void backspace();
    /// Cancels every touch in progress (focus lost, going to the background).
    void cancelAll();

    /// A touch given in design points (automation). Began is refused for an id that is down
    /// already or a point outside the design; the other phases need the id down.
    /// True when the touch was passed on.
    bool touchAt(Phase phase, int touchId, const Vec2& designPoint);
    /// Touch ids that are down now (mouse, fingers and automation alike).
    bool isTouchDown(int touchId) const;

    /// Called after every input passed on to the director (empty: none).
    void setObserver(Observer observer) { observer_ = std::move(observer); }

    /// Window coordinates to design points.
    Vec2 toDesign(float windowX, float windowY) const;
    bool isInsideDesign(const Vec2& point) const;

private:
    void dispatchTouch(Phase phase, int touchId, const Vec2& point);
    void notify(const Input& input) const;

    Renderer* renderer_;
    float windowWidth_ = 0;
    float windowHeight_ = 0;
    bool mouseDown_ = false;
    Vec2 mouseLast_;
    std::map<std::int64_t, std::pair<int, Vec2>> fingers_;  // finger id -> touch id, last point
    std::map<int, Vec2> scripted_;                          // automation touch id -> last point
    Observer observer_;
};

}  // namespace engine
