#include "minigame/MiniGames.h"

#include "battle/BattleHooks.h"
#include "battle/GameScene.h"
#include "guide/GameFreshManGuideManager.h"
#include "guide/GameFreshManGuideStep.h"
#include "minigame/Luckywheel.h"
#include "minigame/MiniGameLayer.h"
#include "minigame/ScaleGame.h"

#include <algorithm>

namespace {
// The battle's scale game, built with the battle and kept hidden until a reward box opens it.
ScaleGame* scaleGameOf(GameScene* scene) {
    return dynamic_cast<ScaleGame*>(scene->getChildByTag(ScaleGame::kTag));
}

void buildScaleGame(GameScene* scene) {
    if (scaleGameOf(scene) != nullptr) return;
    if (ScaleGame* scale = ScaleGame::createScaleGame(scene, 0))
        scene->addChild(scale, ScaleGame::kZOrder, ScaleGame::kTag);
}

bool openScaleGame(GameScene* scene, unsigned amount) {
    buildScaleGame(scene);
    ScaleGame* scale = scaleGameOf(scene);
    if (scale == nullptr || !scale->AddScaleLayer(static_cast<int>(std::min(amount, 100000000u))))
        return false;
    GameFreshManGuideManager::getInstance()->playFreshManGuide(FreshManGuideStep_ScaleGame, scene, scale);
    return true;
}
}  // namespace

void MiniGames::install() {
    BattleHooks::setMiniGameBuilder([](GameScene* scene) { buildScaleGame(scene); });
    BattleHooks::setMiniGameOpener([](BattleHooks::MiniGame game, GameScene* scene, unsigned amount) {
        if (scene == nullptr || isOpen()) return false;
        if (game == BattleHooks::kScaleGame) return openScaleGame(scene, amount);
        Luckywheel* wheel = Luckywheel::createLuckywheel(scene);
        if (wheel == nullptr) return false;
        scene->addChild(wheel, Luckywheel::kZOrder, Luckywheel::kTag);
        return true;
    });
    BattleHooks::setMiniGameQuery([] { return isOpen(); });
}

bool MiniGames::isOpen() {
    return MiniGameLayer::getOpen() != nullptr;
}
