/*
 * Builds the whole message in the constructor, because what() is noexcept and returns a pointer
 * into the exception's own string.
 */
#include "app/ByteBufferException.h"

ByteBufferException::ByteBufferException(bool add, size_t pos, size_t esize, size_t size)
    : add_(add), pos_(pos), esize_(esize), size_(size) {
    message_ = std::string("[ByteBuffer] attempted to ") + (add ? "put" : "get") + " " +
               std::to_string(esize) + " bytes at position " + std::to_string(pos) + " in a buffer of " +
               std::to_string(size) + " bytes; the data is shorter than its reader expects";
}
