#include "screens/GameHelp.h"

#include <algorithm>

#include "effects/SoundManager.h"
#include "engine/core/Log.h"
#include "engine/draw/LabelBMFont.h"
#include "progress/GameStorageManager.h"
#include "progress/SpecialZombieScenes.h"
#include "screens/GameHelpCell.h"
#include "screens/ScreenKit.h"
#include "ui/ScrollViewEx.h"
#include "ui/UiKit.h"

namespace {
constexpr const char* kModule = "GameHelp";
constexpr const char* kTabFont = "UIElement/Font/Font_LoginWords.fnt";
const int kTabStrings[] = {2, 48, 28};
constexpr float kTabGap = 6.0f;
const engine::Size kListSize(590, 540);
const engine::Vec2 kListPosition(115, 20);
constexpr float kRowGap = 20.0f;
const engine::Color3B kIdleTabInk(200, 185, 160);
}  // namespace

GameHelp* GameHelp::create(int actType, const engine::Vec2& point, int sceneId) {
    return ScreenKit::createWindow<GameHelp>(actType, point,
                                             [&](GameHelp& window) { window.sceneId_ = sceneId; });
}

bool GameHelp::init(int actType, const engine::Vec2& point) {
    if (!GameLayerBase::init()) return false;
    if (!windowsUniversalInitBig(actType, true, false, point)) return false;
    if (!addTabs() || !addList()) return false;
    // The list is built by the first frame's snapshot (tab 1).
    return true;
}

bool GameHelp::addTabs() {
    std::vector<engine::Node*> idle, active;
    for (int id : kTabStrings) {
        engine::LabelBMFont* quiet = ScreenKit::bmf(ScreenKit::text(id), kTabFont, 0.8f);
        engine::LabelBMFont* lit = ScreenKit::bmf(ScreenKit::text(id), kTabFont, 0.8f);
        if (!quiet || !lit) return false;
        quiet->setColor(kIdleTabInk);
        idle.push_back(quiet);
        active.push_back(lit);
    }
    return windowsTabMenusWithChangeActivatedState(
        true,
        [this](engine::Ref* sender) {
            if (auto* item = dynamic_cast<engine::Node*>(sender)) clickTab(item->getTag() - kFirstTabTag + 1);
        },
        idle, active, false, UiKit::points(kTabGap), kFirstTabTag);
}

bool GameHelp::addList() {
    list_ =
        ScrollViewEx::create(engine::Size(UiKit::points(kListSize.width), UiKit::points(kListSize.height)));
    if (!list_) return false;
    list_->setDirection(engine::ScrollView::Direction::Vertical);
    list_->setBounceable(true);
    list_->setPosition(engine::Vec2(UiKit::points(kListPosition.x), UiKit::points(kListPosition.y)));
    addChild(list_, 3);
    return true;
}

void GameHelp::clickTab(int tab) {
    SoundManager::getInstance()->PlaySoundEffect(Effect_CommonMenu, false);
    // The tab strip has selected it already when pressed; a call from elsewhere selects it here.
    if (tab != selectedTab) setSelectedTabMenuWithChangeActivatedState(tab);
}

void GameHelp::update(float dt) {
    // The buffer must hold this frame's state only, so it is emptied before writing. Whatever else
    // the list comes to depend on has to be written here too, or a change of it would not show up
    // in the snapshot.
    dataBuffer.clear();
    dataBuffer << static_cast<int32_t>(selectedTab);
    WindowsA::update(dt);
}

void GameHelp::reload() {
    if (!list_) return;
    std::vector<engine::Node*> rows;
    rowNames_.clear();
    // Remembered apart from selectedTab, which can change before the next rebuild; inspectTexts()
    // must name the tab whose rows are really listed.
    listedTab_ = selectedTab;
    switch (selectedTab) {
        case Tab_NormalZombies:
            fillNormalZombies(rows);
            break;
        case Tab_SpecialZombies:
            fillSpecialZombies(rows);
            break;
        case Tab_Skills:
            fillSkills(rows);
            break;
        // An unknown tab leaves `rows` empty, and the list is cleared below.
        default:
            break;
    }
    engine::Node* container = list_->getContainer();
    // The old rows go only now, after the new ones are made; the container then holds the rows of
    // one tab.
    container->removeAllChildren();
    const float gap = UiKit::points(kRowGap);
    float height = 0;
    for (engine::Node* row : rows) height += row->getContentSize().height + gap;
    // Every row added a gap, but none belongs after the last. An empty list has none to take back.
    if (!rows.empty()) height -= gap;
    const engine::Size view = list_->getViewSize();
    // A short list is stretched to the view's height, so its rows start at the top and not at the
    // bottom.
    height = std::max(height, view.height);
    // y grows upwards, so rows are placed from the top down, each lowered by its own height first.
    // Two rows of 300 with a gap of 20 make a height of 620 and land at y 320 and 0.
    float y = height;
    for (engine::Node* row : rows) {
        y -= row->getContentSize().height;
        row->setPosition(engine::Vec2(0, y));
        container->addChild(row);
        y -= gap;
    }
    // The size is set before the offset, which is measured against it. For a height of 620 in a
    // view of 540 the offset is -80, which lines up the content's top with the view's top.
    list_->setContentSize(engine::Size(view.width, height));
    // A new tab starts at its top.
    list_->setContentOffset(engine::Vec2(0, view.height - height), false);
}

void GameHelp::fillNormalZombies(std::vector<engine::Node*>& rows) {
    const float width = list_->getViewSize().width;
    for (const NormalZombieInfo& info : GameStorageManager::getInstance()->getNormalZombieInfos()) {
        // An entry whose cell cannot be made is skipped together with its title, and the rest of
        // the list still appears.
        if (GameHelpCell* cell = GameHelpCell::createNormalZombie(info, width)) {
            rows.push_back(cell);
            rowNames_.push_back(cell->getTitle());
        }
    }
}

void GameHelp::fillSpecialZombies(std::vector<engine::Node*>& rows) {
    const float width = list_->getViewSize().width;
    GameStorageManager* storage = GameStorageManager::getInstance();
    const int sceneCount = static_cast<int>(storage->getSceneCount());
    for (const SpecialZombieInfo& info : storage->getSpecialZombieInfos()) {
        // Only the zombies whose scene text covers this window's scene are listed, so the same tab
        // can differ from scene to scene. The scene count is read once, before the loop.
        if (!SpecialZombieScenes::contains(info.text3, sceneId_, sceneCount)) continue;
        if (GameHelpCell* cell = GameHelpCell::createSpecialZombie(info, width)) {
            rows.push_back(cell);
            rowNames_.push_back(cell->getTitle());
        }
    }
}

void GameHelp::fillSkills(std::vector<engine::Node*>& rows) {
    const float width = list_->getViewSize().width;
    for (const SkillIntrodutionInfo& info : GameStorageManager::getInstance()->getSkillIntrodutionInfos()) {
        if (GameHelpCell* cell = GameHelpCell::createSkill(info, width)) {
            rows.push_back(cell);
            rowNames_.push_back(cell->getTitle());
        }
    }
}

std::vector<std::string> GameHelp::inspectTexts() const {
    std::vector<std::string> texts;
    // The tab the list shows (a tab pressed this frame is listed in the next).
    if (listedTab_ >= 1 && listedTab_ <= 3) texts.push_back(ScreenKit::text(kTabStrings[listedTab_ - 1]));
    texts.insert(texts.end(), rowNames_.begin(), rowNames_.end());
    return texts;
}
