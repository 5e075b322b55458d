/*
 * Cuts a source path down to its bare name and logs the failed check, so "app/Foo.cpp" is reported
 * as "Foo".
 */
#include "app/GameAssert.h"

#include <string>

#include "engine/core/Log.h"

void gameAssertFailed(const char* module, const char* file, const char* function, int line) {
    std::string name = file != nullptr ? file : "";
    const size_t slash = name.find_last_of("/\\");
    if (slash != std::string::npos) name.erase(0, slash + 1);
    const size_t dot = name.rfind('.');
    // A name that starts with its only dot is kept whole.
    if (dot != std::string::npos && dot > 0) name.erase(dot);
    engine::logAssertion(module, name.c_str(), function, line);
}
