#include "zombies/StateDump.h"

#include <openssl/evp.h>

#include <algorithm>
#include <cstdio>
#include <optional>

#include "app/GameLayerBase.h"
#include "app/GameSeed.h"
#include "app/InspectableWindow.h"
#include "app/MTRand.h"
#include "app/SceneTag.h"
#include "app/UITouchDispatcher.h"
#include "client/GameLoadResScene.h"
#include "data/GameConfigLoad.h"
#include "engine/controls/Menu.h"
#include "engine/controls/MenuItem.h"
#include "engine/controls/ScrollView.h"
#include "engine/core/Clock.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/core/TouchDispatcher.h"
#include "engine/core/TransitionScene.h"
#include "progress/GameDataCollectMangager.h"
#include "progress/GameStorageManager.h"
#include "progress/InstallationFlags.h"
#include "zombie/ZombieDeadProManager.h"
#include "zombies/BattleReport.h"
#include "zombies/GameState.h"
#include "zombies/LayoutAudit.h"

using nlohmann::json;

namespace {

// The scene whose state the report describes: the running one, or during a fade the one being left.
engine::Scene* reportedScene() {
    // Before the first scene this is null; the cast of a null pointer gives null, so null is
    // returned, and windowsOf and sceneName check for it.
    engine::Scene* running = engine::Director::getInstance()->getRunningScene();
    if (auto* fade = dynamic_cast<engine::TransitionScene*>(running)) return fade->getOutScene();
    return running;
}

bool inTransition() {
    return dynamic_cast<engine::TransitionScene*>(engine::Director::getInstance()->getRunningScene()) !=
           nullptr;
}

// Nodes in the order they are drawn (children below zero, the node, the other children).
void drawOrder(engine::Node* node, bool parentsVisible, std::vector<std::pair<engine::Node*, bool>>& out) {
    // A hidden parent hides its whole subtree, whatever the children's own flags say.
    const bool visible = parentsVisible && node->isVisible();
    const auto children = node->getChildren();
    std::size_t i = 0;
    // Both loops share i: the first stops at the first child with z order 0 or more and the second
    // goes on from there. This counts on the children being sorted by z order. With -2, -1, 0 and
    // 3, two children come before the node and two after it.
    for (; i < children.size() && children[i]->getZOrder() < 0; ++i) drawOrder(children[i], visible, out);
    // Hidden nodes are listed too, with false beside them, and the reader decides what to skip.
    out.emplace_back(node, visible);
    for (; i < children.size(); ++i) drawOrder(children[i], visible, out);
}

json windowsOf(engine::Scene* scene) {
    json windows = json::array();
    // A missing scene gives an empty array, not null, so callers can loop over the result.
    if (!scene) return windows;
    std::vector<std::pair<engine::Node*, bool>> nodes;
    drawOrder(scene, true, nodes);
    // Walked backwards through the draw order, so the window drawn last, the one in front, is
    // listed first.
    for (auto it = nodes.rbegin(); it != nodes.rend(); ++it) {
        if (!it->second) continue;
        // Casts sideways from the node to the interface; nodes whose class does not implement it
        // leave no entry, visible or not.
        auto* window = dynamic_cast<InspectableWindow*>(it->first);
        if (!window) continue;
        windows.push_back({{"class", window->inspectClass()},
                           {"tag", it->first->getTag()},
                           {"texts", window->inspectTexts()}});
    }
    return windows;
}

// Accepts null, so the result of getTopModal can be passed in untested.
bool layerTakesTouches(const GameLayerBase* layer) {
    return layer && layer->isVisible() && layer->isTouchEnabled() && layer->isRunning();
}

// The node's own rectangle, from 0,0 to its content size, is carried through the world transform,
// so the scale of its ancestors counts. That is how a box still opening comes out less than a
// point wide.
engine::Rect worldRect(const engine::Node* node) {
    const engine::Size& size = node->getContentSize();
    return node->nodeToWorldTransform().apply(engine::Rect(0, 0, size.width, size.height));
}

// The point is brought into the layer's space instead of the layer into the world, so the test
// also holds for a scaled or turned layer.
bool insideLayer(const GameLayerBase* layer, const engine::Vec2& world) {
    const engine::Vec2 local = layer->convertToNodeSpace(world);
    const engine::Size& size = layer->getContentSize();
    return engine::Rect(0, 0, size.width, size.height).containsPoint(local);
}

// A menu item needs its own flag and, when its parent is a menu, that menu enabled and taking
// touches. A node that is not a menu item counts as enabled.
bool controlEnabled(const engine::Node* node) {
    if (auto* item = dynamic_cast<const engine::MenuItem*>(node)) {
        if (!item->isEnabled()) return false;
        if (auto* menu = dynamic_cast<const engine::Menu*>(item->getParent()))
            return menu->isEnabled() && menu->isTouchEnabled();
    }
    return true;
}

// Named nodes of a layer that a touch given to it could reach: visible down from the layer, running,
// with no disabled game layer on the way, and inside the view of every clipping scroll view they
// are in (a list row scrolled out of sight cannot be tapped).
void collectButtons(engine::Node* node, std::vector<StateDump::Button>& out,
                    std::optional<engine::Rect> clip = std::nullopt) {
    if (!node->isVisible() || !node->isRunning()) return;
    if (auto* layer = dynamic_cast<GameLayerBase*>(node); layer && !layer->isLayerEnable()) return;
    // A node without a name is not listed, but its children are still searched.
    if (!node->getName().empty()) {
        const engine::Rect box = worldRect(node);
        StateDump::Button b;
        b.name = node->getName();
        b.x = box.origin.x;
        b.y = box.origin.y;
        b.w = box.size.width;
        b.h = box.size.height;
        // A disabled control stays in the list with the flag false, so a script can still tap it
        // and see that nothing happens.
        b.enabled = controlEnabled(node);
        // The centre decides: a row half scrolled away still counts while its centre is inside the
        // view.
        if (!clip || clip->containsPoint(engine::Vec2(b.centreX(), b.centreY()))) out.push_back(b);
    }
    // The scroll view itself was tested above against the clip it was given. clip is this call's
    // own copy, so the change holds for the nodes below this view and not for its siblings.
    if (auto* view = dynamic_cast<const engine::ScrollView*>(node); view && view->isClippingToBounds())
        clip = view->getViewRect();
    for (engine::Node* child : node->getChildren()) collectButtons(child, out, clip);
}

bool insideDesign(float x, float y) {
    const engine::Size design = engine::Director::getInstance()->getWinSize();
    return x >= 0 && y >= 0 && x <= design.width && y <= design.height;
}

json playerOf() {
    json player = json::object();
    GameStorageManager* storage = GameStorageManager::getInstance();
    player["coins"] = storage->getGloabalCurPlayerCoins();
    player["crystals"] = storage->getGlobalCurPlayerCrystals();
    player["level"] = storage->getGlobalCurPlayerLevel();
    player["exp"] = storage->getGloabalCurPlayerExp();
    player["scenes"] = GameState::openScenes();
    player["weapons"] = GameState::unlockedWeaponSteps();
    player["weaponMani"] = storage->getGlobalCurPlayerSceneUnlockWeaponMani();
    player["loginDay"] = storage->getPlayerData().loginDayCount;
    player["saved"] = storage->isLoaded();
    json reached = json::array(), claimed = json::array();
    const AchievementRules& achievements = storage->getAchievements();
    for (int id : achievements.reachedIds()) (achievements.isClaimed(id) ? claimed : reached).push_back(id);
    player["achievements"] = {{"reached", reached}, {"claimed", claimed}};
    return player;
}

// SHA-256 fills 32 of the digest bytes, giving 64 hex digits. byte holds two digits and the
// closing zero, and %02x keeps leading zeros, so 10 becomes "0a" and the length stays fixed.
std::string sha256Hex(const std::string& text) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    EVP_Digest(text.data(), text.size(), digest, &length, EVP_sha256(), nullptr);
    std::string hex;
    char byte[3];
    for (unsigned i = 0; i < length; ++i) {
        std::snprintf(byte, sizeof byte, "%02x", digest[i]);
        hex += byte;
    }
    return hex;
}

