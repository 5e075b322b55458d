#pragma once

// Connects the battle to the windows built above it: the scene-unlocked window of a level-up, the
// unlock windows of the edge boxes and the panels beside the field; and keeps the record of each
// finished battle. The battle reaches them
// through BattleHooks only, since it sits below the screens.
class ScreenHooks {
public:
    // The record of the last battle the player finished, in the writable folder.
    static constexpr const char* kLastRecordFile = "battle-record.json";

    static void install();
};
