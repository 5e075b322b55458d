#pragma once

#include "ui/WindowsA.h"

// The free-coins hub: the exchange-code window behind its box.
//
// Automation names: "freecoins.exchange".
class FreeCoins : public WindowsA {
public:
    static FreeCoins* create(int actType, const engine::Vec2& point);
    bool init(int actType, const engine::Vec2& point) override;
    std::string inspectClass() const override { return "FreeCoins"; }

private:
    using GameLayerBase::init;
    void openExchangeCode();
};
