#pragma once

#include <functional>

#include "ui/WindowsA.h"

// The news: the server's announcement, or the no-news text without network or announcement.
class NewsCenter : public WindowsA {
public:
    static constexpr int kNoNewsString = 141;
    static constexpr std::size_t kLongestNews = 400;
    static NewsCenter* create(int actType, const engine::Vec2& point);
    bool init(int actType, const engine::Vec2& point) override;
    void setCloseCallback(std::function<void()> closed) { closed_ = std::move(closed); }
    void callBackFunctionCloseWindow() override;
    std::string inspectClass() const override { return "NewsCenter"; }

    // The text the window shows for the controller's state.
    static std::string newsText();

private:
    using GameLayerBase::init;
    std::function<void()> closed_;
};
