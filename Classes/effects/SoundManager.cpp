#include "effects/SoundManager.h"

#include <iterator>

#include "engine/core/FileUtils.h"
#include "engine/core/SingletonScope.h"
#include "engine/services/SimpleAudioEngine.h"

namespace {
// Indexed by BackgroundSoundType, so the order must follow that enum: Background_Sence1 is 2 and
// picks "Sound/sence1.ogg".
const char* const kBackgroundFiles[] = {"Sound/login.ogg", "Sound/bosscoming.ogg", "Sound/sence1.ogg",
                                        "Sound/sence2.ogg"};
// The position is the SoundEffectType value: Effect_LuckyWheelNothing is 20 and picks
// "Sound/luckywheel_x.ogg".
const char* const kEffectFiles[] = {
    "Sound/changeweapon.ogg",
    "Sound/dialogBoxPop.ogg",
    "Sound/dialogBoxClose.ogg",
    "Sound/commonmenu.ogg",
    "Sound/getcoin.ogg",
    "Sound/getcrystall.ogg",
    "Sound/getreward.ogg",
    "Sound/levelup.ogg",
    "Sound/stateselect.ogg",
    "Sound/uplockscence.ogg",
    "Sound/uplockweapon.ogg",
    "Sound/zombiebirth.ogg",
    "Sound/airattack.ogg",
    "Sound/airbowb.ogg",
    "Sound/coinrain.ogg",
    "Sound/getbigreward.ogg",
    "Sound/getsmallreward.ogg",
    "Sound/suncircle.ogg",
    "Sound/luckywheel_run.ogg",
    "Sound/luckywheel_win.ogg",
    "Sound/luckywheel_x.ogg",
    "Sound/scalegamebackgroundmusic.ogg",
    "Sound/scalegamelose.ogg",
    "Sound/scalegamewin.ogg",
    "Sound/scalegame_gameover_lose.ogg",
    "Sound/scalegame_gameover_win.ogg",
    "Sound/scalegamenumber.ogg",
    "Sound/scalegamepingju.ogg",
    "Sound/scalegamestarsfly.ogg",
    "Sound/sfx_coin.ogg",
    "Sound/dropsunflowers.ogg",
    "Sound/applebowb.ogg",
    "Sound/clickskill.ogg",
    "Sound/luckwheel_zombie_update.ogg",
    "Sound/getdailyreward.ogg",
    "Sound/intolittlegame.ogg",
};
// Checks the count and not the order: two swapped names still compile and then play each other's
// sound.
static_assert(std::size(kEffectFiles) == 36, "one file per SoundEffectType");
const char* const kFireFiles[] = {"Sound/dasuan_shoot.ogg", "Sound/caomei_shoot.ogg",
                                  "Sound/xrz_shoot.ogg",    "Sound/luobo_shoot.ogg",
                                  "Sound/xigua_shoot.ogg",  "Sound/nangua_shoot.ogg"};
// init writes one path per entry into bulletHitPaths_, which has six slots, so a seventh name here
// would write past its end.
const char* const kBulletHitFiles[] = {"Sound/dasuan_hit.ogg", "Sound/luobo_hit.ogg", "Sound/xrz_hit.ogg",
                                       "Sound/caomei_hit.ogg", "Sound/xigua_hit.ogg", "Sound/nangua_hit.ogg"};

// Fetched for each call and not stored, because end() shuts the engine down and a kept pointer
// could outlive it.
engine::SimpleAudioEngine* audio() {
    return engine::SimpleAudioEngine::getInstance();
}

// Null and "" are answered without asking FileUtils, so an unknown id stays an empty path, which
// the play methods test for.
std::string resolve(const char* file) {
    if (file == nullptr || file[0] == '\0') return "";
    return engine::FileUtils::getInstance()->fullPathForFilename(file);
}
}  // namespace

namespace {
engine::ScopedSlot<SoundManager*> sharedSoundManagerSlot;
}

SoundManager* SoundManager::getInstance() {
    SoundManager*& shared = sharedSoundManagerSlot.get();
    if (shared == nullptr) {
        shared = new SoundManager();
        shared->init();
    }
    return shared;
}

void SoundManager::destroyInstance() {
    SoundManager*& shared = sharedSoundManagerSlot.get();
    if (shared != nullptr) shared->release();
    shared = nullptr;
}

SoundManager::~SoundManager() {
    end();
}

bool SoundManager::init() {
    if (!engine::Node::init()) return false;
    setBackgroundMusicVolume(0.5f);
    setEffectMusicVolume(0.5f);
    for (size_t i = 0; i < std::size(kBulletHitFiles); ++i) bulletHitPaths_[i] = resolve(kBulletHitFiles[i]);
    return true;
}

const char* SoundManager::backgroundFile(int id) {
    return (id >= 0 && id < static_cast<int>(std::size(kBackgroundFiles))) ? kBackgroundFiles[id] : "";
}

const char* SoundManager::effectFile(int id) {
    return (id >= 0 && id < static_cast<int>(std::size(kEffectFiles))) ? kEffectFiles[id] : "";
}

// Weapon types count from 1 and the table from 0: type 3 reads entry 2, "Sound/xrz_shoot.ogg",
// while 0 and 7 give "".
const char* SoundManager::fireFile(int weaponType) {
    return (weaponType >= 1 && weaponType <= 6) ? kFireFiles[weaponType - 1] : "";
}

// An id without a file leaves the current track as it is, since the engine is not called.
void SoundManager::PlayBackgroundMusic(BackgroundSoundType id, bool loop) {
    const std::string path = resolve(backgroundFile(id));
    if (!path.empty()) audio()->playBackgroundMusic(path, loop);
}

void SoundManager::PlayBackgroundMusicByStateID(int state) {
    PlayBackgroundMusic(state == 2 ? Background_Sence2 : Background_Sence1, true);
}

namespace {
// An unknown id names no file: nothing plays and the handle is 0, as for a missing file.
unsigned int playEffectFile(const char* file, bool loop) {
    const std::string path = resolve(file);
    return path.empty() ? 0u : audio()->playEffect(path, loop);
}
}  // namespace

unsigned int SoundManager::PlaySoundEffect(SoundEffectType id, bool loop) {
    return playEffectFile(effectFile(id), loop);
}

unsigned int SoundManager::PlayFireEffect(int weaponType, bool loop) {
    return playEffectFile(fireFile(weaponType), loop);
}

void SoundManager::StopMusic() {
    audio()->stopBackgroundMusic(false);
}
void SoundManager::PauseMusic() {
    audio()->pauseBackgroundMusic();
}
void SoundManager::resumeMusic() {
    audio()->resumeBackgroundMusic();
}
void SoundManager::stopEffect(unsigned int handle) {
    audio()->stopEffect(handle);
}
void SoundManager::stopAllEffect() {
    audio()->stopAllEffects();
}
void SoundManager::pauseAllEffect() {
    audio()->pauseAllEffects();
}
void SoundManager::resumeAllEffect() {
    audio()->resumeAllEffects();
}
void SoundManager::setBackgroundMusicVolume(float volume) {
    audio()->setBackgroundMusicVolume(volume);
}
void SoundManager::setEffectMusicVolume(float volume) {
    audio()->setEffectsVolume(volume);
}
bool SoundManager::isPlayingBackgroundMusic() const {
    return audio()->isBackgroundMusicPlaying();
}

// The destructor runs this too, so it can follow an explicit call. Playback is stopped first,
// while the engine is still up.
void SoundManager::end() {
    audio()->stopBackgroundMusic(false);
    audio()->stopAllEffects();
    engine::SimpleAudioEngine::end();
}
