/*
 * Holds the single definition of the process-wide battle settings with their starting values,
 * which BattleConfigLoad partly overwrites.
 */
#include "data/BattleSettings.h"

float LockTargetSpellDTime = 10.0f;
int LockTargetSpell_Consume_Cry = 0;
float LockTargetCDTime = 50.0f;
float AutoShootSpellDTime = 10.0f;
int AutoShootSpell_Consume_Cry = 0;
float AutoShootCDTime = 150.0f;
float FastShootSpellDTime = 10.0f;
int FastShootSpell_Consume_Cry = 0;
float FastShootCDTime = 100.0f;
int FastShootMultipl = 3;
float LockScreenSpellDTime = 10.0f;
int LockScreenSpell_Consume_Cry = 0;
float LockScreenCDTime = 100.0f;
float Manification_100_Spell_Time = 10.0f;
int Manification_100_Spell_Consume_Cry = 0;
int Manification_100 = 100;
float Apple_Bowb_Range = 0.0f;
// Starts at 1, which leaves a shot's price unchanged until a multiplier is set.
unsigned CurrentMani = 1;
int SunFlowerMani = 2;
int SilkZombieCount = 0;
