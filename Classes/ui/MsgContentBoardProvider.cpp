#include "ui/MsgContentBoardProvider.h"

#include "engine/core/Log.h"
#include "engine/core/SingletonScope.h"
#include "engine/draw/Scale9Sprite.h"
#include "engine/draw/SpriteFrameCache.h"
#include "ui/UiKit.h"

namespace {
struct BoardInfo {
    const char* frame;
    float capX, capY, capW, capH;  // pixels
};

// Indexed directly by board type, so the order must match MsgBoxBoardType. A new entry raises
// kBoardCount by itself, but the "use 0 to 5" text in getMsgBoard() has to be changed by hand.
constexpr BoardInfo kBoards[] = {
    {"MsgBox_A.png", 10, 10, 1, 1}, {"MsgBox_B.png", 10, 10, 1, 1}, {"MsgBox_C.png", 30, 30, 1, 1},
    {"MsgBox_D.png", 30, 30, 1, 1}, {"MsgBox_E.png", 10, 10, 1, 1}, {"MsgBox_F.png", 70, 60, 1, 1},
};
constexpr int kBoardCount = sizeof(kBoards) / sizeof(kBoards[0]);
}  // namespace

MsgContentBoardProvider* MsgContentBoardProvider::getInstance() {
    static engine::ScopedSlot<MsgContentBoardProvider*> slot;
    return &slot.instance([] { return new MsgContentBoardProvider(); });
}

const char* MsgContentBoardProvider::frameName(int type) {
    return type >= 0 && type < kBoardCount ? kBoards[type].frame : nullptr;
}

engine::Scale9Sprite* MsgContentBoardProvider::getMsgBoard(int type, const engine::Size& size,
                                                           float extraWidth, float extraHeight) const {
    if (type < 0 || type >= kBoardCount) {
        engine::log(engine::LogLevel::Warn, "MsgContentBoardProvider", "board type %d is unknown: use 0 to 5",
                    type);
        return nullptr;
    }
    const BoardInfo& info = kBoards[type];
    if (engine::SpriteFrameCache::getInstance()->spriteFrameByName(info.frame) == nullptr) {
        engine::log(engine::LogLevel::Warn, "MsgContentBoardProvider",
                    "board \"%s\" is missing: load the sheet UIElement/MsgBox/MsgBoxBoard.plist first",
                    info.frame);
        return nullptr;
    }
    // The table is in pixels while the sprite works in points, hence the conversion.
    const engine::Rect insets(UiKit::points(info.capX), UiKit::points(info.capY), UiKit::points(info.capW),
                              UiKit::points(info.capH));
    engine::Scale9Sprite* board = engine::Scale9Sprite::createWithSpriteFrameName(info.frame, insets);
    if (board == nullptr) return nullptr;
    // A size of 200 x 100 with extras of 20 and 10 gives a board of 220 x 110.
    board->setPreferredSize(engine::Size(size.width + extraWidth, size.height + extraHeight));
    return board;
}
