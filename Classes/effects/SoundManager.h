#pragma once

#include <string>

#include "engine/core/Node.h"

// Background tracks.
enum BackgroundSoundType {
    Background_Login = 0,       // main menu
    Background_BossComing = 1,  // boss warning
    Background_Sence1 = 2,      // battle
    Background_Sence2 = 3,      // battle, scene state 2
};

// Sound effects.
enum SoundEffectType {
    Effect_ChangeWeapon = 0,
    Effect_DialogBoxPop = 1,
    Effect_DialogBoxClose = 2,
    Effect_CommonMenu = 3,  // every button
    Effect_GetCoin = 4,     // a coin lands
    Effect_GetCrystal = 5,  // a crystal lands
    Effect_GetReward = 6,
    Effect_LevelUp = 7,
    Effect_StateSelect = 8,  // start a battle
    Effect_UnlockScene = 9,
    Effect_UnlockWeapon = 10,
    Effect_ZombieBirth = 11,
    Effect_AirAttack = 12,
    Effect_AirBowb = 13,
    Effect_CoinRain = 14,
    Effect_GetBigReward = 15,
    Effect_GetSmallReward = 16,
    Effect_SunCircle = 17,  // loops during the double-gold effect
    Effect_LuckyWheelRun = 18,
    Effect_LuckyWheelWin = 19,
    Effect_LuckyWheelNothing = 20,
    Effect_ScaleGameMusic = 21,  // played as a looping effect
    Effect_ScaleGameLose = 22,
    Effect_ScaleGameWin = 23,
    Effect_ScaleGameOverLose = 24,
    Effect_ScaleGameOverWin = 25,
    Effect_ScaleGameNumber = 26,
    Effect_ScaleGameDraw = 27,
    Effect_ScaleGameStarsFly = 28,
    Effect_SfxCoin = 29,  // coins drop from a kill
    Effect_DropSunflowers = 30,
    Effect_AppleBowb = 31,
    Effect_ClickSkill = 32,
    Effect_LuckWheelZombieUpdate = 33,
    Effect_GetDailyReward = 34,
    Effect_IntoLittleGame = 35,
};

// The one place where the game names its audio: numbered tracks and effects map to Ogg Vorbis files
// under "Sound/", resolved through the engine's search paths and played by the audio engine (the files
// are played by path and never pass the descrambler). A missing file is silent.
class SoundManager : public engine::Node {
public:
    static SoundManager* getInstance();
    /// Stops and drops the manager; the next getInstance() makes and initialises a fresh one.
    static void destroyInstance();

    // Both volumes to 0.5; resolves the bullet-hit paths. Nothing is preloaded.
    bool init() override;

    // Starts a track, replacing the current one; unknown ids do nothing.
    void PlayBackgroundMusic(BackgroundSoundType id, bool loop);
    // Track 3 for scene state 2, else track 2; looping.
    void PlayBackgroundMusicByStateID(int state);
    // Plays an effect and returns its handle (to stop a looping one). Unknown ids play an empty path.
    unsigned int PlaySoundEffect(SoundEffectType id, bool loop);
    // The fire sound of plant type 1 to 6; other types play an empty path.
    unsigned int PlayFireEffect(int weaponType, bool loop);
    // Bullet hits make no sound.
    void PlayBulletHitEffect(int weaponType, bool loop) {}

    void StopMusic();
    void PauseMusic();
    void resumeMusic();
    void stopEffect(unsigned int handle);
    void stopAllEffect();
    void pauseAllEffect();
    void resumeAllEffect();
    void setBackgroundMusicVolume(float volume);
    void setEffectMusicVolume(float volume);
    bool isPlayingBackgroundMusic() const;
    // Stops music and effects and shuts the audio engine down (using the manager again reopens it).
    void end();

    // The files by id: "" for an unknown id.
    static const char* backgroundFile(int id);
    static const char* effectFile(int id);
    static const char* fireFile(int weaponType);

    const std::string& getBulletHitPath(int index) const { return bulletHitPaths_[index % 6]; }

    ~SoundManager() override;

private:
    SoundManager() = default;

    std::string bulletHitPaths_[6];
};
