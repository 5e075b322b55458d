#pragma once

#include <functional>

#include "app/GameLayerBase.h"

namespace engine {
class ScrollView;
}
class ScrollViewEx;
class WindowsAHorizontalTableContainer;

// A window's horizontal table: a scroll view over a strip of cells, dragged sideways. A press on a
// cell calls the selector with the scroll view and the cell.
class WindowsAHorizontalTableLayer : public GameLayerBase {
public:
    using Selector = std::function<void(engine::ScrollView*, engine::Node*)>;

    static WindowsAHorizontalTableLayer* create(WindowsAHorizontalTableContainer* container, bool bounceable,
                                                const engine::Size& viewSize, int z, Selector selector);
    virtual bool init(WindowsAHorizontalTableContainer* container, bool bounceable,
                      const engine::Size& viewSize, int z, Selector selector);

    WindowsAHorizontalTableContainer* getContainer() const { return container_; }
    ScrollViewEx* getScrollView() const { return scrollView_; }
    const Selector& getSelector() const { return selector_; }

protected:
    using GameLayerBase::init;
    friend class engine::CreateAccess;
    WindowsAHorizontalTableLayer() = default;
    WindowsAHorizontalTableContainer* container_ = nullptr;
    ScrollViewEx* scrollView_ = nullptr;
    Selector selector_;
};
