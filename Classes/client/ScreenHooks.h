#pragma once

// Connects the battle to the windows built above it: the scene-unlocked window of a level-up, the
// unlock windows of the edge boxes and the panels beside the field. The battle reaches them
// through BattleHooks only, since it sits below the screens.
class ScreenHooks {
public:
    static void install();
};
