#include "screens/HistorySuggestionList.h"

#include "engine/controls/Menu.h"
#include "engine/controls/MenuItemLabel.h"
#include "engine/draw/LabelTTF.h"
#include "net/SuggestionFeedBack.h"
#include "screens/HistorySuggestionTableCell.h"
#include "screens/LookOverSuggestion.h"
#include "screens/ScreenKit.h"
#include "screens/ScrollingPage.h"
#include "ui/ScrollViewEx.h"
#include "ui/UiKit.h"

namespace {
const engine::Color3B kHeaderInk(110, 20, 10);
// The list's place below the column headers.
constexpr float kListLeft = 70;
constexpr float kListWidth = 645;
// The headers stand over the rows' columns, where the rows' texts start.
constexpr float kTextInset = HistorySuggestionTableCell::kTextInset;
constexpr float kListHeight = 262;
constexpr float kListBottom = 42;
}  // namespace

HistorySuggestionList* HistorySuggestionList::create(int actType, const engine::Vec2& point) {
    return ScreenKit::createWindow<HistorySuggestionList>(actType, point);
}

bool HistorySuggestionList::init(int actType, const engine::Vec2& point) {
    if (!GameLayerBase::init()) return false;
    if (!windowsUniversalInitNormal(actType, true, true, ScreenKit::text(12), false, point)) return false;
    const float top = getContentSize().height - UiKit::points(95);
    for (int i = 0; i < 3; ++i) {
        engine::LabelTTF* header = ScreenKit::ttf(ScreenKit::text(124 + i), 24, kHeaderInk);
        if (!header) return false;
        header->setAnchorPoint(engine::Vec2(0, 0.5f));
        header->setPosition(engine::Vec2(
            UiKit::points(kListLeft + HistorySuggestionTableCell::kColumns[i] + kTextInset), top));
        addChild(header, 3);
    }
    scheduleUpdate();
    return true;
}

void HistorySuggestionList::update(float dt) {
    dataBuffer.clear();
    // The count goes in first, then the three fields the rows show. A change in any other field of
    // a record leaves the buffer as it was.
    dataBuffer << static_cast<uint32_t>(globalVecSuggestionFeedBack.size());
    for (const SuggestionFeedBack& record : globalVecSuggestionFeedBack)
        dataBuffer << record.suggestion << record.reply << record.commit_time;
    WindowsA::update(dt);
}

void HistorySuggestionList::reload() {
    if (list_) list_->removeFromParent();
    list_ = nullptr;
    std::vector<engine::MenuItem*> items;
    const std::size_t count = globalVecSuggestionFeedBack.size();
    const float rowHeight = UiKit::points(kRowHeight);
    const float pageHeight = rowHeight * static_cast<float>(count);
    for (std::size_t i = 0; i < count; ++i) {
        HistorySuggestionTableCell* row = HistorySuggestionTableCell::create(
            globalVecSuggestionFeedBack[i], engine::Size(UiKit::points(kListWidth), UiKit::points(40)));
        if (row == nullptr) continue;
        auto* item = engine::MenuItemLabel::create(row, [this, i](engine::Ref*) {
            // A finger that dragged the list lifts over a row without opening it.
            if (list_ && list_->isMyTouchedMoved()) return;
            openRow(i);
        });
        item->setName("history.row." + std::to_string(i + 1));
        item->setAnchorPoint(engine::Vec2(0, 0.5f));
        item->setPosition(engine::Vec2(0, pageHeight - rowHeight * (static_cast<float>(i) + 0.5f)));
        items.push_back(item);
    }
    engine::Menu* menu = engine::Menu::createWithArray(items);
    menu->setContentSize(engine::Size(UiKit::points(kListWidth), pageHeight));
    list_ = ScrollingPage::create(menu, engine::Size(UiKit::points(kListWidth), UiKit::points(kListHeight)));
    if (!list_) return;
    list_->setPosition(engine::Vec2(UiKit::points(kListLeft), UiKit::points(kListBottom)));
    addChild(list_, 3);
}

void HistorySuggestionList::openRow(std::size_t index) {
    // The vector may have shrunk since the row was built, so the index is checked again before
    // use.
    if (index >= globalVecSuggestionFeedBack.size()) return;
    auto* layer = dynamic_cast<GameLayerBase*>(getParent());
    const SuggestionFeedBack& record = globalVecSuggestionFeedBack[index];
    LookOverSuggestion* window =
        LookOverSuggestion::create(ActType_Scaling, engine::Vec2::ZERO, record.suggestion, record.reply);
    if (layer && window)
        window->playAppearAction(ActType_Scaling, layer, getZOrder() + 2000, engine::Vec2::ZERO);
}
