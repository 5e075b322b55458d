#pragma once

#include <cstdint>
#include <string>

// The engine services the progress code reads: the writable folder and the wall clock.
class ProgressEnv {
public:
    // The engine's writable folder ("" when none is set).
    static std::string writableFolder();
    // Wall-clock seconds since 1970 (the engine clock, so tests and --time-offset can move it).
    static int64_t wallTime();
};
