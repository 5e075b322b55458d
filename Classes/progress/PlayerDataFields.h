#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "progress/PlayerDataNode.h"

// The fields of the saved record, listed once, in the order the save file stores them, with the
// name the JSON tool gives them and the file version that added them. The file reader and writer
// (PlayerDataFile) and the JSON tool (savetool) all walk this list, so a new field is one line here
// (and its member in PlayerDataNode); a file of an older version keeps the default of a newer field.
//
// The visitor is called as visitor(name, field, sinceVersion) with field one of: HexData& (stored
// as its 32-bit value), uint32_t&, float&, std::array<uint8_t, N>& (flags, stored as 0 or 1),
// std::array<int64_t, N>&, std::array<int32_t, N>&, std::vector<SpecialSkillInfo>& (the
// air-strike cards: a count, then four words per card) and std::vector<BattleSummary>& (a count, then
// each report's fields, texts as a 32-bit length and their bytes). Const records give const
// references.
template <typename Record, typename Visitor>
void visitPlayerDataFields(Record& r, Visitor&& visit) {
    visit("coins", r.coins, 1);
    visit("exp", r.exp, 1);
    visit("level", r.level, 1);
    visit("crystals", r.crystals, 1);
    visit("sceneUnlockCode", r.sceneUnlockCode, 1);
    visit("sceneUnlockWeaponMani", r.sceneUnlockWeaponMani, 1);
    visit("offlineTime", r.offlineTime, 1);
    visit("loginTime", r.loginTime, 1);
    visit("freshManGuideTag", r.freshManGuideTag, 1);
    visit("bufferSceneUnlockTimePoint", r.bufferSceneUnlockTimePoint, 1);
    visit("curSceneWeaponID", r.curSceneWeaponID, 1);
    visit("hadUnlockScene", r.hadUnlockScene, 1);
    visit("airPlaneAttackSkill", r.airPlaneAttackSkill, 2);
    visit("specialSkillInfos", r.specialSkillInfos, 2);
    visit("reservedWordA", r.reservedWordA, 3);
    visit("skillCDTime", r.skillCDTime, 4);
    visit("noCDTimeLeft", r.noCDTimeLeft, 4);
    visit("reservedWordB", r.reservedWordB, 4);
    visit("reservedWordC", r.reservedWordC, 4);
    visit("specialWaveTimer", r.specialWaveTimer, 4);
    visit("loginRewardTaken", r.loginRewardTaken, 4);
    visit("loginDayCount", r.loginDayCount, 4);
    visit("levelSevenCardGiven", r.levelSevenCardGiven, 4);
    visit("levelEightCardGiven", r.levelEightCardGiven, 4);
    visit("battleReports", r.battleReports, 6);
    visit("achievementCounters", r.achievementCounters, 7);
    visit("achievementReached", r.achievementReached, 7);
    visit("achievementClaimed", r.achievementClaimed, 7);
}

// The JSON names of the card words, in file order.
inline constexpr const char* kSpecialSkillFieldNames[] = {"type", "value", "mani", "useCurMani"};

// The four words of a card in file order, for visiting with a callable taking (name, HexData&).
template <typename Card, typename Visitor>
void visitSpecialSkillFields(Card& card, Visitor&& visit) {
    visit(kSpecialSkillFieldNames[0], card.skillType);
    visit(kSpecialSkillFieldNames[1], card.skillValue);
    visit(kSpecialSkillFieldNames[2], card.skillMani);
    visit(kSpecialSkillFieldNames[3], card.useCurMani);
}
