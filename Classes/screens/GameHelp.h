#pragma once

#include <string>
#include <vector>

#include "ui/WindowsA.h"

class ScrollViewEx;

// The help: three tabs over one scrolling list, the ordinary zombies, the special zombies of the
// scene being played (scene 1 on the main menu) and the skills, read from the help documents.
//
// Automation names: "window.tab.1" to "window.tab.3", "window.close".
class GameHelp : public WindowsA {
public:
    enum Tab { Tab_NormalZombies = 1, Tab_SpecialZombies = 2, Tab_Skills = 3 };
    static constexpr int kFirstTabTag = 10;

    // `sceneId`: the scene whose special zombies the second tab lists.
    static GameHelp* create(int actType, const engine::Vec2& point, int sceneId);
    bool init(int actType, const engine::Vec2& point) override;

    void update(float dt) override;
    // Rebuilds the list for the selected tab.
    void reload() override;
    void clickTab(int tab);

    int getSceneId() const { return sceneId_; }
    // The names the list shows now, top first.
    const std::vector<std::string>& getRowNames() const { return rowNames_; }

    std::string inspectClass() const override { return "GameHelp"; }
    std::vector<std::string> inspectTexts() const override;

private:
    using GameLayerBase::init;
    friend class engine::CreateAccess;
    GameHelp() = default;
    bool addTabs();
    bool addList();
    void fillNormalZombies(std::vector<engine::Node*>& rows);
    void fillSpecialZombies(std::vector<engine::Node*>& rows);
    void fillSkills(std::vector<engine::Node*>& rows);

    int sceneId_ = 1;
    ScrollViewEx* list_ = nullptr;
    int listedTab_ = 0;
    std::vector<std::string> rowNames_;
};
