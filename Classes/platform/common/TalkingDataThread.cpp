#include "platform/common/TalkingDataThread.h"

#include <string>

#include <memory>
#include "engine/core/Log.h"
#include "engine/core/SingletonScope.h"
#include "platform/common/HostBridge.h"
#include "platform/common/PlatformUtility.h"

TalkingDataThread* TalkingDataThread::getInstance() {
    static engine::ScopedSlot<std::unique_ptr<TalkingDataThread>> slot;
    return &slot.instance([] { return new TalkingDataThread(); });
}

void TalkingDataThread::start(const char* appKey, const char* channel) {
    WorldPacket packet(OpStart);
    packet << appKey << channel;
    SendPacket(&packet);
}

void TalkingDataThread::SendPacket(WorldPacket* packet) {
    if (packet) packets_.push_back(*packet);
}

void TalkingDataThread::Update(float dt) {
    timer_ += dt;
    if (timer_ < kPacketInterval) return;
    // The timer restarts at zero instead of keeping the remainder: two frames of 0.15 s reach
    // 0.30, one packet goes out and the extra 0.10 is dropped. It restarts on an empty queue too.
    timer_ = 0.0f;
    if (packets_.empty()) return;
    WorldPacket packet = std::move(packets_.front());
    // The packet leaves the queue before delivery, so one that fails to decode is not tried again.
    packets_.pop_front();
    deliver(packet, PlatformUtility::host());
}

void TalkingDataThread::reset() {
    packets_.clear();
    timer_ = 0.0f;
}

void TalkingDataThread::deliver(WorldPacket& packet, HostBridge& host) {
    // Rewinds so that decoding begins at the first field even if the packet was read before.
    packet.rpos(0);
    std::string text, second;
    int32_t value = 0;
    double number = 0.0;
    // Each case reads its fields before the host call, so a short packet throws without reaching
    // the host.
    try {
        switch (packet.GetOpcode()) {
            case OpInitAccount:
                packet >> text;
                host.InitAcount(text);
                break;
            case OpSetAccountType:
                packet >> value;
                host.SetAccountType(value);
                break;
            case OpSetLevel:
                packet >> value;
                host.SetLevel(value);
                break;
            case OpSetGameServer:
                packet >> text;
                host.SetGameServer(text);
                break;
            case OpRewardVirtualCurrency:
                packet >> number >> text;
                host.OnRewardVirtualCurrency(number, text);
                break;
            case OpPurchase:
                packet >> text >> value >> number;
                host.OnPurchase(text, value, number);
                break;
            case OpUse:
                packet >> text >> number;
                host.OnUse(text, number);
                break;
            case OpMissionBegin:
                packet >> text;
                host.OnMissionBegin(text);
                break;
            case OpMissionCompleted:
                packet >> text;
                host.OnMissionCompleted(text);
                break;
            case OpMissionFailed:
                packet >> text >> second;
                host.OnMissionFailed(text, second);
                break;
            case OpNoCoin:
                packet >> text >> second;
                host.OnNoCoin(text, second);
                break;
            default:  // the start packet and the reserved kinds have no host call here
                break;
        }
    } catch (const ByteBufferException& e) {
        engine::log(engine::LogLevel::Error, "TalkingData",
                    "packet %d is shorter than its fields (%s); dropped", packet.GetOpcode(), e.what());
    }
}