json recordMaterial() {
    GameStorageManager* storage = GameStorageManager::getInstance();
    const PlayerDataNode& r = storage->getPlayerData();
    // Cut to whole seconds, so fractions of a second do not reach the unlock ages.
    const std::int64_t now = static_cast<std::int64_t>(engine::Clock::now());
    const double upNow = engine::Clock::upTime();
    // Time stamps enter as ages, so two runs started at different moments compare equal.
    json unlocks = json::array();
    // With now at 1000, a stamp of 940 gives 60. A stored 0 becomes -1, because subtracting it
    // would put the clock itself into the hash and make equal runs differ.
    for (std::int64_t point : r.bufferSceneUnlockTimePoint) unlocks.push_back(point == 0 ? -1 : now - point);
    json cards = json::array();
    for (const auto& c : r.specialSkillInfos)
        cards.push_back(
            {c.skillType.getInt(), c.skillValue.getInt(), c.skillMani.getInt(), c.useCurMani.getInt()});
    // A braced list made up of pairs that start with a string becomes a JSON object; the inner
    // lists without such pairs, as under "cardsGiven", become arrays. The unlock ages count from
    // the wall clock, the offline and login ages from up time.
    return {{"coins", r.coins.getInt()},
            {"exp", r.exp.getInt()},
            {"level", r.level.getInt()},
            {"crystals", r.crystals.getInt()},
            {"sceneUnlockCode", r.sceneUnlockCode},
            {"weaponMani", r.sceneUnlockWeaponMani.getInt()},
            {"offlineAge", static_cast<std::int64_t>(upNow) - r.offlineTime.getInt()},
            {"loginAge", static_cast<std::int64_t>(upNow) - r.loginTime.getInt()},
            {"guide", r.freshManGuideTag},
            {"unlockAges", unlocks},
            {"sceneWeapons", r.curSceneWeaponID},
            {"hadUnlock", r.hadUnlockScene},
            {"cards", cards},
            {"skillCD", r.skillCDTime},
            {"noCD", r.noCDTimeLeft},
            {"specialWave", r.specialWaveTimer},
            {"loginRewardTaken", r.loginRewardTaken},
            {"loginDayCount", r.loginDayCount},
            {"cardsGiven", {r.levelSevenCardGiven, r.levelEightCardGiven}},
            {"noCDReward", InstallationFlags::noCoolDownRewardWaiting()},
            {"firstQueueWaveDone", InstallationFlags::firstQueueWaveDone()},
            {"missionScene", storage->getCurSceneId()},
            {"missionId", storage->getMisstionID()},
            {"missionPlaying", storage->isPlayingOneMission()},
            {"missionLeft", storage->getMissionLeftTime()},
            {"missionTimeOut", storage->isMissionTimeOut()},
            {"loaded", storage->isLoaded()}};
}

