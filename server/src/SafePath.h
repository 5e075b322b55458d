#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

namespace zombies::server {

/// Confines names that arrive in requests to one folder.
class SafePath {
public:
    /// True for a relative name of non-empty segments separated by "/", none of them "." or "..",
    /// without backslashes or NUL bytes.
    static bool isSafeRelative(std::string_view name);
    /// The regular file `name` under `root`, when the name is safe and the file, after resolving links,
    /// still lies inside `root`.
    static std::optional<std::filesystem::path> resolve(const std::filesystem::path& root,
                                                        std::string_view name);
};

}  // namespace zombies::server
