#include "engine/armature/Armature.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/armature/ArmatureDataManager.h"
#include "engine/core/Director.h"
#include "engine/core/FileUtils.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Speed.h"
#include "engine/draw/Image.h"
#include "engine/draw/Renderer.h"
#include "engine/draw/Sprite.h"
#include "engine/draw/SpriteFrameCache.h"
#include "engine/draw/TextureCache.h"
#include "support/EngineSingletons.h"

namespace fs = std::filesystem;
using namespace engine;

namespace {

// A 64 x 64 sheet with three frames: body 20 x 40, arm 10 x 30, hand 8 x 8.
const char* kSheet = R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>
<key>frames</key><dict>
  <key>t_body.png</key><dict><key>frame</key><string>{{0,0},{20,40}}</string><key>offset</key><string>{0,0}</string>
    <key>rotated</key><false/><key>sourceSize</key><string>{20,40}</string></dict>
  <key>t_arm.png</key><dict><key>frame</key><string>{{24,0},{10,30}}</string><key>offset</key><string>{0,0}</string>
    <key>rotated</key><false/><key>sourceSize</key><string>{10,30}</string></dict>
  <key>t_hand.png</key><dict><key>frame</key><string>{{40,0},{8,8}}</string><key>offset</key><string>{0,0}</string>
    <key>rotated</key><false/><key>sourceSize</key><string>{8,8}</string></dict>
</dict>
<key>metadata</key><dict><key>format</key><integer>2</integer>
  <key>textureFileName</key><string>Test_Walk0.png</string></dict>
</dict></plist>)";

// Body at (0, 40); the arm hangs off the body at (10, 0) and swings from 0 to 90 degrees over the
// first 10 frames of "walk" (10 frames a second), switching from arm to hand at frame 5 while
// fading from 255 to 55.
const char* kArmature = R"({
  "format": "zombies-armature", "version": 1, "name": "Test_Walk",
  "textures": [ { "plist": "Test_Walk0.plist" } ],
  "boundingBox": { "x": -20, "y": 0, "width": 40, "height": 80 },
  "bones": [
    { "name": "body", "x": 0, "y": 40, "z": 1, "displays": [ { "frame": "t_body.png" } ] },
    { "name": "arm", "parent": "body", "x": 10, "y": 0, "z": 2,
      "displays": [ { "frame": "t_arm.png", "pivotX": 0.5, "pivotY": 1.0 }, { "frame": "t_hand.png" } ] }
  ],
  "animations": [
    { "name": "walk", "frameRate": 10, "duration": 10, "loop": true, "tracks": [
      { "bone": "arm", "frames": [
        { "frame": 0, "rotation": 0, "opacity": 255 },
        { "frame": 5, "rotation": 45, "display": 1, "tween": true, "opacity": 155 },
        { "frame": 10, "rotation": 90, "display": 1, "opacity": 55 } ] } ] },
    { "name": "die", "frameRate": 20, "duration": 4, "loop": false, "tracks": [
      { "bone": "body", "frames": [ { "frame": 0, "y": 40 }, { "frame": 4, "y": 0 } ] } ] }
  ]
})";

class ArmatureTest : public ::testing::Test {
protected:
    void SetUp() override {
        root_ = fs::temp_directory_path() / ("armature-test-" + std::to_string(::getpid()));
        fs::remove_all(root_);
        fs::create_directories(root_ / "ZombieWalk/Test_Walk");
        testsupport::resetEngineSingletons();
        FileUtils::getInstance()->setSearchPaths({root_.string()});
        renderer_ = Renderer::createOffscreen(64, 64, RenderBackend::Software);
        ASSERT_TRUE(renderer_);
        RefPtr<Image> image(Image::createWithRawData(std::vector<std::uint8_t>(64 * 64 * 4, 255), 64, 64));
        ASSERT_TRUE(image->saveToFile((root_ / "ZombieWalk/Test_Walk/Test_Walk0.png").string()));
        write("ZombieWalk/Test_Walk/Test_Walk0.plist", kSheet);
        write("ZombieWalk/Test_Walk/Test_Walk.ExportJson", kArmature);
        previousSink_ = setLogSink([this](const LogRecord& r) { logs_.push_back(r); });
    }

    void TearDown() override {
        scene_ = nullptr;
        testsupport::resetEngineSingletons();
        renderer_.reset();
        setLogSink(previousSink_);
        fs::remove_all(root_);
    }

    // Overwrites an existing file, which lets a test replace the armature before it is registered.
    // The folder must already exist.
    void write(const std::string& name, const std::string& text) { std::ofstream(root_ / name) << text; }

