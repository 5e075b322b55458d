#include "screens/PlayerSuggestion.h"

#include "app/ClientState.h"
#include "effects/SoundManager.h"
#include "engine/controls/Menu.h"
#include "engine/controls/MenuItemSprite.h"
#include "engine/core/Actions.h"
#include "engine/core/Log.h"
#include "engine/draw/Sprite.h"
#include "net/ClientNet.h"
#include "net/SuggestionFeedBack.h"
#include "screens/HistorySuggestionList.h"
#include "screens/ScreenKit.h"
#include "ui/CursorTextField.h"
#include "ui/TransparentMsgBox.h"
#include "ui/UiKit.h"

namespace {
constexpr const char* kModule = "PlayerSuggestion";
constexpr int kNoNetworkString = 171;
}  // namespace

PlayerSuggestion* PlayerSuggestion::create(int actType, const engine::Vec2& point) {
    auto* window = new PlayerSuggestion();
    window->setMaskWanted(true);
    if (window->init(actType, point)) {
        window->autorelease();
        return window;
    }
    delete window;
    return nullptr;
}

PlayerSuggestion::~PlayerSuggestion() {
    ClientState* client = ClientState::getInstance();
    if (client->suggestionWindow == this) client->suggestionWindow = nullptr;
}

bool PlayerSuggestion::init(int actType, const engine::Vec2& point) {
    if (!GameLayerBase::init()) return false;
    if (!windowsUniversalInitNormal(actType, true, true, ScreenKit::text(12), false, point)) return false;
    const engine::Size size = getContentSize();
    engine::Sprite* box = UiKit::sprite("ExchangeCodeEditBox.png", kModule);
    if (!box) return false;
    box->setScaleX(UiKit::points(560) / box->getContentSize().width);
    box->setScaleY(UiKit::points(150) / box->getContentSize().height);
    box->setPosition(engine::Vec2(size.width / 2, size.height / 2 + UiKit::points(30)));
    addChild(box, 2);
    field_ = CursorTextField::textFieldWithPlaceHolder(" ", ScreenKit::kBlackFont, UiKit::points(26));
    if (!field_) return false;
    field_->setMaxLength(kMaxLength);
    field_->setColor(engine::Color3B(45, 45, 45));
    field_->setDimensions(engine::Size(UiKit::points(560 * 0.8f), UiKit::points(150 * 0.8f)));
    field_->setPosition(box->getPosition());
    addChild(field_, 3);
    // Tapping the box gives the field the keyboard.
    if (engine::Sprite* face = UiKit::sprite("ExchangeCodeEditBox.png", kModule)) {
        face->setOpacity(0);
        auto* opener =
            engine::MenuItemSprite::create(face, nullptr, [this](engine::Ref*) { field_->openIME(); });
        opener->setName("suggest.field");
        opener->setScaleX(box->getScaleX());
        opener->setScaleY(box->getScaleY());
        engine::Menu* menu = engine::Menu::create(opener);
        menu->setPosition(box->getPosition());
        addChild(menu, 4);
    }
    if (!windowsMenuBoxes(
            2, [this](engine::Ref*) { clickSubmit(); }, ScreenKit::text(35),
            [this](engine::Ref*) { clickMySuggestions(); }, ScreenKit::text(12)))
        return false;
    ClientState::getInstance()->suggestionWindow = this;
    ClientNetHooks& hooks = ClientNet::getInstance()->hooks;
    hooks.commitPlayerSuggestionBack = [] {
        if (auto* w = dynamic_cast<PlayerSuggestion*>(ClientState::getInstance()->suggestionWindow))
            w->commitBack();
    };
    hooks.queryPlayerSuggestionBack = [] {
        if (auto* w = dynamic_cast<PlayerSuggestion*>(ClientState::getInstance()->suggestionWindow))
            w->queryBack();
    };
    return true;
}

std::string PlayerSuggestion::cleanSuggestion(const std::string& typed) {
    std::string out;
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

void PlayerSuggestion::startWaiting(Waiting what) {
    waiting_ = what;
    stopActionByTag(kReplyTimerTag);
    engine::Action* timer = engine::Sequence::create(engine::DelayTime::create(kReplySeconds),
                                                     engine::CallFunc::create([this] { replyTimedOut(); }));
    timer->setTag(kReplyTimerTag);
    runAction(timer);
}

void PlayerSuggestion::replyTimedOut() {
    if (waiting_ == Waiting::None) return;
    waiting_ = Waiting::None;
    engine::log(engine::LogLevel::Warn, kModule, "the server did not answer the suggestion request");
    ScreenKit::notice(this, ScreenKit::text(kNoNetworkString), 3000);
}

void PlayerSuggestion::clickSubmit() {
    if (isWaiting() || isClosing() || isCloseRequested()) return;
    const std::string text = cleanSuggestion(field_->getInputString());
    if (text.empty()) {
        ScreenKit::notice(this, ScreenKit::text(95), 3000);
        return;
    }
    if (!ClientState::getInstance()->netUsable) {
        ScreenKit::notice(this, ScreenKit::text(kNoNetworkString), 3000);
        return;
    }
    startWaiting(Waiting::Commit);
    ClientNet::getInstance()->commitPlayerSuggestion(text);
}

void PlayerSuggestion::clickMySuggestions() {
    if (isWaiting() || isClosing() || isCloseRequested()) return;
    if (!ClientState::getInstance()->netUsable) {
        ScreenKit::notice(this, ScreenKit::text(kNoNetworkString), 3000);
        return;
    }
    startWaiting(Waiting::Query);
    ClientNet::getInstance()->queryPlayerSuggestion();
}

void PlayerSuggestion::commitBack() {
    if (waiting_ != Waiting::Commit) return;
    waiting_ = Waiting::None;
    stopActionByTag(kReplyTimerTag);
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
    if (waiting_ != Waiting::Query) return;
    waiting_ = Waiting::None;
    stopActionByTag(kReplyTimerTag);
    if (globalVecSuggestionFeedBack.empty()) {
        ScreenKit::notice(this, ScreenKit::text(97), getZOrder() + 1001);
        return;
    }
    auto* layer = dynamic_cast<GameLayerBase*>(getParent());
    HistorySuggestionList* list = HistorySuggestionList::create(ActType_Scaling, engine::Vec2::ZERO);
    if (!layer || !list) return;
    list->playAppearAction(ActType_Scaling, layer, getZOrder() + 1000, engine::Vec2::ZERO);
    clickCloseWindowWithScaling(nullptr);
}
