/*
 * Vets a requested name in two stages: first its text alone, without touching the disk, then the
 * real location it leads to. Failure at either stage gives an empty result, with no reason.
 */
#include "SafePath.h"

namespace zombies::server {

bool SafePath::isSafeRelative(std::string_view name) {
    if (name.empty() || name.front() == '/') return false;
    if (name.find('\\') != std::string_view::npos || name.find('\0') != std::string_view::npos) return false;
    size_t start = 0;
    while (true) {
        size_t end = name.find('/', start);
        // After the last slash the length is npos, which takes the rest; "a/" thus ends in an
        // empty segment and is refused.
        std::string_view segment = name.substr(start, end == std::string_view::npos ? end : end - start);
        if (segment.empty() || segment == "." || segment == "..") return false;
        if (end == std::string_view::npos) return true;
        start = end + 1;
    }
}

std::optional<std::filesystem::path> SafePath::resolve(const std::filesystem::path& root,
                                                       std::string_view name) {
    if (!isSafeRelative(name)) return std::nullopt;
    std::error_code ec;
    auto base = std::filesystem::canonical(root, ec);
    if (ec) return std::nullopt;
    auto target = std::filesystem::canonical(base / std::filesystem::path(name), ec);
    if (ec || !std::filesystem::is_regular_file(target, ec)) return std::nullopt;
    // Compares whole path components: under root /srv/data, a link to /srv/data2/x gives
    // ../data2/x and is refused, where a plain prefix test would let it pass.
    auto rel = target.lexically_relative(base);
    if (rel.empty() || *rel.begin() == "..") return std::nullopt;
    return target;
}

}  // namespace zombies::server
