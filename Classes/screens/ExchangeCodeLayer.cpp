#include "screens/ExchangeCodeLayer.h"

#include <cctype>

#include "app/WindowRegistry.h"
#include "effects/SoundManager.h"
#include "engine/controls/Menu.h"
#include "engine/core/Log.h"
#include "engine/draw/LabelTTF.h"
#include "engine/draw/Sprite.h"
#include "net/ClientNet.h"
#include "net/PHPProtocolMgr.h"
#include "screens/ScreenKit.h"
#include "screens/TextEntryBox.h"
#include "screens/WindowRewardFlight.h"
#include "ui/CursorTextField.h"
#include "ui/StrokeLabelTTF.h"
#include "ui/UiKit.h"

namespace {
constexpr const char* kModule = "ExchangeCodeLayer";
constexpr int kUnknownCodeString = 164;
constexpr int kReplyTimerTag = 7302;
// The texts wrap inside the window's frame.
constexpr float kTextWidth = 640;
}  // namespace

// The guard gets this window, a timer tag and the module name; the tag must differ from that of
// any other timer on this window.
ExchangeCodeLayer::ExchangeCodeLayer() : request_(this, kReplyTimerTag, kModule) {}

ExchangeCodeLayer* ExchangeCodeLayer::create(int actType, const engine::Vec2& point) {
    return ScreenKit::createWindow<ExchangeCodeLayer>(actType, point);
}

ExchangeCodeLayer::~ExchangeCodeLayer() {
    WindowRegistry& windows = WindowRegistry::get();
    if (windows.exchangeCodeWindow == this) windows.exchangeCodeWindow = nullptr;
}

bool ExchangeCodeLayer::init(int actType, const engine::Vec2& point) {
    if (!GameLayerBase::init()) return false;
    // Its own frame: the title ribbon carries the exchange-code word picture.
    engine::Sprite* title = UiKit::sprite("ImageLabel_ExchangeCode.png", kModule);
    if (title == nullptr || !windowsUniversalInitNormal(actType, true, true, title, point, false))
        return false;
    const engine::Size size = getContentSize();
    engine::LabelTTF* offer = ScreenKit::ttf(
        ScreenKit::format(ScreenKit::text(148), gnExchangeCodeRewardCoins, gnExchangeCodeRewardCrystals), 24,
        engine::Color3B(70, 45, 20), kTextWidth);
    if (!offer) return false;
    offer->setHorizontalAlignment(engine::TextHAlignment::CENTER);
    offer->setPosition(engine::Vec2(size.width / 2, size.height - UiKit::points(105)));
    addChild(offer, 3);
    if (StrokeLabelTTF* caption =
            StrokeLabelTTF::create(ScreenKit::text(149), ScreenKit::kBlackFont, UiKit::points(24), 2,
                                   engine::Color3B(110, 20, 10))) {
        caption->setPosition(engine::Vec2(size.width / 2, size.height - UiKit::points(160)));
        addChild(caption, 3);
    }
    field_ = TextEntryBox::add(this,
                               {engine::Vec2(size.width / 2, size.height / 2 - UiKit::points(10)),
                                engine::Size::ZERO, 0.0f, kMaxCodeLength, "exchange.field"},
                               kModule);
    if (!field_) return false;
    if (engine::LabelTTF* hint =
            ScreenKit::ttf(ScreenKit::text(150), 18, engine::Color3B(120, 100, 80), kTextWidth)) {
        hint->setHorizontalAlignment(engine::TextHAlignment::CENTER);
        hint->setPosition(engine::Vec2(size.width / 2, size.height / 2 - UiKit::points(65)));
        addChild(hint, 3);
    }
    if (!windowsMenuBoxes(
            1, [this](engine::Ref*) { clickExchange(); }, ScreenKit::text(43), nullptr, ""))
        return false;
    WindowRegistry::get().exchangeCodeWindow = this;
    ClientNetHooks& hooks = ClientNet::getInstance()->hooks;
    hooks.exchangeCodeNotice = [](const std::string& text) {
        if (auto* w = dynamic_cast<ExchangeCodeLayer*>(WindowRegistry::get().exchangeCodeWindow))
            w->replyNotice(text);
    };
    hooks.exchangeCodeReward = [](unsigned money, unsigned diamonds) {
        if (auto* w = dynamic_cast<ExchangeCodeLayer*>(WindowRegistry::get().exchangeCodeWindow))
            w->updateReward(money, diamonds);
    };
    return true;
}

std::string ExchangeCodeLayer::normalisedCode(const std::string& typed) {
    std::string code;
    // Spaces are dropped anywhere, also inside the code: " Ab 12" becomes "ab12", while "ab-12"
    // gives "". The unsigned char keeps bytes above 127 within the range that isalnum and tolower
    // accept.
    for (unsigned char c : typed) {
        if (c == ' ') continue;
        if (!std::isalnum(c)) return "";
        code.push_back(static_cast<char>(std::tolower(c)));
    }
    return code;
}

void ExchangeCodeLayer::clickExchange() {
    // A press is ignored without a sound while a request is pending or the window is on its way
    // out.
    if (request_.isWaiting() || isClosing() || isCloseRequested()) return;
    SoundManager::getInstance()->PlaySoundEffect(Effect_CommonMenu, false);
    const std::string code = normalisedCode(field_->getInputString());
    // Covers an empty field as well as forbidden characters. Both get the unknown-code notice
    // locally, with no request started.
    if (code.empty()) {
        ScreenKit::notice(this, ScreenKit::text(kUnknownCodeString));
        return;
    }
    // The guard starts only once the code is usable, so a mistyped code never locks the button. If
    // it refuses, nothing is sent.
    if (!request_.start()) return;
    engine::log(engine::LogLevel::Info, kModule, "exchanging the code \"%s\"", code.c_str());
    PHPProtocolMgr::getInstance()->RequireRewardKeyGet(ClientNet::userId(), code);
}

void ExchangeCodeLayer::replyNotice(const std::string& text) {
    // Ends the wait before the notice is shown, so the player can try again whatever the answer
    // was.
    request_.finish();
    ScreenKit::notice(this, text);
}

// Shows the payment only: the amounts are in the wallet already and must not be added here. It
// does not end the wait; replyNotice() does that.
void ExchangeCodeLayer::updateReward(unsigned money, unsigned diamonds) {
    engine::log(engine::LogLevel::Info, kModule, "the code paid %u coins and %u crystals", money, diamonds);
    // A paid code is used up, so the field is emptied for the next one.
    field_->clearInputString();
    WindowRewardFlight::start(this, {money, diamonds}, kCoinShare, kCrystalShare, false);
}
