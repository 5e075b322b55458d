#include "screens/PlayerSuggestion.h"

#include "app/WindowRegistry.h"
#include "effects/SoundManager.h"
#include "engine/core/Actions.h"
#include "engine/core/Log.h"
#include "engine/draw/Sprite.h"
#include "net/ClientNet.h"
#include "net/SuggestionFeedBack.h"
#include "screens/HistorySuggestionList.h"
#include "screens/ScreenKit.h"
#include "screens/TextEntryBox.h"
#include "ui/CursorTextField.h"
#include "ui/TransparentMsgBox.h"
#include "ui/UiKit.h"

namespace {
constexpr const char* kModule = "PlayerSuggestion";
constexpr int kReplyTimerTag = 7301;
}  // namespace

PlayerSuggestion::PlayerSuggestion() : request_(this, kReplyTimerTag, kModule) {}

PlayerSuggestion* PlayerSuggestion::create(int actType, const engine::Vec2& point) {
    return ScreenKit::createWindow<PlayerSuggestion>(actType, point);
}

PlayerSuggestion::~PlayerSuggestion() {
    WindowRegistry& windows = WindowRegistry::get();
    if (windows.suggestionWindow == this) windows.suggestionWindow = nullptr;
}

bool PlayerSuggestion::init(int actType, const engine::Vec2& point) {
    if (!GameLayerBase::init()) return false;
    if (!windowsUniversalInitNormal(actType, true, true, ScreenKit::text(12), false, point)) return false;
    const engine::Size size = getContentSize();
    field_ = TextEntryBox::add(this,
                               {engine::Vec2(size.width / 2, size.height / 2 + UiKit::points(30)),
                                engine::Size(560, 150), 0.8f, kMaxLength, "suggest.field"},
                               kModule);
    if (!field_) return false;
    if (!windowsMenuBoxes(
            2, [this](engine::Ref*) { clickSubmit(); }, ScreenKit::text(35),
            [this](engine::Ref*) { clickMySuggestions(); }, ScreenKit::text(12)))
        return false;
    WindowRegistry::get().suggestionWindow = this;
    ClientNetHooks& hooks = ClientNet::getInstance()->hooks;
    hooks.commitPlayerSuggestionBack = [] {
        if (auto* w = dynamic_cast<PlayerSuggestion*>(WindowRegistry::get().suggestionWindow))
            w->commitBack();
    };
    hooks.queryPlayerSuggestionBack = [] {
        if (auto* w = dynamic_cast<PlayerSuggestion*>(WindowRegistry::get().suggestionWindow)) w->queryBack();
    };
    return true;
}

std::string PlayerSuggestion::cleanSuggestion(const std::string& typed) {
    std::string out;
    // The unsigned type matters: bytes from 0x80 up, as in UTF-8 text, would be negative in a
    // signed char and fall under the 0x20 test. Line breaks are kept inside the text, tabs are
    // dropped: " a\tb\n" becomes "ab".
    for (unsigned char c : typed) {
        if (c < 0x20 && c != '\n') continue;
        if (c == 0x7f) continue;
        out.push_back(static_cast<char>(c));
    }
    const std::size_t first = out.find_first_not_of(" \n");
    if (first == std::string::npos) return "";
    const std::size_t last = out.find_last_not_of(" \n");
    return out.substr(first, last - first + 1);
}

void PlayerSuggestion::clickSubmit() {
    if (isWaiting() || isClosing() || isCloseRequested()) return;
    const std::string text = cleanSuggestion(field_->getInputString());
    if (text.empty()) {
        ScreenKit::notice(this, ScreenKit::text(95));
        return;
    }
    // Started before the network call, so that even an immediate reply finds the request open.
    if (!request_.start(Commit)) return;
    ClientNet::getInstance()->commitPlayerSuggestion(text);
}

void PlayerSuggestion::clickMySuggestions() {
    if (isWaiting() || isClosing() || isCloseRequested()) return;
    if (!request_.start(Query)) return;
    ClientNet::getInstance()->queryPlayerSuggestion();
}

void PlayerSuggestion::commitBack() {
    // A reply that finish() refuses changes nothing, and the typed text stays in the field.
    if (!request_.finish(Commit)) return;
    field_->clearInputString();
    TransparentMsgBox* box = ScreenKit::notice(this, ScreenKit::text(96), 3000);
    // When the thank-you closes, the window shows the player's suggestions.
    if (box)
        box->setCloseCallFunc(
            engine::CallFuncND::create([this](engine::Node*, void*) { clickMySuggestions(); }, nullptr));
    else
        clickMySuggestions();
}

void PlayerSuggestion::queryBack() {
    if (!request_.finish(Query)) return;
    if (globalVecSuggestionFeedBack.empty()) {
        ScreenKit::notice(this, ScreenKit::text(97), getZOrder() + 1001);
        return;
    }
    auto* layer = dynamic_cast<GameLayerBase*>(getParent());
    HistorySuggestionList* list = HistorySuggestionList::create(ActType_Scaling, engine::Vec2::ZERO);
    if (!layer || !list) return;
    // The list goes on the parent, above this window, so it remains when this window closes. If
    // either is missing, the return above keeps this window open.
    list->playAppearAction(ActType_Scaling, layer, getZOrder() + 1000, engine::Vec2::ZERO);
    clickCloseWindowWithScaling(nullptr);
}
