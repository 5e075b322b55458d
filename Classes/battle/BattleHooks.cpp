#include "battle/BattleHooks.h"

#include <cstdlib>
#include <ctime>
#include <optional>

#include "engine/core/Log.h"

namespace {
struct Hooks {
    std::function<void()> goToMainMenu;
    std::function<bool()> getBackKey;
    std::function<void(bool)> setBackKey;
    BattleHooks::SettingsOpener openSettings;
    std::function<void()> removeMask;
    bool ownBackKeyFlag = false;
    std::optional<long> fixedSeed;
};

Hooks& hooks() {
    static Hooks instance;
    return instance;
}
}  // namespace

void BattleHooks::setGoToMainMenu(std::function<void()> hook) {
    hooks().goToMainMenu = std::move(hook);
}

void BattleHooks::goToMainMenu() {
    if (hooks().goToMainMenu) {
        hooks().goToMainMenu();
        return;
    }
    engine::log(engine::LogLevel::Warn, "GameScene",
                "no scene flow is installed (BattleHooks::setGoToMainMenu): the battle stays");
}

void BattleHooks::setBackKeyFlag(std::function<bool()> get, std::function<void(bool)> set) {
    hooks().getBackKey = std::move(get);
    hooks().setBackKey = std::move(set);
}

bool BattleHooks::isBackKeyBusy() {
    return hooks().getBackKey ? hooks().getBackKey() : hooks().ownBackKeyFlag;
}

void BattleHooks::setBackKeyBusy(bool busy) {
    if (hooks().setBackKey)
        hooks().setBackKey(busy);
    else
        hooks().ownBackKeyFlag = busy;
}

void BattleHooks::setSettingsOpener(SettingsOpener opener) {
    hooks().openSettings = std::move(opener);
}

bool BattleHooks::openSettings(GameScene* scene, std::function<void()> closed, std::function<void()> leave) {
    if (!hooks().openSettings) return false;
    return hooks().openSettings(scene, std::move(closed), std::move(leave));
}

void BattleHooks::setRemoveMaskLayer(std::function<void()> hook) {
    hooks().removeMask = std::move(hook);
}

void BattleHooks::removeMaskLayer() {
    if (hooks().removeMask) hooks().removeMask();
}

void BattleHooks::setFixedSeed(long seed) {
    hooks().fixedSeed = seed;
}

void BattleHooks::clearFixedSeed() {
    hooks().fixedSeed.reset();
}

void BattleHooks::seedBattle() {
    srand48(hooks().fixedSeed ? *hooks().fixedSeed : static_cast<long>(std::time(nullptr)));
}
