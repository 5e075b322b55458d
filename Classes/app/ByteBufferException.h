#pragma once

#include <cstddef>
#include <exception>
#include <string>

// Raised by ByteBuffer when a read would pass the end of its storage. The one exception of the game
// that callers are expected to catch (the save-file reader does).
class ByteBufferException : public std::exception {
public:
    // add: true for a failed write, false for a failed read. pos: where the access started.
    // esize: the number of bytes wanted. size: the buffer's size at the time.
    ByteBufferException(bool add, size_t pos, size_t esize, size_t size);

    const char* what() const noexcept override { return message_.c_str(); }

    bool isAdd() const { return add_; }
    size_t getPos() const { return pos_; }
    size_t getESize() const { return esize_; }
    size_t getSize() const { return size_; }

private:
    bool add_;
    size_t pos_;
    size_t esize_;
    size_t size_;
    std::string message_;
};
