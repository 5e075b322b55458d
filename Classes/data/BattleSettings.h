#pragma once

// Process-wide battle settings that the battle's table loader sets from "config/crystallspellconfig.csv"
// (by spell type) and from the game settings. Durations and cool-downs in seconds; the values below
// hold until a table row sets them.

// Spell type 1: lock target.
extern thread_local float LockTargetSpellDTime;
extern thread_local int LockTargetSpell_Consume_Cry;
extern thread_local float LockTargetCDTime;
// Spell type 2: auto shoot.
extern thread_local float AutoShootSpellDTime;
extern thread_local int AutoShootSpell_Consume_Cry;
extern thread_local float AutoShootCDTime;
// Spell type 3: fast shoot; FastShootMultipl bullets per position.
extern thread_local float FastShootSpellDTime;
extern thread_local int FastShootSpell_Consume_Cry;
extern thread_local float FastShootCDTime;
extern thread_local int FastShootMultipl;
// Spell type 4: lock screen.
extern thread_local float LockScreenSpellDTime;
extern thread_local int LockScreenSpell_Consume_Cry;
extern thread_local float LockScreenCDTime;
// Spell type 5: the hundred-fold multiplier.
extern thread_local float Manification_100_Spell_Time;
extern thread_local int Manification_100_Spell_Consume_Cry;
extern thread_local int Manification_100;

// Blast range of the apple bomb (game setting 31).
extern thread_local float Apple_Bowb_Range;

// The spell switch of the battle's spell flags: 0 on, 1 off.
enum CrySpellSwitch : int {
    CrySpellOn = 0,
    CrySpellOff = 1,
};

// The multiplier of the next shot, set by the battle from the scene's multiplier list.
extern thread_local unsigned CurrentMani;
// Coin factor of a kill while the sunflower's double-gold effect runs.
extern thread_local int SunFlowerMani;
// Big bosses an air strike wounded and that are still on the field.
extern thread_local int SilkZombieCount;
