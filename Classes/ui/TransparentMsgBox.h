#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "app/GameColorLayerBase.h"
#include "app/InspectableWindow.h"
#include "engine/core/CallFuncND.h"
#include "engine/core/RefPtr.h"

namespace engine {
class MenuItem;
class Scale9Sprite;
class Sprite;
}  // namespace engine

// A message box: a board that scales in over the current layer with its content (usually a
// label), an optional close button and up to two buttons whose callbacks the caller supplies.
//
// Types: 0 content only (notices), 1 one button, 2 two buttons. The caller adds the box to its
// layer (z 3000), then calls msgBoxAppear or msgBoxAppearAndCloseWithTime with the position that
// centres it. Buttons do not close the box: the callback's owner does (msgBoxDisappear). The box
// removes itself in the frame after its shrink animation ended. Boxes do not queue: several may
// be open at once, the later one on top.
//
// Automation names: "box.close", "box.ok" (button 1), "box.cancel" (button 2).
class TransparentMsgBox : public GameColorLayerBase, public InspectableWindow {
public:
    enum Tags { kContentTag = 1, kCloseMenuTag = 2, kButton1MenuTag = 3, kButton2MenuTag = 4, kTitleTag = 5 };
    static constexpr int kMaskTag = 98753;
    static constexpr int kBoxZOrder = 3000;

    static TransparentMsgBox* create(engine::Node* content, bool closeButton, bool through, int type,
                                     engine::Node* button1 = nullptr, engine::CallFuncND* callback1 = nullptr,
                                     engine::Node* button2 = nullptr,
                                     engine::CallFuncND* callback2 = nullptr);
    virtual bool init(engine::Node* content, bool closeButton, bool through, int type, engine::Node* button1,
                      engine::CallFuncND* callback1, engine::Node* button2, engine::CallFuncND* callback2);

    // Scales in at `position` (bottom-left corner, in the parent's space); with the mask a dark
    // full-screen picture goes just below the box.
    virtual void msgBoxAppear(bool withMask, const engine::Vec2& position);
    // Shrinks and then closes (disappearCallBack). Further calls while shrinking do nothing.
    virtual void msgBoxDisappear(engine::Node* node = nullptr, void* data = nullptr);
    virtual void disappearCallBack();
    void reload() override {}

    // As msgBoxAppear, then closes by itself `seconds` after the scale-in ended.
    void msgBoxAppearAndCloseWithTime(bool withMask, const engine::Vec2& position, float seconds);
    void closeBoxWithTime(float elapsed);

    // Callbacks get the box and the data pointer. A null callback object leaves the old one.
    void setButton1CallFunc(engine::CallFuncND* callback);
    void setButton2CallFunc(engine::CallFuncND* callback);
    void setCloseCallFunc(engine::CallFuncND* callback);
    template <typename T>
    void setButton1CallFunc(T* target, void (T::*selector)(engine::Node*, void*), void* data = nullptr) {
        setButton1CallFunc(bind(target, selector, data));
    }
    template <typename T>
    void setButton2CallFunc(T* target, void (T::*selector)(engine::Node*, void*), void* data = nullptr) {
        setButton2CallFunc(bind(target, selector, data));
    }
    template <typename T>
    void setCloseCallFunc(T* target, void (T::*selector)(engine::Node*, void*), void* data = nullptr) {
        setCloseCallFunc(bind(target, selector, data));
    }

    void clickButton1(engine::Ref* sender);
    void clickButton2(engine::Ref* sender);
    void clickCloseMenu(engine::Ref* sender);

    void update(float dt) override;
    // The position that centres a box of this size on the design screen inside `parent`.
    engine::Vec2 centredPosition() const;
    bool isCloseRequested() const { return closeRequested_; }
    engine::Node* getBoard() const { return board_; }
    engine::Sprite* getMask() const { return mask_.get(); }

    std::string inspectClass() const override { return "TransparentMsgBox"; }
    std::vector<std::string> inspectTexts() const override;

protected:
    friend class engine::CreateAccess;
    TransparentMsgBox() = default;
    template <typename T>
    static engine::CallFuncND* bind(T* target, void (T::*selector)(engine::Node*, void*), void* data) {
        if (target == nullptr || selector == nullptr) return nullptr;
        return engine::CallFuncND::create(
            [target, selector](engine::Node* n, void* d) { (target->*selector)(n, d); }, data);
    }
    // Checks the type and the content, makes the see-through layer and keeps the callbacks;
    // `touchThrough` is what setThrough gets. Logs under `module` what the caller must fix.
    bool initLayer(const char* module, engine::Node* content, int type, bool through, bool touchThrough,
                   engine::CallFuncND* callback1, engine::CallFuncND* callback2);
    // The board size for the content and the button type.
    engine::Size sizeForButtons(engine::Size size, const engine::Node* content, int type) const;
    engine::Size buttonPlateSize() const;
    static void fitContentToScreen(engine::Node* content);
    bool addBoard(int boardType, const engine::Size& size);
    void placeContent(engine::Node* content, bool belowTop);
    bool addCloseButton();
    bool addButtons(int type, engine::Node* button1, engine::Node* button2);
    engine::MenuItem* makeButton(engine::Node* face, const char* name, bool first);
    void removeMask();

    engine::Node* board_ = nullptr;
    engine::RefPtr<engine::CallFuncND> callback1_;
    engine::RefPtr<engine::CallFuncND> callback2_;
    engine::RefPtr<engine::CallFuncND> closeCallback_;
    engine::RefPtr<engine::Sprite> mask_;
    bool through_ = false;
    bool closeRequested_ = false;
    std::uint64_t closeRequestFrame_ = 0;
    bool disappearing_ = false;
};