// The rules keep their order in the list, so the same rules in another order give another hash.
json rulesMaterial(const std::vector<DeadProAIInfo>& rules) {
    json list = json::array();
    for (const auto& r : rules)
        list.push_back({r.duration, r.remaining, r.active, r.armed, r.elapsed, r.cycles});
    return list;
}

json oddsMaterial() {
    ZombieDeadProManager* odds = ZombieDeadProManager::getInstance();
    // Until the odds are loaded this one flag stands for them, and the getters below are not
    // called.
    if (!odds->isLoaded()) return {{"loaded", false}};
    json incomes = json::array();
    for (const auto& w : odds->getIncomingCountVec())
        incomes.push_back({w.id, w.lastCoins, w.ratio, w.timer});
    json decreases = json::array();
    for (const auto& d : odds->getIncomingDecreaseVec()) decreases.push_back(d.timer);
    return {{"loaded", true},
            {"rules1", rulesMaterial(odds->getDeadProAIVec())},
            {"rules2", rulesMaterial(odds->getDeadProAI2Vec())},
            {"rules3", rulesMaterial(odds->getDeadProAI3Vec())},
            {"incomes", incomes},
            {"decreases", decreases},
            {"flags",
             {odds->getNewUserBuffFlag(), odds->getNewConsumeBuffFlag(), odds->getFirstLoginBuffFlag(),
              odds->getOffLineBuffFlag(), odds->getSpecialBuffFlag()}},
            {"sessionTime", odds->getSessionTime()},
            {"offlineBuffTime", odds->getOfflineBuffTime()},
            {"loadedRunTime", odds->getLoadedRunTime()},
            {"totalDeadPro", odds->getTotalDeadPro()}};
}

