#pragma once

#include <bitset>
#include <functional>
#include <string>

#include "engine/core/RefPtr.h"
#include "engine/core/Types.h"

namespace engine {
class LabelBMFont;
class MenuItem;
class Node;
class ProgressTimer;
}  // namespace engine
class GameScene;
class GameSceneEdgeMsgBox;
class GameWeaponEdgeMsgBox;
class PlayerLevel;
class RollNumberGroup;
class SkillButton;
class SpecialSkillButton;
class Weapon;

// The battle's head-up display: it builds the buttons, counters, skill bar, level bar and edge boxes
// on the battle layer (under the battle's HUD tags), says which of them a touch lands on, and shows
// what the battle tells it (balances, collected amounts, the multiplier, the weapon's cost, notices,
// the locked target, the air-strike button's state). Its buttons call the battle's own operations.
class BattleHud {
public:
    // The elements a touch can begin on (the battle's `uiTouched` flags).
    enum TouchedElement {
        kTouchSettings,
        kTouchMission,
        kTouchMani,
        kTouchSkills,
        kTouchAdd,
        kTouchReduce,
        kTouchWeapon,
        kTouchSpecial,
        kTouchTrophy,  // the level bar's trophy (its own button; no shot under it)
        kTouchedCount
    };
    using Touched = std::bitset<kTouchedCount>;
    enum NoticeType { kNoticeOne = 1, kNoticeNotEnoughCoins = 2 };
    // The collected amount ("+N") beside the counters: above the counters and the weapon rack.
    static constexpr int kCollectedZOrder = 2112;

    explicit BattleHud(GameScene& battle);
    ~BattleHud();
    BattleHud(const BattleHud&) = delete;
    BattleHud& operator=(const BattleHud&) = delete;

    // Everything but the edge boxes, the balances as stored now; `weapon` (or null) gets its cost shown.
    void build(unsigned coins, unsigned crystals, bool missionsInScene, unsigned playerLevel,
               const Weapon* weapon);
    // The two edge message boxes, parked outside the left edge (after the battle is built).
    void buildEdgeBoxes();

    // --- what a touch reaches
    // The element's box re-centred on its position (an empty box for a hidden or missing element).
    engine::Rect hudRect(int tag) const;
    Touched touchedAt(const engine::Vec2& p, const Weapon* weapon) const;

    // --- counters
    void showCoins(unsigned coins);
    void showCrystals(unsigned crystals);
    // The amounts collected since they were last shown, each once at a time; answers the amounts
    // taken (coins, crystals), 0 for one whose popup is still up.
    void showCollected(unsigned& coins, unsigned& crystals);
    void showMani(unsigned mani);
    // The weapon's cost in blue digits under it (tag 32).
    void showWeaponCost(int cost, const Weapon* weapon);
    static engine::Node* createManiSprite(int n);

    // --- notices
    void popNotice(NoticeType type);
    // A one-second text notice over the weapon (string id, tag); not shown while that tag is up.
    void showTextNotice(int stringId, int tag);
    // A text board of string `stringId` left of the card button for 2 s (one of `tag` at a time).
    void showSpecialSkillNotice(int stringId, int tag);
    // A one-second notice of string `stringId` at the screen's centre.
    void showCentreNotice(int stringId);

    // --- skills
    // The four normal skills' buttons (type 1 to 4), or null.
    SkillButton* getSkillButton(int type) const;
    void resetSkills();
    void setNormalSkillStatus(bool enabled);
    bool areNormalSkillsEnabled() const { return normalSkillsEnabled_; }
    // The small picture of the locked target, beside the next-weapon button.
    void showTargetImage(int zombieType);
    void removeTargetImage();
    // The air-strike button: its card count, whether it may be pressed, and the guide's cover over it
    // while a card waits and the balance cannot pay `shotPrice`.
    void refreshSpecialButton(unsigned cards, bool pressable, bool coverWanted);
    SpecialSkillButton* getSpecialSkillButton() const;
    // The radial shade inside the air-strike button (shown while it rests).
    engine::ProgressTimer* getSpecialCoolDownTimer() const;

    RollNumberGroup* getCoinsRollNumGroup() const { return coins_.get(); }
    RollNumberGroup* getCrystalRollNumGroup() const { return crystals_.get(); }
    PlayerLevel* getPlayerLevel() const { return playerLevel_; }
    GameWeaponEdgeMsgBox* getWeaponEdgeMsgBox() const { return weaponEdgeMsgBox_; }
    void setWeaponEdgeMsgBox(GameWeaponEdgeMsgBox* box) { weaponEdgeMsgBox_ = box; }
    GameSceneEdgeMsgBox* getSceneEdgeMsgBox() const { return sceneEdgeMsgBox_; }
    void setSceneEdgeMsgBox(GameSceneEdgeMsgBox* box) { sceneEdgeMsgBox_ = box; }

private:
    engine::MenuItem* addButton(const std::string& normalFrame, const std::string& selectedFrame,
                                const std::string& name, int tag, int z, const engine::Vec2& position,
                                std::function<void()> onClick);
    void buildCounters(unsigned coins, unsigned crystals);
    void buildTopRight(bool missionsInScene);
    void buildSkillBar(unsigned playerLevel);
    void showCollectedAmount(unsigned amount, bool coins);
    // The top edge the edge boxes rest under: the screen's, or the skill bar's while it shows.
    float edgeBoxTop() const;
    void placeEdgeBoxes();

    GameScene& battle_;
    engine::RefPtr<RollNumberGroup> coins_;
    engine::RefPtr<RollNumberGroup> crystals_;
    engine::LabelBMFont* maniLabel_ = nullptr;
    PlayerLevel* playerLevel_ = nullptr;
    SkillButton* skillButtons_[4] = {nullptr, nullptr, nullptr, nullptr};
    bool normalSkillsEnabled_ = true;
    float skillBarHeight_ = 0;
    GameWeaponEdgeMsgBox* weaponEdgeMsgBox_ = nullptr;
    GameSceneEdgeMsgBox* sceneEdgeMsgBox_ = nullptr;
    bool showingCollectedCoins_ = false;
    bool showingCollectedCrystals_ = false;
};
