#include "engine/services/SimpleAudioEngine.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/FileUtils.h"
#include "engine/core/Log.h"
#include "support/EngineSingletons.h"
#include "support/TempFolder.h"

namespace fs = std::filesystem;
using engine::SimpleAudioEngine;

namespace {

class SimpleAudioEngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ = testsupport::makeTempFolder("audio-test").string();
        fs::create_directories(folder_ + "/Sound");
        for (const char* name : {"login.ogg", "sence1.ogg", "getcoin.ogg", "suncircle.ogg"}) {
            std::ofstream(folder_ + "/Sound/" + name) << "OggS placeholder";
        }
        engine::FileUtils::getInstance()->setSearchPaths({folder_ + "/"});
        previousSink_ = engine::setLogSink([this](const engine::LogRecord& r) { logs_.push_back(r); });
        SimpleAudioEngine::setSilentMode(true);
        audio_ = SimpleAudioEngine::getInstance();
    }
    void TearDown() override {
        engine::setLogSink(previousSink_);
        testsupport::resetEngineSingletons();
        fs::remove_all(folder_);
    }

    std::string folder_;
    SimpleAudioEngine* audio_ = nullptr;
    std::vector<engine::LogRecord> logs_;
    engine::LogSink previousSink_;
};

// Walks one music slot through its states. Paused and stopped differ: resume continues a paused
// track but does nothing for a stopped one, while rewind starts a stopped track again.
TEST_F(SimpleAudioEngineTest, MusicFollowsPlayPauseResumeAndStop) {
    ASSERT_TRUE(audio_->isSilent());
    audio_->playBackgroundMusic("Sound/login.ogg", true);
    EXPECT_TRUE(audio_->isBackgroundMusicPlaying());
    EXPECT_EQ(audio_->getBackgroundMusicPath(), "Sound/login.ogg");
    EXPECT_TRUE(audio_->isBackgroundMusicLooping());

    audio_->pauseBackgroundMusic();
    EXPECT_FALSE(audio_->isBackgroundMusicPlaying());
    EXPECT_TRUE(audio_->isBackgroundMusicPaused());
    audio_->resumeBackgroundMusic();
    EXPECT_TRUE(audio_->isBackgroundMusicPlaying());

    audio_->playBackgroundMusic("Sound/sence1.ogg", false);  // replaces the current track
    EXPECT_EQ(audio_->getBackgroundMusicPath(), "Sound/sence1.ogg");
    EXPECT_FALSE(audio_->isBackgroundMusicLooping());

    audio_->stopBackgroundMusic();
    EXPECT_FALSE(audio_->isBackgroundMusicPlaying());
    EXPECT_EQ(audio_->getBackgroundMusicPath(), "Sound/sence1.ogg");  // stays loaded
    audio_->resumeBackgroundMusic();                                  // a stopped track is not resumed
    EXPECT_FALSE(audio_->isBackgroundMusicPlaying());
    audio_->rewindBackgroundMusic();
    EXPECT_TRUE(audio_->isBackgroundMusicPlaying());
    audio_->stopBackgroundMusic(true);
    EXPECT_EQ(audio_->getBackgroundMusicPath(), "");
}

