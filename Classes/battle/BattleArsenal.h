#pragma once

#include <vector>

#include "data/ConfigRecords.h"
#include "engine/core/RefPtr.h"
#include "engine/core/Types.h"
#include "progress/WeaponType.h"

class BattleHud;
class GameScene;
class Weapon;

// The weapon and multiplier choice of a battle: the weapons and multipliers the player's level
// offers (from the rules' tables), the plant weapon standing on the field and the multiplier of the
// next shot (`CurrentMani`). The battle's buttons, the level bar and the bot reach it through the
// battle's operations of the same names.
class BattleArsenal {
public:
    BattleArsenal(GameScene& battle, BattleHud& hud);

    // Builds the two lists for the player's level without selecting or notifying.
    void updateLists();
    // Selects the last (dearest) weapon and multiplier of the lists: a new battle and a refresh.
    void selectLast();
    // The lists for the player's level, the last of each selected and the multiplier shown.
    void refresh();
    // refresh(), then the unlock notices of the level's row (after a level-up).
    void refreshWithNotices();

    // The weapon and multiplier buttons: the next or previous weapon (wrapping), the next
    // multiplier. Refused, with a notice, while the sunflower's effect runs; silently while an air
    // strike is armed or the double gold runs.
    void stepWeapon(int direction);
    void stepMani();
    // The weapon of that cost (one beyond the level's list too: scripts and the bot), the multiplier.
    void setWeapon(unsigned cost);
    void setMani(unsigned mani);
    // Makes the list's entry `index` the current weapon.
    void select(int index);

    Weapon* getCurrentWeapon() const { return currentWeapon.get(); }
    Weapon_Type getCurrentWeaponType() const { return currentWeaponType; }
    int getWeaponMani() const { return WeaponMani; }
    void setWeaponMani(int index) { WeaponMani = index; }
    int getManiIndex() const { return maniIndex; }
    const std::vector<WeaponBullet>& getCurStateWeaponManiVec() const { return weaponList; }
    const std::vector<SenceMani>& getManiList() const { return maniList; }
    // The cost of the list's entry `index` (0 outside the list), and of the weapon on the field.
    unsigned costAt(int index) const;
    int currentCost() const;
    // Where the plant stands (the bottom centre before one is built).
    engine::Vec2 position() const;

private:
    void buildWeapon();
    void showUnlockNotices(const UnlockConfig& row, bool weaponNotice, bool maniNotice);

    GameScene& battle_;
    BattleHud& hud_;
    std::vector<WeaponBullet> weaponList;
    int WeaponMani = 0;
    std::vector<SenceMani> maniList;
    int maniIndex = 0;
    engine::RefPtr<Weapon> currentWeapon;
    Weapon_Type currentWeaponType = Weapon_Type_Garlic;
};
