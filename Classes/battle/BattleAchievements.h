#pragma once

#include <deque>

struct AchievementInfo;
class GameScene;
namespace engine {
class Node;
}

// The battle's side of the achievements: a notice over the field when one is reached in this
// battle (after the level-up and its unlock notices, when those play: a level reached is announced
// once they are done), and the level bar's badge on the trophy while a reward waits to be claimed. It listens
// to the record's achievements from its making to its end, and looks at the level, scenes and login
// run once at the start, without a notice (a save from before the achievements reaches what it
// already has).
class BattleAchievements {
public:
    static constexpr float kNoticeSeconds = 2.5f;
    // How often waiting notices look whether the field is free.
    static constexpr float kWaitStep = 0.2f;

    explicit BattleAchievements(GameScene& battle);
    ~BattleAchievements();
    BattleAchievements(const BattleAchievements&) = delete;
    BattleAchievements& operator=(const BattleAchievements&) = delete;

    // Shows the badge when something is claimable, hides it otherwise.
    void refreshBadge();

    // Achievements reached whose notice has not been shown yet.
    const std::deque<int>& getWaiting() const { return waiting_; }

private:
    void showNext();
    // The level-up or an unlock notice holds the centre of the field.
    bool fieldBusy() const;

    GameScene& battle_;
    std::deque<int> waiting_;
    engine::Node* waiter_ = nullptr;  // runs the look for a free field; a child of the battle
};
