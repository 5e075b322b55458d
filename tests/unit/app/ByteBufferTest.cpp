/*
 * Pins down the byte layout and the read rules of ByteBuffer, and what WorldPacket adds to it.
 * Values go in at the write end through operator<< or append, and come out in the same order
 * through operator>> or read, which move a separate read position. The tests compare the raw
 * storage to check the layout, and rpos, wpos and size to check the positions. The bytes carry no
 * type marks, so a reader must ask for the same types in the same order as the writer.
 */
#include "app/ByteBuffer.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "app/WorldPacket.h"

namespace {
std::vector<uint8_t> bytesOf(const ByteBuffer& buffer) {
    return buffer.storage();
}
}  // namespace

TEST(ByteBuffer, EncodesNumbersAndTextsLittleEndian) {
    ByteBuffer buffer;
    buffer << uint32_t{1000} << std::string("ab");
    // 1000 is 0x03E8, so its low byte E8 comes first. A text has no length in front of it, just
    // one zero byte behind it.
    EXPECT_EQ(bytesOf(buffer), (std::vector<uint8_t>{0xE8, 0x03, 0x00, 0x00, 0x61, 0x62, 0x00}));

    ByteBuffer all;
    all << uint8_t{0x7f} << true << int32_t{-2} << uint64_t{0x0102030405060708ull} << 1.0f << 2.0 << "";
    // -2 is stored as two's complement, 1.0f has the bits 0x3f800000 and 2.0 the bits
    // 0x4000000000000000. The empty text still costs its terminator.
    EXPECT_EQ(bytesOf(all), (std::vector<uint8_t>{0x7f, 0x01, 0xfe, 0xff, 0xff, 0xff,              //
                                                  0x08, 0x07, 0x06, 0x05, 0x04, 0x03, 0x02, 0x01,  //
                                                  0x00, 0x00, 0x80, 0x3f,                          //
                                                  0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x40,  //
                                                  0x00}));
}

TEST(ByteBuffer, OtherNumberTypesUseTheirOwnSize) {
    ByteBuffer buffer;
    buffer << 'a' << 5LL << static_cast<unsigned short>(0x0102);
    EXPECT_EQ(bytesOf(buffer), (std::vector<uint8_t>{0x61, 5, 0, 0, 0, 0, 0, 0, 0, 0x02, 0x01}));
    char c = 0;
    long long ll = 0;
    buffer >> c >> ll;
    EXPECT_EQ(c, 'a');
    EXPECT_EQ(ll, 5LL);
}

TEST(ByteBuffer, ReadsBackWhatWasWritten) {
    ByteBuffer buffer;
    buffer << int32_t{-123456} << uint32_t{4000000000u} << 3.25 << std::string("hello") << int8_t{-5}
           << uint8_t{200} << 1.5f << uint64_t{1ull << 40};
    int32_t i = 0;
    uint32_t u = 0;
    double d = 0;
    std::string s;
    buffer >> i >> u >> d >> s;
    EXPECT_EQ(i, -123456);
    EXPECT_EQ(u, 4000000000u);
    EXPECT_EQ(d, 3.25);
    EXPECT_EQ(s, "hello");
    EXPECT_EQ(buffer.read<int8_t>(), -5);
    EXPECT_EQ(buffer.read<uint8_t>(), 200);
    EXPECT_EQ(buffer.read<float>(), 1.5f);
    EXPECT_EQ(buffer.read<uint64_t>(), 1ull << 40);
    EXPECT_EQ(buffer.rpos(), buffer.size());
    // Positional reads leave the read position alone.
    EXPECT_EQ(buffer.read<int32_t>(0), -123456);
    EXPECT_EQ(buffer.rpos(), buffer.size());
}

TEST(ByteBuffer, ReadPastTheEndThrowsAndKeepsThePosition) {
    ByteBuffer buffer;
    buffer << uint32_t{1} << uint32_t{2};
    try {
        // Position 5 plus 4 bytes ends at 9, one past the 8 bytes held.
        buffer.read<uint32_t>(buffer.size() - 3);
        FAIL() << "expected ByteBufferException";
    } catch (const ByteBufferException& e) {
        EXPECT_FALSE(e.isAdd());
        EXPECT_EQ(e.getPos(), buffer.size() - 3);
        EXPECT_EQ(e.getESize(), 4u);
        EXPECT_EQ(e.getSize(), 8u);
    }
    // The failed read at a given position left the read position at 0, so the first value still
    // comes out.
    uint32_t value = 0;
    buffer >> value;
    EXPECT_EQ(buffer.rpos(), 4u);
    EXPECT_THROW(buffer.read<double>(), ByteBufferException);
    EXPECT_EQ(buffer.rpos(), 4u);
    uint8_t raw[5];
    EXPECT_THROW(buffer.read(raw, 5), ByteBufferException);
    EXPECT_EQ(buffer.rpos(), 4u);
    buffer.read(raw, 4);
    EXPECT_EQ(raw[0], 2);
    EXPECT_THROW(buffer.read<uint8_t>(), ByteBufferException);
    EXPECT_THROW(buffer.read<uint8_t>(~size_t{0}), ByteBufferException);  // no overflow in the check
}

TEST(ByteBuffer, TextWithoutTerminatorEndsAtTheEnd) {
    ByteBuffer buffer;
    // Raw append writes no terminator, unlike operator<< with a text.
    buffer.append("abc", 3);
    std::string text = "old";
    buffer >> text;
    EXPECT_EQ(text, "abc");
    buffer >> text;  // nothing left: an empty text, no exception
    EXPECT_EQ(text, "");
}

TEST(ByteBuffer, EmptyAppendsChangeNothingAndClearEmpties) {
    ByteBuffer buffer;
    // A null source is ignored even with a length of 4, and so is a valid source with length 0.
    buffer.append(static_cast<const uint8_t*>(nullptr), 4);
    const uint8_t one = 1;
    buffer.append(&one, 0);
    EXPECT_TRUE(buffer.empty());
    EXPECT_EQ(buffer.wpos(), 0u);

    buffer << uint32_t{7};
    uint32_t v;
    buffer >> v;
    buffer.clear();
    EXPECT_TRUE(buffer.empty());
    // The read position must go back too, or it would stay at 4 in a buffer of 0 bytes.
    EXPECT_EQ(buffer.rpos(), 0u);
    EXPECT_EQ(buffer.wpos(), 0u);
}

TEST(ByteBuffer, ComparesByContent) {
    ByteBuffer a, b;
    a << uint32_t{5} << "x";
    b << uint32_t{5} << "x";
    EXPECT_TRUE(a == b);
    b << uint8_t{0};
    EXPECT_FALSE(a == b);
}

TEST(WorldPacket, KeepsTheOpcodeOutOfTheBytes) {
    WorldPacket packet(1024, 64);
    EXPECT_EQ(packet.GetOpcode(), 1024);
    EXPECT_TRUE(packet.empty());
    packet << uint32_t{9};
    EXPECT_EQ(packet.size(), 4u);
    // Initialize drops the old bytes along with setting the opcode, so one packet object can be
    // filled again.
    packet.Initialize(16);
    EXPECT_EQ(packet.GetOpcode(), 16);
    EXPECT_TRUE(packet.empty());
}
