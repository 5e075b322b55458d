#include "engine/platform/InputRouter.h"

#include "engine/core/Director.h"
#include "engine/core/KeypadDispatcher.h"
#include "engine/core/TextInputDispatcher.h"
#include "engine/core/TouchDispatcher.h"
#include "engine/draw/Renderer.h"

namespace engine {
namespace {
constexpr int kMouseTouchId = 0;
}

InputRouter::InputRouter(Renderer* renderer) : renderer_(renderer) {
    if (renderer_) {
        const Size frame = renderer_->getFrameSizeInPixels();
        setWindowSize(frame.width, frame.height);
    }
}

void InputRouter::setWindowSize(float width, float height) {
    windowWidth_ = width;
    windowHeight_ = height;
}

Vec2 InputRouter::toDesign(float windowX, float windowY) const {
    if (!renderer_) return Vec2(windowX, windowY);
    const Size frame = renderer_->getFrameSizeInPixels();
    const float sx = windowWidth_ > 0 ? frame.width / windowWidth_ : 1.0f;
    const float sy = windowHeight_ > 0 ? frame.height / windowHeight_ : 1.0f;
    return renderer_->frameToDesign(Vec2(windowX * sx, windowY * sy));
}

bool InputRouter::isInsideDesign(const Vec2& point) const {
    const Size design = Director::getInstance()->getWinSize();
    return point.x >= 0 && point.y >= 0 && point.x <= design.width && point.y <= design.height;
}

void InputRouter::mouseButton(bool down, float windowX, float windowY) {
    TouchDispatcher* touches = Director::getInstance()->getTouchDispatcher();
    const Vec2 p = toDesign(windowX, windowY);
    if (down) {
        if (mouseDown_ || !isInsideDesign(p)) return;
        mouseDown_ = true;
        mouseLast_ = p;
        touches->touchBegan(kMouseTouchId, p);
    } else if (mouseDown_) {
        mouseDown_ = false;
        touches->touchEnded(kMouseTouchId, p);
    }
}

void InputRouter::mouseMotion(float windowX, float windowY) {
    if (!mouseDown_) return;
    const Vec2 p = toDesign(windowX, windowY);
    if (p == mouseLast_) return;
    mouseLast_ = p;
    Director::getInstance()->getTouchDispatcher()->touchMoved(kMouseTouchId, p);
}

void InputRouter::finger(Phase phase, std::int64_t fingerId, float x, float y) {
    TouchDispatcher* touches = Director::getInstance()->getTouchDispatcher();
    const Vec2 p = toDesign(x * windowWidth_, y * windowHeight_);
    auto it = fingers_.find(fingerId);
    if (phase == Phase::Began) {
        if (it != fingers_.end() || !isInsideDesign(p)) return;
        int id = 1;
        for (bool taken = true; taken; ++id) {
            taken = false;
            for (const auto& [finger, touch] : fingers_)
                if (touch.first == id) taken = true;
            if (!taken) break;
        }
        fingers_[fingerId] = {id, p};
        touches->touchBegan(id, p);
        return;
    }
    if (it == fingers_.end()) return;
    const int id = it->second.first;
    switch (phase) {
        case Phase::Moved:
            if (p == it->second.second) return;
            it->second.second = p;
            touches->touchMoved(id, p);
            break;
        case Phase::Ended:
            fingers_.erase(it);
            touches->touchEnded(id, p);
            break;
        case Phase::Cancelled:
            fingers_.erase(it);
            touches->touchCancelled(id, p);
            break;
        case Phase::Began:
            break;
    }
}

void InputRouter::cancelAll() {
    TouchDispatcher* touches = Director::getInstance()->getTouchDispatcher();
    if (mouseDown_) {
        mouseDown_ = false;
        touches->touchCancelled(kMouseTouchId, mouseLast_);
    }
    for (const auto& [finger, touch] : fingers_) touches->touchCancelled(touch.first, touch.second);
    fingers_.clear();
}

void InputRouter::backKey() {
    Director::getInstance()->getKeypadDispatcher()->dispatchKeypad(KeypadDispatcher::Key::Back);
}
void InputRouter::menuKey() {
    Director::getInstance()->getKeypadDispatcher()->dispatchKeypad(KeypadDispatcher::Key::Menu);
}

void InputRouter::text(const std::string& utf8) {
    if (!utf8.empty()) Director::getInstance()->getTextInputDispatcher()->dispatchInsertText(utf8);
}

void InputRouter::backspace() {
    Director::getInstance()->getTextInputDispatcher()->dispatchDeleteBackward();
}

}  // namespace engine
