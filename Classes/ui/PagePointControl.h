#pragma once

#include "app/GameLayerBase.h"

namespace engine {
class Sprite;
}

// The row of page dots under a paged table: one grey dot per page and the gold dot on the page
// shown. A single page shows the gold dot alone.
class PagePointControl : public GameLayerBase {
public:
    static PagePointControl* create(int itemCount, int itemsPerPage);
    virtual bool init(int itemCount, int itemsPerPage);

    // By item number (from 1).
    void setCurPagePoint(int item);
    // By the share of the whole list shown (0..1; others are ignored).
    void setCurPagePoint(float fraction);

    int getPageCount() const { return pageCount_; }
    int getCurrentPage() const { return currentPage_; }
    engine::Sprite* getHighlight() const { return highlight_; }

protected:
    friend class engine::CreateAccess;
    PagePointControl() = default;
    using GameLayerBase::init;
    void moveHighlightTo(int page);

    int itemCount_ = 0;
    int itemsPerPage_ = 0;
    int pageCount_ = 0;
    int currentPage_ = 0;
    engine::Node* dots_ = nullptr;
    engine::Sprite* highlight_ = nullptr;
};
