/*
 * Builds the table set of one battle scene and, on the way, writes the process-wide spell settings
 * and the apple bomb range. load draws the intervals first, then turns table rows into records,
 * passing spell rows through applySpell and boss rows of kind 0 through drawInterval. Some tables
 * are kept whole, while bosses, queues and multipliers are filtered by scene. The lookups on
 * BattleConfigTables return pointers into its vectors, so the tables have to outlive them.
 */
#include "data/BattleConfigLoad.h"

#include <cstdlib>

#include "data/BattleSettings.h"
#include "data/CsvRows.h"
#include "data/CsvUtil.h"
#include "data/GameConfigLoad.h"
#include "data/GameSettingInfo.h"
#include "data/TableRegistry.h"

// Searches from the front, so the first row wins if a type appears twice. The pointer is valid
// while zombieConfig is neither changed nor destroyed.
const ZombieConfigInfo* BattleConfigTables::zombieConfigOf(int zombieType) const {
    for (const ZombieConfigInfo& z : zombieConfig)
        if (z.zombieType == zombieType) return &z;
    return nullptr;
}

const BirthPro* BattleConfigTables::birthProOf(int sceneId) const {
    // Scene numbers start at 1, so scene 1 reads element 0; zero, negative and too large numbers
    // give null.
    if (sceneId < 1 || sceneId > static_cast<int>(birthPro.size())) return nullptr;
    return &birthPro[static_cast<size_t>(sceneId - 1)];
}

int BattleConfigLoad::drawInterval(int lowest, int highest) {
    // A reversed pair would divide by a negative span; treat it like equal bounds.
    if (highest <= lowest) return lowest;
    // The span of two table values can pass the int range; the result, below the highest, cannot.
    const long long span = static_cast<long long>(highest) - lowest;
    // lrand48 is never negative, so the remainder lies between 0 and span - 1. For bounds 10 and
    // 15 a draw of 17 gives 10 + 17 % 5 = 12, and 14 is the highest result.
    return static_cast<int>(lowest + lrand48() % span);
}

// The settings outlive the battle: a type without a row in a later load keeps its earlier values.
// The multiple is used for types 3 and 5, and type 5 has no cool-down setting.
void BattleConfigLoad::applySpell(const CrySpellConfig& spell) {
    switch (spell.spellType) {
        case 1:
            LockTargetSpellDTime = spell.duration;
            LockTargetSpell_Consume_Cry = spell.crystals;
            LockTargetCDTime = spell.coolDown;
            break;
        case 2:
            AutoShootSpellDTime = spell.duration;
            AutoShootSpell_Consume_Cry = spell.crystals;
            AutoShootCDTime = spell.coolDown;
            break;
        case 3:
            FastShootSpellDTime = spell.duration;
            FastShootSpell_Consume_Cry = spell.crystals;
            FastShootCDTime = spell.coolDown;
            // Weapon copies this number when it is created, so the spell rows have to be applied
            // before that.
            FastShootMultipl = spell.multiple;
            break;
        case 4:
            LockScreenSpellDTime = spell.duration;
            LockScreenSpell_Consume_Cry = spell.crystals;
            LockScreenCDTime = spell.coolDown;
            break;
        case 5:
            Manification_100_Spell_Time = spell.duration;
            Manification_100_Spell_Consume_Cry = spell.crystals;
            Manification_100 = spell.multiple;
            break;
        default:
            break;
    }
}

