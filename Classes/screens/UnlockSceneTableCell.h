#pragma once

#include <string>

#include "screens/UnlockTableCell.h"

// One scene in the scene-unlock window: its picture, boss and name, the multiplier, level and
// crystals the unlock needs and the coins it gives, and its lock (none for scene 1 and for a scene
// whose unlock runs).
class UnlockSceneTableCell : public UnlockTableCell {
public:
    static UnlockSceneTableCell* create(int sceneId, float cellHeight);
    virtual bool init(int sceneId, float cellHeight);

    int getSceneId() const { return sceneId_; }
    int getNeedMani() const { return mani_; }
    int getNeedLevel() const { return level_; }
    int getNeedCrystals() const { return crystals_; }
    int getCoinGift() const { return coins_; }
    bool isAffordable() const override;
    // The scene is open: the lock falls, the prices go, "have yet" shows.
    void removeLockState(bool animated);
    std::string describe() const;

private:
    using WindowsAHorizontalTableCell::init;
    bool takesLock() const override;

    int sceneId_ = 0;
    int mani_ = 0;
    int level_ = 0;
    int crystals_ = 0;
    int coins_ = 0;
};
