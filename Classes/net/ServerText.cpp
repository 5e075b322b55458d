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
        const char conversion = pattern[i + 1];
        if (conversion == '%') {
            out += '%';
            ++i;
        } else if ((conversion == 's' || conversion == 'd' || conversion == 'u') && next < values.size()) {
            out += values[next++];
            ++i;
        } else {
            out += c;
        }
    }
    return out;
}

std::string ServerText::byId(int id, const std::vector<std::string>& values) {
    return format(GameStringManager::getInstance()->getStringByID(id), values);
}