// playEffect returns a handle for the later calls, and 0 means that nothing was played.
TEST_F(SimpleAudioEngineTest, EffectsAreTrackedByHandle) {
    const unsigned loop = audio_->playEffect("Sound/suncircle.ogg", true);
    const unsigned once = audio_->playEffect("Sound/getcoin.ogg");
    // A full path is used as it is, beside names found through the search path.
    const unsigned absolute = audio_->playEffect(folder_ + "/Sound/getcoin.ogg");
    ASSERT_NE(loop, 0u);
    ASSERT_NE(once, 0u);
    ASSERT_NE(absolute, 0u);
    EXPECT_NE(loop, once);
    EXPECT_TRUE(audio_->isEffectPlaying(loop));
    EXPECT_FALSE(audio_->isEffectPlaying(once));  // silent effects that do not loop end at once
    EXPECT_EQ(audio_->getActiveEffects(), std::vector<unsigned>{loop});
    // The history lists every started effect in order, finished or not, and with the path as the
    // caller gave it, not the resolved one.
    EXPECT_EQ(std::vector<std::string>(audio_->getEffectHistory().begin(), audio_->getEffectHistory().end()),
              (std::vector<std::string>{"Sound/suncircle.ogg", "Sound/getcoin.ogg",
                                        folder_ + "/Sound/getcoin.ogg"}));

    audio_->pauseAllEffects();
    EXPECT_TRUE(audio_->isEffectPaused(loop));
    // A paused effect keeps its handle but does not count as playing.
    EXPECT_FALSE(audio_->isEffectPlaying(loop));
    audio_->resumeAllEffects();
    EXPECT_TRUE(audio_->isEffectPlaying(loop));

    audio_->stopEffect(once);  // a finished handle is ignored
    audio_->stopEffect(loop);
    EXPECT_FALSE(audio_->isEffectPlaying(loop));
    EXPECT_TRUE(audio_->getActiveEffects().empty());

    // The same file may loop twice at once, and stopping all effects must end both.
    const unsigned a = audio_->playEffect("Sound/suncircle.ogg", true);
    const unsigned b = audio_->playEffect("Sound/suncircle.ogg", true);
    audio_->stopAllEffects();
    EXPECT_FALSE(audio_->isEffectPlaying(a));
    EXPECT_FALSE(audio_->isEffectPlaying(b));
}

TEST_F(SimpleAudioEngineTest, MissingFilesPlayNothingAndLogOncePerPath) {
    struct Case {
        const char* path;
    } cases[] = {{"Sound/absent.ogg"}, {""}, {"/no/such/folder/x.ogg"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(audio_->playEffect(c.path), 0u);
        EXPECT_EQ(audio_->playEffect(c.path, true), 0u);
    }
    // This path has already failed as an effect, so the music call must add no new log line.
    audio_->playBackgroundMusic("Sound/absent.ogg", true);
    EXPECT_FALSE(audio_->isBackgroundMusicPlaying());
    EXPECT_EQ(audio_->getBackgroundMusicPath(), "");
    EXPECT_TRUE(audio_->getEffectHistory().empty());
    EXPECT_TRUE(audio_->getActiveEffects().empty());
    // Seven failed attempts, two effects for each of three paths and one music call, leave three
    // records: one per distinct path.
    ASSERT_EQ(logs_.size(), 3u);
    for (const auto& line : logs_) EXPECT_EQ(line.module, "SimpleAudioEngine");
}

// Values below 0 become 0 and values above 1 become 1, so -1 reads back as 0 and 3 as 1. Music and
// effects have separate volumes under the same rule.
TEST_F(SimpleAudioEngineTest, VolumesAreClampedToTheUnitRange) {
    struct Case {
        float set;
        float expected;
    } cases[] = {{0.5f, 0.5f}, {-1.0f, 0.0f}, {3.0f, 1.0f}, {0.0f, 0.0f}};
    for (const auto& c : cases) {
        audio_->setBackgroundMusicVolume(c.set);
        audio_->setEffectsVolume(c.set);
        EXPECT_EQ(audio_->getBackgroundMusicVolume(), c.expected);
        EXPECT_EQ(audio_->getEffectsVolume(), c.expected);
    }
}

// The SDL_mixer backend on SDL's dummy device: real decoding and channels, no sound card needed.
class DeviceAudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ = testsupport::makeTempFolder("audio-device-test").string();
        writeWave(folder_ + "/tone.wav");
        // This file exists but cannot be decoded, which is a different failure from a missing
        // file.
        std::ofstream(folder_ + "/broken.ogg") << "this is not a sound";
        previousSink_ = engine::setLogSink([](const engine::LogRecord&) {});
        // SDL reads this variable when its audio starts, so it must be set before the engine
        // instance is created.
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        SimpleAudioEngine::setMode(SimpleAudioEngine::Mode::Device);
        audio_ = SimpleAudioEngine::getInstance();
        // Device mode can still end up silent when no device opens. Skipping here leaves out the
        // test body, but TearDown runs all the same and restores the mode and the environment.
        if (audio_->isSilent()) GTEST_SKIP() << "SDL_mixer could not open the dummy audio device";
    }
    void TearDown() override {
        SimpleAudioEngine::end();
        SimpleAudioEngine::setMode(SimpleAudioEngine::Mode::Auto);
        unsetenv("SDL_AUDIODRIVER");
        engine::setLogSink(previousSink_);
        fs::remove_all(folder_);
    }

    // Half a second of a 440 Hz tone, 16-bit mono PCM at 22050 Hz.
    static void writeWave(const std::string& path) {
        // 11025 samples of two bytes each make 22050 bytes of sound data.
        const std::uint32_t rate = 22050, samples = rate / 2, bytes = samples * 2;
        std::ofstream out(path, std::ios::binary);
        // Both helpers write the number's bytes as they lie in memory. WAVE files are
        // little-endian, so this needs a little-endian host.
        auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
        auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
        out.write("RIFF", 4);
        // The RIFF size leaves out its own 8 byte header: 4 bytes for WAVE, 24 for the format
        // chunk and 8 for the data header make 36, plus the samples, 22086 in all.
        u32(36 + bytes);
        out.write("WAVEfmt ", 8);
        // The format chunk holds 16 bytes: PCM, one channel, the sample rate, 44100 bytes per
        // second, 2 bytes per frame and 16 bits per sample.
        u32(16);
        u16(1);
        u16(1);
        u32(rate);
        u32(rate * 2);
        u16(2);
        u16(16);
        out.write("data", 4);
        u32(bytes);
        for (std::uint32_t i = 0; i < samples; ++i) {
            // The value goes through a signed type first, because converting a negative
            // floating-point number straight to an unsigned type is undefined. The peak of 8000
            // stays well inside the 16-bit range.
            u16(static_cast<std::uint16_t>(
                static_cast<std::int16_t>(8000 * std::sin(i * 2 * 3.14159265 * 440 / rate))));
        }
    }

    std::string folder_;
    SimpleAudioEngine* audio_ = nullptr;
    engine::LogSink previousSink_;
};

