#pragma once

#include "screens/ServerRequestGuard.h"
#include "ui/WindowsA.h"

class CursorTextField;

// The coins and crystals the exchange window promises for a code.
inline constexpr int gnExchangeCodeRewardCoins = 1000;
inline constexpr int gnExchangeCodeRewardCrystals = 100;

// The exchange-code window: a code field and the exchange button. The code goes to the server in
// lower case; its answer (paid, unknown, used, expired, own code) shows as a notice, and what it paid
// (already in the wallet) flies to the menu's counters. One request at a time; no answer within
// ServerRequestGuard::kReplySeconds frees the button with the no-network notice.
//
// Automation names: "exchange.field", "window.button.1" (exchange).
class ExchangeCodeLayer : public WindowsA {
public:
    static constexpr int kMaxCodeLength = 16;
    // Coins and crystals per flying piece.
    static constexpr int kCoinShare = 5000;
    static constexpr int kCrystalShare = 500;

    static ExchangeCodeLayer* create(int actType, const engine::Vec2& point);
    ~ExchangeCodeLayer() override;
    bool init(int actType, const engine::Vec2& point) override;

    void clickExchange();
    // The server's answer: the notice text, and the paid amounts (already in the wallet).
    void replyNotice(const std::string& text);
    void updateReward(unsigned money, unsigned diamonds);

    // The typed code as it is sent: trimmed and in lower case; "" when it holds anything but
    // letters and digits.
    static std::string normalisedCode(const std::string& typed);
    bool isWaiting() const { return request_.isWaiting(); }
    std::string inspectClass() const override { return "ExchangeCodeLayer"; }

private:
    using GameLayerBase::init;
    friend class engine::CreateAccess;
    ExchangeCodeLayer();

    CursorTextField* field_ = nullptr;
    ServerRequestGuard request_;
};
