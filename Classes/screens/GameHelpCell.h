#pragma once

#include <string>

#include "engine/core/Node.h"
#include "progress/GameHelpInfo.h"

// One entry of the help's list: a picture on the left, the name, what it is worth or how long it
// lasts, and its lines of text, on a board as wide as the list.
class GameHelpCell : public engine::Node {
public:
    static constexpr float kNormalHeight = 140.0f;
    static constexpr float kSpecialHeight = 170.0f;
    static constexpr float kSkillHeight = 140.0f;

    static GameHelpCell* createNormalZombie(const NormalZombieInfo& info, float width);
    static GameHelpCell* createSpecialZombie(const SpecialZombieInfo& info, float width);
    static GameHelpCell* createSkill(const SkillIntrodutionInfo& info, float width);

    const std::string& getTitle() const { return title_; }

    // The full-body picture of a zombie type for the help and other lists: the sheet's portrait,
    // else its walk armature (never null; empty when neither is there).
    static engine::Node* zombiePicture(Zombie_Type type);
    // "Appears in: ..." with the scene names of a special zombie's scene list.
    static std::string scenesLine(const std::string& sceneList);

private:
    friend class engine::CreateAccess;
    GameHelpCell() = default;
    bool build(float width, float height, engine::Node* picture, const std::string& title,
               const std::string& valueLine, const std::vector<std::string>& lines);

    std::string title_;
};
