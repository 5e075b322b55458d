#pragma once
// Shared fixture of the drawing tests: an offscreen renderer (SDL accelerated, SDL software or
// the engine's GLES2 backend, the test parameter), a package folder in a fresh temporary directory, and
// helpers to write pictures and read pixels back in design points.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Director.h"
#include "engine/core/FileUtils.h"
#include "engine/core/Node.h"
#include "engine/core/RefPtr.h"
#include "engine/draw/Image.h"
#include "engine/draw/Renderer.h"
#include "engine/draw/SpriteFrameCache.h"
#include "engine/draw/TextureCache.h"
#include "support/EngineSingletons.h"

namespace drawtest {

namespace fs = std::filesystem;
using namespace engine;

// The result becomes the last part of the test's name, where gtest accepts only letters, digits
// and underscores and needs distinct values. A further enumerator without its own case would also
// be called "Accelerated" and clash.
inline std::string backendName(const ::testing::TestParamInfo<RenderBackend>& info) {
    switch (info.param) {
        case RenderBackend::Software:
            return "Software";
        case RenderBackend::Gles2:
            return "Gles2";
        default:
            return "Accelerated";
    }
}

class RenderFixture : public ::testing::TestWithParam<RenderBackend> {
protected:
    // The same numbers serve as frame size and design resolution, so at content scale 1 one design
    // point covers one pixel.
    static constexpr int kWidth = 64;
    static constexpr int kHeight = 48;

    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(info->test_suite_name()) + "-" + info->name();
        for (auto& c : name)
            if (c == '/') c = '_';
        root_ = fs::temp_directory_path() / ("drawtest-" + name);
        fs::remove_all(root_);
        fs::create_directories(root_);
        testsupport::resetEngineSingletons();
        FileUtils::getInstance()->setSearchPaths({root_.string()});
        FileUtils::getInstance()->setWritablePath((root_ / "writable").string());
        Director::getInstance()->setDesignResolutionSize(kWidth, kHeight);
        renderer_ = Renderer::createOffscreen(kWidth, kHeight, GetParam());
        if (!renderer_ && GetParam() == RenderBackend::Gles2)
            GTEST_SKIP()
                << "no EGL with OpenGL ES 2 on this machine (install libegl-mesa0): GLES2 not tested";
        if (!renderer_) GTEST_SKIP() << "this backend is not available here";
    }

    void TearDown() override {
        testsupport::resetEngineSingletons();
        renderer_.reset();
        fs::remove_all(root_);
    }

    std::string path(const std::string& relative) const { return (root_ / relative).string(); }

    void writeText(const std::string& relative, const std::string& text) const {
        fs::create_directories(fs::path(path(relative)).parent_path());
        // Binary mode keeps the bytes as given on every platform. The temporary stream is closed
        // at the end of the statement, so the file is complete when the caller loads it.
        std::ofstream(path(relative), std::ios::binary) << text;
    }

    /// Writes a PNG of w x h pixels coloured by `paint(x, y)` (top-left origin).
    void writePicture(const std::string& relative, int w, int h,
                      const std::function<Color4B(int, int)>& paint) const {
        // Four bytes per pixel, starting at zero. The cast comes first so that the product is
        // computed in size_t and not in int.
        RefPtr<Image> image(
            Image::createWithRawData(std::vector<std::uint8_t>(static_cast<std::size_t>(w) * h * 4), w, h));
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) image->setPixel(x, y, paint(x, y));
        fs::create_directories(fs::path(path(relative)).parent_path());
        // A failed assertion leaves this function but not the calling test, which carries on with
        // the failure recorded.
        ASSERT_TRUE(image->saveToFile(path(relative)));
    }

    /// Draws `node` (visited as a root) into a frame cleared to `clear` and reads it back.
    RefPtr<Image> render(Node* node, const Color4F& clear = Color4F(0, 0, 0, 1)) {
        renderer_->setClearColor(clear);
        renderer_->beginFrame();
        // A null node is allowed and yields the cleared frame alone.
        if (node) node->visit();
        renderer_->endFrame();
        RefPtr<Image> frame(renderer_->readPixels());
        // ASSERT_TRUE needs a void function, so a failed read is recorded here and the null frame
        // is still returned.
        EXPECT_TRUE(frame);
        return frame;
    }

    /// The pixel under the design point (x, y) (origin bottom left).
    static Color4B at(const RefPtr<Image>& frame, float x, float y) {
        // Flips the row: y = 24 reads row 48 - 1 - 24 = 23, and y = 0 reads the last row, 47.
        return frame->getPixel(static_cast<int>(x), static_cast<int>(kHeight - 1 - y));
    }

    std::unique_ptr<Renderer> renderer_;
    fs::path root_;
};

/// Channels within `tolerance` (filtering and blending round differently per backend).
inline ::testing::AssertionResult near(const Color4B& actual, const Color4B& expected, int tolerance = 8) {
    // Working in int keeps the difference of two channels from wrapping: 3 against 250 gives 247.
    auto d = [](int a, int b) { return a > b ? a - b : b - a; };
    if (d(actual.r, expected.r) <= tolerance && d(actual.g, expected.g) <= tolerance &&
        d(actual.b, expected.b) <= tolerance && d(actual.a, expected.a) <= tolerance)
        return ::testing::AssertionSuccess();
    // The int casts print channels as numbers; an 8-bit value would be streamed as a character.
    return ::testing::AssertionFailure()
           << "got (" << int(actual.r) << "," << int(actual.g) << "," << int(actual.b) << "," << int(actual.a)
           << ") expected (" << int(expected.r) << "," << int(expected.g) << "," << int(expected.b) << ","
           << int(expected.a) << ")";
}

inline const Color4B kRed{255, 0, 0, 255};
inline const Color4B kGreen{0, 255, 0, 255};
inline const Color4B kBlue{0, 0, 255, 255};
inline const Color4B kBlack{0, 0, 0, 255};
inline const Color4B kWhite{255, 255, 255, 255};
inline const Color4B kClear{0, 0, 0, 0};

}  // namespace drawtest
