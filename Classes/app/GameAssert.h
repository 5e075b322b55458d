#pragma once

// The game's assertion: when `cond` is false, writes "<file> function:<function> line:<line>" at
// error priority (the file without folder and extension) for `module`, then carries on.
#define GAME_ASSERT(module, cond)                                                \
    do {                                                                         \
        if (!(cond)) ::gameAssertFailed((module), __FILE__, __func__, __LINE__); \
    } while (0)

// As GAME_ASSERT, but the report names the given place instead of this line. For checks whose report
// line is matched by log readers: it must not move when the code around the check does.
#define GAME_ASSERT_AT(module, cond, file, function, line)                     \
    do {                                                                       \
        if (!(cond)) ::gameAssertFailed((module), (file), (function), (line)); \
    } while (0)

void gameAssertFailed(const char* module, const char* file, const char* function, int line);
