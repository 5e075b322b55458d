#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "screens/ServerRequestGuard.h"
#include "ui/WindowsA.h"

struct AchievementInfo;
class ScrollViewEx;
class ZombieBattleHost;

// The achievements behind the battle's trophy, one row each in a list that scrolls: the picture,
// what to do, a progress bar with "done/target", the reward in coins and crystals, and "Claim" on
// a reached one not paid yet, "Claimed" once it was. A tap on a claimable row asks the server
// whether this claim pays; the reward then arrives as coin and crystal drops in the battle (or goes
// straight into the record without one). Rows the player has not reached say how to get there.
//
// Automation names: "achievement.row.ID" (every row).
class AchievementWindow : public WindowsA {
public:
    static constexpr float kRowHeight = 78.0f;

    // `battle` receives the drops of what is claimed here; null pays into the record.
    static AchievementWindow* create(int actType, const engine::Vec2& point, ZombieBattleHost* battle);
    bool init(int actType, const engine::Vec2& point) override;
    ~AchievementWindow() override;
    void update(float dt) override;
    void reload() override;
    std::string inspectClass() const override { return "AchievementWindow"; }

    // What the row of `a` reads: its task with the target put in.
    static std::string taskText(const AchievementInfo& a);
    // The rows top to bottom: claimable ones first, then those to do, the claimed ones last.
    static std::vector<const AchievementInfo*> rowOrder();

    // Runs when the server's answers changed what is reached or paid (the battle's badge follows).
    void setChangedCallback(std::function<void()> changed) { changed_ = std::move(changed); }

    // The open window, if any (the claim replies look for it).
    static AchievementWindow* getOpen();

private:
    using GameLayerBase::init;
    friend class engine::CreateAccess;
    AchievementWindow();
    void clickRow(int id);
    engine::Node* makeRow(const AchievementInfo& a, float width);
    // Plays the drops of a paid claim from the row of `id`; false when there is no battle to land in.
    bool playReward(int id, unsigned coins, unsigned crystals);

    ZombieBattleHost* battle_ = nullptr;
    ScrollViewEx* list_ = nullptr;
    std::map<int, engine::Node*> rows_;  // by achievement id, as last built
    ServerRequestGuard request_;
    std::function<void()> changed_;
};
