#include "screens/NewsCenter.h"

#include "app/LoginGates.h"
#include "app/ServerNotes.h"
#include "engine/draw/LabelTTF.h"
#include "screens/DisplayText.h"
#include "screens/ScreenKit.h"
#include "screens/ScrollingPage.h"
#include "ui/ScrollViewEx.h"
#include "ui/UiKit.h"

namespace {
const engine::Color3B kInk(45, 45, 45);
constexpr float kPageWidth = 615;
constexpr float kPageHeight = 280;
constexpr float kPageBottom = 75;
}  // namespace

NewsCenter* NewsCenter::create(int actType, const engine::Vec2& point) {
    return ScreenKit::createWindow<NewsCenter>(actType, point);
}

std::string NewsCenter::newsText() {
    if (LoginGates::get().netUsable) {
        std::string news = DisplayText::clean(ServerNotes::get().announcementText);
        if (!news.empty()) return news;
    }
    return ScreenKit::text(kNoNewsString);
}

bool NewsCenter::init(int actType, const engine::Vec2& point) {
    if (!GameLayerBase::init()) return false;
    if (!windowsUniversalInitNormal(actType, true, true, ScreenKit::text(19), false, point)) return false;
    const engine::Size view(UiKit::points(kPageWidth), UiKit::points(kPageHeight));
    engine::Node* page = ScrollingPage::textColumn(DisplayText::pieces(newsText()), 25, kInk, kPageWidth);
    page_ = page ? ScrollingPage::create(page, view) : nullptr;
    if (!page_) return false;
    // Half the spare width goes to each side: in a window 100 units wider than the view, the
    // page's x is 50.
    page_->setPosition(engine::Vec2((getContentSize().width - view.width) / 2, UiKit::points(kPageBottom)));
    addChild(page_, 3);
    return true;
}
