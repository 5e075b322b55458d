#pragma once

#include <cstdint>
#include <string>

class GameStorageManager;

// Sends the battle reports waiting in the save record to the server, one at a time, oldest first,
// and takes each off the record (saving it) once the server has answered for it. The server keeps
// one report per account and id, so a report sent again (its answer lost, or the game killed before
// it saved the answer) is stored once. Nothing goes out without a network or an account; a failed
// send waits for the next call. Main thread only.
class BattleReportQueue {
public:
    // An answer that has not come within this many milliseconds counts as lost: the report may go
    // again (a dropped invalid-user answer reaches no handler).
    static constexpr uint32_t kAnswerWaitMs = 30000;

    // Sends the oldest waiting report unless one is under way. `userId` is the account's number as
    // decimal text ("0": no account yet).
    void send(GameStorageManager& storage, const std::string& userId, bool netUsable);
    // The server's answer for report `id`: `ret` 0 kept (now or before), 1 refused as malformed
    // (dropped too: sending it again cannot help). Then the next report goes.
    void answered(GameStorageManager& storage, const std::string& id, int ret, const std::string& userId);
    // The send failed (network, server busy): the report stays for a later call.
    void failed();

    const std::string& inFlight() const { return inFlight_; }
    void reset() { inFlight_.clear(); }

private:
    std::string inFlight_;
    uint32_t sentAt_ = 0;
};
