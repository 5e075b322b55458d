#pragma once

#include <vector>

#include "progress/ZombieType.h"
#include "zombie/DeadProEnvironment.h"
#include "zombie/DeadProTables.h"

class GameScene;

// The kill-odds engine. For every bullet/zombie contact the battle asks CalculateZombieDeadPro for
// the kill probability and isZombieDead for the draw. The probability starts from a per-type base
// value for the player's level (the reward table), is scaled by the zombie's and the bullet's
// factors, and is shifted by time-driven rules that watch the player's recent income, spending
// level, coin stock and kill counts. Rule phases survive restarts through the user-default store
// ("runTime", "AI1buffDuration%d", "AI1buffFlag%d", ...). The air strike uses its own table
// (CalculateZombieDeadProForSpecialSkill). All arithmetic is single-precision float.
//
// Main thread only. The game reaches it through getInstance(); tests build their own with an
// environment of their choice.
class ZombieDeadProManager {
public:
    // Seconds away after which the restored run time is dropped and all rule phases restart.
    static constexpr int kPhaseKeepSeconds = 14401;
    // The eight coin-income windows: ids 1 to 8 and their periods in seconds.
    static constexpr int kIncomeWindows = 8;
    static constexpr float kIncomePeriods[kIncomeWindows] = {60, 300, 900, 1800, 3600, 14400, 15, 5};
    // The bonus row that also wounds a big boss an air strike failed to kill.
    static constexpr int kWoundBuffRow = 24;

    // The game's instance, bound to the real save record, statistics and user-default store.
    static ZombieDeadProManager* getInstance();
    // Saves the rule state and destroys the game's instance (at application exit).
    static void destroyInstance();

    // Reads "NewUser" from the store. The environment must outlive the manager.
    explicit ZombieDeadProManager(DeadProEnvironment& environment);
    // Saves the rule state when the tables were loaded.
    ~ZombieDeadProManager();
    ZombieDeadProManager(const ZombieDeadProManager&) = delete;
    ZombieDeadProManager& operator=(const ZombieDeadProManager&) = delete;

    // Loads every table once (LoadZombieDeadProFile); later calls do nothing. Answers true.
    bool init();
    // Reads the tables from "config/" and restores the rule state.
    void LoadZombieDeadProFile();
    // Takes already loaded tables and restores the rule state (steps 2 to 6 of the load); marks the
    // manager loaded. Used by LoadZombieDeadProFile, tests and tools.
    void loadTables(DeadProTables tables);

    // The kill probability of a contact; stored in totalDeadPro.
    void CalculateZombieDeadPro(Zombie_Type type, float zombieDeadPro, float bulletK, float zombieAdd,
                                float zombieMul);
    // The draw for the last calculation: true means the zombie is caught.
    bool isZombieDead();
    // The air strike's draw for a zombie type with the current multiplier as key.
    bool CalculateZombieDeadProForSpecialSkill(Zombie_Type type, unsigned key);
    // The base probability of a type for a player level; 0 when the table has no such row.
    float getZombieBaseDeadPro(Zombie_Type type, unsigned level) const;

    // Per frame, in this order: the income windows and rule timers, then the active-rule countdown.
    void updateDeadProAI(float dt);
    void DeadProBuffDurationCheck(float dt);
    // Each decrease record's timer; a full resetTime sets that type's kill counter to 0.
    void resetIncomingDecAI(float dt);

    // Opens the new-user bonus once per installation (arms the first rule of list 3).
    void OpenNewUsersBuff();
    // Opens the offline bonus when the player stayed away at least the offline threshold.
    void OpenOfflineBuff();

    // Conditions and the restraint row, as the rules use them.
    bool isFitIncomingIterm(int item, float value) const;
    bool isFitPayIterm(int item) const;
    // Index of the restraint row for the statistics' spending total; -1 without rows.
    int getAstringeIndexByPayMoney() const;
    bool isNeedAstringe() const;

    // Writes "runTime" and every rule's remaining time and flag to the store.
    void saveRuleState();

    // The engine's moving parts between two frames: the rules' phases and clocks, the kill
    // counters' reset clocks, the income windows, the bonus flags and the last calculation. A
    // recorded battle starts its replay from them.
    struct LiveState {
        struct Rule {
            float duration = 0;
            float remaining = 0;
            float elapsed = 0;
            int cycles = 0;
            bool active = false;
            bool armed = false;
        };
        std::vector<Rule> rules1, rules2, rules3;
        std::vector<float> decreaseTimers;
        std::vector<IncomingCountInfo> incomes;
        float totalDeadPro = 0, baseDeadPro = 0, weaponK = 0;
        bool newUserBuff = false, newConsumeBuff = false, firstLoginBuff = false, offLineBuff = false,
             specialBuff = false, newUserStored = false;
        int loadedRunTime = 0;
        float sessionTime = 0, offlineBuffTime = 0;
    };
    LiveState captureState() const;
    // False (nothing changed) when the state's lists do not match the loaded tables' rows.
    bool restoreState(const LiveState& state);

