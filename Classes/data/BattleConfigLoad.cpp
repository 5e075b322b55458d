#include "data/BattleConfigLoad.h"

#include <cstdlib>

#include "app/GameRandom.h"
#include "data/BattleSettings.h"
#include "data/ConfigColumns.h"
#include "data/CsvRows.h"
#include "data/CsvUtil.h"
#include "data/GameConfigLoad.h"
#include "data/GameSettingInfo.h"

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
    return static_cast<int>(lowest + GameRandom::next() % span);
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
    using namespace columns;
    BattleConfigTables t;
    t.formationInterval2 = drawInterval(settings.getInt(GameSetting::Bird2MinInterval),
                                        settings.getInt(GameSetting::Bird2MaxInterval));
    t.formationInterval3 = drawInterval(settings.getInt(GameSetting::Bird3MinInterval),
                                        settings.getInt(GameSetting::Bird3MaxInterval));
    t.formationInterval4 = drawInterval(settings.getInt(GameSetting::Bird4MinInterval),
                                        settings.getInt(GameSetting::Bird4MaxInterval));
    t.randomBossInterval = drawInterval(settings.getInt(GameSetting::RandomBossMinInterval),
                                        settings.getInt(GameSetting::RandomBossMaxInterval));
    Apple_Bowb_Range = settings.getFloat(GameSetting::AppleBombRange);

    CsvUtil& csv = *CsvUtil::sharedCsvUtil();
    t.uncleBird4 = CsvRows::load(csv, kUncleBird4);
    t.uncleBird3 = CsvRows::load(csv, kUncleBird3);
    t.uncleBird2 = CsvRows::load(csv, kUncleBird2);
    t.zombieConfig = CsvRows::load(csv, kZombies);
    t.birthPro = CsvRows::load(csv, kBirthWeights);
    t.zombiePos = CsvRows::load(csv, kBirthPositions);
    t.crySpell = CsvRows::load(csv, kCrystalSpells);
    for (const CrySpellConfig& spell : t.crySpell) applySpell(spell);
    t.weaponConfig = CsvRows::load(csv, kWeapons);

    for (const BossRow& row : CsvRows::load(csv, kBosses)) {
        if (row.sceneId != sceneId) continue;
        if (row.kind != 0) {
            t.randomBosses.push_back(RandomZombie{row.zombieType});
        } else {
            t.regularBosses.push_back(RegularZombie{row.zombieType, row.lowest, row.highest,
                                                    drawInterval(row.lowest, row.highest)});
        }
    }

    t.queueGroups = CsvRows::load(csv, kQueueGroups);
    for (const ZombieQueueInSenceConfig& q : CsvRows::load(csv, kQueuesInScene))
        if (q.sceneId == sceneId) t.queuesInScene.push_back(q);

    for (const SenceMani& m : config.SenceManiVec)
        if (m.sceneId == sceneId) t.senceMani.push_back(m);
    return t;
}
