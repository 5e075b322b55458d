// The verifier's judgement of a replay against its claim.
#include <gtest/gtest.h>

#include "verify/RecordVerdict.h"

namespace {

using Kind = RecordVerdict::Kind;

TEST(RecordVerdict, JudgesAReplayAgainstItsClaim) {
    constexpr std::uint32_t kStep = BattleRecord::kCheckpointFrames;
    const BattleRecord::Outcome claim{4 * kStep, 50, 40, 3, 20, 0xabc};
    const std::vector<std::uint64_t> digests = {1, 2, 3, 4};
    auto replay = [&](auto edit) {
        BattleReplay::Result r;
        r.ran = true;
        r.outcome = claim;
        r.checkpoints = digests;
        edit(r);
        return r;
    };
    const struct {
        const char* name;
        BattleReplay::Result replayed;
        Kind kind;
        std::optional<std::uint32_t> partedAt;
        const char* why;  // part of the reason
    } cases[] = {
        {"same", replay([](BattleReplay::Result&) {}), Kind::Verified, std::nullopt, ""},
        {"won", replay([](BattleReplay::Result& r) { r.outcome.won = 39; }), Kind::Parted, 4 * kStep,
         "won claimed 40, replayed 39"},
        {"course", replay([](BattleReplay::Result& r) {
             r.checkpoints[2] = 9;
             r.outcome.digest = 1;
         }),
         Kind::Parted, 3 * kStep, "end state"},
        {"short", replay([](BattleReplay::Result& r) {
             r.checkpoints.resize(2);
             r.outcome.frames = 2 * kStep + 10;
         }),
         Kind::Parted, 3 * kStep, "frames claimed"},
        {"not run", replay([](BattleReplay::Result& r) {
             r.ran = false;
             r.error = "no scene";
         }),
         Kind::Unreplayable, std::nullopt, "no scene"},
    };
    for (const auto& c : cases) {
        const RecordVerdict v = RecordVerdict::judge(claim, digests, c.replayed);
        EXPECT_EQ(v.kind, c.kind) << c.name;
        EXPECT_EQ(v.partedAt, c.partedAt) << c.name;
        EXPECT_NE(v.why.find(c.why), std::string::npos) << c.name << ": " << v.why;
    }
}

}  // namespace
