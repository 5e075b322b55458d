#pragma once

#include <deque>

#include "app/WorldPacket.h"

class HostBridge;

// The analytics queue. Game code sends packets (opcode + fields, little-endian; texts
// zero-terminated, int 32-bit, number 64-bit float); every 0.2 s of game time the oldest one is
// decoded and handed to the host, so bursts of events never stall a frame. Main thread only.
class TalkingDataThread {
public:
    static constexpr float kPacketInterval = 0.2f;

    enum Opcode {
        OpStart = 0,                  // text key, text channel
        OpInitAccount = 1,            // text
        OpSetAccountType = 2,         // int
        OpSetLevel = 3,               // int
        OpReserved4 = 4,              // int
        OpReserved5 = 5,              // int
        OpSetGameServer = 6,          // text
        OpRewardVirtualCurrency = 9,  // number, text
        OpPurchase = 10,              // text, int, number
        OpUse = 11,                   // text, number
        OpMissionBegin = 12,          // text
        OpMissionCompleted = 13,      // text
        OpMissionFailed = 14,         // text, text
        OpNoCoin = 15,                // text, text
    };

    static TalkingDataThread* getInstance();

    // Queues the start packet (opcode 0) with the analytics key and the channel.
    void start(const char* appKey, const char* channel);
    // Appends a copy of the packet; the caller keeps its own.
    void SendPacket(WorldPacket* packet);
    // Called every frame: passes at most one packet on per 0.2 s.
    void Update(float dt);

    size_t pendingCount() const { return packets_.size(); }
    // Empties the queue and the timer (tests, process restart).
    void reset();

    // Decodes one packet and makes its host call; a packet that ends early is dropped with a log line.
    static void deliver(WorldPacket& packet, HostBridge& host);

private:
    std::deque<WorldPacket> packets_;
    float timer_ = 0.0f;
};
