/*
 * Writes go in at wpos_ and reads come out at rpos_, two positions over one vector that move
 * independently. Every read of a number or raw block is bounded by the size of the storage, not by
 * wpos_, and passes through check() before bytes are copied. Numbers go through the templates in
 * the header, which end in append() and decode().
 */
#include "app/ByteBuffer.h"

#include <algorithm>
#include <cstring>

ByteBuffer::ByteBuffer() {
    storage_.reserve(DEFAULT_SIZE);
}

ByteBuffer::ByteBuffer(size_t reserve) {
    storage_.reserve(reserve);
}

void ByteBuffer::clear() {
    storage_.clear();
    rpos_ = 0;
    wpos_ = 0;
}

void ByteBuffer::append(const uint8_t* src, size_t cnt) {
    if (src == nullptr || cnt == 0) return;
    // Grows only past the end: with 10 bytes stored and wpos_ at 4, 3 bytes replace bytes 4 to 6
    // and the size stays 10.
    if (storage_.size() < wpos_ + cnt) storage_.resize(wpos_ + cnt);
    std::memcpy(storage_.data() + wpos_, src, cnt);
    wpos_ += cnt;
}

void ByteBuffer::append(const ByteBuffer& other) {
    if (other.wpos_ > 0) append(other.contents(), other.wpos_);
}

void ByteBuffer::put(size_t pos, const uint8_t* src, size_t cnt) {
    if (src == nullptr || cnt == 0) return;
    if (pos + cnt > storage_.size()) throw ByteBufferException(true, pos, cnt, storage_.size());
    std::memcpy(storage_.data() + pos, src, cnt);
}

ByteBuffer& ByteBuffer::operator<<(const std::string& value) {
    append(value.data(), value.size());
    return appendAs<uint8_t>(0);
}

// A null text is written like an empty one, as a single zero byte.
ByteBuffer& ByteBuffer::operator<<(const char* value) {
    if (value != nullptr) append(value, std::strlen(value));
    return appendAs<uint8_t>(0);
}

ByteBuffer& ByteBuffer::operator>>(bool& value) {
    value = read<uint8_t>() != 0;
    return *this;
}

ByteBuffer& ByteBuffer::operator>>(std::string& value) {
    value.clear();
    while (rpos_ < storage_.size()) {
        const char c = static_cast<char>(storage_[rpos_++]);
        if (c == '\0') break;
        value += c;
    }
    return *this;
}

void ByteBuffer::read(uint8_t* dest, size_t len) {
    check(rpos_, len);
    if (len > 0) std::memcpy(dest, storage_.data() + rpos_, len);
    rpos_ += len;
}

void ByteBuffer::resize(size_t newSize) {
    storage_.resize(newSize);
    rpos_ = std::min(rpos_, newSize);
    wpos_ = std::min(wpos_, newSize);
}

void ByteBuffer::check(size_t pos, size_t len) const {
    // Testing pos first keeps the subtraction from wrapping. With 10 bytes, pos 8 and len 3, 3 > 2
    // throws.
    if (pos > storage_.size() || len > storage_.size() - pos)
        throw ByteBufferException(false, pos, len, storage_.size());
}
