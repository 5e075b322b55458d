#pragma once

#include <string>

#include "ui/WindowsAHorizontalTableCell.h"

// One step of the weapon-multiplier unlock: the plant, the multiplier, the level and crystals it
// needs, and its lock (none on the first step, and none once unlocked).
class UnlockWeaponTableCell : public WindowsAHorizontalTableCell {
public:
    static UnlockWeaponTableCell* create(int cellId, float cellHeight, int plantType, int mani, int level,
                                         int crystals);
    virtual bool init(int cellId, float cellHeight, int plantType, int mani, int level, int crystals);

    bool hasLock() const { return lock_ != nullptr; }
    bool isUnlocked() const { return unlocked_; }
    int getMani() const { return mani_; }
    int getNeedLevel() const { return level_; }
    int getNeedCrystals() const { return crystals_; }
    // True when the player's level and crystals cover the step.
    bool isAffordable() const;
    // The lock shown for the player's balance now (red light when affordable).
    void updateLockIcon();
    // Unlocked: the lock falls, the prices go, "have yet" shows.
    void removeLockIcon();
    std::string describe() const;

    void update(float dt) override;
    void reload() override;

private:
    using WindowsAHorizontalTableCell::init;
    void showUnlocked();

    int mani_ = 0;
    int level_ = 0;
    int crystals_ = 0;
    bool unlocked_ = false;
    engine::Node* lock_ = nullptr;
    engine::Node* prices_ = nullptr;
};
