#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "battle/BattleRecord.h"

// Plays a battle record through the real battle with nothing drawn: the world the battle starts
// in is put back from the record (the save record, the user-default store, the odds engine, the
// statistics, the clock, the frame and the generators), the battle of its scene is built as the
// game builds it, and every frame runs at its recorded length with the record's inputs handed to
// the touch dispatcher at the frames they arrived. The scene-unlocked window of a level-up is the
// game's own; the settings and unlock windows are stand-ins that hand the battle back when the
// record says the player closed them.
//
// One replay per process: the battle lives on process-wide state (see BattleSimulator).
class BattleReplay {
public:
    struct Result {
        bool ran = false;
        std::string error;  // why the record could not be played, when !ran
        BattleRecord::Outcome outcome;
        std::vector<std::uint64_t> checkpoints;
    };

    // `dataFolder` is the replay's private writable folder (empty).
    BattleReplay(std::string resources, std::string dataFolder);

    Result play(const BattleRecord& record);
    // Draws every frame as the headless game does (what a replay saves by not drawing is measured
    // against this).
    void setDrawing(bool drawing) { drawing_ = drawing; }

private:
    std::string resources_;
    std::string dataFolder_;
    bool drawing_ = false;
};
