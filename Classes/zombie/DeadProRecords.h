#pragma once

// The records of the kill-odds engine's tables and of its time-driven rules. Column numbers are
// those of the table files under "config/"; every record is a plain value.

// "config/deadprocontrol.csv" rows 1 to 3 (columns 1 to 5). Loaded and kept; the calculation does
// not read them.
struct DeadProBuffInfo {
    int firstValue = 0;
    int duration = 0;  // seconds
    float value = 0;
    int enabled = 0;
    int mode = 0;
};

// The offline bonus: "config/deadprocontrol.csv" row 4 plus the threshold of
// "config/deadproconfig.csv" row 3.
struct OffLineBuffInfo {
    int firstValue = 0;
    int offlineThreshold = 0;  // seconds away before the bonus opens
    int duration = 0;          // seconds the bonus lasts
    float value = 0;
    int enabled = 0;  // 1 = on
    int mode = 0;     // 0: value is added to A; 1: M becomes 1 + value
};

// "config/deadproconfig.csv" rows 6, 4, 5 and 7, in this order. Loaded and kept, read by nothing.
struct SpecialBuffInfo {
    int first = 0;
    float second = 0;
    float third = 0;
    int fourth = 0;
};

// One bonus row of "config/deadprobuffconfig.csv"; rules name it by its 1-based row number.
struct DeadProControlBuffInfo {
    int id = 0;
    int enabled = 0;     // the bonus applies only when this is 1
    float addValue = 0;  // added to the additive term A
    float mulValue = 0;  // added to the multiplier term M
};

// One time-driven rule of "config/DeadProAI.csv", "config/DeadProAI2.csv" or
// "config/DeadProAI3.csv" (columns 1 to 8) and its running state.
struct DeadProAIInfo {
    int period = 0;   // cycle length, seconds
    int payItem = 0;  // PayIterm_Type: spending-level condition
    int unusedValue = 0;
    int incomingItem = 0;  // IncomingIterm_Type: coin-income condition
    float incomingValue = 0;
    int buffType = 0;  // list 1: 5 restraint, 6 kill-count decrease, k bonus row k
    float minDuration = 0;
    float maxDuration = 0;

    float duration = 0;   // active time drawn for the current activation
    float remaining = 0;  // active time left
    bool active = false;
    bool armed = false;  // list 3: waiting to fire once
    float elapsed = 0;   // seconds counted towards period
    int cycles = 0;      // list 1: whole periods in the restored run time
};

// List 3 rules carry the armed state; they share the layout of the other two lists.
using DeadProAI3Info = DeadProAIInfo;

// One row of "config/astringeconfig.csv" (columns 0 to 10): the coin-stock restraint.
struct AstringeBuffInfo {
    int coinStep1 = 0;
    int payThreshold = 0;
    float add1 = 0;
    float mul1 = 0;
    int coinStep2 = 0;
    float add2 = 0;
    float mul2 = 0;
    int coinStep3 = 0;
    float add3 = 0;
    float mul3 = 0;
    float duration = 0;  // seconds the restraint stays on
};

// One row of "config/incomingdecreaseconfig.csv" (columns 1 to 25): the kill-count decrease of a
// zombie type.
struct IncomingDecreaseInfo {
    static constexpr int kSteps = 10;
    int zombieType = 1;
    int resetTime = 0;  // seconds between two resets of the type's kill counter
    float add0 = 0;
    float mul0 = 0;
    float minDeadPro = 0;     // lower bound of the probability for this type
    float addK[kSteps] = {};  // addK[k - 1] is the pair of K = k
    float mulK[kSteps] = {};
    float timer = 0;
};

// A coin-income window, built in code.
struct IncomingCountInfo {
    int id = 0;
    float lastCoins = 0;
    float period = 0;  // seconds
    float ratio = 0;   // (coins - lastCoins) / lastCoins at the last period end
    float timer = 0;
};