TEST_F(DeviceAudioTest, EffectsAndMusicPlayOnTheDevice) {
    // The tone loops so that it cannot run out between the steps; a single pass lasts half a
    // second.
    const unsigned loop = audio_->playEffect(folder_ + "/tone.wav", true);
    ASSERT_NE(loop, 0u);
    EXPECT_TRUE(audio_->isEffectPlaying(loop));
    audio_->pauseEffect(loop);
    EXPECT_TRUE(audio_->isEffectPaused(loop));
    audio_->resumeEffect(loop);
    EXPECT_TRUE(audio_->isEffectPlaying(loop));
    audio_->stopEffect(loop);
    EXPECT_FALSE(audio_->isEffectPlaying(loop));

    // An undecodable file and a missing one look the same to the caller: both give 0.
    EXPECT_EQ(audio_->playEffect(folder_ + "/broken.ogg"), 0u);
    EXPECT_EQ(audio_->playEffect(folder_ + "/absent.ogg"), 0u);

    audio_->playBackgroundMusic(folder_ + "/tone.wav", true);
    EXPECT_TRUE(audio_->isBackgroundMusicPlaying());
    audio_->pauseBackgroundMusic();
    EXPECT_FALSE(audio_->isBackgroundMusicPlaying());
    audio_->resumeBackgroundMusic();
    audio_->stopBackgroundMusic();
    EXPECT_FALSE(audio_->isBackgroundMusicPlaying());
    // The music stopped just above, so a file that fails to load must leave nothing playing.
    audio_->playBackgroundMusic(folder_ + "/broken.ogg", true);
    EXPECT_FALSE(audio_->isBackgroundMusicPlaying());
}

}  // namespace
