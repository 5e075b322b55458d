#include "ui/PagePointControl.h"

#include <cmath>

#include "engine/core/CreateHelper.h"
#include "engine/core/Log.h"
#include "engine/draw/Sprite.h"
#include "engine/draw/SpriteBatchNode.h"
#include "ui/UiKit.h"

PagePointControl* PagePointControl::create(int itemCount, int itemsPerPage) {
    return engine::createWith<PagePointControl>(
        [&](PagePointControl& control) { return control.init(itemCount, itemsPerPage); });
}

bool PagePointControl::init(int itemCount, int itemsPerPage) {
    // Rejecting zero here also protects the later divisions by the items per page.
    if (itemCount <= 0 || itemsPerPage <= 0) {
        engine::log(engine::LogLevel::Warn, "PagePointControl",
                    "page dots need items (%d) and items per page (%d) above 0", itemCount, itemsPerPage);
        return false;
    }
    if (!GameLayerBase::init()) return false;
    itemCount_ = itemCount;
    itemsPerPage_ = itemsPerPage;
    highlight_ = UiKit::sprite("PagePointA.png", "PagePointControl");
    if (highlight_ == nullptr) return false;
    const engine::Size dot = highlight_->getContentSize();
    if (itemsPerPage >= itemCount) {
        pageCount_ = 1;
        setContentSize(dot);
        highlight_->setPosition(dot.width / 2, dot.height / 2);
        addChild(highlight_, 2);
        return true;
    }
    // Rounds up so a partly filled last page gets its dot: 10 items at 4 per page make 3.
    pageCount_ = (itemCount + itemsPerPage - 1) / itemsPerPage;
    // The dots share the common sheet's texture: one batch draws them all.
    engine::SpriteBatchNode* batch = engine::SpriteBatchNode::createWithTexture(highlight_->getTexture());
    if (batch == nullptr) return false;
    dots_ = batch;
    addChild(batch, 1);
    // Parked far away until setCurPagePoint(1) below puts it on the first dot.
    highlight_->setPosition(-10000, -10000);
    batch->addChild(highlight_, 2);
    for (int i = 0; i < pageCount_; ++i) {
        engine::Sprite* grey = UiKit::sprite("PagePointB.png", "PagePointControl");
        if (grey == nullptr) return false;
        grey->setPosition(i * dot.width + dot.width / 2, dot.height / 2);
        // The tag is the page index, which moveHighlightTo() uses to find the dot.
        batch->addChild(grey, 1, i);
    }
    setContentSize(engine::Size((pageCount_ - 1) * dot.width, dot.height));
    setCurPagePoint(1);
    return true;
}

void PagePointControl::moveHighlightTo(int page) {
    if (page < 0 || page >= pageCount_ || pageCount_ <= 1 || dots_ == nullptr) return;
    engine::Node* dot = dots_->getChildByTag(page);
    if (dot == nullptr) return;
    highlight_->setPosition(dot->getPosition());
    currentPage_ = page;
}

void PagePointControl::setCurPagePoint(int item) {
    // At 4 per page, item 4 gives page 0 and item 5 gives page 1. Item 0 gives -1, which
    // moveHighlightTo() ignores.
    moveHighlightTo(static_cast<int>(std::ceil(static_cast<double>(item) / itemsPerPage_)) - 1);
}

void PagePointControl::setCurPagePoint(float fraction) {
    if (fraction < 0.0f || fraction > 1.0f) return;
    // With 3 pages, 0.5 gives page 1 and 1.0 gives page 2; 0 gives -1 and leaves the highlight
    // where it is.
    moveHighlightTo(static_cast<int>(std::ceil(fraction * pageCount_)) - 1);
}
