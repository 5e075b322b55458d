#pragma once

#include <string>

#include "screens/UnlockTableCell.h"

// One step of the weapon-multiplier unlock: the plant, the multiplier, the level and crystals it
// needs, and its lock (none on the first step, and none once unlocked).
class UnlockWeaponTableCell : public UnlockTableCell {
public:
    static UnlockWeaponTableCell* create(int cellId, float cellHeight, int plantType, int mani, int level,
                                         int crystals);
    virtual bool init(int cellId, float cellHeight, int plantType, int mani, int level, int crystals);

    bool isUnlocked() const { return unlocked_; }
    int getMani() const { return mani_; }
    int getNeedLevel() const { return level_; }
    int getNeedCrystals() const { return crystals_; }
    // True when the player's level and crystals cover the step.
    bool isAffordable() const override;
    // Unlocked: the lock falls, the prices go, "have yet" shows.
    void removeLockIcon();

    // The cell's rows, each centred on its origin: the multiplier (the weapon-times label and the
    // number in the light purple digit pictures), the level needed and the crystals
    // needed. Null when a picture is missing.
    static engine::Node* getWeaponTimesNode(int mani);
    static engine::Node* getNeedLevelNode(int level);
    static engine::Node* getNeedCrystalsNode(int crystals);
    std::string describe() const;

private:
    using WindowsAHorizontalTableCell::init;
    bool takesLock() const override;

    int mani_ = 0;
    int level_ = 0;
    int crystals_ = 0;
    bool unlocked_ = false;
};
