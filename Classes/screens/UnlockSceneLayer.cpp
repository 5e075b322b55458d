#include "screens/UnlockSceneLayer.h"

#include <algorithm>

#include "app/SceneFlow.h"
#include "data/GameConfigLoad.h"
#include "effects/SoundManager.h"
#include "engine/core/Actions.h"
#include "engine/core/Log.h"
#include "progress/GameStorageManager.h"
#include "progress/ProgressEnv.h"
#include "screens/SceneArt.h"
#include "screens/ScreenKit.h"
#include "screens/SelectGameScene.h"
#include "screens/UnlockLock.h"
#include "screens/UnlockSceneTableCell.h"
#include "screens/UnlockWeaponLayer.h"
#include "ui/UiKit.h"
#include "ui/WindowsAHorizontalTableContainer.h"

// init reads it once, so a caller has to set it before create.
int clickUnlockSenceID = 1;

namespace {
constexpr int kTitleString = 41;
// Three whole cards (220 points each, 10 apart): a narrower view cut the neighbours of the
// centred card on both sides.
const engine::Size kTableSize(680, 316);
constexpr int kManiTooLowString = 87;
constexpr int kPaidString = 119;
}  // namespace

UnlockSceneLayer* UnlockSceneLayer::create(int actType, const engine::Vec2& point) {
    return ScreenKit::createWindow<UnlockSceneLayer>(actType, point);
}

bool UnlockSceneLayer::init(int actType, const engine::Vec2& point) {
    if (!buildWindow(actType, point, kTitleString, kTableSize)) return false;
    if (UnlockSceneTableCell* first = cellOf(clickUnlockSenceID)) {
        scrollIntoView(first);
        // blink returns at once on a null lock, so a cell without one needs no check here.
        UnlockLock::blink(first->getLock());
    }
    return true;
}

bool UnlockSceneLayer::fillingHorizontalTableContainer() {
    if (!makeContainer(kTableSize, 10)) return false;
    cells_.clear();
    for (int id = 1; id <= SceneArt::sceneCount(); ++id) {
        UnlockSceneTableCell* cell = UnlockSceneTableCell::create(id, UiKit::points(kTableSize.height));
        // A scene whose cell fails is left out, so a position in cells_ need not be the id minus
        // 1; cellOf therefore searches by id.
        if (!cell) continue;
        horizontalTableContainer->addData(cell, id);
        cells_.push_back(cell);
    }
    horizontalTableContainer->arrangeData(0);
    return !cells_.empty();
}

UnlockSceneTableCell* UnlockSceneLayer::cellOf(int sceneId) const {
    for (UnlockSceneTableCell* cell : cells_)
        if (cell->getSceneId() == sceneId) return cell;
    return nullptr;
}

void UnlockSceneLayer::touchWindowsHorizontalTable(engine::ScrollView*, engine::Node* node) {
    if (auto* cell = dynamic_cast<UnlockSceneTableCell*>(node)) touchScene(cell->getSceneId());
}

void UnlockSceneLayer::touchScene(int sceneId) {
    UnlockSceneTableCell* cell = cellOf(sceneId);
    if (!cell || starting_ || isClosing() || isCloseRequested()) return;
    GameStorageManager* storage = GameStorageManager::getInstance();
    const int crystals = static_cast<int>(storage->getGlobalCurPlayerCrystals());
    if (cell->hasLock() && crystals < cell->getNeedCrystals()) {
        ScreenKit::tooFewCrystals(this, 3100);
        return;
    }
    if (!cell->hasLock()) {
        // An open scene: straight into its battle, nothing paid.
        starting_ = true;
        SoundManager::getInstance()->PlaySoundEffect(Effect_StateSelect, false);
        SceneFlow& flow = SceneFlow::get();
        flow.selectedSceneId = sceneId;
        flow.StartSceneWithState(SceneTagBattle);
        return;
    }
    if (static_cast<int>(storage->getGlobalCurPlayerSceneUnlockWeaponMani()) < cell->getNeedMani()) {
        ScreenKit::question(this, ScreenKit::format(ScreenKit::text(kManiTooLowString), cell->getNeedMani()),
                            79, 80, 3100, [this] { openWeaponUnlock(); });
        return;
    }
    // The level is part of what the lock shows; an unlock below it would pay for a scene whose
    // lock says it cannot be had yet.
    if (static_cast<int>(storage->getGlobalCurPlayerLevel()) < cell->getNeedLevel()) {
        ScreenKit::notice(this, ScreenKit::text(105), 3000);
        return;
    }
    unlock(cell);
}

void UnlockSceneLayer::unlock(UnlockSceneTableCell* cell) {
    GameStorageManager* storage = GameStorageManager::getInstance();
    const int id = cell->getSceneId();
    storage->SaveAllData();
    SoundManager::getInstance()->PlaySoundEffect(Effect_UnlockScene, false);
    cell->removeLockState(true);
    if (cell->getCoinGift() != 0)
        storage->setGlobalCurPlayerCoins(storage->getGloabalCurPlayerCoins() +
                                         static_cast<unsigned>(cell->getCoinGift()));
    storage->setGlobalCurPlayerCrystals(storage->getGlobalCurPlayerCrystals() -
                                        static_cast<unsigned>(cell->getNeedCrystals()));
    storage->setGlobalCurPlayerSceneUnlockCode(static_cast<unsigned>(id));
    storage->getGlobalBufferSceneUnlockTimePoint()[id - 1] = ProgressEnv::wallTime();
    storage->getAchievements().noteRecord();
    storage->getGlobalHadUnlockScene()[id - 1] = 1;
    storage->updateHasUnlockAllSceneTag();
    // The paid unlock is on disk at once: a crash now must not take the crystals without the scene.
    storage->SaveAllData();
    if (auto* selection = dynamic_cast<SelectGameScene*>(
            getParent() ? getParent()->getChildByTag(SelectGameScene::kTag) : nullptr))
        selection->updateTableState();
    const std::string paid =
        ScreenKit::format(ScreenKit::text(kPaidString), cell->getNeedCrystals(), cell->getCoinGift());
    engine::RefPtr<UnlockSceneLayer> self(this);
    runAction(engine::Sequence::create(
        engine::DelayTime::create(1.5f),
        engine::CallFunc::create([self, paid] { ScreenKit::notice(self.get(), paid, 3000); })));
    const int index = static_cast<int>(std::find(cells_.begin(), cells_.end(), cell) - cells_.begin());
    sendUnlockEvents(std::to_string(index + 100));
}

void UnlockSceneLayer::openWeaponUnlock() {
    // The weapon window opens on the same parent as this one, one z higher, so it lies on top.
    auto* layer = dynamic_cast<GameLayerBase*>(getParent());
    UnlockWeaponLayer* window = UnlockWeaponLayer::create(ActType_Scaling, engine::Vec2::ZERO);
    if (layer && window)
        window->playAppearAction(ActType_Scaling, layer, getZOrder() + 1, engine::Vec2::ZERO);
}

std::vector<std::string> UnlockSceneLayer::inspectTexts() const {
    std::vector<std::string> texts = {ScreenKit::text(kTitleString)};
    for (const UnlockSceneTableCell* cell : cells_) texts.push_back(cell->describe());
    return texts;
}
