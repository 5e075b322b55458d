#pragma once
// A running scene with the touch router, a software renderer and the toolkit's frames, for the
// UI toolkit's tests. The frames are plain pictures of the package's sizes under the package's
// names, so the layouts come out as in the game without building the package.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/FitScene.h"
#include "app/UITouchDispatcher.h"
#include "engine/core/Director.h"
#include "engine/core/RefPtr.h"
#include "engine/core/Scene.h"
#include "engine/core/TouchDispatcher.h"
#include "engine/draw/Image.h"
#include "engine/draw/Renderer.h"
#include "engine/draw/SpriteFrame.h"
#include "engine/draw/SpriteFrameCache.h"
#include "engine/draw/Texture2D.h"
#include "engine/draw/TextureCache.h"
#include "support/GameSingletons.h"

class UiTestScene : public ::testing::Test {
protected:
    void SetUp() override {
        testsupport::resetGameSingletons();
        director()->setDesignResolutionSize(1024, 768);
        renderer_ = engine::Renderer::createOffscreen(64, 48, engine::RenderBackend::Software);
        ASSERT_TRUE(renderer_) << "no software renderer";
        FitScene::instance()->setDesgin(1024, 768);
        FitScene::instance()->setFactor(1024, 768);
        UITouchDispatcher::getInstance()->init();
        registerFrames();
        scene_ = engine::Scene::create();
        director()->runWithScene(scene_.get());
        frame();
    }
    void TearDown() override {
        scene_.reset();
        testsupport::resetGameSingletons();
        renderer_.reset();
    }

    static engine::Director* director() { return engine::Director::getInstance(); }
    static engine::TouchDispatcher* touches() { return director()->getTouchDispatcher(); }
    static void frame() { director()->mainLoop(engine::Director::FIXED_STEP); }
    static void frames(int n) {
        for (int i = 0; i < n; ++i) frame();
    }
    // Adding a half rounds to the nearest frame, so a product just under a whole number does not
    // lose one: 0.3 s gives 18 frames. Anything below half a frame gives none.
    static void seconds(float s) { frames(static_cast<int>(s * 60.0f + 0.5f)); }
    static void tap(float x, float y, int id = 1) {
        touches()->touchBegan(id, engine::Vec2(x, y));
        touches()->touchEnded(id, engine::Vec2(x, y));
    }
    // Taps the centre of `node` (in world space).
    static void tapNode(const engine::Node* node) {
        // A node's own space starts at its lower left corner whatever its anchor is, so half the
        // size is the centre. The place is read now, so an animated node should be at rest first.
        const engine::Vec2 c = node->convertToWorldSpace(
            engine::Vec2(node->getContentSize().width / 2, node->getContentSize().height / 2));
        tap(c.x, c.y);
    }

    static engine::Texture2D* plainTexture(int w, int h) {
        // The image is needed only while the texture is made from it, and the RefPtr lets go of it
        // on return.
        engine::RefPtr<engine::Image> image(engine::Image::createWithRawData(
            std::vector<std::uint8_t>(static_cast<std::size_t>(w * h * 4), 255), w, h));
        return engine::Texture2D::createWithImage(image.get());
    }
    static void addFrame(const std::string& name, int w, int h) {
        // Each frame gets a texture of its own and covers all of it, so no two of them share a
        // sheet.
        engine::Texture2D* texture = plainTexture(w, h);
        engine::SpriteFrameCache::getInstance()->addSpriteFrame(
            engine::SpriteFrame::createWithTexture(
                texture, engine::Rect(0, 0, static_cast<float>(w), static_cast<float>(h))),
            name);
    }
    // The common sheet's frames the toolkit names, at the package's sizes.
    static void registerFrames() {
        struct F {
            const char* name;
            int w, h;
        };
        // Tests rely on some of these sizes. The slider pictures, for example, are 300 wide, which
        // makes a bar at 25 percent 75 points long.
        static const F kFrames[] = {
            {"MsgBox_A.png", 40, 40},
            {"MsgBox_B.png", 40, 40},
            {"MsgBox_C.png", 100, 100},
            {"MsgBox_D.png", 100, 100},
            {"MsgBox_E.png", 40, 40},
            {"MsgBox_F.png", 160, 140},
            {"PagePointA.png", 24, 24},
            {"PagePointB.png", 24, 24},
            {"MsgTitleBoxPrompt.png", 300, 72},
            {"WindowTitleBox.png", 360, 80},
            {"WindowsNewTitleBox.png", 400, 84},
            {"WindowButtonBox.png", 200, 72},
            {"WindowCloseMenuNormal.png", 64, 64},
            {"WindowMenuContentBigBox.png", 220, 280},
            {"WindowMenuContentSmallBox.png", 130, 54},
            {"MaskLayer.png", 32, 32},
            {"LoginLabelA.png", 150, 56},
            {"LoginLabelB.png", 150, 56},
            {"LoginLongLabelA.png", 230, 56},
            {"LoginLongLabelB.png", 230, 56},
            {"VolumeSliderBackground.png", 300, 26},
            {"VolumeSliderProgress.png", 300, 26},
            {"UIElement/UIpng/WindowContentBox.png", 738, 426},
        };
        for (const F& f : kFrames) addFrame(f.name, f.w, f.h);
    }

    std::unique_ptr<engine::Renderer> renderer_;
    engine::RefPtr<engine::Scene> scene_;
};
