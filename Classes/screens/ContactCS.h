#pragma once

#include "ui/WindowsA.h"

// The contact window: three lines of how to reach the studio (a tap on one says where to write)
// and the box that opens the suggestion window.
//
// Automation names: "contact.line.1" to "contact.line.3", "contact.suggest".
class ContactCS : public WindowsA {
public:
    static ContactCS* create(int actType, const engine::Vec2& point);
    bool init(int actType, const engine::Vec2& point) override;
    std::string inspectClass() const override { return "ContactCS"; }

private:
    using GameLayerBase::init;
    void openSuggestion();
};
