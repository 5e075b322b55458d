// The UI gallery on the real package: every exhibit opens from its button, shows a window or box
// that draws finished pictures, and goes away again by its own button or the back key, leaving
// nothing half-open. With ZOMBIES_GALLERY_SHOTS=DIR it writes one screenshot per exhibit there
// (docs/ui/ is made that way).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include <fstream>

#include "ZombiesConfig.h"
#include "app/FitScene.h"
#include "app/InspectableWindow.h"
#include "app/UITouchDispatcher.h"
#include "data/unEncrypt.h"
#include "engine/controls/MenuItem.h"
#include "engine/core/Director.h"
#include "engine/core/FileUtils.h"
#include "engine/core/KeypadDispatcher.h"
#include "engine/core/LogCapture.h"
#include "engine/core/Scene.h"
#include "engine/core/TouchDispatcher.h"
#include "engine/draw/BMFontConfiguration.h"
#include "engine/draw/FontTable.h"
#include "engine/draw/Image.h"
#include "engine/draw/RenderTexture.h"
#include "engine/draw/Renderer.h"
#include "engine/draw/SpriteFrameCache.h"
#include "engine/draw/TextureCache.h"
#include "engine/services/SimpleAudioEngine.h"
#include "support/GameSingletons.h"
#include "ui/SpriteNum.h"
#include "ui/TransparentMsgBox.h"
#include "ui/UiGallery.h"
#include "ui/WindowsA.h"

namespace {
namespace fs = std::filesystem;
using engine::Director;

const fs::path kPackage = ZOMBIES_RESOURCES_DIR;

// Time advances by a fixed step per call, so the waits below count frames and do not depend on how
// fast the machine is.
void frames(int n) {
    for (int i = 0; i < n; ++i) Director::getInstance()->mainLoop(Director::FIXED_STEP);
}

// Searches depth first, the node itself before its children, and returns the first match or null.
// With two nodes of one name the earlier child's branch wins.
engine::Node* findNamed(engine::Node* node, const std::string& name) {
    if (node->getName() == name) return node;
    for (engine::Node* child : node->getChildren())
        if (engine::Node* found = findNamed(child, name)) return found;
    return nullptr;
}

// Presses and releases at the node's centre within one frame. The centre is converted to world
// space so that the positions and scales of its parents count; the node must not be null.
void tapNode(engine::Node* node) {
    const engine::Vec2 c = node->convertToWorldSpace(
        engine::Vec2(node->getContentSize().width / 2, node->getContentSize().height / 2));
    auto* touches = Director::getInstance()->getTouchDispatcher();
    touches->touchBegan(1, c);
    touches->touchEnded(1, c);
}

// Windows and boxes anywhere under `node`.
void openOnes(engine::Node* node, std::vector<engine::Node*>& out) {
    // The node passed in is not tested itself, and the search goes on below a match, so a window
    // inside another window is listed as well.
    for (engine::Node* child : node->getChildren()) {
        if (dynamic_cast<InspectableWindow*>(child) != nullptr) out.push_back(child);
        openOnes(child, out);
    }
}

class GalleryTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!fs::exists(kPackage / "XMLDocuments/Simple_PlistResInfo.xml"))
            GTEST_SKIP() << "build the resources target first";
        writable_ = fs::temp_directory_path() / ("gallery-test-" + std::to_string(::getpid()));
        testsupport::resetGameSingletons();
        auto* files = engine::FileUtils::getInstance();
        files->setSearchPaths({kPackage.string()});
        files->setWritablePath(writable_.string());
        files->setReadFilter([](std::vector<unsigned char>& bytes, const std::string&) {
            unEncrypt(bytes, zombies::config::kResourceKey);
        });
        engine::SimpleAudioEngine::setSilentMode(true);
        Director::getInstance()->setDesignResolutionSize(1024, 768);
        if (const char* dir = std::getenv("ZOMBIES_GALLERY_SHOTS")) shots_ = dir;
        // Screenshots for the documentation come from the accelerated renderer, as the game draws;
        // the check itself runs on the software one.
        renderer_ = engine::Renderer::createOffscreen(
            1024, 768, shots_.empty() ? engine::RenderBackend::Software : engine::RenderBackend::Auto);
        ASSERT_TRUE(renderer_);
        Director::getInstance()->setFrameRenderer(renderer_.get());
        FitScene::instance()->setDesgin(1024, 768);
        FitScene::instance()->setFactor(1024, 768);
        UITouchDispatcher::getInstance()->init();
        engine::Scene* scene = UiGallery::createScene();
        ASSERT_TRUE(scene);
        gallery_ = dynamic_cast<UiGallery*>(scene->getChildren().front());
        Director::getInstance()->runWithScene(scene);
        frames(2);
    }
    void TearDown() override {
        Director::getInstance()->setFrameRenderer(nullptr);
        testsupport::resetGameSingletons();
        renderer_.reset();
        std::error_code ignored;
        fs::remove_all(writable_, ignored);
    }
    void shot(const std::string& name) {
        if (shots_.empty()) return;
        fs::create_directories(shots_);
        renderer_->saveScreenshot((fs::path(shots_) / (name + ".png")).string());
    }
    std::vector<engine::Node*> open() {
        std::vector<engine::Node*> out;
        openOnes(gallery_->getStage(), out);
        return out;
    }

    std::unique_ptr<engine::Renderer> renderer_;
    UiGallery* gallery_ = nullptr;
    fs::path writable_;
    std::string shots_;
};

