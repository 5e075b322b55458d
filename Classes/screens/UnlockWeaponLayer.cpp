#include "screens/UnlockWeaponLayer.h"

#include "app/WorldPacket.h"
#include "data/GameConfigLoad.h"
#include "effects/SoundManager.h"
#include "engine/core/Log.h"
#include "engine/draw/LabelBMFont.h"
#include "platform/common/TalkingDataThread.h"
#include "progress/GameStorageManager.h"
#include "screens/ScreenKit.h"
#include "screens/UnlockWeaponTableCell.h"
#include "ui/ScrollViewEx.h"
#include "ui/UiKit.h"
#include "ui/WindowsAHorizontalTableContainer.h"
#include "ui/WindowsAHorizontalTableLayer.h"

namespace {
constexpr const char* kModule = "UnlockWeaponLayer";
const engine::Size kTableSize(615, 316);
constexpr int kOutOfOrderString = 98;
constexpr int kLevelTooLowString = 105;

void sendUnlockEvents(const std::string& text) {
    for (int opcode : {TalkingDataThread::OpMissionBegin, TalkingDataThread::OpMissionCompleted}) {
        WorldPacket packet(opcode);
        packet << text;
        TalkingDataThread::getInstance()->SendPacket(&packet);
    }
}
}  // namespace

UnlockWeaponLayer* UnlockWeaponLayer::create(int actType, const engine::Vec2& point) {
    auto* window = new UnlockWeaponLayer();
    window->setMaskWanted(true);
    if (window->init(actType, point)) {
        window->autorelease();
        return window;
    }
    delete window;
    return nullptr;
}

bool UnlockWeaponLayer::init(int actType, const engine::Vec2& point) {
    if (!GameLayerBase::init()) return false;
    engine::LabelBMFont* title = ScreenKit::bmf(ScreenKit::text(40), "UIElement/Font/Font_Title.fnt", 0.8f);
    if (!windowsUniversalInitNew(actType, true, title != nullptr, title, false, point)) return false;
    const engine::Size size = getContentSize();
    const engine::Size view(UiKit::points(kTableSize.width), UiKit::points(kTableSize.height));
    if (!windowsHorizontalTable(true, view, engine::Vec2((size.width - view.width) / 2, UiKit::points(80)),
                                3))
        return false;
    // The next step to unlock is in view.
    const int position = GameConfigLoad::getInstance()->getCurLockWeaponPosition();
    if (UnlockWeaponTableCell* next = cellAt(position + 1); next && horizontalTableLayer) {
        ScrollViewEx* scroll = horizontalTableLayer->getScrollView();
        const float room = view.width - horizontalTableContainer->getContentSize().width;
        const float x = std::max(
            room, std::min(0.0f, view.width / 2 - next->getPositionX() - next->getContentSize().width / 2));
        if (scroll) scroll->setContentOffset(engine::Vec2(x, 0), false);
    }
    return true;
}

bool UnlockWeaponLayer::fillingHorizontalTableContainer() {
    horizontalTableContainer = WindowsAHorizontalTableContainer::create(
        engine::Size(UiKit::points(kTableSize.width), UiKit::points(kTableSize.height)), 0,
        UiKit::points(12));
    if (!horizontalTableContainer) return false;
    horizontalTableContainer->clearAllData();
    cells_.clear();
    int id = 0;
    for (const ManiUnlockInfo& step : GameConfigLoad::getInstance()->getManiUnlockVec()) {
        ++id;
        UnlockWeaponTableCell* cell =
            UnlockWeaponTableCell::create(id, UiKit::points(kTableSize.height), step.plantType, step.mani,
                                          step.levelNeeded, step.crystalPrice);
        if (!cell) {
            engine::log(engine::LogLevel::Error, kModule,
                        "step %d of the multiplier table has plant type %d, which has no picture", id,
                        step.plantType);
            return false;
        }
        horizontalTableContainer->addData(cell, id);
        cells_.push_back(cell);
    }
    horizontalTableContainer->arrangeData(0);
    return !cells_.empty();
}

UnlockWeaponTableCell* UnlockWeaponLayer::cellAt(int cellId) const {
    return cellId >= 1 && cellId <= static_cast<int>(cells_.size()) ? cells_[cellId - 1] : nullptr;
}

void UnlockWeaponLayer::touchWindowsHorizontalTable(engine::ScrollView*, engine::Node* node) {
    engine::log(engine::LogLevel::Info, kModule, "touchWindowsHorizontalTable");
    if (auto* cell = dynamic_cast<UnlockWeaponTableCell*>(node)) unlockStep(cell->getCellID());
}

void UnlockWeaponLayer::unlockStep(int cellId) {
    UnlockWeaponTableCell* cell = cellAt(cellId);
    if (!cell || !cell->hasLock() || isClosing() || isCloseRequested()) return;
    if (UnlockWeaponTableCell* previous = cellAt(cellId - 1); previous && previous->hasLock()) {
        ScreenKit::notice(this, ScreenKit::text(kOutOfOrderString), 3000, 2.0f, 26);
        return;
    }
    GameStorageManager* storage = GameStorageManager::getInstance();
    if (static_cast<int>(storage->getGlobalCurPlayerLevel()) < cell->getNeedLevel()) {
        ScreenKit::notice(this, ScreenKit::text(kLevelTooLowString), 3000);
        return;
    }
    const int crystals = static_cast<int>(storage->getGlobalCurPlayerCrystals());
    if (crystals < cell->getNeedCrystals()) {
        engine::log(engine::LogLevel::Info, kModule, "%d     %d", cell->getNeedCrystals(), crystals);
        ScreenKit::tooFewCrystals(this, 3100);
        return;
    }
    storage->SaveAllData();
    SoundManager::getInstance()->PlaySoundEffect(Effect_UnlockWeapon, false);
    cell->removeLockIcon();
    storage->setGlobalCurPlayerCrystals(static_cast<unsigned>(crystals - cell->getNeedCrystals()));
    storage->setGlobalCurPlayerSceneUnlockWeaponMani(static_cast<unsigned>(cell->getMani()));
    if (UnlockWeaponTableCell* next = cellAt(cellId + 1); next && next->hasLock()) next->updateLockIcon();
    GameConfigLoad* config = GameConfigLoad::getInstance();
    if (config->getCurLockWeaponPosition() + 1 < static_cast<int>(cells_.size()))
        config->setCurLockWeaponPosition(config->getCurLockWeaponPosition() + 1);
    // The paid unlock is on disk at once: a crash now must not take the crystals without the step.
    storage->SaveAllData();
    sendUnlockEvents(std::to_string(cellId));
}

void UnlockWeaponLayer::callBackFunctionCloseWindow() {
    const bool wasClosing = isCloseRequested();
    WindowsA::callBackFunctionCloseWindow();
    if (!wasClosing && closed_) {
        auto closed = std::move(closed_);
        closed_ = nullptr;
        closed();
    }
}

std::vector<std::string> UnlockWeaponLayer::inspectTexts() const {
    std::vector<std::string> texts = {ScreenKit::text(40)};
    for (const UnlockWeaponTableCell* cell : cells_) texts.push_back(cell->describe());
    return texts;
}
