#pragma once

// The whole desktop game behind main(): options, script, clock, seed, the run, the exit status
// (GameOptions::kExit*).
int zombiesMain(int argc, const char* const* argv);
