#pragma once

#include <string>

// Names that arrive from the server and become file paths (update files, inner-ad icons) must stay
// inside the folder they are written to. A name is refused when it is empty, absolute ("/x", "\x",
// "C:x"), contains "..", has an empty segment ("a//b", "a/", "/a"), holds a control character, or
// would leave its folder after normalisation. "/" and "\" both separate segments.
class SafeRelativePath {
public:
    static bool isSafe(const std::string& name);
    // isSafe, and a "[module] refused ..." log line naming the name and `what` when it is not.
    static bool check(const std::string& name, const char* module, const char* what);
};
