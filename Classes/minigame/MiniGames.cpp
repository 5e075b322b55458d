/*
 * Gives the battle two callbacks: one opens a mini game on a scene, the other tells whether one is
 * open. The opener answers false, with nothing added to the scene, when there is no scene, a game
 * is already open or creation fails.
 */
#include "minigame/MiniGames.h"

#include "battle/BattleHooks.h"
#include "battle/GameScene.h"
#include "guide/GameFreshManGuideManager.h"
#include "guide/GameFreshManGuideStep.h"
#include "minigame/Luckywheel.h"
#include "minigame/MiniGameLayer.h"
#include "minigame/ScaleGame.h"

#include <algorithm>

void MiniGames::install() {
    BattleHooks::setMiniGameOpener([](BattleHooks::MiniGame game, GameScene* scene, unsigned amount) {
        if (scene == nullptr || isOpen()) return false;
        if (game == BattleHooks::kScaleGame) {
            // Capped before the cast, so a huge unsigned amount can't turn negative and be played
            // as a stake of 0.
            ScaleGame* scale =
                ScaleGame::createScaleGame(scene, static_cast<int>(std::min(amount, 100000000u)));
            if (scale == nullptr) return false;
            scene->addChild(scale, ScaleGame::kZOrder, ScaleGame::kTag);
            GameFreshManGuideManager::getInstance()->playFreshManGuide(FreshManGuideStep_ScaleGame, scene,
                                                                       scale);
            return true;
        }
        // Any value other than kScaleGame ends up here; the wheel takes no amount.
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
