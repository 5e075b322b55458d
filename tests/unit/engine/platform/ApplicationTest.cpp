#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Director.h"
#include "engine/core/KeypadDelegate.h"
#include "engine/core/KeypadDispatcher.h"
#include "engine/core/RefPtr.h"
#include "engine/core/Scene.h"
#include "engine/core/TargetedTouchDelegate.h"
#include "engine/core/TextInputDelegate.h"
#include "engine/core/TextInputDispatcher.h"
#include "engine/core/Touch.h"
#include "engine/core/TouchDispatcher.h"
#include "engine/draw/Image.h"
#include "engine/draw/LayerColor.h"
#include "engine/platform/Application.h"
#include "engine/platform/InputRouter.h"
#include "support/EngineSingletons.h"

namespace fs = std::filesystem;
using namespace engine;

namespace {

// Writes down the hook names in call order, so a test can compare the whole sequence at once and
// catch a missing, repeated or misplaced call.
class RecordingApp : public Application {
public:
    bool launchResult = true;
    std::vector<std::string> calls;

    bool applicationDidFinishLaunching() override {
        calls.push_back("launch");
        // The call is logged before the failure exit, and no scene is handed to the Director in
        // that case.
        if (!launchResult) return false;
        Scene* scene = Scene::create();
        scene->addChild(LayerColor::create(Color4B(255, 0, 0, 255), 512, 768));  // left half red
        Director::getInstance()->runWithScene(scene);
        return true;
    }
    void applicationDidEnterBackground() override { calls.push_back("background"); }
    void applicationWillEnterForeground() override { calls.push_back("foreground"); }
};

// Stands in for a game layer that listens to touches and the back key. Touch ids and locations are
// copied out at the time of the call, so checks can run after the touch has ended.
struct TouchLog : TargetedTouchDelegate, KeypadDelegate {
    std::vector<std::pair<int, Vec2>> began, ended;
    int backs = 0;
    bool ccTouchBegan(Touch* t, Event*) override {
        began.emplace_back(t->getID(), t->getLocation());
        // Returning true claims the touch; a targeted delegate gets the later phases only for
        // touches it claimed.
        return true;
    }
    void ccTouchEnded(Touch* t, Event*) override { ended.emplace_back(t->getID(), t->getLocation()); }
    void keyBackClicked() override { ++backs; }
};

class ApplicationTest : public ::testing::Test {
protected:
    void SetUp() override { testsupport::resetEngineSingletons(); }
    void TearDown() override { testsupport::resetEngineSingletons(); }
};

TEST_F(ApplicationTest, HeadlessRunsFixedFramesAndWritesTheScreenshot) {
    const std::string shot = (fs::temp_directory_path() / "engine-app-shot.png").string();
    // Removes a leftover from an earlier run, so that the image checked at the end must come from
    // this test.
    fs::remove(shot);
    struct Case {
        std::uint64_t frames;
        double seconds;
        std::uint64_t expected;
    } cases[] = {{10, 0, 10}, {0, 1.0, 60}, {0, 0.5, 30}};
    for (const auto& c : cases) {
        RecordingApp app;
        std::vector<double> times;
        app.setFrameCallback([&](std::uint64_t, double t) { times.push_back(t); });
        RunOptions options;
        options.headless = true;
        options.frames = c.frames;
        options.seconds = c.seconds;
        options.screenshotPath = shot;
        options.backend = RenderBackend::Software;
        ASSERT_EQ(app.run(options), 0);
        EXPECT_EQ(times.size(), c.expected);
        // The second callback reports exactly one step, which shows that frame time is counted
        // from the first frame and not read from a clock.
        EXPECT_DOUBLE_EQ(times[1], Director::FIXED_STEP);
        EXPECT_EQ(app.calls, std::vector<std::string>{"launch"});
    }
    RefPtr<Image> image(Image::createWithFile(shot));
    ASSERT_TRUE(image);
    EXPECT_EQ(image->getWidth(), 1024);
    // The red layer covers x from 0 to 511 of the 1024 wide picture, so x = 100 is red while x =
    // 900 shows the black background.
    EXPECT_EQ(image->getPixel(100, 400), Color4B(255, 0, 0, 255));
    EXPECT_EQ(image->getPixel(900, 400), Color4B(0, 0, 0, 255));
    fs::remove(shot);
}

// A false result from the launch hook makes run return 1, although five frames were asked for.
TEST_F(ApplicationTest, FailedLaunchEndsTheRun) {
    RecordingApp app;
    app.launchResult = false;
    RunOptions options;
    options.headless = true;
    options.frames = 5;
    options.backend = RenderBackend::Software;
    EXPECT_EQ(app.run(options), 1);
}

TEST_F(ApplicationTest, BackgroundAndForegroundCallTheHooksOnce) {
    RecordingApp app;
    app.enterForeground();  // not in the background: nothing
    app.enterBackground();
    app.enterBackground();
    EXPECT_TRUE(app.isInBackground());
    app.enterForeground();
    app.enterForeground();
    EXPECT_EQ(app.calls, (std::vector<std::string>{"background", "foreground"}));
}

TEST_F(ApplicationTest, InputBecomesTouchesInDesignPoints) {
    // A 1000 x 500 frame shows the 1024 x 768 design letterboxed at the sides.
    auto renderer = Renderer::createOffscreen(1000, 500, RenderBackend::Software);
    ASSERT_TRUE(renderer);
    renderer->setDesignSize(Director::getInstance()->getWinSize());
    InputRouter input(renderer.get());
    input.setWindowSize(500, 250);  // a high-DPI window: two pixels per window unit

    TouchLog log;
    TouchDispatcher* touches = Director::getInstance()->getTouchDispatcher();
    touches->addTargetedDelegate(&log, 0, true);
    Director::getInstance()->getKeypadDispatcher()->addDelegate(&log);

    // Window (250, 125) is pixel (500, 250), the middle of the frame, and so design point (512,
    // 384). Design y grows upwards, which is why the release at window y = 0 lands at 768.
    input.mouseButton(true, 250, 125);  // the centre
    input.mouseButton(false, 250, 0);   // the top edge
    // Window x = 10 is pixel 20, inside the left bar of about 167 pixels. The press starts no
    // touch, so the release after it has nothing to end.
    input.mouseButton(true, 10, 125);   // letterbox: no touch
    input.mouseButton(false, 10, 125);
    ASSERT_EQ(log.began.size(), 1u);
    EXPECT_EQ(log.began[0].first, 0);
    EXPECT_TRUE(log.began[0].second.fuzzyEquals(Vec2(512, 384), 0.5f));
    ASSERT_EQ(log.ended.size(), 1u);
    EXPECT_TRUE(log.ended[0].second.fuzzyEquals(Vec2(512, 768), 0.5f));

    log.began.clear();
    // Finger positions are fractions of the window with y downwards: 1.0 is design y = 0, and 0.25
    // is 768 * 0.75 = 576. The large device ids are mapped to small touch ids from 1 up, since 0
    // belongs to the mouse.
    input.finger(InputRouter::Phase::Began, 7001, 0.5f, 0.5f);
    input.finger(InputRouter::Phase::Began, 7002, 0.5f, 1.0f);
    input.finger(InputRouter::Phase::Ended, 7001, 0.5f, 0.5f);
    input.finger(InputRouter::Phase::Began, 7003, 0.5f, 0.25f);  // reuses the freed id
    ASSERT_EQ(log.began.size(), 3u);
    EXPECT_EQ(log.began[0].first, 1);
    EXPECT_EQ(log.began[1].first, 2);
    EXPECT_TRUE(log.began[1].second.fuzzyEquals(Vec2(512, 0), 0.5f));
    EXPECT_EQ(log.began[2].first, 1);
    EXPECT_TRUE(log.began[2].second.fuzzyEquals(Vec2(512, 576), 0.5f));
    // Finger 7002 and 7003 are still down here; cancelling must leave the dispatcher with no
    // active touch.
    input.cancelAll();
    EXPECT_EQ(touches->activeTouchCount(), 0u);

    input.backKey();
    EXPECT_EQ(log.backs, 1);

    struct Field : TextInputDelegate {
        std::string text;
        void insertText(const char* t, std::size_t n) override { text.append(t, n); }
        void deleteBackward() override {
            // Drops one byte, which is a whole character here because the text is still plain
            // ASCII when the backspace comes.
            if (!text.empty()) text.pop_back();
        }
    } field;
    TextInputDispatcher* textInput = Director::getInstance()->getTextInputDispatcher();
    input.text("lost");  // nobody listens yet
    ASSERT_TRUE(textInput->attachDelegateWithIME(&field));
    input.text("abc");
    input.backspace();
    // One character of three UTF-8 bytes, which must reach the delegate whole and unchanged.
    input.text("\xE5\xA5\xBD");
    EXPECT_EQ(field.text, "ab\xE5\xA5\xBD");
    textInput->detachDelegateWithIME(&field);
    // The delegates are locals of this test and the fixture's reset runs only after they are gone,
    // so they are taken off the dispatchers here.
    touches->removeDelegate(&log);
    Director::getInstance()->getKeypadDispatcher()->removeDelegate(&log);
}

TEST_F(ApplicationTest, DesignPointTouchesAndEveryInputReachTheObserver) {
    // The frame has the size of the design, so there are no bars and points map one to one.
    auto renderer = Renderer::createOffscreen(1024, 768, RenderBackend::Software);
    ASSERT_TRUE(renderer);
    renderer->setDesignSize(Director::getInstance()->getWinSize());
    InputRouter input(renderer.get());
    TouchLog log;
    TouchDispatcher* touches = Director::getInstance()->getTouchDispatcher();
    touches->addTargetedDelegate(&log, 0, true);
    Director::getInstance()->getKeypadDispatcher()->addDelegate(&log);
    std::vector<std::string> seen;
    // Each input becomes kind/phase/id/x,y plus its text, so one vector comparison covers both
    // content and order.
    input.setObserver([&](const InputRouter::Input& in) {
        char line[64];
        std::snprintf(line, sizeof line, "%d/%d/%d/%.0f,%.0f%s", static_cast<int>(in.kind),
                      static_cast<int>(in.phase), in.touchId, in.location.x, in.location.y, in.text.c_str());
        seen.push_back(line);
    });

    EXPECT_TRUE(input.touchAt(InputRouter::Phase::Began, 0, Vec2(100, 200)));
    EXPECT_FALSE(input.touchAt(InputRouter::Phase::Began, 0, Vec2(1, 1)));     // already down
    EXPECT_FALSE(input.touchAt(InputRouter::Phase::Began, 3, Vec2(2000, 1)));  // outside
    EXPECT_FALSE(input.touchAt(InputRouter::Phase::Ended, 4, Vec2(1, 1)));     // never down
    EXPECT_TRUE(input.touchAt(InputRouter::Phase::Moved, 0, Vec2(110, 210)));
    EXPECT_TRUE(input.touchAt(InputRouter::Phase::Ended, 0, Vec2(120, 220)));
    input.mouseButton(true, 512, 384);  // the mouse is touch 0 too; it is free again
    input.finger(InputRouter::Phase::Began, 9, 0.5f, 0.5f);
    input.cancelAll();
    input.backKey();
    input.text("x");
    // The three refused touches leave no line. The cancel gives one line for each touch still
    // down, in phase 3 at its last place, and the text is reported although no text delegate is
    // attached.
    EXPECT_EQ(seen, (std::vector<std::string>{"0/0/0/100,200", "0/1/0/110,210", "0/2/0/120,220",
                                              "0/0/0/512,384", "0/0/1/512,384", "0/3/0/512,384",
                                              "0/3/1/512,384", "1/0/0/0,0", "3/0/0/0,0x"}));
    EXPECT_EQ(log.began.size(), 3u);
    // Only the explicit end counts; the two cancelled touches do not arrive as ended.
    EXPECT_EQ(log.ended.size(), 1u);
    touches->removeDelegate(&log);
    Director::getInstance()->getKeypadDispatcher()->removeDelegate(&log);
}

// The terminate hook must run before the Director lets go of the scene, so an app can still read
// its state there. Once run has returned, no scene is left.
TEST_F(ApplicationTest, TerminateHookSeesTheLastSceneStillRunning) {
    struct App : RecordingApp {
        bool sceneAtExit = false;
        void applicationWillTerminate() override {
            sceneAtExit = Director::getInstance()->getRunningScene() != nullptr;
        }
    } app;
    RunOptions options;
    options.headless = true;
    options.frames = 3;
    options.backend = RenderBackend::Software;
    ASSERT_EQ(app.run(options), 0);
    EXPECT_TRUE(app.sceneAtExit);
    EXPECT_EQ(Director::getInstance()->getRunningScene(), nullptr);
}

}  // namespace
