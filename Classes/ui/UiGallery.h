#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/CreateHelper.h"

#include "app/GameLayerBase.h"

namespace engine {
class Scene;
}

// The UI gallery (`zombies --gallery`): an index of buttons over a plain background, one per
// exhibit: every window kind, message box type, tab strip, table and widget of the toolkit, and
// the bad inputs it copes with. Each button opens its exhibit; the exhibit's own button or the
// back key closes it again. Buttons are named "gallery.<group>.<name>" for scripts.
//
// The scene's root holds the stage with tag 0, so the windows' mask manager finds it as in a
// battle.
class UiGallery : public GameLayerBase {
public:
    // Loads the sheets the gallery shows (the package must be on the search path) and builds
    // the scene. Null when the common sheet cannot be loaded.
    static engine::Scene* createScene();
    // The sprite sheets of the toolkit: the common UI sheet and the main-menu icons.
    static bool loadResources();

    static UiGallery* create() {
        return engine::createWith<UiGallery>([](UiGallery& gallery) { return gallery.init(); });
    }
    bool init() override;
    void onEnter() override;
    void keyBackClicked() override;

    struct Exhibit {
        std::string name;   // automation name: "gallery.<group>.<name>"
        std::string label;  // on the button
        std::function<void(UiGallery&, const engine::Vec2&)> open;
    };
    const std::vector<Exhibit>& getExhibits() const { return exhibits_; }
    GameLayerBase* getStage() const { return stage_; }
    // Opens the exhibit of that automation name as its button would; false when unknown.
    bool openExhibit(const std::string& name);

    static constexpr int kStageTag = 0;
    static constexpr int kExhibitZ = 100;

private:
    void buildIndex();
    void addSection(const std::string& heading, const std::vector<Exhibit>& exhibits, float y,
                    const char* plate);

    GameLayerBase* stage_ = nullptr;
    std::vector<Exhibit> exhibits_;
};
