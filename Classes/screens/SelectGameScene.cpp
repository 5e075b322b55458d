#include "screens/SelectGameScene.h"

#include <algorithm>
#include <cmath>

#include "app/SceneFlow.h"
#include "effects/SoundManager.h"
#include "engine/core/CreateHelper.h"
#include "engine/core/Log.h"
#include "engine/draw/Sprite.h"
#include "progress/GameStorageManager.h"
#include "screens/MainScene.h"
#include "screens/SceneArt.h"
#include "screens/SceneMenuInSelectGameScene.h"
#include "screens/UnlockSceneLayer.h"
#include "ui/PagePointControl.h"
#include "ui/ScrollViewEx.h"
#include "ui/UiKit.h"
#include "ui/UnlockMenuItem.h"
#include "ui/WindowsAHorizontalTableCell.h"
#include "ui/WindowsAHorizontalTableContainer.h"
#include "ui/WindowsAHorizontalTableLayer.h"

namespace {
constexpr const char* kModule = "SelectGameScene";
const engine::Size kTableSize(665, 350);
const engine::Vec2 kTablePosition(100, 70);
}  // namespace

bool sortByPriority(const ScenePriority& a, const ScenePriority& b) {
    // Higher priority comes first. The comparison is strict, as the sort requires, so equal
    // entries count as equal.
    return a.priority > b.priority;
}

SelectGameScene* SelectGameScene::create(int actType, const engine::Vec2& point) {
    return engine::createWith<SelectGameScene>([&](SelectGameScene& window) {
        window.maskWanted = true;
        return window.init(actType, point);
    });
}

std::vector<int> SelectGameScene::sortedSceneIds() {
    GameStorageManager* storage = GameStorageManager::getInstance();
    // The unlock flags are read for each number up to this count, so it must not pass
    // kMaxSceneCount even if the scene table is longer.
    const int count = std::min(SceneArt::sceneCount(), kMaxSceneCount);
    std::vector<ScenePriority> order;
    for (int i = 1; i <= count; ++i) {
        // Lower numbers come first within a group, and the two bonuses are far larger than the
        // count, so the groups do not mix. With 12 scenes and only scene 5 unlocked, scene 1 gets
        // 1000011, scene 11 gets 1000001, scene 5 gets 100007 and scene 2 gets 10, which gives the
        // order 1, 11, 5, 2.
        int priority = count - i;
        if (i == 1 || i == 11) priority += 1000000;
        if (storage->getGlobalHadUnlockScene()[i - 1]) priority += 100000;
        order.push_back({i, priority});
    }
    std::stable_sort(order.begin(), order.end(), sortByPriority);
    std::vector<int> ids;
    for (const ScenePriority& p : order) ids.push_back(p.sceneId);
    return ids;
}

int SelectGameScene::cellCount(int tiles) {
    if (tiles <= 0) return 0;
    const int pages = (tiles - 1) / kTilesPerPage;
    // A last page with four tiles or more fills its top row and so needs all four columns; with
    // fewer it needs one column per tile. At eight tiles a page, 10 tiles take 4 + 2 = 6 cells,
    // and 12 or 16 tiles take 8.
    if (tiles % kTilesPerPage > 3 || tiles % kTilesPerPage == 0) return 4 * pages + 4;
    return 4 * pages + (tiles - 1) % 4 + 1;
}

// Every page holds two rows of four: cell c shows tile (c / 4) * 8 + c mod 4 at the top and the
// tile four further on at the bottom, on later pages as on the first.
int SelectGameScene::tileIndexAt(int cell, int row, int tiles) {
    // Cell 5 in the lower row gives 8 + 1 + 4 = 13 at eight tiles a page. With 14 tiles that is
    // the last one; with 10 the place stays empty and the answer is -1.
    const int index = (cell / 4) * kTilesPerPage + cell % 4 + (row == 1 ? 4 : 0);
    return index < tiles ? index : -1;
}

bool SelectGameScene::init(int actType, const engine::Vec2& point) {
    if (!GameLayerBase::init()) return false;
    engine::Sprite* title = UiKit::sprite("ImageLabel_SelectScene.png", kModule);
    if (!windowsUniversalInitNew(actType, true, title != nullptr, title, false, point)) return false;
    sortSceneMenus();
    if (tiles_.empty()) return false;
    if (!windowsHorizontalTable(
            true, engine::Size(UiKit::points(kTableSize.width), UiKit::points(kTableSize.height)),
            engine::Vec2(UiKit::points(kTablePosition.x), UiKit::points(kTablePosition.y)), 3))
        return false;
    addPageDots();

    scheduleUpdate();
    return true;
}

