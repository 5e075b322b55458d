#pragma once

#include <string>

// Creates every missing folder along `path` (the part up to its last separator counts when it does
// not end with one), mode 0777. True when the folder exists afterwards.
bool MakeDir(const std::string& path);
// The part of `path` up to and including the last "/" or "\" ("" when there is none).
std::string GetPath(const std::string& path);
