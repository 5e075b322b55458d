#include "data/BattleSettings.h"

thread_local float LockTargetSpellDTime = 10.0f;
thread_local int LockTargetSpell_Consume_Cry = 0;
thread_local float LockTargetCDTime = 50.0f;
thread_local float AutoShootSpellDTime = 10.0f;
thread_local int AutoShootSpell_Consume_Cry = 0;
thread_local float AutoShootCDTime = 150.0f;
thread_local float FastShootSpellDTime = 10.0f;
thread_local int FastShootSpell_Consume_Cry = 0;
thread_local float FastShootCDTime = 100.0f;
thread_local int FastShootMultipl = 3;
thread_local float LockScreenSpellDTime = 10.0f;
thread_local int LockScreenSpell_Consume_Cry = 0;
thread_local float LockScreenCDTime = 100.0f;
thread_local float Manification_100_Spell_Time = 10.0f;
thread_local int Manification_100_Spell_Consume_Cry = 0;
thread_local int Manification_100 = 100;
thread_local float Apple_Bowb_Range = 0.0f;
thread_local unsigned CurrentMani = 1;
thread_local int SunFlowerMani = 2;
thread_local int SilkZombieCount = 0;
