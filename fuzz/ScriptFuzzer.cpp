// The desktop game's scripts: any text parses into steps or into one error naming its line, never a
// crash; every "until" path of what parsed is looked up in a small dump.
#include <cstddef>
#include <cstdint>
#include <string>

#include "zombies/DumpPath.h"
#include "zombies/Script.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    Script script;
    std::string error;
    if (!script.parse(text, error)) {
        if (error.rfind("line ", 0) != 0) __builtin_trap();
        return 0;
    }
    static const nlohmann::json dump = nlohmann::json::parse(
        R"({"scene": "main", "player": {"level": 1, "scenes": [1, 11]},
            "buttons": [{"name": "main.start", "enabled": true}], "windows": [{"class": "A", "texts": []}]})");
    volatile std::size_t sink = 0;
    for (const ScriptStep& step : script.steps) {
        sink = sink + step.dueFrame() + ScriptStep::framesIn(step.wait);
        if (step.kind == ScriptStep::Kind::Until && DumpPath::find(dump, step.value)) sink = sink + 1;
        // The step's own text as a path too: arbitrary brackets and dots.
        if (DumpPath::find(dump, step.button + step.value)) sink = sink + 1;
    }
    return 0;
}
