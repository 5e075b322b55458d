#include "screens/DailyBoardWindow.h"

#include <vector>

#include "engine/draw/LabelTTF.h"
#include "net/ClientNet.h"
#include "net/PHPProtocolMgr.h"
#include "screens/ScreenKit.h"
#include "screens/ScrollingPage.h"
#include "ui/ScrollViewEx.h"
#include "ui/UiKit.h"

namespace {

constexpr const char* kModule = "DailyBoardWindow";
constexpr int kTitleString = 450;
constexpr int kCatchString = 451;
constexpr int kWonString = 452;
constexpr int kOwnPlaceString = 453;
constexpr int kNoPlaceString = 454;
constexpr int kVerifiedOnlyString = 455;
constexpr int kEmptyString = 456;
constexpr int kLoadingString = 457;
constexpr int kReplyTimerTag = 7411;
constexpr int kStatusTag = 7412;
constexpr int kCatchColumnTag = 7413;
constexpr int kWonColumnTag = 7414;
// Two columns in the window, below the title ribbon.
constexpr float kColumnWidth = 320;
constexpr float kListHeight = 238;
constexpr float kListBottom = 84;
const engine::Color3B kHeadInk(150, 40, 20);
const engine::Color3B kRowInk(90, 50, 10);
const engine::Color3B kOwnInk(30, 110, 20);
const engine::Color3B kNoteInk(120, 110, 100);

DailyBoardWindow* openWindow = nullptr;

// One place: its rank and the player's name on the left, the value on the right.
engine::Node* placeRow(const DailyBoard::Place& place, float width) {
    engine::Node* row = engine::Node::create();
    const float height = UiKit::points(DailyBoardWindow::kRowHeight);
    row->setContentSize(engine::Size(width, height));
    if (engine::LabelTTF* who = ScreenKit::ttfAt(std::to_string(place.rank) + ". " + place.name, 20, kRowInk,
                                                 engine::Vec2(UiKit::points(8), height / 2), 0.0f)) {
        UiKit::fitOnPlate(who, width * 0.7f, 0);
        row->addChild(who);
    }
    if (engine::LabelTTF* value = ScreenKit::ttfAt(std::to_string(place.value), 20, kRowInk,
                                                   engine::Vec2(width - UiKit::points(8), height / 2), 1.0f))
        row->addChild(value);
    return row;
}

}  // namespace

DailyBoardWindow::DailyBoardWindow() : request_(this, kReplyTimerTag, kModule) {}

DailyBoardWindow* DailyBoardWindow::create(int actType, const engine::Vec2& point) {
    return ScreenKit::createWindow<DailyBoardWindow>(actType, point);
}

DailyBoardWindow* DailyBoardWindow::getOpen() {
    return openWindow;
}

DailyBoardWindow::~DailyBoardWindow() {
    if (openWindow == this) openWindow = nullptr;
}

bool DailyBoardWindow::init(int actType, const engine::Vec2& point) {
    if (!GameLayerBase::init()) return false;
    if (!windowsUniversalInitNormal(actType, true, true, ScreenKit::text(kTitleString), false, point))
        return false;
    openWindow = this;
    ClientNetHooks& hooks = ClientNet::getInstance()->hooks;
    hooks.dailyBoardArrived = [](const DailyBoard& board) {
        if (openWindow != nullptr) openWindow->showBoard(board);
    };
    hooks.dailyBoardFailed = [] {
        if (openWindow == nullptr) return;
        openWindow->request_.finish();
        openWindow->setStatus(ScreenKit::text(ServerRequestGuard::kNoNetworkString));
    };
    request_.setTimedOut([this](int) { setStatus(ScreenKit::text(ServerRequestGuard::kNoNetworkString)); });
    if (request_.start()) {
        setStatus(ScreenKit::text(kLoadingString));
        PHPProtocolMgr::getInstance()->RequireDailyBoard(ClientNet::userId());
    } else {
        setStatus(ScreenKit::text(ServerRequestGuard::kNoNetworkString));
    }
    return true;
}

void DailyBoardWindow::setStatus(const std::string& text) {
    removeChildByTag(kStatusTag);
    const engine::Size size = getContentSize();
    if (engine::LabelTTF* status =
            ScreenKit::ttfAt(text, 20, kNoteInk, engine::Vec2(size.width / 2, UiKit::points(40)), 0.5f))
        addChild(status, 4, kStatusTag);
}

void DailyBoardWindow::showBoard(const DailyBoard& board) {
    request_.finish();
    const float width = getContentSize().width;
    addColumn(kCatchString, board.biggestCatch, board.ownCatch,
              width / 2 - UiKit::points(kColumnWidth / 2 + 10), kCatchColumnTag);
    addColumn(kWonString, board.mostWon, board.ownWon, width / 2 + UiKit::points(kColumnWidth / 2 + 10),
              kWonColumnTag);
    setStatus(board.date + "  " + ScreenKit::text(kVerifiedOnlyString));
}

void DailyBoardWindow::addColumn(int titleString, const std::vector<DailyBoard::Place>& places,
                                 const DailyBoard::Place& own, float centreX, int tag) {
    removeChildByTag(tag);
    engine::Node* column = engine::Node::create();
    addChild(column, 3, tag);
    const float width = UiKit::points(kColumnWidth);
    const float listTop = UiKit::points(kListBottom + kListHeight);
    if (engine::LabelTTF* head = ScreenKit::ttfAt(ScreenKit::text(titleString), 22, kHeadInk,
                                                  engine::Vec2(centreX, listTop + UiKit::points(16)), 0.5f))
        column->addChild(head);
    if (places.empty()) {
        if (engine::LabelTTF* none =
                ScreenKit::ttfAt(ScreenKit::text(kEmptyString), 18, kNoteInk,
                                 engine::Vec2(centreX, listTop - UiKit::points(30)), 0.5f))
            column->addChild(none);
    } else {
        const float rowHeight = UiKit::points(kRowHeight);
        const float pageHeight = rowHeight * static_cast<float>(places.size());
        engine::Node* page = engine::Node::create();
        page->setContentSize(engine::Size(width, pageHeight));
        for (size_t i = 0; i < places.size(); ++i) {
            engine::Node* row = placeRow(places[i], width);
            row->setPosition(engine::Vec2(0, pageHeight - rowHeight * static_cast<float>(i + 1)));
            page->addChild(row);
        }
        if (ScrollViewEx* list =
                ScrollingPage::create(page, engine::Size(width, UiKit::points(kListHeight)))) {
            list->setPosition(engine::Vec2(centreX - width / 2, UiKit::points(kListBottom)));
            column->addChild(list);
        }
    }
    const std::string ownText = own.rank > 0
                                    ? ScreenKit::format(ScreenKit::text(kOwnPlaceString), own.rank, own.value)
                                    : ScreenKit::text(kNoPlaceString);
    if (engine::LabelTTF* mine = ScreenKit::ttfAt(
            ownText, 19, kOwnInk, engine::Vec2(centreX, UiKit::points(kListBottom - 20)), 0.5f)) {
        UiKit::fitOnPlate(mine, width, 0);
        column->addChild(mine);
    }
}
