#pragma once

#include <cstddef>
#include <cstdint>

#include "app/ByteBuffer.h"

// A ByteBuffer with an opcode. The opcode is never written into the bytes: the save file uses it to
// name its header (16) and body (1024) buffers, the analytics queue uses it as the event kind.
class WorldPacket : public ByteBuffer {
public:
    WorldPacket() : ByteBuffer(0), opcode_(0) {}
    // Reserves `res` bytes; positions and size start at 0.
    explicit WorldPacket(int32_t opcode, size_t res = 200) : ByteBuffer(res), opcode_(opcode) {}

    // Empties the packet and gives it a new opcode.
    void Initialize(int32_t opcode, size_t newres = 200) {
        clear();
        reserve(newres);
        opcode_ = opcode;
    }

    int32_t GetOpcode() const { return opcode_; }
    void SetOpcode(int32_t opcode) { opcode_ = opcode; }

private:
    int32_t opcode_;
};
