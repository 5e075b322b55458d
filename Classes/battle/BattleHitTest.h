#pragma once

class BattleRules;
class GameScene;

// The battle's hit test, once a frame: nothing moves while it runs, so each standing zombie's box
// is taken once, in list order. A bullet past its reach is spent; otherwise the first standing
// zombie whose box holds it is hit (only the locked target while the lock spell runs), every
// zombie in the blast rectangle is slowed and tinted and draws its kill with the hit zombie's odds
// (the rules' kill-odds call), and the bullet bursts on the hit zombie.
class BattleHitTest {
public:
    BattleHitTest(GameScene& battle, BattleRules& rules);
    void step();

private:
    GameScene& battle_;
    BattleRules& rules_;
};
