// Every column a loader reads lands in its own field with its own type: each table gets one data
// row, as wide as its column description, whose cell k holds 10k+1.5 (a text where the description
// has a text), so an int field must read 10k+1, a float field 10k+1.5, and a swapped or shifted
// column in a description shows up as the wrong number.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "DataTestFolders.h"
#include "data/BattleConfigLoad.h"
#include "data/ConfigColumns.h"
#include "data/GameConfigLoad.h"
#include "data/GameSettingInfo.h"

namespace {
// The value an int field must show for a column: column 4 holds 41.5 and reads as 41.
int I(int col) {
    return 10 * col + 1;
}
// The value a float field must show: 41.5 for column 4. A half is exact in binary, so these floats
// can be compared with == inside the vectors below.
float F(int col) {
    return 10.0f * static_cast<float>(col) + 1.5f;
}

class ColumnMapping : public DataTestFolders {
protected:
    // A header and one data row of `file`, as wide as its column description says (or `width`
    // cells); its text columns hold "text<k>".
    void table(const std::string& file, int width = 0) {
        const TableSchema* schema = nullptr;
        for (const TableSchema& s : columns::schemas())
            if (file == s.table->file) schema = &s;
        ASSERT_NE(schema, nullptr) << file;
        std::set<int> texts;
        for (const ColumnInfo& c : schema->columns)
            if (c.kind == CellKind::Text) texts.insert(c.index);
        if (width == 0) width = schema->cellsPerRow;
        std::string header;
        std::string row;
        for (int k = 0; k < width; ++k) {
            if (k > 0) {
                header += ",";
                row += ",";
            }
            header.append("h").append(std::to_string(k));
            if (texts.count(k))
                row.append("text").append(std::to_string(k));
            else
                row.append(std::to_string(I(k))).append(".5");
        }
        writePackage(file, header + "\n" + row + "\n");
    }
};
}  // namespace

