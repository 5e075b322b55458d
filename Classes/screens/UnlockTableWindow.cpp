/*
 * Assembles a window around one horizontal table and offers its subclasses the steps they share.
 * buildWindow() sets up the base layer, then the window frame, then the table, and stops at the
 * first failure. A subclass calls makeContainer() before it adds cells, and scrollIntoView() once
 * the table exists.
 */
#include "screens/UnlockTableWindow.h"

#include <algorithm>

#include "app/WorldPacket.h"
#include "engine/draw/LabelBMFont.h"
#include "platform/common/TalkingDataThread.h"
#include "screens/ScreenKit.h"
#include "ui/ScrollViewEx.h"
#include "ui/UiKit.h"
#include "ui/WindowsAHorizontalTableContainer.h"
#include "ui/WindowsAHorizontalTableLayer.h"

bool UnlockTableWindow::buildWindow(int actType, const engine::Vec2& point, int titleString,
                                    const engine::Size& tableSize) {
    if (!GameLayerBase::init()) return false;
    engine::LabelBMFont* title =
        ScreenKit::bmf(ScreenKit::text(titleString), "UIElement/Font/Font_Title.fnt", 0.8f);
    // A title that could not be made is passed as absent and does not stop the window.
    if (!windowsUniversalInitNew(actType, true, title != nullptr, title, false, point)) return false;
    const engine::Size size = getContentSize();
    const engine::Size view(UiKit::points(tableSize.width), UiKit::points(tableSize.height));
    // The table is centred across the window: a view 600 wide in a window 700 wide starts at x =
    // 50.
    return windowsHorizontalTable(true, view, engine::Vec2((size.width - view.width) / 2, UiKit::points(80)),
                                  3);
}

bool UnlockTableWindow::makeContainer(const engine::Size& tableSize, float gap) {
    horizontalTableContainer = WindowsAHorizontalTableContainer::create(
        engine::Size(UiKit::points(tableSize.width), UiKit::points(tableSize.height)), 0, UiKit::points(gap));
    if (!horizontalTableContainer) return false;
    horizontalTableContainer->clearAllData();
    return true;
}

void UnlockTableWindow::scrollIntoView(const engine::Node* cell) {
    if (!cell || !horizontalTableLayer || !horizontalTableContainer) return;
    ScrollViewEx* scroll = horizontalTableLayer->getScrollView();
    if (!scroll) return;
    const float viewWidth = scroll->getViewSize().width;
    const float room = viewWidth - horizontalTableContainer->getContentSize().width;
    // The offset is negative when the table is moved left. With a view of 600, content of 1000 and
    // a cell 100 wide at x = 500, room is -400 and the offset -250; a cell at x = 0 would give 250
    // and is held at 0.
    const float x = std::max(
        room, std::min(0.0f, viewWidth / 2 - cell->getPositionX() - cell->getContentSize().width / 2));
    scroll->setContentOffset(engine::Vec2(x, 0), false);
}

void UnlockTableWindow::sendUnlockEvents(const std::string& text) {
    for (int opcode : {TalkingDataThread::OpMissionBegin, TalkingDataThread::OpMissionCompleted}) {
        WorldPacket packet(opcode);
        packet << text;
        TalkingDataThread::getInstance()->SendPacket(&packet);
    }
}
