#pragma once

enum class CrystalSpellType : int;
class BattleHud;
class GameScene;

// The help the battle gives with its skills: each normal skill's text the first time it is used,
// and the newcomer guide's cover over the air-strike button (only a touch on the button gets
// through while it stands).
class BattleSkillHelp {
public:
    BattleSkillHelp(GameScene& battle, BattleHud& hud);

    // A normal skill of `type` (1 to 4) started: counted for the achievements, its text shown once.
    void onSkillStarted(CrystalSpellType type);
    // The cover carrying `tag` (the first card's tells what the button does; the low-balance one
    // only points at it). Nothing while leaving, while one stands or without the button.
    void showSkillCardCover(int tag);

private:
    GameScene& battle_;
    BattleHud& hud_;
};