TEST_F(ColumnMapping, ProcessWideTables) {
    table("config/missionconfig.csv");
    table("config/levelconfig.csv");
    table("config/luckywheelconfig.csv");
    table("config/luckywheelconfig3.csv");
    table("config/weaponmaniconfig.csv");
    table("config/thiefcryconfig.csv");
    table("config/senceconfig.csv");
    table("config/weaponunlockconfig.csv");
    table("config/zombiequeueposconfig.csv");
    table("config/specialskilldeadpro.csv", 4);
    table("config/weaponbulletconfig.csv");
    table("config/maniforsence.csv");
    table("config/maniandweaponforlevel.csv");
    table("config/bulletconfig.csv");
    table("config/deaproandrewardconfig.csv");
    const GameConfigLoad config;

    ASSERT_EQ(config.MissionTemplateMap.count(I(1)), 1u);  // keyed by the ring
    const MissionTemplate& m = config.MissionTemplateMap.at(I(1)).at(0);
    EXPECT_EQ(m.id, I(0));
    EXPECT_EQ(m.ring, I(1));
    EXPECT_EQ(m.timeLimit, I(2));
    EXPECT_EQ(m.base, I(3));
    EXPECT_FLOAT_EQ(m.coinFactor, F(4));
    EXPECT_FLOAT_EQ(m.scale, F(5));
    for (int t = 0; t < 3; ++t) {
        EXPECT_EQ(m.targetType[t], I(6 + 2 * t)) << t;
        EXPECT_EQ(m.targetCount[t], I(7 + 2 * t)) << t;
    }

    const Level& level = config.LevelVec.at(0);
    EXPECT_EQ((std::vector<int>{level.level, level.experience, level.coinReward, level.crystalReward}),
              (std::vector<int>{I(0), I(1), I(2), I(3)}));

    for (const auto* wheel : {&config.LuckywheelVec, &config.Luckywheelconfig3Vec}) {
        const LuckyWheelOptionInfo& o = wheel->at(0);
        EXPECT_EQ((std::vector<int>{o.id, o.optionType, o.value, o.weight}),
                  (std::vector<int>{I(0), I(1), I(2), I(4)}));
        EXPECT_EQ(o.picture, "text3");
    }

    const WeaponManiInfo& wm = config.WeaponManiVec.at(0);
    EXPECT_EQ((std::vector<int>{wm.key, wm.value1, wm.value2, wm.value3, wm.sceneId}),
              (std::vector<int>{I(0), I(1), I(2), I(3), I(4)}));
    const Theif_Cry& thief = config.TheifCryVec.at(0);
    EXPECT_EQ((std::vector<int>{thief.key, thief.minCrystals, thief.maxCrystals, thief.crystalPieces}),
              (std::vector<int>{I(0), I(1), I(2), I(3)}));

    const SenceInfo& scene = config.SenceInfoVec.at(0);
    EXPECT_EQ((std::vector<int>{scene.sceneId, scene.maniNeeded, scene.levelNeeded, scene.crystalPrice,
                                scene.unlockCoins}),
              (std::vector<int>{I(0), I(2), I(3), I(4), I(5)}));
    EXPECT_EQ(scene.name, "text1");
    EXPECT_FLOAT_EQ(scene.rewardFactor, F(6));
    EXPECT_FLOAT_EQ(scene.extra, F(7));

    const ManiUnlockInfo& step = config.ManiUnlockVec.at(0);
    EXPECT_EQ((std::vector<int>{step.mani, step.plantType, step.levelNeeded, step.crystalPrice}),
              (std::vector<int>{I(0), I(1), I(2), I(3)}));

    const ZombieQueueConfig& q = config.ZombieQueueConfigVec.at(0);
    EXPECT_EQ((std::vector<int>{q.subQueueId, q.zombieType, q.value4, q.releaseFlag}),
              (std::vector<int>{I(0), I(1), I(4), I(9)}));
    EXPECT_EQ((std::vector<float>{q.x, q.y, q.move[0], q.move[1], q.move[2], q.move[3]}),
              (std::vector<float>{F(2), F(3), F(5), F(6), F(7), F(8)}));

    const SpecialSkillDeadPro& skill = config.SpecialSkillDeadProVec.at(0);
    EXPECT_EQ(skill.mani, I(0));
    EXPECT_EQ(skill.deadPro, (std::vector<float>{F(1), F(2), F(3)}));

    const WeaponBullet& wb = config.WeaponBulletVec.at(0);
    EXPECT_EQ((std::vector<int>{wb.cost, wb.plantType, wb.bulletPattern}),
              (std::vector<int>{I(0), I(1), I(2)}));
    EXPECT_EQ((std::vector<float>{wb.spread, wb.bulletScale}), (std::vector<float>{F(3), F(4)}));

    EXPECT_EQ(config.SenceManiVec.at(0).sceneId, I(0));
    EXPECT_EQ(config.SenceManiVec.at(0).mani, I(1));

    const UnlockConfig& u = config.UnlockConfigVec.at(0);
    EXPECT_EQ((std::vector<int>{u.level, u.minMani, u.maxMani, u.minWeaponCost, u.maxWeaponCost,
                                u.weaponNotice, u.sceneUnlock, u.maniNotice}),
              (std::vector<int>{I(0), I(1), I(2), I(3), I(4), I(5), I(6), I(7)}));

    const BulletConfig& b = config.BulletConfigVec.at(0);
    EXPECT_EQ((std::vector<int>{b.cost, b.value1, b.weight}), (std::vector<int>{I(0), I(1), I(3)}));
    EXPECT_EQ((std::vector<float>{b.value2, b.K, b.speed, b.value6, b.blastHeight, b.blastWidth}),
              (std::vector<float>{F(2), F(4), F(5), F(6), F(7), F(8)}));

    const DeadProAndRewardInfo& d = config.DeadProAndRewardVec.at(0);
    EXPECT_EQ((std::vector<int>{d.minLevel, d.maxLevel, d.zombieType}), (std::vector<int>{I(0), I(1), I(2)}));
    EXPECT_EQ((std::vector<float>{d.rewardFactor, d.deadPro}), (std::vector<float>{F(3), F(4)}));
}

