/*
 * Formats numbers into data_ through write() and decodes them through HexToDec(), with no binary
 * copy kept beside the text.
 */
#include "app/HexData.h"

#include <cstdio>
#include <cstring>

HexData::HexData() {
    write(0);
}

HexData::HexData(int value) {
    write(static_cast<unsigned int>(value));
}

HexData& HexData::operator=(unsigned int value) {
    write(value);
    set_ = true;
    return *this;
}

HexData& HexData::operator=(const HexData& other) {
    if (this != &other) {
        write(static_cast<unsigned int>(other.getInt()));
        set_ = other.set_;
    }
    return *this;
}

void HexData::write(unsigned int value) {
    // The widest value, -1 stored as "ffffffff", fills all nine bytes with its terminator.
    std::snprintf(data_, sizeof(data_), "%x", value);
}

bool HexData::HexToDec(const char* text, int& out) {
    if (text == nullptr) return false;
    const size_t len = std::strlen(text);
    if (len == 0 || len > 8) return false;
    unsigned int bits = 0;
    out = 0;
    for (size_t i = 0; i < len; ++i) {
        const char c = text[i];
        unsigned int digit;
        if (c >= '0' && c <= '9')
            digit = static_cast<unsigned int>(c - '0');
        else if (c >= 'a' && c <= 'f')
            digit = static_cast<unsigned int>(c - 'a' + 10);
        else if (c >= 'A' && c <= 'F')
            digit = static_cast<unsigned int>(c - 'A' + 10);
        else
            return false;
        // Each digit goes straight to its final place: in "1f" the 1 shifts by 4 and the f by 0,
        // giving 31.
        bits |= digit << (4 * (len - 1 - i));
        // Stored on every pass, so "1g" fails with out at 16.
        out = static_cast<int>(bits);
    }
    return true;
}

int HexData::getInt() const {
    int value = 0;
    HexToDec(data_, value);
    return value;
}
