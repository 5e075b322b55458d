#pragma once

#include <vector>

#include "screens/UnlockTableWindow.h"

class UnlockWeaponTableCell;

// The weapon-multiplier unlock: one cell per step of the multiplier table, unlocked in order with
// crystals once the player's level is high enough. The highest unlocked multiplier is stored in
// the save record.
//
// Automation names: "unlock.weapon.N" (step N, from 1).
class UnlockWeaponLayer : public UnlockTableWindow {
public:
    static UnlockWeaponLayer* create(int actType, const engine::Vec2& point);
    bool init(int actType, const engine::Vec2& point) override;

    bool fillingHorizontalTableContainer() override;
    void touchWindowsHorizontalTable(engine::ScrollView* scrollView, engine::Node* cell) override;
    // The unlock of step `cellId` (1-based) as a touch on its cell does it.
    void unlockStep(int cellId);

    std::string inspectClass() const override { return "UnlockWeaponLayer"; }
    std::vector<std::string> inspectTexts() const override;

private:
    using GameLayerBase::init;
    UnlockWeaponTableCell* cellAt(int cellId) const;

    std::vector<UnlockWeaponTableCell*> cells_;
};
