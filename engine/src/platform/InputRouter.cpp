/*
 * Turns mouse, finger, key and text input into calls on the Director's dispatchers, with positions
 * converted to design coordinates. Mouse, finger and scripted touches share one range of touch
 * ids, and each is remembered from its begin to its end, so a move or release without an accepted
 * begin is dropped. Accepted input goes to the game's dispatcher first and then to the observer,
 * if one is set.
 */
#include "engine/platform/InputRouter.h"

#include "engine/core/Director.h"
#include "engine/core/KeypadDispatcher.h"
#include "engine/core/TextInputDispatcher.h"
#include "engine/core/TouchDispatcher.h"
#include "engine/draw/Renderer.h"

namespace engine {
namespace {
// Finger ids count from 1, so the mouse and a finger never share an id.
constexpr int kMouseTouchId = 0;
}

InputRouter::InputRouter(Renderer* renderer) : renderer_(renderer) {
    if (renderer_) {
        // Until setWindowSize() is called, the window counts as being as large as the frame, a
        // scale of 1.
        const Size frame = renderer_->getFrameSizeInPixels();
        setWindowSize(frame.width, frame.height);
    }
}

void InputRouter::setWindowSize(float width, float height) {
    windowWidth_ = width;
    windowHeight_ = height;
}

// Goes from window units to frame pixels and then to design coordinates. With a window 800 wide
// and a frame 1600 wide, x = 100 becomes pixel 200 before frameToDesign(). An empty window size
// gives a scale of 1 instead of a division by zero.
Vec2 InputRouter::toDesign(float windowX, float windowY) const {
    if (!renderer_) return Vec2(windowX, windowY);
    const Size frame = renderer_->getFrameSizeInPixels();
    const float sx = windowWidth_ > 0 ? frame.width / windowWidth_ : 1.0f;
    const float sy = windowHeight_ > 0 ? frame.height / windowHeight_ : 1.0f;
    return renderer_->frameToDesign(Vec2(windowX * sx, windowY * sy));
}

bool InputRouter::isInsideDesign(const Vec2& point) const {
    const Size design = Director::getInstance()->getWinSize();
    // The edges count as inside, so a point exactly at the design width is accepted.
    return point.x >= 0 && point.y >= 0 && point.x <= design.width && point.y <= design.height;
}

void InputRouter::mouseButton(bool down, float windowX, float windowY) {
    const Vec2 p = toDesign(windowX, windowY);
    if (down) {
        // A press must start inside the design area, but its release is delivered wherever it
        // happens, so a touch that began also ends.
        if (mouseDown_ || !isInsideDesign(p)) return;
        mouseDown_ = true;
        mouseLast_ = p;
        dispatchTouch(Phase::Began, kMouseTouchId, p);
    } else if (mouseDown_) {
        mouseDown_ = false;
        dispatchTouch(Phase::Ended, kMouseTouchId, p);
    }
}

void InputRouter::mouseMotion(float windowX, float windowY) {
    if (!mouseDown_) return;
    const Vec2 p = toDesign(windowX, windowY);
    // Skips motion that does not change the design position, so handlers get no empty moves.
    if (p == mouseLast_) return;
    mouseLast_ = p;
    dispatchTouch(Phase::Moved, kMouseTouchId, p);
}

void InputRouter::finger(Phase phase, std::int64_t fingerId, float x, float y) {
    const Vec2 p = toDesign(x * windowWidth_, y * windowHeight_);
    auto it = fingers_.find(fingerId);
    if (phase == Phase::Began) {
        if (it != fingers_.end() || !isInsideDesign(p)) return;
        // Takes the lowest free id: with 1 and 3 down, the next finger becomes 2. SDL's 64-bit
        // finger ids thus map to small numbers.
        int id = 1;
        while (isTouchDown(id)) ++id;
        fingers_[fingerId] = {id, p};
        dispatchTouch(Phase::Began, id, p);
        return;
    }
    if (it == fingers_.end()) return;
    const int id = it->second.first;
    switch (phase) {
        case Phase::Moved:
            if (p == it->second.second) return;
            it->second.second = p;
            dispatchTouch(Phase::Moved, id, p);
            break;
        case Phase::Ended:
        case Phase::Cancelled:
            // The id was copied out earlier because erasing invalidates the iterator. Erasing
            // first lets handlers already see the finger as lifted.
            fingers_.erase(it);
            dispatchTouch(phase, id, p);
            break;
        case Phase::Began:
            break;
    }
}

void InputRouter::cancelAll() {
    if (mouseDown_) {
        mouseDown_ = false;
        dispatchTouch(Phase::Cancelled, kMouseTouchId, mouseLast_);
    }
    // The touches are moved out before dispatching, so a handler that starts or ends a touch
    // cannot disturb this loop. The clear() is needed because a moved-from map has no guaranteed
    // content.
    const auto fingers = std::move(fingers_);
    fingers_.clear();
    for (const auto& [finger, touch] : fingers) dispatchTouch(Phase::Cancelled, touch.first, touch.second);
    const auto scripted = std::move(scripted_);
    scripted_.clear();
    for (const auto& [id, point] : scripted) dispatchTouch(Phase::Cancelled, id, point);
}

// Entry for scripted touches, already in design coordinates. It returns false for a begin that is
// outside the design area or whose id is held by any source, and for other phases of an id that
// was not begun here.
bool InputRouter::touchAt(Phase phase, int touchId, const Vec2& designPoint) {
    auto it = scripted_.find(touchId);
    if (phase == Phase::Began) {
        if (isTouchDown(touchId) || !isInsideDesign(designPoint)) return false;
        scripted_[touchId] = designPoint;
    } else {
        if (it == scripted_.end()) return false;
        if (phase == Phase::Moved)
            it->second = designPoint;
        else
            scripted_.erase(it);
    }
    dispatchTouch(phase, touchId, designPoint);
    return true;
}

bool InputRouter::isTouchDown(int touchId) const {
    if (touchId == kMouseTouchId && mouseDown_) return true;
    for (const auto& [finger, touch] : fingers_)
        if (touch.first == touchId) return true;
    return scripted_.count(touchId) > 0;
}

void InputRouter::dispatchTouch(Phase phase, int touchId, const Vec2& point) {
    TouchDispatcher* touches = Director::getInstance()->getTouchDispatcher();
    switch (phase) {
        case Phase::Began:
            touches->touchBegan(touchId, point);
            break;
        case Phase::Moved:
            touches->touchMoved(touchId, point);
            break;
        case Phase::Ended:
            touches->touchEnded(touchId, point);
            break;
        case Phase::Cancelled:
            touches->touchCancelled(touchId, point);
            break;
    }
    Input input;
    input.phase = phase;
    input.touchId = touchId;
    input.location = point;
    notify(input);
}

void InputRouter::notify(const Input& input) const {
    if (observer_) observer_(input);
}

void InputRouter::backKey() {
    Director::getInstance()->getKeypadDispatcher()->dispatchKeypad(KeypadDispatcher::Key::Back);
    Input input;
    input.kind = Input::Kind::BackKey;
    notify(input);
}
void InputRouter::menuKey() {
    Director::getInstance()->getKeypadDispatcher()->dispatchKeypad(KeypadDispatcher::Key::Menu);
    Input input;
    input.kind = Input::Kind::MenuKey;
    notify(input);
}

void InputRouter::text(const std::string& utf8) {
    // Empty text reaches neither the dispatcher nor the observer.
    if (utf8.empty()) return;
    Director::getInstance()->getTextInputDispatcher()->dispatchInsertText(utf8);
    Input input;
    input.kind = Input::Kind::Text;
    input.text = utf8;
    notify(input);
}

void InputRouter::backspace() {
    Director::getInstance()->getTextInputDispatcher()->dispatchDeleteBackward();
    Input input;
    input.kind = Input::Kind::Backspace;
    notify(input);
}

}  // namespace engine