json statisticsMaterial() {
    GameDataCollectMangager* stats = GameDataCollectMangager::getInstance();
    json kills = json::array();
    // Both ends are included, so there are 29 counts, and index 0 of the array belongs to type 1.
    for (int type = 1; type <= 29; ++type)
        kills.push_back(stats->getZombieDieCount(static_cast<Zombie_Type>(type)));
    return {{"consumeGold", stats->getConsumeGold()},
            {"gainGold", stats->getGainGold()},
            {"bullets", stats->getConsumeBullets()},
            {"fire", stats->getFireCount()},
            {"fireAbove1", stats->getfireCountWithout1Mani()},
            {"dead", stats->getDeadZombieCount()},
            {"kills", kills},
            {"berries", stats->getBerriesFireCount()},
            {"startGold", stats->getStartGold()},
            {"startCrystals", stats->getStartCrystall()}};
}

}  // namespace

json StateDump::layoutFaults() {
    const engine::Size screen = engine::Director::getInstance()->getWinSize();
    // Points follow the frame, and the 1024 x 768 design is fitted into it: a frame twice its size
    // has two points per design point.
    const float scale = std::min(screen.width / 1024.0f, screen.height / 768.0f);
    return LayoutAudit::report(LayoutAudit::audit(LayoutAudit::collect(reportedScene(), sceneName()),
                                                  engine::Rect(0, 0, screen.width, screen.height), scale));
}

// The scene's tag decides, except that the main scene reports "select" while a SelectGameScene
// window is visible in it. A tag not listed gives "gallery" or "none".
std::string StateDump::sceneName() {
    engine::Scene* scene = reportedScene();
    if (!scene) return "none";
    switch (scene->getTag()) {
        case SceneTagLoadRes:
            return "loading";
        case SceneTagBattle:
            return "battle";
        case SceneTagMain:
            for (const auto& w : windowsOf(scene))
                if (w["class"] == "SelectGameScene") return "select";
            return "main";
        default:
            return GameState::isGallery() ? "gallery" : "none";
    }
}

