/*
 * Fills placeholders in one pass over the pattern: "Key %s, %d%%" with "A" and "5" gives "Key A,
 * 5%".
 */
#include "net/ServerText.h"

#include "data/GameStringManager.h"

std::string ServerText::format(const std::string& pattern, const std::vector<std::string>& values) {
    std::string out;
    std::size_t next = 0;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        const char c = pattern[i];
        if (c != '%' || i + 1 >= pattern.size()) {
            out += c;
            continue;
        }
        const char spec = pattern[i + 1];
        if (spec == '%') {
            out += '%';
            ++i;
        } else if ((spec == 's' || spec == 'd' || spec == 'u') && next < values.size()) {
            // The value is appended without being scanned, so a "%s" inside it stays as text.
            out += values[next++];
            ++i;
        } else {
            // Copies just the percent sign; the next pass copies the letter after it.
            out += c;
        }
    }
    return out;
}

std::string ServerText::byId(int id, const std::vector<std::string>& values) {
    return format(GameStringManager::getInstance()->getStringByID(id), values);
}
