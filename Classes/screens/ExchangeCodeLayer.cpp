#include "screens/ExchangeCodeLayer.h"

#include <cctype>

#include "app/ClientState.h"
#include "effects/SoundManager.h"
#include "engine/controls/Menu.h"
#include "engine/controls/MenuItemSprite.h"
#include "engine/core/Actions.h"
#include "engine/core/Log.h"
#include "engine/draw/LabelTTF.h"
#include "engine/draw/Sprite.h"
#include "net/ClientNet.h"
#include "net/PHPProtocolMgr.h"
#include "screens/ScreenKit.h"
#include "ui/CursorTextField.h"
#include "ui/StrokeLabelTTF.h"
#include "ui/UiKit.h"

namespace {
constexpr const char* kModule = "ExchangeCodeLayer";
constexpr int kNoNetworkString = 171;
constexpr int kUnknownCodeString = 164;
}  // namespace

ExchangeCodeLayer* ExchangeCodeLayer::create(int actType, const engine::Vec2& point) {
    auto* window = new ExchangeCodeLayer();
    window->setMaskWanted(true);
    if (window->init(actType, point)) {
        window->autorelease();
        return window;
    }
    delete window;
    return nullptr;
}

ExchangeCodeLayer::~ExchangeCodeLayer() {
    ClientState* client = ClientState::getInstance();
    if (client->exchangeCodeWindow == this) client->exchangeCodeWindow = nullptr;
}

bool ExchangeCodeLayer::init(int actType, const engine::Vec2& point) {
    if (!GameLayerBase::init()) return false;
    if (!windowsUniversalInitNormal(actType, true, true, ScreenKit::text(149), false, point)) return false;
    const engine::Size size = getContentSize();
    engine::LabelTTF* offer = ScreenKit::ttf(
        ScreenKit::format(ScreenKit::text(148), gnExchangeCodeRewardCoins, gnExchangeCodeRewardCrystals), 24,
        engine::Color3B(70, 45, 20));
    if (!offer) return false;
    offer->setPosition(engine::Vec2(size.width / 2, size.height - UiKit::points(110)));
    addChild(offer, 3);
    if (StrokeLabelTTF* caption =
            StrokeLabelTTF::create(ScreenKit::text(149), ScreenKit::kBlackFont, UiKit::points(24), 2,
                                   engine::Color3B(110, 20, 10))) {
        caption->setPosition(engine::Vec2(size.width / 2, size.height - UiKit::points(160)));
        addChild(caption, 3);
    }
    engine::Sprite* box = UiKit::sprite("ExchangeCodeEditBox.png", kModule);
    if (!box) return false;
    box->setPosition(engine::Vec2(size.width / 2, size.height / 2 - UiKit::points(10)));
    addChild(box, 2);
    field_ = CursorTextField::textFieldWithPlaceHolder(" ", ScreenKit::kBlackFont, UiKit::points(26));
    if (!field_) return false;
    field_->setMaxLength(kMaxCodeLength);
    field_->setColor(engine::Color3B(45, 45, 45));
    field_->setPosition(box->getPosition());
    addChild(field_, 3);
    // Tapping the box gives the field the keyboard.
    if (engine::Sprite* face = UiKit::sprite("ExchangeCodeEditBox.png", kModule)) {
        face->setOpacity(0);
        auto* opener =
            engine::MenuItemSprite::create(face, nullptr, [this](engine::Ref*) { field_->openIME(); });
        opener->setName("exchange.field");
        opener->setScaleX(box->getScaleX());
        opener->setScaleY(box->getScaleY());
        engine::Menu* menu = engine::Menu::create(opener);
        menu->setPosition(box->getPosition());
        addChild(menu, 4);
    }
    if (engine::LabelTTF* hint = ScreenKit::ttf(ScreenKit::text(150), 18, engine::Color3B(120, 100, 80))) {
        hint->setPosition(engine::Vec2(size.width / 2, size.height / 2 - UiKit::points(65)));
        addChild(hint, 3);
    }
    if (!windowsMenuBoxes(
            1, [this](engine::Ref*) { clickExchange(); }, ScreenKit::text(43), nullptr, ""))
        return false;
    ClientState::getInstance()->exchangeCodeWindow = this;
    ClientNetHooks& hooks = ClientNet::getInstance()->hooks;
    hooks.exchangeCodeNotice = [](const std::string& text) {
        if (auto* w = dynamic_cast<ExchangeCodeLayer*>(ClientState::getInstance()->exchangeCodeWindow))
            w->replyNotice(text);
    };
    hooks.exchangeCodeReward = [](unsigned money, unsigned diamonds) {
        if (auto* w = dynamic_cast<ExchangeCodeLayer*>(ClientState::getInstance()->exchangeCodeWindow))
            w->updateReward(money, diamonds);
    };
    return true;
}

std::string ExchangeCodeLayer::normalisedCode(const std::string& typed) {
    std::string code;
    for (unsigned char c : typed) {
        if (c == ' ') continue;
        if (!std::isalnum(c)) return "";
        code.push_back(static_cast<char>(std::tolower(c)));
    }
    return code;
}

void ExchangeCodeLayer::clickExchange() {
    if (waiting_ || isClosing() || isCloseRequested()) return;
    SoundManager::getInstance()->PlaySoundEffect(Effect_CommonMenu, false);
    const std::string code = normalisedCode(field_->getInputString());
    if (code.empty()) {
        ScreenKit::notice(this, ScreenKit::text(kUnknownCodeString), 3000);
        return;
    }
    if (!ClientState::getInstance()->netUsable) {
        ScreenKit::notice(this, ScreenKit::text(kNoNetworkString), 3000);
        return;
    }
    waiting_ = true;
    engine::Action* timer = engine::Sequence::create(engine::DelayTime::create(kReplySeconds),
                                                     engine::CallFunc::create([this] { replyTimedOut(); }));
    timer->setTag(kReplyTimerTag);
    runAction(timer);
    engine::log(engine::LogLevel::Info, kModule, "exchanging the code \"%s\"", code.c_str());
    PHPProtocolMgr::getInstance()->RequireRewardKeyGet(ClientNet::userId(), code);
}

void ExchangeCodeLayer::replyTimedOut() {
    if (!waiting_) return;
    waiting_ = false;
    ScreenKit::notice(this, ScreenKit::text(kNoNetworkString), 3000);
}

void ExchangeCodeLayer::replyNotice(const std::string& text) {
    waiting_ = false;
    stopActionByTag(kReplyTimerTag);
    ScreenKit::notice(this, text, 3000);
}

void ExchangeCodeLayer::updateReward(unsigned money, unsigned diamonds) {
    engine::log(engine::LogLevel::Info, kModule, "the code paid %u coins and %u crystals", money, diamonds);
    field_->clearInputString();
}