TEST_F(GalleryTest, EveryExhibitOpensAndClosesCleanly) {
    shot("index");
    int byButton = 0, byBackKey = 0;
    for (const UiGallery::Exhibit& exhibit : gallery_->getExhibits()) {
        SCOPED_TRACE(exhibit.name);
        engine::Node* button = findNamed(gallery_, exhibit.name);
        ASSERT_TRUE(button);
        engine::LogCapture log;
        tapNode(button);
        frames(45);  // every opening animation is over
        std::vector<engine::Node*> shown = open();
        ASSERT_FALSE(shown.empty()) << "nothing opened";
        for (engine::Node* node : shown) {
            EXPECT_NEAR(node->getScale(), 1.0f, 1e-3f) << "left half-open";
            EXPECT_NEAR(std::fmod(node->getRotation() + 360.0f, 360.0f), 0.0f, 1e-2f);
        }
        if (exhibit.name != "gallery.bad.missing") {
            for (const std::string& line : log.lines())
                EXPECT_EQ(line.find("missing"), std::string::npos) << line;
        }
        shot(exhibit.name.substr(std::string("gallery.").size()));
        if (exhibit.name == "gallery.window.slide") {
            tapNode(findNamed(gallery_, "window.button.1"));  // MORE: the help pages slide in
            frames(50);
            shot("window.slide.child");
            EXPECT_EQ(WindowsA::nMovingCount, 1);
        }
        // Close: timed notices go by themselves; the rest alternately by button and back key.
        for (int round = 0; round < 4 && !open().empty(); ++round) {
            engine::Node* close = findNamed(gallery_, "window.close");
            if (close == nullptr) close = findNamed(gallery_, "box.close");
            if (close == nullptr) close = findNamed(gallery_, "box.cancel");
            if (close == nullptr) close = findNamed(gallery_, "box.ok");
            const bool timed = exhibit.name == "gallery.box.notice" || exhibit.name == "gallery.box.notices";
            if (timed) {
                frames(60 * 4);
            } else if (close != nullptr && (byButton <= byBackKey)) {
                tapNode(close);
                ++byButton;
            } else {
                Director::getInstance()->getKeypadDispatcher()->dispatchKeypad(
                    engine::KeypadDispatcher::Key::Back);
                ++byBackKey;
            }
            frames(60);
        }
        EXPECT_TRUE(open().empty()) << "still open after closing";
        EXPECT_EQ(WindowsA::nMovingCount, 0);
        EXPECT_TRUE(findNamed(gallery_, exhibit.name)) << "the index is reachable again";
    }
    EXPECT_GT(byButton, 3);
    EXPECT_GT(byBackKey, 3);
}
// The number strips' glyph rows as the resource builder draws them (assets/art/art.json).
std::vector<std::string> stripRows(const std::string& picture) {
    std::ifstream in(fs::path(ZOMBIES_SOURCE_DIR) / "assets/art/art.json");
    const nlohmann::json art = nlohmann::json::parse(in);
    std::vector<std::string> rows;
    std::function<void(const nlohmann::json&)> walk = [&](const nlohmann::json& j) {
        if (j.is_object() && j.value("name", "") == picture)
            rows = j["params"]["rows"].get<std::vector<std::string>>();
        if (j.is_structured())
            for (const auto& item : j) walk(item);
    };
    walk(art);
    return rows;
}

