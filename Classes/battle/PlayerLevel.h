#pragma once

#include <string>
#include <vector>

#include "app/GameLayerBase.h"
#include "data/ConfigRecords.h"
#include "engine/core/Types.h"

namespace engine {
class ControlSlider;
class LabelBMFont;
class Node;
}  // namespace engine
class GameScene;

// The experience bar of the battle's head-up display (tag 18). Every shot adds its price to the
// player's experience and calls PlayerUpdateCheck; reaching the level's threshold raises the level
// (experience back to 0, saved at once), plays the level-up animation with the battle paused, and
// pays the level's coin and crystal reward at the animation's end.
class PlayerLevel : public GameLayerBase {
public:
    static PlayerLevel* createPlayerLevel(GameScene* scene);
    bool init() override;

    // Threshold, coin reward and crystal reward of `level` (columns 1 to 3 of its row); 0 and the log
    // line "have not this level!" when the level has no row.
    static int getUpdateExp(int level);
    static int getUpdateCoinReward(int level);
    static int getUpdateCrystalReward(int level);

    void PlayerUpdateCheck();
    void levelUpdate();
    void RunUpdateAnimation();
    void UpdateNoticeCallBack();
    void UpdateCoinAndCryCallBack();
    void UpdateRewardCallBack();
    // A layer of the decimal digits of n in the frames "BlueNum_%d.png".
    static engine::Node* createPNGNumber(int n);
    // The trophy: opens the battle's achievements window.
    void clickArchievementMenu();
    // The trophy's box in world space (empty before it is built).
    engine::Rect trophyRect() const;
    // The new-achievement badge at the trophy's upper right.
    void setBadgeShown(bool shown);

    GameScene* getGameScence() const { return gameScene; }
    void setGameScence(GameScene* scene) { gameScene = scene; }
    // "LV.%d" or "LV.MAX".
    std::string getLevelText() const;
    engine::ControlSlider* getSlider() const { return slider; }

private:
    friend class engine::CreateAccess;
    PlayerLevel() = default;
    void showLevel(unsigned level);
    // The normal-skill notice of leaving level 4, once the level-up banner has gone.
    void showPendingSkillNotice();

    GameScene* gameScene = nullptr;
    engine::Size designSize;
    engine::ControlSlider* slider = nullptr;
    engine::LabelBMFont* levelLabel = nullptr;
    // Coin and crystal reward of the level just left, paid by UpdateRewardCallBack.
    int pendingCoins = 0;
    int pendingCrystals = 0;
    float musicVolume = 1.0f;
    bool skillNoticePending = false;
};