    // An armature of the test file in a running scene.
    Armature* makeRunningArmature() {
        // Registration has to come before create, which finds the data by name. EXPECT is used
        // because the ASSERT macros return without a value and so cannot be used in a function
        // that returns a pointer.
        EXPECT_TRUE(ArmatureDataManager::getInstance()->addArmatureFileInfo(
            "ZombieWalk/Test_Walk/Test_Walk.ExportJson"));
        Armature* armature = Armature::create("Test_Walk");
        scene_ = Scene::create();
        // The scene keeps the armature alive from here on; the returned raw pointer is valid as
        // long as scene_ holds the scene.
        scene_->addChild(armature);
        Director::getInstance()->runWithScene(scene_.get());
        // A pass with zero elapsed time lets the Director make the scene current without moving
        // any animation.
        Director::getInstance()->mainLoop(0.0f);
        return armature;
    }

    static void frames(int count) {
        // One fixed step per pass, 60 to the second, so a count of steps converts exactly into
        // animation time.
        for (int i = 0; i < count; ++i) Director::getInstance()->mainLoop(Director::FIXED_STEP);
    }

    fs::path root_;
    std::unique_ptr<Renderer> renderer_;
    RefPtr<Scene> scene_;
    std::vector<LogRecord> logs_;
    LogSink previousSink_;
};

TEST_F(ArmatureTest, AnimationFramesFollowTimeSpeedAndLooping) {
    Armature* armature = makeRunningArmature();
    ASSERT_NE(armature, nullptr);
    Bone* arm = armature->getBone("arm");
    ASSERT_NE(arm, nullptr);
    EXPECT_EQ(arm->getParentBone(), armature->getBone("body"));
    // Index 0 is the first entry of the file's animation list, "walk".
    armature->getAnimation()->playByIndex(0);
    EXPECT_EQ(armature->getAnimation()->getCurrentMovementID(), "walk");

    // 60 steps a second, 10 animation frames a second: 6 steps per animation frame. The steps
    // land half-way between frames, away from the key at frame 5.
    struct Case {
        // Steps are added to those of the earlier rows: the totals are 0, 3, 27, 33, 45 and 69,
        // which are animation frames 0, 0.5, 4.5, 5.5, 7.5 and 11.5. Rotation grows by 9 degrees a
        // frame. Opacity falls by 20 a frame, so frame 5.5 gives 155 - 10 = 145. The display is
        // not blended: it stays 0 until the key at frame 5 switches it to 1.
        int steps;
        float rotation;
        int display;
        int opacity;
    } cases[] = {
        {0, 0.0f, 0, 255},  {3, 4.5f, 0, 245},   {24, 40.5f, 0, 165},
        {6, 49.5f, 1, 145}, {12, 67.5f, 1, 105}, {24, 13.5f, 0, 225},  // frame 11.5 wraps to frame 1.5
    };
    for (const auto& c : cases) {
        frames(c.steps);
        SCOPED_TRACE(armature->getAnimation()->getCurrentFrame());
        EXPECT_NEAR(arm->getPose().rotation, c.rotation, 0.01f);
        EXPECT_EQ(arm->getDisplayIndex(), c.display);
        EXPECT_EQ(arm->getPose().opacity, c.opacity);
        // The pose and the sprite are checked separately, because a correct pose could still fail
        // to reach the node that is drawn.
        EXPECT_EQ(arm->getDisplaySprite()->getOpacity(), c.opacity);
    }

    armature->getAnimation()->setSpeedScale(0.5f);  // half speed: 12 steps per animation frame
    // Playback moves from frame 1.5 to 2.5, and 2.5 * 9 = 22.5 degrees.
    frames(12);
    EXPECT_NEAR(arm->getPose().rotation, 22.5f, 0.01f);

    // Freezing through the running action, as the lock-screen skill does.
    auto* playback = dynamic_cast<Speed*>(armature->getActionByTag(ArmatureAnimation::kActionTag));
    ASSERT_NE(playback, nullptr);
    playback->setSpeed(0.0f);
    // At the half speed set before, 60 steps would move playback five frames on, to 67.5 degrees,
    // so an unchanged 22.5 shows that it stands still.
    frames(60);
    EXPECT_NEAR(arm->getPose().rotation, 22.5f, 0.01f);
    // The scale is reported as 0 although it was changed on the action and not through
    // setSpeedScale, so the two share one value.
    EXPECT_EQ(armature->getAnimation()->getSpeedScale(), 0.0f);

    // Removing the actions removes the playback with them, which is why isPlaying turns false
    // without a call to stop.
    armature->stopAllActions();  // a caught zombie: the pose stays, playback ends
    EXPECT_FALSE(armature->getAnimation()->isPlaying());
    frames(6);
    EXPECT_NEAR(arm->getPose().rotation, 22.5f, 0.01f);
}