// How far the glyph drawn at `cellX` is from row `row` of `strip`: the mean difference of their
// pixels (colours multiplied by alpha, as the target holds them), at the best shift of a pixel or
// two, which drawing through a render target may add.
double glyphDistance(const engine::Image& drawn, float cellX, const engine::Image& strip, int row, int w,
                     int h) {
    double best = 1e18;
    for (int dx = -3; dx <= 3; ++dx)
        for (int dy = -2; dy <= 2; ++dy) {
            double sum = 0;
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x) {
                    const engine::Color4B a = drawn.getPixel(static_cast<int>(cellX) + x + dx, y + dy);
                    const engine::Color4B b = strip.getPixel(x, row * h + y);
                    auto times = [&b](int channel) { return channel * b.a / 255; };
                    sum += std::abs(a.r - times(b.r)) + std::abs(a.g - times(b.g)) +
                           std::abs(a.b - times(b.b)) + std::abs(a.a - b.a);
                }
            best = std::min(best, sum / (w * h));
        }
    return best;
}

// Each number widget draws every digit from the strip's row of that digit, whatever screen it
// is on: a wrong digit offset shows a neighbouring number.
TEST_F(GalleryTest, NumberWidgetsDrawEachDigitFromItsRowOfTheStrip) {
    struct Case {
        const char* picture;
        int glyphWidth, glyphHeight;
        float spacing;
        std::function<SpriteNum*(int, float)> make;
    } cases[] = {
        {"UIElement/UINumber/JumpNumber.png", 33, 38, 5, SpriteNum::defaultCreateA},
        {"UIElement/UINumber/LightPurpleNumber.png", 24, 32, 0, SpriteNum::createLightPurple},
    };
    const std::string digits = "1234567890";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.picture);
        const std::vector<std::string> rows = stripRows(c.picture);
        ASSERT_FALSE(rows.empty());
        engine::RefPtr<engine::Image> strip(engine::Image::createWithFile(c.picture));
        ASSERT_TRUE(strip);
        engine::RefPtr<SpriteNum> number(c.make(std::stoi(digits), c.spacing));
        ASSERT_TRUE(number);
        const engine::Size size = number->getContentSize();
        engine::RefPtr<engine::RenderTexture> target =
            engine::RenderTexture::create(static_cast<int>(size.width), static_cast<int>(size.height));
        number->setAnchorPoint(engine::Vec2::ANCHOR_BOTTOM_LEFT);
        number->setPosition(0, 0);
        target->beginWithClear(0, 0, 0, 0);
        number->visit();
        target->end();
        engine::RefPtr<engine::Image> drawn(target->newImage());
        for (std::size_t i = 0; i < digits.size(); ++i) {
            const float cellX = static_cast<float>(i) * (static_cast<float>(c.glyphWidth) + c.spacing);
            int nearest = -1;
            double best = 1e9;
            for (int row = 0; row < static_cast<int>(rows.size()); ++row) {
                const double d = glyphDistance(*drawn, cellX, *strip, row, c.glyphWidth, c.glyphHeight);
                if (d < best) best = d, nearest = row;
            }
            ASSERT_GE(nearest, 0);
            EXPECT_EQ(rows[static_cast<std::size_t>(nearest)], std::string(1, digits[i])) << "glyph " << i;
        }
    }
}

}  // namespace
