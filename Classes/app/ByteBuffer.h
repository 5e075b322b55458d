#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <type_traits>
#include <vector>

#include "app/ByteBufferException.h"

// A growable byte array with a read and a write position. Numbers are stored little-endian with no
// alignment and no length prefix; a text is its bytes followed by one zero byte. The save file, the
// analytics packets and the layers' per-frame display snapshots are all built with it.
//
// Reads past the end throw ByteBufferException and leave the read position unchanged.
class ByteBuffer {
public:
    static constexpr size_t DEFAULT_SIZE = 0x1000;

    ByteBuffer();
    // Reserves `reserve` bytes; the buffer starts empty.
    explicit ByteBuffer(size_t reserve);
    virtual ~ByteBuffer() = default;
    ByteBuffer(const ByteBuffer&) = default;
    ByteBuffer& operator=(const ByteBuffer&) = default;
    ByteBuffer(ByteBuffer&&) noexcept = default;
    ByteBuffer& operator=(ByteBuffer&&) noexcept = default;

    // Empties the storage and sets both positions to 0.
    void clear();

    // Appends `cnt` bytes at the write position, growing the storage when needed. A null source or a
    // count of 0 changes nothing.
    void append(const uint8_t* src, size_t cnt);
    void append(const char* src, size_t cnt) { append(reinterpret_cast<const uint8_t*>(src), cnt); }
    void append(const std::string& text) { append(text.data(), text.size()); }
    void append(const ByteBuffer& other);
    // Appends one number in its little-endian encoding.
    template <typename T>
    void append(T value) {
        static_assert(std::is_arithmetic_v<T>, "ByteBuffer::append<T> takes numbers");
        uint8_t bytes[sizeof(T)];
        encode(value, bytes);
        append(bytes, sizeof(T));
    }
    // Overwrites bytes already written at `pos` (for sizes filled in afterwards).
    void put(size_t pos, const uint8_t* src, size_t cnt);
    template <typename T>
    void put(size_t pos, T value) {
        uint8_t bytes[sizeof(T)];
        encode(value, bytes);
        put(pos, bytes, sizeof(T));
    }

    ByteBuffer& operator<<(bool value) { return appendAs<uint8_t>(value ? 1 : 0); }
    ByteBuffer& operator<<(uint8_t value) { return appendAs(value); }
    ByteBuffer& operator<<(uint16_t value) { return appendAs(value); }
    ByteBuffer& operator<<(uint32_t value) { return appendAs(value); }
    ByteBuffer& operator<<(uint64_t value) { return appendAs(value); }
    ByteBuffer& operator<<(int8_t value) { return appendAs(value); }
    ByteBuffer& operator<<(int16_t value) { return appendAs(value); }
    ByteBuffer& operator<<(int32_t value) { return appendAs(value); }
    ByteBuffer& operator<<(int64_t value) { return appendAs(value); }
    ByteBuffer& operator<<(float value) { return appendAs(value); }
    ByteBuffer& operator<<(double value) { return appendAs(value); }
    // Other number types (char, long long, ...): their own size, little-endian.
    template <typename T>
    requires std::is_arithmetic_v<T> ByteBuffer& operator<<(T value) { return appendAs(value); }
    // Texts: the bytes and one terminating zero byte.
    ByteBuffer& operator<<(const std::string& value);
    ByteBuffer& operator<<(const char* value);

    ByteBuffer& operator>>(bool& value);
    ByteBuffer& operator>>(uint8_t& value) { return extract(value); }
    ByteBuffer& operator>>(uint16_t& value) { return extract(value); }
    ByteBuffer& operator>>(uint32_t& value) { return extract(value); }
    ByteBuffer& operator>>(uint64_t& value) { return extract(value); }
    ByteBuffer& operator>>(int8_t& value) { return extract(value); }
    ByteBuffer& operator>>(int16_t& value) { return extract(value); }
    ByteBuffer& operator>>(int32_t& value) { return extract(value); }
    ByteBuffer& operator>>(int64_t& value) { return extract(value); }
    ByteBuffer& operator>>(float& value) { return extract(value); }
    ByteBuffer& operator>>(double& value) { return extract(value); }
    template <typename T>
    requires std::is_arithmetic_v<T> ByteBuffer& operator>>(T& value) { return extract(value); }
    // Clears `value`, then takes bytes up to a zero byte (consumed, not stored) or the end of the
    // storage. Never throws.
    ByteBuffer& operator>>(std::string& value);

    // Reads a number at the read position and advances past it.
    template <typename T>
    T read() {
        T value = read<T>(rpos_);
        rpos_ += sizeof(T);
        return value;
    }
    // Reads a number at `pos` without moving the read position.
    template <typename T>
    T read(size_t pos) const {
        static_assert(std::is_arithmetic_v<T>, "ByteBuffer::read<T> takes numbers");
        check(pos, sizeof(T));
        return decode<T>(storage_.data() + pos);
    }
    // Copies `len` bytes from the read position and advances.
    void read(uint8_t* dest, size_t len);

    const uint8_t* contents() const { return storage_.data(); }
    const std::vector<uint8_t>& storage() const { return storage_; }
    size_t size() const { return storage_.size(); }
    bool empty() const { return storage_.empty(); }
    void resize(size_t newSize);
    void reserve(size_t capacity) { storage_.reserve(capacity); }

    size_t rpos() const { return rpos_; }
    size_t rpos(size_t pos) {
        rpos_ = pos;
        return rpos_;
    }
    size_t wpos() const { return wpos_; }
    size_t wpos(size_t pos) {
        wpos_ = pos;
        return wpos_;
    }

    // Same bytes (positions are not compared). Layers use this to tell whether a frame changed.
    bool operator==(const ByteBuffer& other) const { return storage_ == other.storage_; }

private:
    template <typename T>
    ByteBuffer& appendAs(T value) {
        append<T>(value);
        return *this;
    }
    template <typename T>
    ByteBuffer& extract(T& value) {
        value = read<T>();
        return *this;
    }
    void check(size_t pos, size_t len) const;

    template <typename T>
    static void encode(T value, uint8_t* out) {
        using U =
            std::conditional_t<sizeof(T) == 1, uint8_t,
                               std::conditional_t<sizeof(T) == 2, uint16_t,
                                                  std::conditional_t<sizeof(T) == 4, uint32_t, uint64_t>>>;
        U bits = 0;
        static_assert(sizeof(U) == sizeof(T));
        std::memcpy(&bits, &value, sizeof(T));
        for (size_t i = 0; i < sizeof(T); ++i) out[i] = static_cast<uint8_t>(bits >> (8 * i));
    }
    template <typename T>
    static T decode(const uint8_t* in) {
        using U =
            std::conditional_t<sizeof(T) == 1, uint8_t,
                               std::conditional_t<sizeof(T) == 2, uint16_t,
                                                  std::conditional_t<sizeof(T) == 4, uint32_t, uint64_t>>>;
        U bits = 0;
        for (size_t i = 0; i < sizeof(T); ++i) bits |= static_cast<U>(static_cast<U>(in[i]) << (8 * i));
        T value;
        std::memcpy(&value, &bits, sizeof(T));
        return value;
    }

    size_t rpos_ = 0;
    size_t wpos_ = 0;
    std::vector<uint8_t> storage_;
};
