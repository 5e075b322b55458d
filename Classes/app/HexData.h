#pragma once

// A 32-bit value held as lowercase hexadecimal text ("%x": no leading zeros, at most 8 digits) with a
// "set" flag. Money, experience and level live in this form while the game runs.
class HexData {
public:
    // Text of the value, "set" false.
    HexData();
    HexData(int value);
    HexData(const HexData& other) = default;

    // Text of the value, "set" true.
    HexData& operator=(unsigned int value);
    // Decodes the other's text and writes it again as text; the flag is kept.
    HexData& operator=(const HexData& other);

    // Decodes up to 8 hex digits (0-9, a-f, A-F), the last character lowest. Fails for a null, empty or
    // over-long text (out untouched) and at the first other character (the bits decoded so far stay).
    static bool HexToDec(const char* text, int& out);

    // The decoded value, 0 when the text is empty.
    int getInt() const;
    const char* getText() const { return data_; }
    bool isSet() const { return set_; }

private:
    void write(unsigned int value);

    char data_[9] = {'0', '\0'};
    bool set_ = false;
};
