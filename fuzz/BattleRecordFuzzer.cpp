// The battle record reader on arbitrary bytes, as text and as a packed record (base64 of the
// deflated text, as reports carry it): a record comes from a player's device to the verifier, so
// nothing may crash it, and what it accepts must write back and read again.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "battle/BattleRecordText.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    BattleRecordText::unpack(text);
    const BattleRecordText::Parsed parsed = BattleRecordText::parse(text);
    if (parsed.record) {
        const BattleRecordText::Parsed again =
            BattleRecordText::parse(BattleRecordText::write(*parsed.record));
        if (!again.record) __builtin_trap();
    }
    return 0;
}
