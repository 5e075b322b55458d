// The settings the game reads from its environment, and what it hands to the engine.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <string>

#include "app/GameSettings.h"
#include "engine/core/FileUtils.h"
#include "support/TempFolder.h"

namespace {

// Sets a variable for one test and puts the old value back after it.
class ScopedVariable {
public:
    // A null value means that the variable is to be unset. The old text is copied before the
    // change, because setenv and unsetenv may invalidate the pointer that getenv returned.
    ScopedVariable(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old, hadOld_ = true;
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    // hadOld_ tells a variable that was unset from one that held an empty text, so either state
    // comes back as it was.
    ~ScopedVariable() {
        if (hadOld_)
            setenv(name_, old_.c_str(), 1);
        else
            unsetenv(name_);
    }

private:
    // The pointer is kept, not a copy, so the name must outlive this object.
    const char* name_;
    std::string old_;
    bool hadOld_ = false;
};

// An unset variable and an unknown word such as "fast" both end in Auto.
TEST(GameSettingsTest, RendererChoiceComesFromTheEnvironment) {
    const struct {
        const char* value;
        engine::RenderBackend expected;
    } cases[] = {{nullptr, engine::RenderBackend::Auto},
                 {"software", engine::RenderBackend::Software},
                 {"accelerated", engine::RenderBackend::Accelerated},
                 {"gles2", engine::RenderBackend::Gles2},
                 {"fast", engine::RenderBackend::Auto}};
    for (const auto& c : cases) {
        // Declared inside the loop, so each case restores the variable before the next one saves
        // it.
        ScopedVariable renderer(GameSettings::kRendererVariable, c.value);
        EXPECT_EQ(GameSettings::rendererFromEnvironment(), c.expected) << (c.value ? c.value : "(unset)");
    }
}

TEST(GameSettingsTest, SilentAudioIsAnyValueButEmptyOrZero) {
    const struct {
        const char* value;
        bool silent;
    } cases[] = {{nullptr, false}, {"", false}, {"0", false}, {"1", true}, {"yes", true}};
    for (const auto& c : cases) {
        ScopedVariable silent(GameSettings::kSilentAudioVariable, c.value);
        EXPECT_EQ(GameSettings::silentAudioFromEnvironment(), c.silent) << (c.value ? c.value : "(unset)");
    }
}

TEST(GameSettingsTest, WritableFolderFollowsXdgThenHome) {
    {
        ScopedVariable xdg("XDG_DATA_HOME", "/data/xdg");
        EXPECT_EQ(GameSettings::defaultWritablePath(), "/data/xdg/zombies/");
    }
    // XDG_DATA_HOME takes precedence over HOME, so it has to be absent for the second path to be
    // used.
    ScopedVariable noXdg("XDG_DATA_HOME", nullptr);
    // The slash at the end of HOME must not be doubled in the result.
    ScopedVariable home("HOME", "/home/player/");
    EXPECT_EQ(GameSettings::defaultWritablePath(), "/home/player/.local/share/zombies/");
}

TEST(GameSettingsTest, RelativeFoldersFromTheEnvironmentAreIgnored) {
    // The XDG rules: a relative XDG_DATA_HOME is invalid and ignored; a relative HOME is no home.
    ScopedVariable xdg("XDG_DATA_HOME", "relative/data");
    ScopedVariable home("HOME", "/home/player");
    EXPECT_EQ(GameSettings::defaultWritablePath(), "/home/player/.local/share/zombies/");
    ScopedVariable relativeHome("HOME", "player");
    const std::string path = GameSettings::defaultWritablePath();
    EXPECT_EQ(path.front(), '/') << path;
    EXPECT_EQ(path.find("player/"), std::string::npos) << path;
}

TEST(GameSettingsTest, LogLevelComesFromItsNameOrTheDefault) {
    const struct {
        const char* value;
        engine::LogLevel expected;
    } cases[] = {{nullptr, engine::LogLevel::Info},        {"verbose", engine::LogLevel::Verbose},
                 {"debug", engine::LogLevel::Debug},       {"warn", engine::LogLevel::Warn},
                 {"error", engine::LogLevel::Error},       {"loud", GameSettings::kDefaultLogLevel},
                 {"INFO", GameSettings::kDefaultLogLevel}, {"", GameSettings::kDefaultLogLevel}};
    for (const auto& c : cases) {
        ScopedVariable level(GameSettings::kLogLevelVariable, c.value);
        EXPECT_EQ(GameSettings::logLevelFromEnvironment(), c.expected) << (c.value ? c.value : "(unset)");
    }
}

TEST(GameSettingsTest, ApplyToEngineChoosesTheWritableFolder) {
    // FileUtils is shared by the whole process, so the path is saved here and put back at the end
    // for the tests that follow.
    const std::string before = engine::FileUtils::getInstance()->getWritablePath();
    const testsupport::TempFolder data("settings-xdg");
    ScopedVariable xdg("XDG_DATA_HOME", data.path().c_str());
    GameSettings::applyToEngine();
    EXPECT_EQ(engine::FileUtils::getInstance()->getWritablePath(), GameSettings::defaultWritablePath());
    engine::FileUtils::getInstance()->setWritablePath(before);
}

}  // namespace
