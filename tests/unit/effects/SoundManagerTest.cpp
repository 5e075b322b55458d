#include "effects/SoundManager.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "engine/core/FileUtils.h"
#include "engine/services/SimpleAudioEngine.h"
#include "support/GameSingletons.h"

namespace {
// Every sound file of the game as a small placeholder in a package folder; the silent audio backend.
class Sounds : public ::testing::Test {
protected:
    static void SetUpTestSuite() { engine::SimpleAudioEngine::setSilentMode(true); }
    void SetUp() override {
        root_ = std::filesystem::temp_directory_path() / "zombies-sound-manager";
        std::filesystem::remove_all(root_);
        std::filesystem::create_directories(root_ / "Sound");
        for (int id = 0; id < 4; ++id) touch(SoundManager::backgroundFile(id));
        for (int id = 0; id < 36; ++id) touch(SoundManager::effectFile(id));
        for (int type = 1; type <= 6; ++type) touch(SoundManager::fireFile(type));
        testsupport::resetGameSingletons();
        engine::FileUtils::getInstance()->setSearchPaths({root_.string()});
    }
    void TearDown() override {
        testsupport::resetGameSingletons();
        std::filesystem::remove_all(root_);
    }
    void touch(const char* name) { std::ofstream(root_ / name) << "OggS"; }
    static engine::SimpleAudioEngine* audio() { return engine::SimpleAudioEngine::getInstance(); }
    static bool endsWith(const std::string& text, const char* tail) {
        return text.size() >= std::strlen(tail) &&
               text.compare(text.size() - std::strlen(tail), std::string::npos, tail) == 0;
    }
    std::filesystem::path root_;
};
}  // namespace

TEST_F(Sounds, EveryIdNamesAnOggFileUnderSound) {
    std::set<std::string> files;
    for (int id = 0; id < 36; ++id) {
        const std::string file = SoundManager::effectFile(id);
        // Searching backwards from position 0 can match only at the start, so the result is 0 for
        // a name that begins with Sound/.
        EXPECT_EQ(file.rfind("Sound/", 0), 0u) << id;
        EXPECT_TRUE(endsWith(file, ".ogg")) << id;
        files.insert(file);
    }
    // The set drops duplicates, so 36 entries mean 36 different names.
    EXPECT_EQ(files.size(), 36u);  // no id shares a file
    EXPECT_STREQ(SoundManager::effectFile(Effect_CommonMenu), "Sound/commonmenu.ogg");
    EXPECT_STREQ(SoundManager::effectFile(Effect_SunCircle), "Sound/suncircle.ogg");
    EXPECT_STREQ(SoundManager::effectFile(35), "Sound/intolittlegame.ogg");
    EXPECT_STREQ(SoundManager::effectFile(36), "");
    EXPECT_STREQ(SoundManager::backgroundFile(Background_BossComing), "Sound/bosscoming.ogg");
    EXPECT_STREQ(SoundManager::fireFile(3), "Sound/xrz_shoot.ogg");
    EXPECT_STREQ(SoundManager::fireFile(9), "");
}

TEST_F(Sounds, MusicByTrackAndSceneState) {
    SoundManager* sound = SoundManager::getInstance();
    sound->init();
    EXPECT_FLOAT_EQ(audio()->getBackgroundMusicVolume(), 0.5f);
    EXPECT_FLOAT_EQ(audio()->getEffectsVolume(), 0.5f);
    sound->PlayBackgroundMusic(Background_Login, true);
    EXPECT_TRUE(endsWith(audio()->getBackgroundMusicPath(), "Sound/login.ogg"));
    EXPECT_TRUE(sound->isPlayingBackgroundMusic());
    EXPECT_TRUE(audio()->isBackgroundMusicLooping());
    sound->PlayBackgroundMusicByStateID(2);
    EXPECT_TRUE(endsWith(audio()->getBackgroundMusicPath(), "Sound/sence2.ogg"));
    // A scene state without music of its own, such as 5, falls back to the track of scene 1.
    sound->PlayBackgroundMusicByStateID(5);
    EXPECT_TRUE(endsWith(audio()->getBackgroundMusicPath(), "Sound/sence1.ogg"));
    // The ids end at 3, so 4 is the first unknown one. The request is ignored and does not stop
    // the current track.
    sound->PlayBackgroundMusic(static_cast<BackgroundSoundType>(4), true);  // unknown: nothing changes
    EXPECT_TRUE(endsWith(audio()->getBackgroundMusicPath(), "Sound/sence1.ogg"));
    sound->StopMusic();
    EXPECT_FALSE(sound->isPlayingBackgroundMusic());
}

TEST_F(Sounds, EffectsReturnHandlesForStopping) {
    SoundManager* sound = SoundManager::getInstance();
    // Looped, so the effect cannot end by itself before the two checks around stopEffect.
    const unsigned loop = sound->PlaySoundEffect(Effect_SunCircle, true);
    ASSERT_NE(loop, 0u);
    EXPECT_TRUE(audio()->isEffectPlaying(loop));
    sound->stopEffect(loop);
    EXPECT_FALSE(audio()->isEffectPlaying(loop));
    EXPECT_NE(sound->PlayFireEffect(6, false), 0u);
    // Handle 0 means that nothing was played. It is the answer for ids out of range and, below,
    // for a file that is not there.
    EXPECT_EQ(sound->PlayFireEffect(7, false), 0u);
    EXPECT_EQ(sound->PlaySoundEffect(static_cast<SoundEffectType>(36), false), 0u);
    std::filesystem::remove(root_ / "Sound" / "getcoin.ogg");
    EXPECT_EQ(sound->PlaySoundEffect(Effect_GetCoin, false), 0u);  // a missing file is silent
}
