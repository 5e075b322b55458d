#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "client/Client.h"
#include "client/GameBoot.h"
#include "engine/core/Director.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/core/TouchDispatcher.h"
#include "engine/services/SimpleAudioEngine.h"

// The real boot sequence over the built package, at the fixed 1/60 s step without a window. Every
// test case runs in its own process, so the singletons start fresh each time.
class BootTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::SimpleAudioEngine::setSilentMode(true);
        dataDir_ = std::filesystem::temp_directory_path() / "data";
        std::filesystem::create_directories(dataDir_);
        options_.writableFolder = dataDir_.string();
        options_.resourceFolders = {std::string(ZOMBIES_RESOURCES_DIR) + "/"};
        options_.offline = true;
    }

    bool boot() { return GameBoot::launch(options_); }

    static void frame() { engine::Director::getInstance()->mainLoop(engine::Director::FIXED_STEP); }
    // Runs frames until `done` holds, at most `seconds` of game time; answers the time it took.
    static double runUntil(const std::function<bool()>& done, double seconds) {
        double time = 0;
        while (!done() && time < seconds) {
            frame();
            time += engine::Director::FIXED_STEP;
        }
        return time;
    }
    static void runFor(double seconds) {
        runUntil([] { return false; }, seconds);
    }

    static int runningTag() {
        engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
        return scene ? scene->getTag() : -1;
    }
    static bool onMainMenu() {
        return runningTag() == SceneTagMain && Client::getInstance()->windows().mainMenuLayer;
    }

    // The node carrying the automation name `name` under `root`, or null.
    static engine::Node* findNamed(engine::Node* root, const std::string& name) {
        if (!root) return nullptr;
        if (root->getName() == name) return root;
        for (engine::Node* child : root->getChildren()) {
            if (engine::Node* found = findNamed(child, name)) return found;
        }
        return nullptr;
    }
    static engine::Node* findNamed(const std::string& name) {
        return findNamed(engine::Director::getInstance()->getRunningScene(), name);
    }
    // A tap at the centre of the named control, as the platform delivers it.
    static bool tap(const std::string& name) {
        engine::Node* node = findNamed(name);
        if (!node) return false;
        const engine::Size size = node->getContentSize();
        const engine::Vec2 centre = node->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2));
        auto* touches = engine::Director::getInstance()->getTouchDispatcher();
        touches->touchBegan(1, centre);
        frame();
        touches->touchEnded(1, centre);
        frame();
        return true;
    }

    std::filesystem::path dataDir_;
    GameBootOptions options_;
};