TEST_F(ColumnMapping, BattleTables) {
    table("config/unclebird4config.csv");
    table("config/unclebird3config.csv");
    table("config/unclebird2config.csv");
    table("config/zombieconfig.csv");
    table("config/zombiebirthpro.csv", 4);
    table("config/zombiebirthpos.csv");
    table("config/crystallspellconfig.csv");  // spell type 11: appended only
    table("config/weaponconfig.csv");
    table("config/zombiequeueconfig.csv");
    table("config/zombiequeueinsence.csv");  // scene id I(0)
    const GameSettingInfo settings;
    const GameConfigLoad config;
    const BattleConfigTables t = BattleConfigLoad::load(I(0), settings, config);

    const UncleBird4ZombieInfo& four = t.uncleBird4.at(0);
    EXPECT_EQ((std::vector<int>{four.types[0], four.types[1], four.types[2], four.types[3], four.types[4],
                                four.direction}),
              (std::vector<int>{I(0), I(1), I(2), I(3), I(4), I(9)}));
    EXPECT_EQ((std::vector<float>{four.x, four.y, four.spaceA, four.spaceB}),
              (std::vector<float>{F(5), F(6), F(7), F(8)}));
    const UncleBird3ZombieInfo& three = t.uncleBird3.at(0);
    EXPECT_EQ(
        (std::vector<int>{three.types[0], three.types[1], three.types[2], three.types[3], three.direction}),
        (std::vector<int>{I(0), I(1), I(2), I(3), I(8)}));
    EXPECT_EQ((std::vector<float>{three.x, three.y, three.spaceA, three.spaceB}),
              (std::vector<float>{F(4), F(5), F(6), F(7)}));
    const UncleBird2ZombieInfo& two = t.uncleBird2.at(0);
    EXPECT_EQ((std::vector<int>{two.types[0], two.types[1], two.types[2], two.direction}),
              (std::vector<int>{I(0), I(1), I(2), I(7)}));
    EXPECT_EQ((std::vector<float>{two.x, two.y, two.spaceA, two.spaceB}),
              (std::vector<float>{F(3), F(4), F(5), F(6)}));

    const ZombieConfigInfo& z = t.zombieConfig.at(0);  // column 0 is not read
    EXPECT_EQ((std::vector<int>{z.zombieType, z.bossFlag, z.cointsCount, z.cryStall, z.cryStallCount,
                                z.coinSizeType, z.rewardBoxKind, z.rewardBoxThreshold, z.dropCardType}),
              (std::vector<int>{I(1), I(5), I(7), I(8), I(9), I(10), I(12), I(13), I(14)}));
    EXPECT_EQ((std::vector<float>{z.speed, z.aniamateSpeed, z.golds, z.deadPro, z.scale, z.dropCardChance}),
              (std::vector<float>{F(2), F(3), F(4), F(6), F(11), F(15)}));

    EXPECT_EQ(t.birthPro.at(0), (BirthPro{F(1), F(2), F(3)}));

    const ZombiePos& pos = t.zombiePos.at(0);
    EXPECT_EQ((std::vector<int>{pos.id, pos.value3, pos.weight, pos.direction}),
              (std::vector<int>{I(0), I(3), I(4), I(5)}));
    EXPECT_EQ((std::vector<float>{pos.x, pos.y}), (std::vector<float>{F(1), F(2)}));

    const CrySpellConfig& spell = t.crySpell.at(0);
    EXPECT_EQ((std::vector<int>{spell.spellType, spell.crystals, spell.multiple}),
              (std::vector<int>{I(1), I(3), I(4)}));
    EXPECT_EQ((std::vector<float>{spell.duration, spell.coolDown}), (std::vector<float>{F(2), F(5)}));

    const Weapon_Config_Info& w = t.weaponConfig.at(0);
    EXPECT_EQ((std::vector<int>{w.weaponType, w.value2}), (std::vector<int>{I(1), I(2)}));
    EXPECT_EQ((std::vector<float>{w.value3, w.value4, w.autoShootInterval, w.value6, w.value7}),
              (std::vector<float>{F(3), F(4), F(5), F(6), F(7)}));

    const ZombieQueueGroupConfig& g = t.queueGroups.at(0);
    EXPECT_EQ((std::vector<int>{g.queueId, g.subQueueId}), (std::vector<int>{I(0), I(1)}));
    EXPECT_EQ((std::vector<float>{g.interval, g.releaseMode}), (std::vector<float>{F(2), F(3)}));

    ASSERT_EQ(t.queuesInScene.size(), 1u);
    EXPECT_EQ(t.queuesInScene[0].queueId, I(1));
}
