#pragma once

#include "app/GameLayerBase.h"
#include "engine/core/CreateHelper.h"
#include "engine/core/RefPtr.h"
#include "ui/RollNumberGroup.h"

class RollNumberGroup;
class MainWindow;

// The main menu: background, the coin counter (and a crystal counter that stays hidden), the main
// window with its buttons, the news window at the first visit of a run followed by the daily-login
// window, and the back key's "leave the game?" question.
class MainScene : public GameLayerBase {
public:
    // Children by tag.
    static constexpr int kTagCoinBox = 0;
    static constexpr int kTagCoinIcon = 1;
    static constexpr int kTagCrystalBox = 2;
    static constexpr int kTagCrystalIcon = 3;
    static constexpr int kTagMainWindow = 6;
    static constexpr int kTagNewsCenter = 46;
    static constexpr int kTagSelectGameScene = 10007;
    static constexpr int kTagExitQuestion = 100001;
    // z-orders of what opens over the menu.
    static constexpr int kNewsZOrder = 100000;
    static constexpr int kDailyLoginZOrder = 2300;
    static constexpr int kExitQuestionZOrder = 100000;
    // Seconds from the first visit to the news window, and from its closing to the daily login.
    static constexpr float kNewsDelay = 1.0f;
    static constexpr float kDailyLoginDelay = 0.65f;
    // Strings of the exit question: the question, "yes" and "no".
    static constexpr int kExitQuestionString = 180;
    static constexpr int kExitConfirmString = 35;
    static constexpr int kExitCancelString = 81;

    static MainScene* create() {
        return engine::createWith<MainScene>([](MainScene& scene) { return scene.init(); });
    }
    ~MainScene() override;

    bool init() override;
    // The first entry: adds the main window and, once a run, schedules the news window.
    void realInit();
    void onEnter() override;
    void onExit() override;
    void update(float dt) override;
    void reload() override;

    // Leaves the game: offline time and save file, statistics, then the director ends.
    void BackToMainScene();
    void openNewsCenterCallBack();
    // The news window closed: the daily login follows after 0.65 s.
    void openDailyLoginLayer();
    void openDailyLoginLayerCallBack();
    // Shows (enter) or hides (exit) the boxes, the coin counter and the main window around the
    // scene selection; the crystal counter stays hidden.
    void playEnterActionA();
    void playExitActionA();
    void LoadGameResource() {}

    void keyBackClicked() override;

    RollNumberGroup* getCoinsRollNumGroup() const { return coins_.get(); }
    void setCoinsRollNumGroup(RollNumberGroup* group);
    RollNumberGroup* getCrystalRollNumGroup() const { return crystals_.get(); }
    void setCrystalRollNumGroup(RollNumberGroup* group);

    MainWindow* getMainWindow() const;

private:
    void addBackground();
    void addCounterBoxes();
    void openExitQuestion();
    void setBoxesVisible(bool visible);

    engine::RefPtr<RollNumberGroup> coins_;
    engine::RefPtr<RollNumberGroup> crystals_;
    bool realInitDone_ = false;
};
