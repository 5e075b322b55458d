#include "screens/NewsCenter.h"

#include "app/ClientState.h"
#include "engine/draw/LabelTTF.h"
#include "screens/HistorySuggestionList.h"
#include "screens/ScreenKit.h"
#include "ui/UiKit.h"

NewsCenter* NewsCenter::create(int actType, const engine::Vec2& point) {
    auto* window = new NewsCenter();
    window->setMaskWanted(true);
    if (window->init(actType, point)) {
        window->autorelease();
        return window;
    }
    delete window;
    return nullptr;
}

std::string NewsCenter::newsText() {
    const ClientState* client = ClientState::getInstance();
    // A long announcement is cut so that it stays inside the window.
    if (client->netUsable && !client->announcementText.empty())
        return HistorySuggestionList::shorten(client->announcementText, kLongestNews);
    return ScreenKit::text(kNoNewsString);
}

bool NewsCenter::init(int actType, const engine::Vec2& point) {
    if (!GameLayerBase::init()) return false;
    if (!windowsUniversalInitNormal(actType, true, true, ScreenKit::text(19), false, point)) return false;
    engine::LabelTTF* text = ScreenKit::ttf(newsText(), 25, engine::Color3B(45, 45, 45), 615);
    if (!text) return false;
    text->setAnchorPoint(engine::Vec2(0, 1));
    text->setPosition(engine::Vec2((getContentSize().width - UiKit::points(615)) / 2,
                                   getContentSize().height - UiKit::points(90)));
    addChild(text, 3);
    return true;
}

void NewsCenter::callBackFunctionCloseWindow() {
    const bool wasClosing = isCloseRequested();
    WindowsA::callBackFunctionCloseWindow();
    if (!wasClosing && closed_) {
        auto closed = std::move(closed_);
        closed_ = nullptr;
        closed();
    }
}
