#pragma once

#include <functional>
#include <string>

#include "engine/core/CreateHelper.h"
#include "engine/core/Types.h"

namespace engine {
class Node;
class LabelBMFont;
class LabelTTF;
}  // namespace engine
class MenuItemBoxWithIconAndLabel;
class TransparentMsgBox;

// What the menu screens share: texts by number, their labels, and the notices and message boxes
// they show over themselves.
class ScreenKit {
public:
    // The font of the plain black texts of the side windows.
    static constexpr const char* kBlackFont = "Font/HanYiYaYa.TTF";
    static constexpr int kNoticeZOrder = 3000;

    // The string of `id` from the game's string table ("" when the table lacks it).
    static std::string text(int id);
    // `format` with one or two numbers put in for its first %d / %s markers.
    static std::string format(const std::string& format, long long first);
    static std::string format(const std::string& format, long long first, long long second);

    static engine::LabelBMFont* bmf(const std::string& text, const char* font, float scale = 1.0f);
    static engine::LabelTTF* ttf(const std::string& text, float size,
                                 const engine::Color3B& colour = engine::Color3B(45, 45, 45),
                                 float wrapWidth = 0.0f);
    // A one-line `ttf` at `at`, anchored at `anchorX` across and its middle up and down.
    static engine::LabelTTF* ttfAt(const std::string& text, float size, const engine::Color3B& colour,
                                   engine::Vec2 at, float anchorX);

    // A type-0 notice with a 25-point black text, centred on the design screen over `parent`,
    // closing itself after `seconds`.
    static TransparentMsgBox* notice(engine::Node* parent, const std::string& text, int z = kNoticeZOrder,
                                     float seconds = 2.0f, float fontSize = 25.0f);
    // The "not enough crystals" box (title 83, text 85) whose button (78) opens the free-crystal help.
    static TransparentMsgBox* tooFewCrystals(engine::Node* parent, int z);
    // A two-button question: `yes` runs on button 1 (the box then closes), button 2 closes it.
    static TransparentMsgBox* question(engine::Node* parent, const std::string& text, int yesString,
                                       int noString, int z, std::function<void()> yes);
    // Moves the icon of a box with icon and label down, clear of the label above it.
    static void lowerIcon(MenuItemBoxWithIconAndLabel* box);
    // A side window, made with the window mask; `setup` fills its fields before its init runs.
    template <class Window, class Setup = void (*)(Window&)>
    static Window* createWindow(
        int actType, const engine::Vec2& point, Setup setup = [](Window&) {}) {
        return engine::createWith<Window>([&](Window& window) {
            setup(window);
            window.setMaskWanted(true);
            return window.init(actType, point);
        });
    }
    // Centres `box` on the design screen inside its parent.
    static engine::Vec2 centred(const engine::Node* box);
};
