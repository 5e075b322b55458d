#pragma once

#include <functional>
#include <string>

#include "app/GameLayerBase.h"
#include "app/InspectableWindow.h"

// The main menu's "leave the game?" question: a modal board over a full-screen mask with the
// question and two buttons ("box.ok" leaves, "box.cancel" closes the box). While it is open no
// touch reaches the menu below.
class ExitQuestionBox : public GameLayerBase, public InspectableWindow {
public:
    using Action = std::function<void()>;

    // The question and the button texts; `onConfirm` runs for button 1, `onClose` whenever the box
    // closes through button 2.
    static ExitQuestionBox* create(const std::string& question, const std::string& confirmText,
                                   const std::string& cancelText, Action onConfirm, Action onClose);
    bool init(const std::string& question, const std::string& confirmText, const std::string& cancelText,
              Action onConfirm, Action onClose);

    void onEnter() override;

    void clickConfirm();
    void clickCancel();

    std::string inspectClass() const override { return "TransparentMsgBox"; }
    std::vector<std::string> inspectTexts() const override { return texts_; }

private:
    using GameLayerBase::init;
    void addButton(const std::string& text, const char* name, float x, bool confirm);

    std::vector<std::string> texts_;
    Action onConfirm_;
    Action onClose_;
    engine::Node* menu_ = nullptr;
};
