#pragma once

// The game's assertion: when `cond` is false, writes "<file> function:<function> line:<line>" at
// error priority (the file without folder and extension) for `module`, then carries on.
#define GAME_ASSERT(module, cond)                                                \
    do {                                                                         \
        if (!(cond)) ::gameAssertFailed((module), __FILE__, __func__, __LINE__); \
    } while (0)

void gameAssertFailed(const char* module, const char* file, const char* function, int line);