BattleConfigTables BattleConfigLoad::load(int sceneId, const GameSettingInfo& settings,
                                          const GameConfigLoad& config) {
    BattleConfigTables t;
    // These four draws consume the random sequence in this order, followed by one for each regular
    // boss with a usable span. Reordering them changes what a given seed produces.
    t.formationInterval2 = drawInterval(settings.getInt(3), settings.getInt(4));
    t.formationInterval3 = drawInterval(settings.getInt(5), settings.getInt(6));
    t.formationInterval4 = drawInterval(settings.getInt(7), settings.getInt(8));
    t.randomBossInterval = drawInterval(settings.getInt(35), settings.getInt(36));
    Apple_Bowb_Range = settings.getFloat(31);

    // The records are filled by position, so the column order here has to follow the field order
    // of the struct; swapping two fields of the same type would still compile.
    t.uncleBird4 = CsvRows::load<UncleBird4ZombieInfo>(tables::kUncleBird4.file, [](const CsvRows& c) {
        return UncleBird4ZombieInfo{
            {c.i(0), c.i(1), c.i(2), c.i(3), c.i(4)}, c.f(5), c.f(6), c.f(7), c.f(8), c.i(9)};
    });
    t.uncleBird3 = CsvRows::load<UncleBird3ZombieInfo>(tables::kUncleBird3.file, [](const CsvRows& c) {
        return UncleBird3ZombieInfo{{c.i(0), c.i(1), c.i(2), c.i(3)}, c.f(4), c.f(5), c.f(6), c.f(7), c.i(8)};
    });
    t.uncleBird2 = CsvRows::load<UncleBird2ZombieInfo>(tables::kUncleBird2.file, [](const CsvRows& c) {
        return UncleBird2ZombieInfo{{c.i(0), c.i(1), c.i(2)}, c.f(3), c.f(4), c.f(5), c.f(6), c.i(7)};
    });
    t.zombieConfig = CsvRows::load<ZombieConfigInfo>(tables::kZombies.file, [](const CsvRows& c) {
        return ZombieConfigInfo{c.i(1), c.f(2),  c.f(3),  c.f(4),  c.i(5),  c.f(6),  c.i(7), c.i(8),
                                c.i(9), c.i(10), c.f(11), c.i(12), c.i(13), c.i(14), c.f(15)};
    });

    const std::string birthFile = tables::kBirthWeights.file;
    const int birthCols = CsvRows::columns(birthFile);
    t.birthPro = CsvRows::load<BirthPro>(birthFile, [birthCols](const CsvRows& c) {
        BirthPro weights;
        // Column 0 is skipped, so column t becomes weights[t - 1]. A table of 9 columns gives 8
        // weights per scene.
        for (int col = 1; col < birthCols; ++col) weights.push_back(c.f(col));
        return weights;
    });

    t.zombiePos = CsvRows::load<ZombiePos>(tables::kBirthPositions.file, [](const CsvRows& c) {
        return ZombiePos{c.i(0), c.f(1), c.f(2), c.i(3), c.i(4), c.i(5)};
    });
    t.crySpell = CsvRows::load<CrySpellConfig>(tables::kCrystalSpells.file, [](const CsvRows& c) {
        CrySpellConfig spell{c.i(1), c.f(2), c.i(3), c.i(4), c.f(5)};
        // The row is applied to the global settings while it is being read, so of two rows with
        // the same spell type the one read later stays in force.
        applySpell(spell);
        return spell;
    });
    t.weaponConfig = CsvRows::load<Weapon_Config_Info>(tables::kWeapons.file, [](const CsvRows& c) {
        return Weapon_Config_Info{c.i(1), c.i(2), c.f(3), c.f(4), c.f(5), c.f(6), c.f(7)};
    });

    const std::string bossFile = tables::kBosses.file;
    for (const CsvRows& c : CsvRows::rows(bossFile)) {
        if (c.i(0) != sceneId) continue;
        // A non-zero kind makes the row a candidate for the random boss, whose interval was drawn
        // above from the settings; the other rows carry their own bounds.
        if (c.i(4) != 0) {
            t.randomBosses.push_back(RandomZombie{c.i(1)});
        } else {
            const int lowest = c.i(2);
            const int highest = c.i(3);
            // Keeps the bounds next to the first interval, so that later intervals can be drawn
            // from them.
            t.regularBosses.push_back(RegularZombie{c.i(1), lowest, highest, drawInterval(lowest, highest)});
        }
    }

    t.queueGroups = CsvRows::load<ZombieQueueGroupConfig>(tables::kQueueGroups.file, [](const CsvRows& c) {
        return ZombieQueueGroupConfig{c.i(0), c.i(1), c.f(2), c.f(3)};
    });
    for (const ZombieQueueInSenceConfig& q :
         CsvRows::load<ZombieQueueInSenceConfig>(tables::kQueuesInScene.file, [](const CsvRows& c) {
             return ZombieQueueInSenceConfig{c.i(0), c.i(1)};
         })) {
        // The queue groups above are kept for every scene; these rows tell which queue ids belong
        // to this one.
        if (q.sceneId == sceneId) t.queuesInScene.push_back(q);
    }

    // Reads the list already held by `config`, so that has to be loaded before the battle tables.
    for (const SenceMani& m : config.SenceManiVec)
        if (m.sceneId == sceneId) t.senceMani.push_back(m);
    return t;
}
