#pragma once

#include <functional>

#include "ui/WindowsA.h"

class ScrollViewEx;

// The news: the server's announcement, or the no-news text without network or announcement, on a
// page that scrolls when it is longer than the window.
class NewsCenter : public WindowsA {
public:
    static constexpr int kNoNewsString = 141;
    static NewsCenter* create(int actType, const engine::Vec2& point);
    bool init(int actType, const engine::Vec2& point) override;
    void setCloseCallback(std::function<void()> closed) { setClosedCallback(std::move(closed)); }
    std::string inspectClass() const override { return "NewsCenter"; }

    // The text the window shows for the controller's state.
    static std::string newsText();
    // The page's view: 615 x 280 points, 75 points above the window's bottom.
    ScrollViewEx* getPage() const { return page_; }

private:
    using GameLayerBase::init;
    ScrollViewEx* page_ = nullptr;
};
