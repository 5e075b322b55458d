/*
 * Puts a page into a vertical scroll view and builds text pages to go there. textColumn stacks
 * labels and sets the page's content size; create reads that size to fix the container's height,
 * the page's place and the first offset, so it must be set beforehand. containerOf gets the layer
 * back from the view.
 */
#include "screens/ScrollingPage.h"

#include <algorithm>

#include "app/GameLayerBase.h"
#include "engine/draw/LabelTTF.h"
#include "screens/ScreenKit.h"
#include "ui/ScrollViewEx.h"
#include "ui/UiKit.h"

ScrollViewEx* ScrollingPage::create(engine::Node* page, const engine::Size& viewSize) {
    GameLayerBase* container = GameLayerBase::create();
    if (!container || !page) return nullptr;
    const engine::Size pageSize = page->getContentSize();
    const float height = std::max(pageSize.height, viewSize.height);
    // A short page stands at the top of the view, as a long one does before it is scrolled.
    page->setAnchorPoint(engine::Vec2::ZERO);
    // In a view 300 high, a page of 100 gets a container of 300 and stands at y = 200, while a
    // page of 500 fills its container from y = 0.
    page->setPosition(engine::Vec2(0, height - pageSize.height));
    container->addChild(page);
    container->setContentSize(engine::Size(viewSize.width, height));
    ScrollViewEx* view = ScrollViewEx::create(viewSize, container);
    if (!view) return nullptr;
    view->setDirection(engine::ScrollView::Direction::Vertical);
    view->setBounceable(true);
    view->setContentSize(container->getContentSize());
    // y grows upwards, so showing the top means moving the container down: 300 - 500 = -200 for
    // the long page, and 0 for a short one.
    view->setContentOffset(engine::Vec2(0, viewSize.height - height));
    return view;
}

engine::Node* ScrollingPage::textColumn(const std::vector<std::pair<std::string, engine::Color3B>>& texts,
                                        float fontSize, float width, float gap) {
    engine::Node* page = engine::Node::create();
    std::vector<engine::LabelTTF*> labels;
    float height = 0;
    for (const auto& [text, colour] : texts) {
        engine::LabelTTF* label = ScreenKit::ttf(text, fontSize, colour, width);
        // One label that cannot be made gives up the whole column, not just its own line.
        if (!label) return nullptr;
        labels.push_back(label);
        height += label->getContentSize().height;
    }
    // Gaps count only between labels: three labels 20 high with a gap of 5 make 70. The test keeps
    // size() - 1 from wrapping round on an empty list.
    if (!labels.empty()) height += UiKit::points(gap) * static_cast<float>(labels.size() - 1);
    float top = height;
    for (engine::LabelTTF* label : labels) {
        // Anchored at the top left, each label hangs down from `top`. In that example they start
        // at 70, 45 and 20, and the last one ends at 0.
        label->setAnchorPoint(engine::Vec2(0, 1));
        label->setPosition(engine::Vec2(0, top));
        page->addChild(label);
        top -= label->getContentSize().height + UiKit::points(gap);
    }
    page->setContentSize(engine::Size(UiKit::points(width), height));
    return page;
}

engine::Node* ScrollingPage::textColumn(const std::vector<std::string>& texts, float fontSize,
                                        const engine::Color3B& colour, float width) {
    std::vector<std::pair<std::string, engine::Color3B>> coloured;
    for (const std::string& text : texts) coloured.emplace_back(text, colour);
    return textColumn(coloured, fontSize, width);
}

GameLayerBase* ScrollingPage::containerOf(ScrollViewEx* view) {
    // Null for a null view, and also when the view's container is some other kind of node.
    return view ? dynamic_cast<GameLayerBase*>(view->getContainer()) : nullptr;
}
