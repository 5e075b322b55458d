#pragma once
// The demo's application: writes its pictures, loads them and shows DemoLayer. In headless runs
// it plays a few scripted touches so screenshots show the touch feedback.

#include <string>

#include "engine/platform/Application.h"

class DemoApplication : public engine::Application {
public:
    explicit DemoApplication(std::string assetFolder);

    bool applicationDidFinishLaunching() override;

    /// Touches of the headless script at `frame` (a tap, then a stroke across the canvas).
    static void scriptedInput(std::uint64_t frame);

private:
    std::string assetFolder_;
};
