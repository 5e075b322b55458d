#pragma once

#include "ui/WindowsA.h"

// The credits: one text in the middle of a titled window.
class ProductionStaff : public WindowsA {
public:
    static ProductionStaff* create(int actType, const engine::Vec2& point);
    bool init(int actType, const engine::Vec2& point) override;
    std::string inspectClass() const override { return "ProductionStaff"; }

private:
    using GameLayerBase::init;
};