std::vector<StateDump::Button> StateDump::reachableButtons() {
    std::vector<Button> buttons;
    // Also empty while the dispatcher is switched off outside a transition, since a touch would
    // then reach no layer.
    if (inTransition() || !engine::Director::getInstance()->getTouchDispatcher()->isDispatchEvents())
        return buttons;
    UITouchDispatcher* router = UITouchDispatcher::getInstance();
    // A modal layer that is hidden, stopped or not taking touches does not count, and the ordinary
    // layers are searched instead. Under a modal layer the covering tests below are not made.
    if (GameLayerBase* modal = router->getTopModal(); layerTakesTouches(modal)) {
        collectButtons(modal, buttons);
    } else {
        // Ordinary layers get a touch in router order: a point inside an earlier layer that swallows
        // what its children leave, or on a control of an earlier layer, does not reach a later one.
        std::vector<GameLayerBase*> earlier;
        std::vector<Button> earlierButtons;
        for (const auto& ref : router->getDelegates()) {
            GameLayerBase* layer = ref.get();
            // A layer skipped here is not added to earlier either, so it covers nothing behind it.
            if (!layerTakesTouches(layer)) continue;
            std::vector<Button> own;
            collectButtons(layer, own);
            for (const Button& b : own) {
                const engine::Vec2 centre(b.centreX(), b.centreY());
                if (!insideLayer(layer, centre)) continue;
                // If an earlier layer that is not "through" spans x 0 to 500 and contains the
                // point, a later layer's button centred at x 300 is dropped. If that layer lets
                // touches through, the button is dropped only when its centre lies on one of the
                // earlier layers' buttons.
                const bool covered =
                    std::any_of(
                        earlier.begin(), earlier.end(),
                        [&](GameLayerBase* l) { return !l->isThrough() && insideLayer(l, centre); }) ||
                    std::any_of(earlierButtons.begin(), earlierButtons.end(), [&](const Button& e) {
                        return engine::Rect(e.x, e.y, e.w, e.h).containsPoint(centre);
                    });
                if (!covered) buttons.push_back(b);
            }
            // Added after the loop over own, so buttons of one layer do not cover each other.
            earlier.push_back(layer);
            // Buttons just left out as covered or outside their layer go in as well, and still
            // cover the layers that follow.
            earlierButtons.insert(earlierButtons.end(), own.begin(), own.end());
        }
    }
    // A control scaled to nothing (a box still opening) cannot be hit.
    buttons.erase(std::remove_if(buttons.begin(), buttons.end(),
                                 [](const Button& b) {
                                     // Applies to both branches: a button 0.5 wide is dropped, and
                                     // so is one whose centre is off the design, even if part of
                                     // it shows.
                                     return b.w < 1 || b.h < 1 || !insideDesign(b.centreX(), b.centreY());
                                 }),
                  buttons.end());
    return buttons;
}

json StateDump::hashMaterial() {
    json material;
    material["scene"] = sceneName();
    json windows = json::array();
    for (const auto& w : windowsOf(reportedScene())) windows.push_back({w["class"], w["tag"]});
    material["windows"] = windows;
    material["client"] = GameState::controllerMaterial();
    if (GameState::isBooted()) {
        material["record"] = recordMaterial();
        material["odds"] = oddsMaterial();
        material["statistics"] = statisticsMaterial();
    }
    const std::vector<uint32_t> mt = MTRand::getInstance().getState();
    material["random"] = {{"lrand48", GameSeed::lrand48State()},
                          {"mtrand", sha256Hex(std::string(reinterpret_cast<const char*>(mt.data()),
                                                           mt.size() * sizeof(uint32_t)))}};
    if (json battle; BattleReport::write(battle)) material["battle"] = battle;
    return material;
}

std::string StateDump::hash() {
    // Dumped without indentation. The JSON library sorts object keys, so the order in which fields
    // were added does not affect the hash, while the order inside arrays does.
    return sha256Hex(hashMaterial().dump());
}

json StateDump::build(std::uint64_t frame, double time) {
    json dump;
    dump["time"] = time;
    dump["frame"] = frame;
    dump["scene"] = sceneName();
    if (inTransition()) dump["transition"] = true;
    if (dump["scene"] == "battle") dump["sceneId"] = GameState::battleSceneId();
    if (GameState::isBooted()) {
        dump["player"] = playerOf();
        dump["client"] = GameState::clientSummary();
    }
    // Absent while every table passed its check, so a healthy installation's dump is unchanged.
    if (!GameLoadResScene::tableFaults().empty()) {
        json faults = json::array();
        for (const TableProblem& fault : GameLoadResScene::tableFaults()) faults.push_back(fault.text);
        dump["tableFaults"] = faults;
    }
    dump["windows"] = windowsOf(reportedScene());
    json buttons = json::array();
    for (const Button& b : reachableButtons())
        buttons.push_back(
            {{"name", b.name}, {"x", b.x}, {"y", b.y}, {"w", b.w}, {"h", b.h}, {"enabled", b.enabled}});
    dump["buttons"] = buttons;
    dump["layout"] = layoutFaults();
    if (json battle; BattleReport::write(battle)) dump["battle"] = battle;
    dump["hash"] = hash();
    return dump;
}
