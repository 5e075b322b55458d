#pragma once

#include <cstddef>
#include <string>

// Text conversions of the label widgets and the sharing links.

// UTF-8 to UTF-16 (code points above U+FFFF become surrogate pairs). A malformed sequence (bad lead
// or continuation byte, over-long form, surrogate code point, beyond U+10FFFF, cut short) becomes one
// U+FFFD, and decoding resumes at the next byte.
std::u16string Utf8toWStr(const std::string& utf8);

// UTF-16 to UTF-8. An unpaired surrogate becomes U+FFFD.
std::string WStrToUtf8(const std::u16string& wide);

// The bytes as upper-case hexadecimal text, two digits per byte.
std::string hexEncodeByteArray(const unsigned char* bytes, size_t length);
