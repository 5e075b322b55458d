#pragma once

#include <string>

#include "ui/WindowsAHorizontalTableCell.h"

// What the cells of the two unlock windows share: the price rows (a word picture and a number),
// the lock that shows whether the player can pay now (kept current as the balances change), the
// lock falling when paid, and the "have yet" label of an open cell.
class UnlockTableCell : public WindowsAHorizontalTableCell {
public:
    bool hasLock() const { return lock_ != nullptr; }
    engine::Node* getLock() const { return lock_; }
    // True when the player's balances cover the cell's needs.
    virtual bool isAffordable() const = 0;
    // The lock shown for the player's balance now (red light when affordable); none on a cell
    // that takes no lock.
    void updateLockIcon();

    void update(float dt) override;
    void reload() override;

protected:
    UnlockTableCell() = default;
    // Whether the cell shows a lock at all (it is neither open nor free).
    virtual bool takesLock() const = 0;
    // A word picture with a number after it, centred on the row's origin; the picture is scaled to
    // at most 80 points wide so that the row fits the cell. Null when a picture is missing.
    static engine::Node* pictureAndNumber(const char* picture, const std::string& number,
                                          float digitScale = 0.55f);
    // The lock goes (falling over the window when animated) and "have yet" shows.
    void dropLock(bool animated);
    // Removes the price rows and shows "have yet" at `heightShare` of the cell's height.
    void showHaveYet(float scale, float heightShare);

    engine::Node* prices_ = nullptr;
    // Where the lock stands, as a share of the cell's height.
    float lockHeightShare_ = 0.5f;

private:
    engine::Node* lock_ = nullptr;
};
