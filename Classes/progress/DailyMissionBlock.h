#pragma once

#include "app/ByteBuffer.h"
#include "progress/MissionState.h"

// The daily-mission block at the end of the save file's body:
//   u32 scene entries, then per entry (ascending scene id): u32 scene id, u32 slot count m,
//   and per slot: u8 done flag, u32 mission template id, 3 x u32 kill counts.
// Rewards and kill flags are not stored.
class DailyMissionBlock {
public:
    static void write(ByteBuffer& out, const DailyMissionMap& missions);
    // Reads a block at the buffer's read position. Throws ByteBufferException when the buffer ends
    // inside the block (counts that cannot fit in the bytes left are caught before any allocation).
    static DailyMissionMap read(ByteBuffer& in);

    // Bytes of a block holding these missions.
    static size_t encodedSize(const DailyMissionMap& missions);

    static constexpr size_t kSlotBytes = 1 + 4 + 4 * kMissionTargetCount;
    static constexpr size_t kEntryHeaderBytes = 8;
};
