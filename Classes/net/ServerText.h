#pragma once

#include <string>
#include <vector>

// Fills the "%s", "%d" and "%u" of a string-table text with the given values, in order, without
// handing the table's text to printf ("%%" gives "%"; a placeholder without a value stays as it is).
class ServerText {
public:
    static std::string format(const std::string& pattern, const std::vector<std::string>& values);
    // The string-table text `id` filled with `values`.
    static std::string byId(int id, const std::vector<std::string>& values = {});
};