// Dots under the table, one per page of four columns, so that a player sees that more scenes
// wait a drag away; the gold one follows the scrolling.
void SelectGameScene::addPageDots() {
    const int tiles = static_cast<int>(tiles_.size()) + (unlockTile_ ? 1 : 0);
    pageDots_ = PagePointControl::create(cellCount(tiles), 4);
    if (pageDots_ == nullptr) return;
    pageDots_->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    pageDots_->ignoreAnchorPointForPosition(false);
    pageDots_->setPosition(engine::Vec2(getContentSize().width / 2, UiKit::points(kTablePosition.y - 22)));
    addChild(pageDots_, 4);
}

void SelectGameScene::followPage() {
    if (pageDots_ == nullptr || !horizontalTableLayer || horizontalTableContainer == nullptr) return;
    const ScrollViewEx* scroll = horizontalTableLayer->getScrollView();
    if (scroll == nullptr || cells_.empty()) return;
    const float stride = horizontalTableContainer->getContentSize().width / static_cast<float>(cells_.size());
    if (stride <= 0.0f) return;
    // The column at the view's right edge names the page shown.
    const float rightEdge = scroll->getViewSize().width - scroll->getContentOffset().x;
    const int item = static_cast<int>(std::ceil(rightEdge / stride - 0.5f));
    pageDots_->setCurPagePoint(std::clamp(item, 1, static_cast<int>(cells_.size())));
}

void SelectGameScene::sortSceneMenus() {
    tiles_.clear();
    for (int id : sortedSceneIds()) {
        // create returns an autoreleased tile that has no parent until fillCells places it, so the
        // RefPtr is what keeps it alive.
        engine::RefPtr<SceneMenuInSelectGameScene> tile(SceneMenuInSelectGameScene::create(
            id, [this](SceneMenuInSelectGameScene* t) { clickStartGame(t); }));
        if (tile) tiles_.push_back(tile);
    }
    // Two rows of four tiles fill the table.
    if (!tiles_.empty()) {
        // The first tile stands for the rest, since they share the same box picture. If points
        // left numbers unchanged, a tile of 200 x 180 would have 158.25 of width and 169 of height
        // to fit, giving 0.79 and 0.94; the smaller one wins, and 1 is the limit.
        const engine::Size natural = tiles_.front()->getContentSize();
        const float scale =
            std::min({1.0f, (UiKit::points(kTableSize.width) / 4 - UiKit::points(8)) / natural.width,
                      (UiKit::points(kTableSize.height) / 2 - UiKit::points(6)) / natural.height});
        for (auto& tile : tiles_) {
            tile->setScale(scale);
            // With a zero anchor that is not ignored, a tile's position means its lower left
            // corner, which is what fillCells counts on.
            tile->setAnchorPoint(engine::Vec2::ZERO);
            tile->ignoreAnchorPointForPosition(false);
        }
        tileScale_ = scale;
        tileSize_ = engine::Size(natural.width * scale, natural.height * scale);
    }
    // The tile after the last scene says that more scenes are unlocked in the battle; it does nothing.
    engine::Sprite* box = UiKit::sprite("WindowMenuContentBigBox.png", kModule);
    if (box) {
        if (engine::Sprite* more = UiKit::sprite("SelectSceneUnlock.png", kModule)) {
            more->setPosition(
                engine::Vec2(box->getContentSize().width / 2, box->getContentSize().height / 2));
            box->addChild(more);
        }
        box->setAnchorPoint(engine::Vec2::ZERO);
        box->setScale(tileScale_);
        unlockTile_ = box;
    }
}

bool SelectGameScene::fillingHorizontalTableContainer() {
    // Shares the width left by four tiles among four gaps, so that one page fills the table. Tiles
    // wider than a quarter of the table get a gap of 0, not a negative one.
    const float gap = std::max(0.0f, (UiKit::points(kTableSize.width) - 4 * tileSize_.width) / 4);
    horizontalTableContainer = WindowsAHorizontalTableContainer::create(
        engine::Size(UiKit::points(kTableSize.width), UiKit::points(kTableSize.height)), 0, gap);
    if (!horizontalTableContainer) return false;
    fillCells();
    return true;
}

