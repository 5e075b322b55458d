#pragma once

#include <functional>
#include <string>

#include "GameStore.h"

// A verifier working the server's queue: takes a few records at a time from the store (several
// verifiers on one PostgreSQL database each take their own), replays each through the real
// battle in a child process and writes its judgement back. A record held by a verifier that died
// is taken again once its lease is over.
class VerifyWorker {
public:
    struct Options {
        std::string name;        // kept with the records it holds
        int batch = 4;           // records taken at a time
        int leaseSeconds = 600;  // a record held longer than this without a judgement is taken again
    };

    VerifyWorker(zombies::server::GameStore& store, std::string resources, Options options);

    // Works until the queue is empty (`untilEmpty`) or `stop` answers true; answers the records judged.
    long run(bool untilEmpty, const std::function<bool()>& stop);

    // The judgement of one taken record: its report's claim against the replay of its record.
    static zombies::server::CheckResult judge(const zombies::server::BattleCheck& check,
                                              const std::string& resources);

private:
    zombies::server::GameStore& store_;
    std::string resources_;
    Options options_;
};
