#pragma once

// Process-wide battle settings that the battle's table loader sets from "config/crystallspellconfig.csv"
// (by spell type) and from the game settings. Durations and cool-downs in seconds; the values below
// hold until a table row sets them.

// Spell type 1: lock target.
extern float LockTargetSpellDTime;
extern int LockTargetSpell_Consume_Cry;
extern float LockTargetCDTime;
// Spell type 2: auto shoot.
extern float AutoShootSpellDTime;
extern int AutoShootSpell_Consume_Cry;
extern float AutoShootCDTime;
// Spell type 3: fast shoot; FastShootMultipl bullets per position.
extern float FastShootSpellDTime;
extern int FastShootSpell_Consume_Cry;
extern float FastShootCDTime;
extern int FastShootMultipl;
// Spell type 4: lock screen.
extern float LockScreenSpellDTime;
extern int LockScreenSpell_Consume_Cry;
extern float LockScreenCDTime;
// Spell type 5: the hundred-fold multiplier.
extern float Manification_100_Spell_Time;
extern int Manification_100_Spell_Consume_Cry;
extern int Manification_100;

// Blast range of the apple bomb (game setting 31).
extern float Apple_Bowb_Range;

// The spell switch of the battle's spell flags: 0 on, 1 off.
enum CrySpellSwitch : int {
    CrySpellOn = 0,
    CrySpellOff = 1,
};

// The multiplier of the next shot, set by the battle from the scene's multiplier list.
extern unsigned CurrentMani;
// Coin factor of a kill while the sunflower's double-gold effect runs.
extern int SunFlowerMani;
// Big bosses an air strike wounded and that are still on the field.
extern int SilkZombieCount;
