#pragma once

#include <functional>

#include "ui/WindowsA.h"

namespace engine {
class ControlSlider;
}

// The settings window ("GameSettings" in the state dump; the environment's settings already own
// that class name): the music and effect volumes, boxes for the help, the credits and the contact
// window, and, opened in a battle, a button back to the main menu.
//
// Automation names: "settings.help", "settings.credits", "settings.contact", "settings.main", and
// the volume sliders "settings.music" and "settings.effect".
class GameSettingsLayer : public WindowsA {
public:
    // `leave` (battle only) leaves the battle for the main menu; `closed` runs when the window closes.
    static GameSettingsLayer* create(int actType, const engine::Vec2& point, bool inBattle,
                                     std::function<void()> closed = {}, std::function<void()> leave = {});
    bool init(int actType, const engine::Vec2& point) override;
    void callBackFunctionCloseWindow() override;

    bool hasBackToMainButton() const { return backToMain_ != nullptr; }
    void clickBackToMain();
    std::string inspectClass() const override { return "GameSettings"; }

private:
    using GameLayerBase::init;
    bool addSlider(int labelString, float value, float y, const char* name, bool music);
    bool addBoxes();
    bool addBackToMainButton();
    void openSideWindow(int which);

    bool inBattle_ = false;
    std::function<void()> closed_;
    std::function<void()> leave_;
    engine::MenuItem* backToMain_ = nullptr;
    bool leaving_ = false;
};
