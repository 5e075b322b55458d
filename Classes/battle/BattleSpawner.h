#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "battle/BattleWaves.h"
#include "data/BattleConfigLoad.h"
#include "data/ConfigRecords.h"
#include "engine/core/Types.h"
#include "zombie/ZombieEnums.h"

struct PlayerDataNode;
class GameScene;
class Zombie;

// The traffic of the battlefield: which zombies are born where and when (the ordinary trickle drawn
// by weight, the bosses with their warning, the three formations and the queue wave with its
// banner), and how they walk the walkable ground and leave the screen. It owns the wave clocks
// (BattleWaves) and answers them as their host; the zombies it creates live on the battle layer.
//
// Every draw goes through the random source it is handed (GameRandom in the game), in the order the
// waves ask, so a seeded battle repeats itself.
class BattleSpawner : public BattleWaveHost {
public:
    using Random = std::function<long()>;

    // `tables` and `record` outlive the spawner (the battle's rules hold them).
    BattleSpawner(GameScene& scene, const BattleConfigTables& tables, PlayerDataNode& record, int sceneId,
                  Random random);
    ~BattleSpawner() override;

    // Per frame: the wave clocks and the births they order.
    void step(float dt);
    // Per frame: zombies that left the screen go, the others walk (unless the lock screen holds them)
    // and turn back from the black ground of the walkable-area picture.
    void moveZombies(float dt);

    // --- births
    // A zombie of `type` born by the ordinary flow's rule at the birth position `pos` (design points).
    Zombie* addZombieAt(int type, const engine::Vec2& pos, int dir);
    void addNormalZombie();
    void addSpecialZombie(int zombieType);
    void addZombieQueue(int subQueueId, int releaseMode);
    void addUncleBirdZombie2();
    void addUncleBirdZombie3();
    void addUncleBirdZombie4();
    // The boss warning: only for a boss flag of 2 or more; sets the boss state and its music.
    void PlayBossComingEffect(int zombieType);
    // Both queues emptied while the queue wave ran.
    void endQueueWave();
    // Index of a birth position drawn by weight; -1 when the draw misses every row.
    int getBirPosition();
    // A zombie type drawn by the weights of scene `sceneId`; 0 when none.
    int getBirthZombieType(int sceneId);

    // --- the walkable ground
    // Loads the walkable-area picture (1024 x 768, black where zombies must not go).
    void loadWalkMask();
    // 0 where the walkable-area picture is black, 1 elsewhere (and outside it).
    int getRGBType(const engine::Vec2& p) const;
    // Where a queue zombie heading `dir` turns when the walkable-area picture is black at its left
    // or right edge (`dir` itself when the black side is not ahead of it).
    static Zombie_Dir_Type queueTurn(Zombie_Dir_Type dir, bool leftBlocked, bool rightBlocked);

    BattleWaves& getWaves() { return *waves_; }
    const BattleWaves& getWaves() const { return *waves_; }

    // --- BattleWaveHost
    int livingZombieCount() const override;
    bool isLockScreenOn() const override;
    bool isAirStrikeOn() const override;
    int queueZombieCount(int state) const override;
    void spawnNormalZombie() override { addNormalZombie(); }
    bool spawnBoss(int zombieType) override;
    bool spawnFormation(int kind) override;
    void releaseQueue(int subQueueId, int releaseMode) override { addZombieQueue(subQueueId, releaseMode); }
    void warnBoss(int zombieType) override { PlayBossComingEffect(zombieType); }
    void warnFormation(int warningKind) override;
    void showQueueBanner() override;
    void startQueueWave() override;
    float& queueWaveTimer() override;

private:
    bool spawningFrozen() const { return isLockScreenOn() || isAirStrikeOn(); }
    // The birth row a new zombie may take now: null while the boss crowd limit or a spell holds births
    // back, or when the scene has no free birth position.
    const ZombiePos* birthRowForNewZombie();
    Zombie* spawnAtDesign(int type, const engine::Vec2& designPos, Zombie_Group_Type group, int groupNum,
                          int dir, float birdValue = 0, int extraPayout = 0);
    template <class Row>
    void addFormation(const std::vector<Row>& rows, Zombie_Group_Type group, int factor);
    // A draw of 1 to 100 for the weighted tables.
    int drawPercent() { return static_cast<int>(random_() % 100) + 1; }
    void removeEscapedZombies();
    void turnAtBlackGround(Zombie& zombie);

    GameScene& scene_;
    const BattleConfigTables& tables_;
    PlayerDataNode& record_;
    int sceneId_;
    Random random_;
    std::unique_ptr<BattleWaves> waves_;
    std::vector<unsigned char> walkMask_;  // RGBA of the walkable-area picture
    int walkMaskWidth_ = 0;
    int walkMaskHeight_ = 0;
};
