#include "screens/HistorySuggestionTableCell.h"

#include "engine/core/CreateHelper.h"
#include "engine/draw/LabelTTF.h"
#include "engine/draw/LayerColor.h"
#include "net/SuggestionFeedBack.h"
#include "screens/DisplayText.h"
#include "screens/ScreenKit.h"
#include "ui/UiKit.h"

namespace {
const engine::Color3B kRowInk(45, 45, 45);
// The strip under every row: the page's cream a shade darker.
const engine::Color4B kStrip(120, 80, 30, 28);
// The commit time reads "YYYY-MM-DD HH:MM:SS"; its first 19 characters at most are taken.
constexpr std::size_t kTimeChars = 19;
}  // namespace

HistorySuggestionTableCell* HistorySuggestionTableCell::create(const SuggestionFeedBack& record,
                                                               const engine::Size& size) {
    return engine::createWith<HistorySuggestionTableCell>(
        [&](HistorySuggestionTableCell& cell) { return cell.initCell(record, size); });
}

std::string HistorySuggestionTableCell::cellText(const std::string& text, std::size_t chars) {
    std::string line = DisplayText::clean(text, chars);
    for (char& c : line)
        if (c == '\n') c = ' ';
    return line;
}

bool HistorySuggestionTableCell::initCell(const SuggestionFeedBack& record, const engine::Size& size) {
    if (!engine::Node::init()) return false;
    setContentSize(size);
    const std::string time = cellText(record.commit_time, kTimeChars);
    day_ = time.substr(0, time.find(' '));
    suggestion_ = cellText(record.suggestion, kTextChars);
    reply_ = cellText(record.reply.empty() ? ScreenKit::text(131) : record.reply, kTextChars);
    if (engine::LayerColor* strip =
            engine::LayerColor::create(kStrip, size.width, size.height - UiKit::points(4)))
        addChild(strip, 0);
    const std::string* texts[] = {&day_, &suggestion_, &reply_};
    for (int c = 0; c < 3; ++c) {
        engine::LabelTTF* label = ScreenKit::ttf(*texts[c], 22, kRowInk);
        if (label == nullptr) return false;
        label->setAnchorPoint(engine::Vec2(0, 0.5f));
        label->setPosition(engine::Vec2(UiKit::points(kColumns[c] + kTextInset), size.height / 2.0f));
        addChild(label, 1);
    }
    return true;
}
