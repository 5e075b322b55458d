#include "screens/UnlockWeaponLayer.h"

#include "data/GameConfigLoad.h"
#include "effects/SoundManager.h"
#include "engine/core/Log.h"
#include "progress/GameStorageManager.h"
#include "screens/ScreenKit.h"
#include "screens/UnlockWeaponTableCell.h"
#include "ui/UiKit.h"
#include "ui/WindowsAHorizontalTableContainer.h"

namespace {
constexpr const char* kModule = "UnlockWeaponLayer";
constexpr int kTitleString = 40;
const engine::Size kTableSize(615, 316);
constexpr int kOutOfOrderString = 98;
constexpr int kLevelTooLowString = 105;
}  // namespace

UnlockWeaponLayer* UnlockWeaponLayer::create(int actType, const engine::Vec2& point) {
    return ScreenKit::createWindow<UnlockWeaponLayer>(actType, point);
}

bool UnlockWeaponLayer::init(int actType, const engine::Vec2& point) {
    if (!buildWindow(actType, point, kTitleString, kTableSize)) return false;
    // The next step to unlock is in view.
    scrollIntoView(cellAt(GameConfigLoad::getInstance()->getCurLockWeaponPosition() + 1));
    return true;
}

bool UnlockWeaponLayer::fillingHorizontalTableContainer() {
    if (!makeContainer(kTableSize, 12)) return false;
    // The pointers belong to the previous filling, so they go before new cells are collected.
    cells_.clear();
    int id = 0;
    for (const ManiUnlockInfo& step : GameConfigLoad::getInstance()->getManiUnlockVec()) {
        ++id;
        UnlockWeaponTableCell* cell =
            UnlockWeaponTableCell::create(id, UiKit::points(kTableSize.height), step.plantType, step.mani,
                                          step.levelNeeded, step.crystalPrice);
        // One step that cannot be built fails the whole table, because a gap would break the match
        // between id and index in cells_.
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
    // A table without steps counts as a failure.
    return !cells_.empty();
}

UnlockWeaponTableCell* UnlockWeaponLayer::cellAt(int cellId) const {
    // Id 1 is cells_[0]. Ids 0 and size + 1 give null, so callers can ask for the neighbour of the
    // first or last step without a check of their own.
    return cellId >= 1 && cellId <= static_cast<int>(cells_.size()) ? cells_[cellId - 1] : nullptr;
}

void UnlockWeaponLayer::touchWindowsHorizontalTable(engine::ScrollView*, engine::Node* node) {
    engine::log(engine::LogLevel::Info, kModule, "touchWindowsHorizontalTable");
    if (auto* cell = dynamic_cast<UnlockWeaponTableCell*>(node)) unlockStep(cell->getCellID());
}

void UnlockWeaponLayer::unlockStep(int cellId) {
    UnlockWeaponTableCell* cell = cellAt(cellId);
    // The lock marks a step as still for sale. It is gone as soon as a purchase begins, so a
    // second touch cannot charge again.
    if (!cell || !cell->hasLock() || isClosing() || isCloseRequested()) return;
    // Step 1 has no lock, so step 2 can be bought from the start; step 3 waits until the lock of
    // step 2 is gone.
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
    // The check above ensures that the difference is not negative: 50 crystals and a price of 30
    // leave 20.
    storage->setGlobalCurPlayerCrystals(static_cast<unsigned>(crystals - cell->getNeedCrystals()));
    // Cells built later compare their own multiplier with this value to tell whether they are
    // unlocked.
    storage->setGlobalCurPlayerSceneUnlockWeaponMani(static_cast<unsigned>(cell->getMani()));
    // The payment may have made the next step too dear, so its lock is renewed after the new
    // balance is stored.
    if (UnlockWeaponTableCell* next = cellAt(cellId + 1); next && next->hasLock()) next->updateLockIcon();
    GameConfigLoad* config = GameConfigLoad::getInstance();
    // The position stops at the last index: with 5 cells it goes from 3 to 4 and then stays at 4.
    if (config->getCurLockWeaponPosition() + 1 < static_cast<int>(cells_.size()))
        config->setCurLockWeaponPosition(config->getCurLockWeaponPosition() + 1);
    // The paid unlock is on disk at once: a crash now must not take the crystals without the step.
    storage->SaveAllData();
    sendUnlockEvents(std::to_string(cellId));
}

std::vector<std::string> UnlockWeaponLayer::inspectTexts() const {
    std::vector<std::string> texts = {ScreenKit::text(kTitleString)};
    for (const UnlockWeaponTableCell* cell : cells_) texts.push_back(cell->describe());
    return texts;
}
