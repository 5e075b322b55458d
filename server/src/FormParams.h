#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace zombies::server {

/// The parameters of one request, decoded from an application/x-www-form-urlencoded body and the
/// URL's query. The game's body opens with a request counter ("105startid=4711"), then "token", then
/// the message's parameters; all of them land here by name.
class FormParams {
public:
    /// Decodes `text` into `into`. False, with `error` set, on a malformed percent escape, a repeated or
    /// empty name, a value that is not UTF-8 text, or a control character other than tab and line ends.
    static bool parse(std::string_view text, FormParams& into, std::string& error);

    bool has(const std::string& name) const { return values_.count(name) != 0; }
    /// The value, or empty text when absent.
    const std::string& get(const std::string& name) const;
    const std::map<std::string, std::string>& all() const { return values_; }

private:
    std::map<std::string, std::string> values_;
};

}  // namespace zombies::server
