#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <unordered_map>

#include "battle/BattleRecord.h"
#include "engine/core/Ref.h"
#include "engine/core/RefPtr.h"
#include "engine/core/Types.h"

class GameScene;
class Zombie;

// Keeps the record of the battle that runs now (BattleRecord): the start state when the battle is
// built, the length of every frame while it runs, every input that reaches it, and the running
// digest of its state every frame; the record is finished when the player leaves. Touches are kept
// as the touch dispatcher takes them, so a replay hands them to the same delegates (the field, the
// head-up display's buttons, the skill bar, the mini games, the battle's boxes); the battle tells
// it of the back key, and BattleHooks when a window of the layers above closes. Touches while such
// a window is up belong to the window and are not kept.
//
// A replay runs the same recorder on the same battle with the record it replays: it installs the
// record's generator states where the battle seeds and starts, keeps the digest and the outcome the
// same way, and keeps no inputs (the replay hands them to the battle itself).
//
// One per singleton scope, like the battle.
class BattleRecorder : public engine::Ref {
public:
    // The calling thread's recorder (its singleton scope's, else the process one).
    static BattleRecorder& getInstance();
    // Forgets the battle, the record and any replay (tests).
    void forget();

    // --- what the battle tells it
    // Before the battle reads the save record and the odds engine.
    void battleBuilding(int sceneId);
    // Right after the battle seeded lrand48.
    void battleSeeded();
    // The battle starts running (frames are counted from here).
    void battleEntered(GameScene& battle);
    // An input reached the battle (touch positions in design points).
    void noteInput(BattleRecord::InputKind kind, int touchId = 0, const engine::Vec2& at = engine::Vec2());
    // The player leaves: the record is finished with the battle's outcome now.
    void battleLeaving(GameScene& battle);
    // The battle is destroyed (a record not finished by then is dropped).
    void battleGone(GameScene& battle);

    // A window of the layers above opened on the battle, and closed again (`answered`: it handed
    // the battle back through its closing callback, which a replay calls at the same frame).
    void windowOpened();
    void windowClosed(bool answered);

    // --- what is made of it
    // Called with every finished record (the game keeps it with the battle's report).
    using FinishedHandler = std::function<void(const BattleRecord&)>;
    void setFinishedHandler(FinishedHandler handler) { finished_ = std::move(handler); }
    // Where the account playing comes from (the network side knows it; "0" without one).
    void setAccountSource(std::function<std::string()> source) { account_ = std::move(source); }
    const std::optional<BattleRecord>& getLastFinished() const { return lastFinished_; }
    // The record `battle` finished as it was left, taken out (null when it kept none).
    std::optional<BattleRecord> takeFinished(const GameScene& battle);

    // --- replaying
    // The recorder follows `record` instead of keeping one, until stopReplay.
    void startReplay(const BattleRecord& record);
    void stopReplay();
    bool isReplaying() const { return replay_.has_value(); }
    // Frames run since the battle started, and what the battle came to now.
    std::uint32_t getFrames() const { return frames_; }
    BattleRecord::Outcome outcomeNow() const;
    // In a replay: the outcome when the battle was left (the player's way out replayed), if it was.
    const std::optional<BattleRecord::Outcome>& getLeftWith() const { return leftWith_; }
    // The running digest after every BattleRecord::kCheckpointFrames frames so far.
    const std::vector<std::uint64_t>& getCheckpoints() const { return checkpoints_; }
    bool isRecording() const { return battle_ != nullptr; }

    // The running digest folded over one frame of the battle's state: the balance and the account,
    // every zombie's type, place and state, every bullet's place.
    static std::uint64_t foldFrame(std::uint64_t digest, GameScene& battle);

private:
    BattleRecorder() = default;
    void tick(float dt);
    void noteCatches();
    void reset();
    void stopWatching();

    GameScene* battle_ = nullptr;
    std::optional<BattleRecord> record_;  // the record being kept (not while replaying)
    std::optional<BattleRecord> replay_;  // the record being replayed
    std::optional<BattleRecord> lastFinished_;
    std::optional<BattleRecord::Outcome> leftWith_;
    const GameScene* finishedBy_ = nullptr;
    FinishedHandler finished_;
    std::function<std::string()> account_;
    std::uint32_t frames_ = 0;
    std::uint64_t digest_ = 0;
    std::vector<std::uint64_t> checkpoints_;
    unsigned long long kills_ = 0;
    unsigned long long biggest_ = 0;
    int windowsAbove_ = 0;
    std::set<int> touchesKept_;  // touch ids whose beginning was kept
    std::unordered_map<Zombie*, engine::RefPtr<Zombie>> watched_;
    std::set<Zombie*> counted_;
};
