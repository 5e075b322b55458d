#include "ui/WindowsAHorizontalTableLayer.h"

#include "engine/core/CreateHelper.h"
#include "engine/core/Log.h"
#include "ui/ScrollViewEx.h"
#include "ui/WindowsAHorizontalTableContainer.h"

WindowsAHorizontalTableLayer* WindowsAHorizontalTableLayer::create(
    WindowsAHorizontalTableContainer* container, bool bounceable, const engine::Size& viewSize, int z,
    Selector selector) {
    return engine::createWith<WindowsAHorizontalTableLayer>([&](WindowsAHorizontalTableLayer& layer) {
        return layer.init(container, bounceable, viewSize, z, std::move(selector));
    });
}

bool WindowsAHorizontalTableLayer::init(WindowsAHorizontalTableContainer* container, bool bounceable,
                                        const engine::Size& viewSize, int, Selector selector) {
    if (container == nullptr) {
        engine::log(engine::LogLevel::Warn, "WindowsAHorizontalTableLayer",
                    "a horizontal table needs its container");
        return false;
    }
    if (!GameLayerBase::init()) return false;
    container_ = container;
    selector_ = std::move(selector);
    setContentSize(viewSize);
    scrollView_ = ScrollViewEx::create(viewSize, nullptr);
    if (scrollView_ == nullptr) return false;
    scrollView_->setDirection(engine::ScrollView::Direction::Horizontal);
    scrollView_->setViewSize(viewSize);
    scrollView_->setContentSize(viewSize);
    scrollView_->setBounceable(bounceable);
    // Copied before setContainer, so the width used below is the one the cells gave, whatever the
    // hand-over does to the strip's size. A 900-wide strip in a 400 x 150 view gives a content
    // size of 900 x 150.
    const engine::Size strip = container->getContentSize();
    scrollView_->setContainer(container);
    // The container keeps the strip's width the cells gave it; the scroll view scrolls over it.
    scrollView_->setContentSize(engine::Size(strip.width, viewSize.height));
    addChild(scrollView_, 1);
    scrollView_->setPosition(0, 0);
    // Starts the cells' drag check from where the strip rests now instead of from the default 0.
    container->setDragPositionX(container->getPositionX());
    return true;
}
