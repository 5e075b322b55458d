#pragma once

#include "screens/ServerRequestGuard.h"
#include "ui/WindowsA.h"

class CursorTextField;

// The suggestion window: a text field, "send" and "my suggestions". One request at a time: a tap
// while one is on its way does nothing, and a request that gets no answer in kReplySeconds frees
// the buttons again with the no-network notice (ServerRequestGuard).
//
// Automation names: "suggest.field", "window.button.1" (send), "window.button.2" (my suggestions).
class PlayerSuggestion : public WindowsA {
public:
    // Longest suggestion in bytes; the field stops taking text there.
    static constexpr int kMaxLength = 240;

    static PlayerSuggestion* create(int actType, const engine::Vec2& point);
    ~PlayerSuggestion() override;
    bool init(int actType, const engine::Vec2& point) override;

    void clickSubmit();
    void clickMySuggestions();
    // The server's replies (through the controller's hooks).
    void commitBack();
    void queryBack();

    // The typed text as it is sent: control characters dropped, spaces around it trimmed.
    static std::string cleanSuggestion(const std::string& typed);

    bool isWaiting() const { return request_.isWaiting(); }
    std::string inspectClass() const override { return "PlayerSuggestion"; }

private:
    // The requests the window waits for.
    enum Request { Commit = 1, Query = 2 };
    using GameLayerBase::init;
    friend class engine::CreateAccess;
    PlayerSuggestion();

    CursorTextField* field_ = nullptr;
    ServerRequestGuard request_;
};
