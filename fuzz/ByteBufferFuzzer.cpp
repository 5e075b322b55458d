// ByteBuffer reads of random layouts: the input is both a program (which field to read or write
// next) and the buffer's bytes. Reads past the end must throw and leave the read position alone;
// a value written at the end must read back unchanged.

#include <algorithm>
#include <cstring>
#include <string>

#include "FuzzSupport.h"
#include "app/ByteBuffer.h"

namespace {

// Checks a read both ways: success must move the read position by exactly sizeof(T), and an
// exception must leave it alone and is allowed only when too few bytes remain. With 6 bytes and
// the position at 4, a uint32_t must throw.
template <typename T>
void readChecked(ByteBuffer& buffer) {
    const size_t before = buffer.rpos();
    try {
        T value{};
        buffer >> value;
        if (buffer.rpos() != before + sizeof(T)) __builtin_trap();
    } catch (const ByteBufferException&) {
        if (buffer.rpos() != before) __builtin_trap();
        if (before + sizeof(T) <= buffer.size()) __builtin_trap();  // a read that fits never throws
    }
}

template <typename T>
void roundTrip(ByteBuffer& buffer, const uint8_t* src) {
    T value;
    // Copied bytewise because src may not be aligned for T.
    std::memcpy(&value, src, sizeof(T));
    const size_t at = buffer.wpos();
    buffer << value;
    const T back = buffer.read<T>(at);
    // Bytes are compared instead of values, since a NaN double would differ from itself.
    if (std::memcmp(&back, &value, sizeof(T)) != 0) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // One byte would leave no steps at all; with 5 bytes there are 2 steps and 3 bytes of
    // contents.
    if (size < 2) return 0;
    // First half: the steps; second half: the buffer's initial contents.
    const size_t half = size / 2;
    ByteBuffer buffer;
    buffer.append(data + half, size - half);
    for (size_t i = 0; i < half; ++i) {
        const uint8_t op = data[i];
        const uint8_t* arg = data + i;  // up to 8 bytes of operand, taken from the steps themselves
        const bool hasArg = i + 8 <= half;
        // The low four bits choose the operation, and op / 16, from 0 to 15, serves as its
        // argument in several cases.
        switch (op % 16) {
            case 0:
                readChecked<uint8_t>(buffer);
                break;
            case 1:
                readChecked<uint16_t>(buffer);
                break;
            case 2:
                readChecked<uint32_t>(buffer);
                break;
            case 3:
                readChecked<uint64_t>(buffer);
                break;
            case 4:
                readChecked<float>(buffer);
                break;
            case 5:
                readChecked<double>(buffer);
                break;
            case 6:
                readChecked<bool>(buffer);
                break;
            case 7: {
                // No exact length is checked for strings, only that the position stays inside the
                // buffer.
                std::string text;
                buffer >> text;
                if (buffer.rpos() > buffer.size()) __builtin_trap();
                break;
            }
            case 8:
                // Scales the argument to the buffer: 0 is the start and 15 exactly the end. With
                // 30 bytes, op 136 gives 8 * 30 / 15 = 16.
                buffer.rpos(op / 16 * buffer.size() / 15);
                break;
            case 9: {
                uint8_t out[32];
                // Here op is 16k + 9, so the length is 2k + 1: at most 31, which fits in out.
                const size_t len = op / 8;
                const size_t before = buffer.rpos();
                try {
                    buffer.read(out, len);
                } catch (const ByteBufferException&) {
                    if (buffer.rpos() != before) __builtin_trap();
                }
                break;
            }
            case 10:
                if (hasArg) roundTrip<uint64_t>(buffer, arg + 1);
                break;
            case 11:
                if (hasArg) roundTrip<double>(buffer, arg + 1);
                break;
            case 12: {
                // The range reaches 4 past the end, so some writes do not fit. With 26 bytes, an
                // argument of 13 gives position 26 and 15 gives 30.
                const size_t pos = op / 16 * (buffer.size() + 4) / 15;
                try {
                    buffer.put<uint32_t>(pos, 0xA5A5A5A5u);
                    if (buffer.read<uint32_t>(pos) != 0xA5A5A5A5u) __builtin_trap();
                } catch (const ByteBufferException&) {
                    // Refusing is right only when the four bytes do not fit.
                    if (pos + 4 <= buffer.size()) __builtin_trap();
                }
                break;
            }
            case 13:
                // Shrinks the buffer or keeps its size, as the factor is at most 1, so later steps
                // meet positions set for a larger one.
                buffer.resize(op / 16 * buffer.size() / 15);
                break;
            case 14: {
                const std::string text(reinterpret_cast<const char*>(data), std::min<size_t>(op / 16, size));
                const size_t at = buffer.wpos();
                buffer << text;
                // The read position is saved and restored around the check, so the following steps
                // continue from where they were.
                const size_t after = buffer.rpos();
                buffer.rpos(at);
                std::string back;
                buffer >> back;
                // Strings end at the first zero byte when read, so only the part before it is
                // expected back. Without one, find() returns npos and substr() yields the whole
                // text.
                if (back != text.substr(0, text.find('\0'))) __builtin_trap();
                buffer.rpos(after);
                break;
            }
            case 15:
                buffer.wpos(op / 16 * buffer.size() / 15);
                break;
        }
    }
    return 0;
}
