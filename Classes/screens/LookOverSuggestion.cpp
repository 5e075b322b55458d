#include "screens/LookOverSuggestion.h"

#include "engine/draw/LabelTTF.h"
#include "screens/DisplayText.h"
#include "screens/ScreenKit.h"
#include "screens/ScrollingPage.h"
#include "ui/ScrollViewEx.h"
#include "ui/UiKit.h"

namespace {
constexpr float kPageWidth = 600;
constexpr float kPageHeight = 300;
constexpr float kPageBottom = 35;
}  // namespace

LookOverSuggestion* LookOverSuggestion::create(int actType, const engine::Vec2& point,
                                               const std::string& suggestion, const std::string& reply) {
    return ScreenKit::createWindow<LookOverSuggestion>(actType, point, [&](LookOverSuggestion& window) {
        window.suggestion_ = suggestion;
        window.reply_ = reply;
    });
}

bool LookOverSuggestion::init(int actType, const engine::Vec2& point) {
    if (!GameLayerBase::init()) return false;
    if (!windowsUniversalInitNormal(actType, true, true, ScreenKit::text(11), false, point)) return false;
    const engine::Color3B heading(110, 20, 10);
    const engine::Color3B ink(45, 45, 45);
    const std::string reply = DisplayText::clean(reply_);
    std::vector<std::pair<std::string, engine::Color3B>> parts = {{ScreenKit::text(129), heading}};
    for (std::string& piece : DisplayText::pieces(DisplayText::clean(suggestion_)))
        parts.emplace_back(std::move(piece), ink);
    parts.emplace_back(ScreenKit::text(130), heading);
    if (reply.empty())
        parts.emplace_back(ScreenKit::text(131), ink);
    else
        for (std::string& piece : DisplayText::pieces(reply)) parts.emplace_back(std::move(piece), ink);
    engine::Node* page = ScrollingPage::textColumn(parts, 24, kPageWidth, 10);
    // A column that could not be built skips the view, and the check below then fails init().
    ScrollViewEx* view = page ? ScrollingPage::create(
                                    page, engine::Size(UiKit::points(kPageWidth), UiKit::points(kPageHeight)))
                              : nullptr;
    if (!view) return false;
    view->setPosition(engine::Vec2(UiKit::points(70), UiKit::points(kPageBottom)));
    addChild(view, 3);
    return true;
}