TEST_F(ArmatureTest, AnAnimationThatDoesNotLoopEndsOnItsLastFrameAndReportsIt) {
    Armature* armature = makeRunningArmature();
    std::vector<MovementEventType> events;
    // The callback writes to a local vector by reference, so it must not fire after this test has
    // returned.
    armature->getAnimation()->setMovementEventCallback(
        [&](Armature*, MovementEventType type, const std::string& name) {
            EXPECT_EQ(name, "die");
            events.push_back(type);
        });
    armature->getAnimation()->play("die");
    frames(6);  // 0.1 s = 2 of 4 frames
    EXPECT_NEAR(armature->getBone("body")->getPose().y, 20.0f, 0.01f);
    EXPECT_TRUE(armature->getAnimation()->isPlaying());
    // Thirty more steps are ten frames, well past the end at frame 4. The pose stays on the last
    // key, and Complete is reported once, not on each later step.
    frames(30);
    EXPECT_NEAR(armature->getBone("body")->getPose().y, 0.0f, 0.01f);
    EXPECT_TRUE(armature->getAnimation()->isComplete());
    EXPECT_FALSE(armature->getAnimation()->isPlaying());
    EXPECT_EQ(events,
              (std::vector<MovementEventType>{MovementEventType::Start, MovementEventType::Complete}));

    // Removed before "walk" starts, since the callback expects the name "die" and would fail on
    // the new events.
    armature->getAnimation()->setMovementEventCallback(nullptr);
    armature->getAnimation()->play("walk", 0);  // the loop flag of a call overrides the file's
    // 70 steps are about 11.7 frames, past the duration of 10. A loop would have wrapped to about
    // 15 degrees; without one the arm rests at its last key, 90.
    frames(70);
    EXPECT_TRUE(armature->getAnimation()->isComplete());
    EXPECT_NEAR(armature->getBone("arm")->getPose().rotation, 90.0f, 0.01f);
}

TEST_F(ArmatureTest, BoundingBoxAndBonePlacementFollowTheNodeTransform) {
    Armature* armature = makeRunningArmature();
    // The content size comes from the boundingBox in the file, not from the size of the sprites.
    EXPECT_EQ(armature->getContentSize(), Size(40, 80));
    armature->setAnchorPoint(Vec2(0.5f, 0.0f));
    armature->setPosition(Vec2(100, 50));
    armature->setScaleX(-1.5f);  // mirrored, as zombies walking right are
    armature->setScaleY(1.5f);
    const Rect box = armature->getBoundingBox();
    // The box is 40 * 1.5 = 60 wide and centred on x = 100 by the anchor, so it starts at 70. The
    // negative scale mirrors the drawing, but the width stays positive.
    EXPECT_NEAR(box.origin.x, 70.0f, 1e-3f);
    EXPECT_NEAR(box.origin.y, 50.0f, 1e-3f);
    EXPECT_NEAR(box.size.width, 60.0f, 1e-3f);
    EXPECT_NEAR(box.size.height, 120.0f, 1e-3f);

    // Body origin: skeleton (0, 40) is armature (20, 40). With the body turned 90 degrees
    // clockwise the arm's (10, 0) offset points down: arm origin at (20, 30).
    armature->getAnimation()->stop();
    // Makes a copy, so that turning the body does not change the registered "Test_Walk" data. The
    // copy needs its own name because the manager looks data up by name.
    auto data = std::make_shared<ArmatureData>(armature->getArmatureData());
    data->name = "Turned";
    data->bones[0].setup.rotation = 90.0f;
    ArmatureDataManager::getInstance()->addArmatureData(data);
    // This armature is not added to a scene, so the RefPtr is what keeps it alive for the checks.
    RefPtr<Armature> turned(Armature::create("Turned"));
    // Armature coordinates start at the lower left corner of the bounding box. That corner is at
    // (-20, 0) in the skeleton, so a body at skeleton x = 0 has armature x = 20.
    const Vec2 body = turned->getBone("body")->getBoneToArmatureTransform().apply(Vec2(0, 0));
    const Vec2 arm = turned->getBone("arm")->getBoneToArmatureTransform().apply(Vec2(0, 0));
    EXPECT_NEAR(body.x, 20.0f, 1e-4f);
    EXPECT_NEAR(body.y, 40.0f, 1e-4f);
    EXPECT_NEAR(arm.x, 20.0f, 1e-4f);
    EXPECT_NEAR(arm.y, 30.0f, 1e-4f);
}