    // Plain access.
    void setPGameLayer(GameScene* scene) { gameLayer_ = scene; }
    GameScene* getPGameLayer() const { return gameLayer_; }
    bool isLoaded() const { return loaded_; }
    // What the table check found wrong with the kill-odds tables when they were loaded.
    const std::vector<TableProblem>& getTableProblems() const { return tables_.problems; }
    int getFireTimes() const { return tables_.fireTimes; }
    int getFlushTimes() const { return tables_.flushTimes; }
    float getTotalDeadPro() const { return totalDeadPro_; }
    void setTotalDeadPro(float p) { totalDeadPro_ = p; }
    float getBaseDeadPro() const { return baseDeadPro_; }
    float getWeaponK() const { return weaponK_; }
    bool getOffLineBuffFlag() const { return offLineBuffFlag_; }
    void setOffLineBuffFlag(bool on) { offLineBuffFlag_ = on; }
    bool getNewUserBuffFlag() const { return newUserBuffFlag_; }
    bool getNewConsumeBuffFlag() const { return newConsumeBuffFlag_; }
    bool getFirstLoginBuffFlag() const { return firstLoginBuffFlag_; }
    bool getSpecialBuffFlag() const { return specialBuffFlag_; }
    int getLoadedRunTime() const { return loadedRunTime_; }
    float getSessionTime() const { return sessionTime_; }
    float getOfflineBuffTime() const { return offlineBuffTime_; }
    const DeadProBuffInfo& getDeadProBuffInfo(int index) const { return tables_.buffInfo[index]; }
    OffLineBuffInfo& getOffLineBuffInfo() { return tables_.offLine; }
    const SpecialBuffInfo& getSpecialBuffInfo() const { return tables_.special; }
    std::vector<DeadProControlBuffInfo>& getDeadProControlBuffVec() { return tables_.buffs; }
    std::vector<DeadProAIInfo>& getDeadProAIVec() { return tables_.rules1; }
    std::vector<DeadProAIInfo>& getDeadProAI2Vec() { return tables_.rules2; }
    std::vector<DeadProAI3Info>& getDeadProAI3Vec() { return tables_.rules3; }
    std::vector<AstringeBuffInfo>& getAstringeBuffVec() { return tables_.restraints; }
    std::vector<IncomingDecreaseInfo>& getIncomingDecreaseVec() { return tables_.decreases; }
    std::vector<IncomingCountInfo>& getIncomingCountVec() { return incomes_; }
    std::vector<DeadProAndRewardInfo>& getDeadProAndRewardVec() { return tables_.rewards; }
    std::vector<SpecialSkillDeadPro>& getSpecialSkillDeadProVec() { return tables_.specialSkill; }

private:
    enum RuleKind { kRestraintRule = 5, kDecreaseRule = 6 };

    void restoreRules1();
    void restoreRules(std::vector<DeadProAIInfo>& rules, const char* durationKey, const char* flagKey);
    void startIncomeWindows();
    int randomDuration(float minDuration, float maxDuration);
    bool conditionsHold(const DeadProAIInfo& rule) const;
    const DeadProControlBuffInfo* enabledBuff(int buffType) const;
    const IncomingDecreaseInfo* decreaseFor(int type) const;
    void applyRestraint(float& add, float& mul) const;
    static void applyDecrease(const IncomingDecreaseInfo& d, int kills, float& add, float& mul);
    float incomeRatio(int window) const;
    void countDown(DeadProAIInfo& rule, float dt);

    DeadProEnvironment& env_;
    DeadProTables tables_;
    std::vector<IncomingCountInfo> incomes_;

    float totalDeadPro_ = 0;
    float baseDeadPro_ = 0;
    float weaponK_ = 0;
    bool newUserBuffFlag_ = false;
    bool newConsumeBuffFlag_ = false;
    bool firstLoginBuffFlag_ = false;
    bool offLineBuffFlag_ = false;
    bool specialBuffFlag_ = false;
    bool newUserStored_ = false;  // "NewUser" as read at construction (or set by the bonus)
    int loadedRunTime_ = 0;
    float sessionTime_ = 0;
    float offlineBuffTime_ = 0;
    bool loaded_ = false;
    GameScene* gameLayer_ = nullptr;
};