void SelectGameScene::fillCells() {
    // The old columns go first, or a refill would put the new ones beside them.
    horizontalTableContainer->clearAllData();
    for (auto& cell : cells_) cell->removeFromParent();
    cells_.clear();
    // The extra tile counts as one more, so its index is tiles_.size() and it takes the place
    // after the last scene.
    const int tiles = static_cast<int>(tiles_.size()) + (unlockTile_ ? 1 : 0);
    const float height = UiKit::points(kTableSize.height);
    for (int c = 0; c < cellCount(tiles); ++c) {
        WindowsAHorizontalTableCell* cell =
            WindowsAHorizontalTableCell::create(engine::Size(tileSize_.width, height));
        if (!cell) continue;
        for (int row = 0; row < 2; ++row) {
            const int index = tileIndexAt(c, row, tiles);
            if (index < 0) continue;
            engine::Node* tile =
                index < static_cast<int>(tiles_.size()) ? tiles_[index].get() : unlockTile_.get();
            if (!tile) continue;
            // A tile may still sit in a cell of an earlier fill, and a node can have only one
            // parent, so it is detached before it is added again.
            tile->removeFromParent();
            // Both rows keep 3 points from the edge: at a height of 350 and a tile height of 160,
            // the upper row stands at 187 and the lower one at 3.
            const float top = height - tileSize_.height - UiKit::points(3);
            tile->setPosition(engine::Vec2(0, row == 0 ? top : UiKit::points(3)));
            cell->addChild(tile, 1);
        }
        horizontalTableContainer->addData(cell, c + 1);
        cells_.emplace_back(cell);
    }
    horizontalTableContainer->arrangeData(0);
}

void SelectGameScene::updateTableState() {
    // An unlock changes the order, so the tiles are built anew and not moved. Pointers to earlier
    // tiles must not be kept across this call.
    sortSceneMenus();
    if (horizontalTableContainer) fillCells();
}

void SelectGameScene::clickStartGame(SceneMenuInSelectGameScene* tile) {
    if (starting_ || isClosing() || isCloseRequested()) return;
    // A press that dragged the table is no press.
    if (horizontalTableLayer && horizontalTableLayer->getScrollView() &&
        horizontalTableLayer->getScrollView()->isMyTouchedMoved())
        return;
    const int id = tile->getSceneId();
    if (id < 1 || id > SceneArt::sceneCount()) return;
    if (!tile->isOpen()) {
        // A locked scene offers its unlock, shown first in the scene-unlock window.
        SoundManager::getInstance()->PlaySoundEffect(Effect_CommonMenu, false);
        clickUnlockSenceID = id;
        auto* layer = dynamic_cast<GameLayerBase*>(getParent());
        if (UnlockSceneLayer* window = UnlockSceneLayer::create(ActType_Scaling, engine::Vec2::ZERO);
            window && layer)
            window->playAppearAction(ActType_Scaling, layer, kTag + 10, engine::Vec2::ZERO);
        return;
    }
    starting_ = true;
    SoundManager::getInstance()->PlaySoundEffect(Effect_StateSelect, false);
    if (horizontalTableLayer) horizontalTableLayer->setVisible(false);
    SceneFlow& flow = SceneFlow::get();
    flow.selectedSceneId = id;
    engine::log(engine::LogLevel::Info, kModule, "starting the battle of scene %d", id);
    flow.StartSceneWithState(SceneTagBattle);
}

void SelectGameScene::callBackFunctionCloseWindow() {
    // Read before the base call, which may itself mark the window as closing; read afterwards, a
    // first close could look like a repeated one and the menu would not come back.
    const bool wasClosing = isCloseRequested();
    WindowsA::callBackFunctionCloseWindow();
    // Leaving the selection for the menu shows the menu's boxes again; starting a battle does not.
    if (!wasClosing && !starting_)
        if (auto* menu = dynamic_cast<MainScene*>(getParent())) menu->playEnterActionA();
}

void SelectGameScene::update(float dt) {
    GameStorageManager* storage = GameStorageManager::getInstance();
    dataBuffer.clear();
    dataBuffer << static_cast<uint32_t>(tiles_.size());
    for (const auto& tile : tiles_) {
        const int id = tile->getSceneId();
        dataBuffer << static_cast<int64_t>(storage->getGlobalBufferSceneUnlockTimePoint()[id - 1] != 0);
    }
    followPage();
    WindowsA::update(dt);
}

void SelectGameScene::reload() {
    // Only locked tiles are asked. unlockScene looks up the stored time itself, so those without
    // any stay locked.
    for (const auto& tile : tiles_)
        if (tile->getState() != SceneMenuInSelectGameScene::kAlwaysOpen && !tile->isOpen())
            tile->unlockScene();
}

std::vector<std::string> SelectGameScene::inspectTexts() const {
    std::vector<std::string> texts;
    for (const auto& tile : tiles_) texts.push_back(tile->describe());
    return texts;
}