TEST_F(ArmatureTest, TintOpacityAndChildrenReachTheBones) {
    Armature* armature = makeRunningArmature();
    Sprite* body = armature->getBone("body")->getDisplaySprite();
    EXPECT_TRUE(body->isVisible());
    EXPECT_EQ(body->getContentSize(), Size(20, 40));  // the frame from the sheet the file listed
    armature->setColor(Color3B(255, 0, 0));
    armature->setOpacity(128);
    // The displayed values are the sprite's own combined with those of its parents. The body
    // starts out white and opaque, so it shows exactly the tint and opacity of the armature.
    EXPECT_EQ(body->getDisplayedColor(), Color3B(255, 0, 0));
    EXPECT_EQ(body->getDisplayedOpacity(), 128);

    Node* mark = Node::create();
    // The first 50 is the z order and the second the tag. The bones have z 1 and 2, so this child
    // sorts behind them in the list and is drawn last.
    armature->addChild(mark, 50, 50);
    EXPECT_EQ(armature->getChildByTag(50), mark);
    EXPECT_EQ(armature->getChildren().back(), mark);  // drawn over the bones
}

TEST_F(ArmatureTest, BonesAreDrawnWhereTheSkeletonPutsThem) {
    // The design size equals the size of the offscreen renderer, so one unit of the scene is one
    // pixel of the image.
    Director::getInstance()->setDesignResolutionSize(64, 64);
    Director::getInstance()->setFrameRenderer(renderer_.get());
    Armature* armature = makeRunningArmature();
    // Skeleton origin at (32, 4): the body (20 x 40, centred at (32, 44)) covers x 22..42, y 24..64;
    // the arm hangs from (42, 44) down to y 14, x 37..47. The sheet is all white.
    armature->setAnchorPoint(Vec2(0.5f, 0.0f));
    armature->setPosition(Vec2(32, 4));
    // At y = 18 only the arm can be hit, as the body starts at y 24. Unmirrored, the arm covers x
    // 37 to 47, so x = 45 is white and x = 20 is not. Mirrored about x = 32 it covers 17 to 27, so
    // 19 is white and 45 is empty.
    struct Case {
        float scaleX;
        int x, y;
        bool white;
    } cases[] = {{1, 32, 50, true},  {1, 45, 18, true},  {1, 20, 18, false}, {1, 50, 50, false},
                 {-1, 32, 50, true}, {-1, 19, 18, true}, {-1, 45, 18, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "scale x " << c.scaleX << " at " << c.x << "," << c.y);
        armature->setScaleX(c.scaleX);
        // Draws one frame with the new scale while no time passes.
        Director::getInstance()->mainLoop(0.0f);
        RefPtr<Image> frame(renderer_->readPixels());
        ASSERT_TRUE(frame);
        // Image rows count from the top but scene y counts from the bottom, so y = 18 is row 64 -
        // 1 - 18 = 45.
        const Color4B pixel = frame->getPixel(c.x, frame->getHeight() - 1 - c.y);
        // The cast prints the red value as a number; an 8-bit value would be printed as a
        // character.
        EXPECT_EQ(pixel.r == 255 && pixel.g == 255 && pixel.b == 255, c.white) << int(pixel.r);
    }
    // The Director was given a raw pointer to the fixture's renderer, so it is taken back before
    // the renderer is destroyed.
    Director::getInstance()->setFrameRenderer(nullptr);
}

TEST_F(ArmatureTest, ArmatureFilesAreReadThroughThePackageReadFilter) {
    // Store the file scrambled, as the package does, and let the filter restore it.
    std::string scrambled = kArmature;
    // XOR with the same byte restores the text, so the filter below repeats this step.
    for (char& c : scrambled) c = static_cast<char>(c ^ 0x5A);
    write("ZombieWalk/Test_Walk/Test_Walk.ExportJson", scrambled);
    int filtered = 0;
    FileUtils::getInstance()->setReadFilter([&](std::vector<unsigned char>& bytes, const std::string& path) {
        // The filter is offered other files too, such as the frame list, which is stored plain and
        // must pass unchanged. The size is tested first so that the subtraction cannot wrap for
        // paths shorter than the 11 characters of the ending.
        if (path.size() < 11 || path.compare(path.size() - 11, 11, ".ExportJson") != 0) return;
        ++filtered;
        for (auto& b : bytes) b ^= 0x5A;
    });
    EXPECT_TRUE(
        ArmatureDataManager::getInstance()->addArmatureFileInfo("ZombieWalk/Test_Walk/Test_Walk.ExportJson"));
    // One registration reads the file once. A second pass through the filter would scramble the
    // text again.
    EXPECT_EQ(filtered, 1);
    EXPECT_NE(ArmatureDataManager::getInstance()->getArmatureData("Test_Walk"), nullptr);
    // The lambda refers to the local counter, so it has to be removed before the test returns.
    FileUtils::getInstance()->setReadFilter(nullptr);
}

