/*
 * Drives the analytics queue by hand, without a real thread or clock. Packets go in through
 * SendPacket, Update advances the time, and due packets are decoded into calls on the host
 * installed in PlatformUtility, here a recorder. One test calls deliver directly to check the
 * decoding apart from the timing.
 */
#include "platform/common/TalkingDataThread.h"

#include <gtest/gtest.h>

#include <memory>

#include "RecordingHost.h"
#include "platform/common/PlatformUtility.h"

namespace {

class TalkingDataThreadTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto host = std::make_unique<RecordingHost>();
        // Ownership moves to PlatformUtility on the next line, so the raw pointer is taken first;
        // it is usable only while that host stays installed.
        recorder = host.get();
        PlatformUtility::setHostBridge(std::move(host));
        queue.reset();
    }
    void TearDown() override { PlatformUtility::setHostBridge(nullptr); }

    void frames(int n) {
        for (int i = 0; i < n; ++i) queue.Update(1.0f / 60.0f);
    }

    RecordingHost* recorder = nullptr;
    TalkingDataThread queue;
};

TEST_F(TalkingDataThreadTest, PassesOnePacketPerFifthOfASecondInArrivalOrder) {
    WorldPacket level(TalkingDataThread::OpSetLevel);
    level << int32_t(12);
    WorldPacket reward(TalkingDataThread::OpRewardVirtualCurrency);
    reward << 1200.0 << "104";
    queue.SendPacket(&level);
    queue.SendPacket(&reward);
    level << int32_t(99);  // the queue holds its own copy

    // Just short of the 0.2 s interval, so nothing may go out yet; the following 0.01 s completes
    // it and releases one packet, not both.
    queue.Update(0.19f);
    EXPECT_TRUE(recorder->calls.empty());
    queue.Update(0.01f);
    ASSERT_EQ(recorder->calls.size(), 1u);
    EXPECT_EQ(recorder->calls[0], "SetLevel 12");
    // Eleven frames are about 0.18 s, too short for the second packet; two more bring the total to
    // about 0.22 s.
    frames(11);
    EXPECT_EQ(recorder->calls.size(), 1u);
    frames(2);
    ASSERT_EQ(recorder->calls.size(), 2u);
    EXPECT_EQ(recorder->calls[1], "OnRewardVirtualCurrency 1200 104");
    EXPECT_EQ(queue.pendingCount(), 0u);
}

// Fields must be read in the order and type they were written, so each row pairs a packet layout
// with the exact line it should produce.
TEST_F(TalkingDataThreadTest, DecodesEveryFieldLayout) {
    struct Case {
        int opcode;
        std::function<void(WorldPacket&)> fill;
        std::string call;
    };
    const Case cases[] = {
        {1, [](WorldPacket& p) { p << "acc-7"; }, "InitAcount acc-7"},
        {2, [](WorldPacket& p) { p << int32_t(0); }, "SetAccountType 0"},
        {10, [](WorldPacket& p) { p << "Gift" << int32_t(3) << 6.0; }, "OnPurchase Gift 3 6"},
        {14,
         [](WorldPacket& p) {
             p << "10000"
               << "0";
         },
         "OnMissionFailed 10000 0"},
        {15,
         [](WorldPacket& p) {
             p << "10000"
               << "5200";
         },
         "OnNoCoin 10000 5200"},
    };
    for (const auto& c : cases) {
        recorder->calls.clear();
        WorldPacket packet(c.opcode);
        c.fill(packet);
        TalkingDataThread::deliver(packet, *recorder);
        ASSERT_EQ(recorder->calls.size(), 1u) << "opcode " << c.opcode;
        EXPECT_EQ(recorder->calls[0], c.call);
    }
}

TEST_F(TalkingDataThreadTest, StartAndReservedKindsReachNoHostCallAndShortPacketsAreDropped) {
    queue.start("6F1C2A9B3D4E5F60718293A4B5C6D7E8", "desktop");
    WorldPacket reserved(4);
    reserved << int32_t(1);
    WorldPacket truncated(TalkingDataThread::OpPurchase);
    truncated << "Gift";  // count and price missing
    queue.SendPacket(&reserved);
    queue.SendPacket(&truncated);
    // One second of frames gives about five sending turns, enough to empty the queue, so the
    // silence is not caused by packets still waiting.
    frames(60);
    EXPECT_TRUE(recorder->calls.empty());
    EXPECT_EQ(queue.pendingCount(), 0u);
}

TEST_F(TalkingDataThreadTest, SystemUptimeParsesTheHostsText) {
    recorder->uptime = "86461";
    EXPECT_EQ(PlatformUtility::GetSystemUptime(), 86461);
    // Text that cannot be parsed yields 0 instead of an exception.
    recorder->uptime = "not a number";
    EXPECT_EQ(PlatformUtility::GetSystemUptime(), 0);
}

}  // namespace
