/*
 * Converts the mission map to and from its binary block: a scene count, then per scene its id,
 * slot count and slots. write, read and encodedSize follow the same layout, so a change to one has
 * to be made in all three.
 */
#include "progress/DailyMissionBlock.h"

#include "app/ByteBufferException.h"

void DailyMissionBlock::write(ByteBuffer& out, const DailyMissionMap& missions) {
    out << static_cast<uint32_t>(missions.size());
    for (const auto& [sceneId, slots] : missions) {
        out << sceneId << static_cast<uint32_t>(slots.size());
        for (const MissionState& slot : slots) {
            out << static_cast<uint8_t>(slot.isDone ? 1 : 0) << slot.missionId;
            for (uint32_t kills : slot.killCount) out << kills;
        }
    }
}

namespace {
// A count read from a damaged or wrongly keyed file can be billions; refuse it before looping.
void requireRoom(const ByteBuffer& in, uint64_t count, size_t bytesEach) {
    const size_t left = in.size() - in.rpos();
    // The 64-bit count keeps the product from wrapping. Three items of 8 bytes with 20 bytes left
    // need 24, so they are refused.
    if (count * bytesEach > left) {
        throw ByteBufferException(false, in.rpos(), static_cast<size_t>(count * bytesEach), in.size());
    }
}
}  // namespace

DailyMissionMap DailyMissionBlock::read(ByteBuffer& in) {
    DailyMissionMap missions;
    uint32_t entries = 0;
    in >> entries;
    // Only the headers are counted here, since an entry may have no slots.
    requireRoom(in, entries, kEntryHeaderBytes);
    for (uint32_t e = 0; e < entries; ++e) {
        uint32_t sceneId = 0;
        uint32_t slotCount = 0;
        in >> sceneId >> slotCount;
        // Comes before the vector is sized, so a bad count cannot ask for a huge allocation.
        requireRoom(in, slotCount, kSlotBytes);
        std::vector<MissionState> slots(slotCount);
        for (MissionState& slot : slots) {
            uint8_t done = 0;
            in >> done >> slot.missionId;
            slot.isDone = done != 0;
            for (uint32_t& kills : slot.killCount) in >> kills;
        }
        // A scene listed twice keeps its last chain, as a map insert in file order would.
        missions[sceneId] = std::move(slots);
    }
    return missions;
}

size_t DailyMissionBlock::encodedSize(const DailyMissionMap& missions) {
    // The 4 is the scene count; one scene with two slots adds kEntryHeaderBytes + 2 * kSlotBytes.
    size_t size = 4;
    for (const auto& entry : missions) size += kEntryHeaderBytes + entry.second.size() * kSlotBytes;
    return size;
}