TEST_F(ArmatureTest, BadFilesAreRefusedWholeWithALogLine) {
    // Each text breaks one rule of the format, and messagePart is a piece of the log line that
    // names this rule. A case thus fails if the file is refused for some other reason. The track
    // cases show that keys must rise (4 then 2 is refused) and must not pass the duration (4 with
    // a duration of 3).
    struct Case {
        const char* what;
        std::string text;
        const char* messagePart;
    } cases[] = {
        {"not JSON", "{ \"format\": ", "not valid JSON"},
        {"other format", R"({"format":"x","version":1})", "format"},
        {"newer version", R"({"format":"zombies-armature","version":2})", "version 2"},
        {"no bones", R"({"format":"zombies-armature","version":1,"name":"B","textures":[],
            "boundingBox":{"x":0,"y":0,"width":1,"height":1},"bones":[],"animations":[]})",
         "at least one bone"},
        {"unknown parent", R"({"format":"zombies-armature","version":1,"name":"B","textures":[],
            "boundingBox":{"x":0,"y":0,"width":1,"height":1},"bones":[{"name":"a","parent":"z"}],
            "animations":[{"name":"w","duration":1}]})",
         "parent \"z\""},
        {"wrong type", R"({"format":"zombies-armature","version":1,"name":"B","textures":[],
            "boundingBox":{"x":0,"y":0,"width":1,"height":1},"bones":[{"name":"a","x":"left"}],
            "animations":[{"name":"w","duration":1}]})",
         "\"x\" must be a number"},
        {"keys out of order", R"({"format":"zombies-armature","version":1,"name":"B","textures":[],
            "boundingBox":{"x":0,"y":0,"width":1,"height":1},"bones":[{"name":"a"}],
            "animations":[{"name":"w","duration":9,"tracks":[{"bone":"a","frames":[{"frame":4},{"frame":2}]}]}]})",
         "increasing frame order"},
        {"key after the end", R"({"format":"zombies-armature","version":1,"name":"B","textures":[],
            "boundingBox":{"x":0,"y":0,"width":1,"height":1},"bones":[{"name":"a"}],
            "animations":[{"name":"w","duration":3,"tracks":[{"bone":"a","frames":[{"frame":4}]}]}]})",
         "0..duration"},
        {"empty box", R"({"format":"zombies-armature","version":1,"name":"B","textures":[],
            "boundingBox":{"x":0,"y":0,"width":0,"height":1},"bones":[{"name":"a"}],
            "animations":[{"name":"w","duration":1}]})",
         "width and height"},
        {"opacity out of range", R"({"format":"zombies-armature","version":1,"name":"B","textures":[],
            "boundingBox":{"x":0,"y":0,"width":1,"height":1},"bones":[{"name":"a","opacity":300}],
            "animations":[{"name":"w","duration":1}]})",
         "0..255"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Drops the lines of the previous case, so the count below belongs to this file alone.
        logs_.clear();
        write("bad.ExportJson", c.text);
        // All cases reuse one path, so any registration under it is forgotten first and the new
        // text is really read.
        ArmatureDataManager::getInstance()->removeArmatureFileInfo("bad.ExportJson");
        EXPECT_FALSE(ArmatureDataManager::getInstance()->addArmatureFileInfo("bad.ExportJson"));
        // Exactly one line: loading stops at the first problem and does not report follow-on
        // errors.
        ASSERT_EQ(logs_.size(), 1u);
        EXPECT_EQ(logs_[0].module, "ArmatureDataManager");
        EXPECT_NE(logs_[0].message.find("bad.ExportJson"), std::string::npos);
        EXPECT_NE(logs_[0].message.find(c.messagePart), std::string::npos) << logs_[0].message;
        // Nothing of a refused file may stay behind, even when its name and bones were read before
        // the error was found.
        EXPECT_EQ(ArmatureDataManager::getInstance()->getArmatureData("B"), nullptr);
    }
    // A file that does not exist is refused with false as well, and create returns null for a name
    // that was never registered, so callers have to check the pointer.
    EXPECT_FALSE(ArmatureDataManager::getInstance()->addArmatureFileInfo("missing.ExportJson"));
    EXPECT_EQ(Armature::create("B"), nullptr);
}

}  // namespace
