// The comma-separated tables: the reader's splitting and cell queries, then the configuration
// loaders that walk whole rows and the checks of every table against its column description. The first byte
// picks which table file the rest of the input becomes (every other table is missing, which the loaders must
// survive too).

#include <algorithm>
#include <cmath>
#include <iterator>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "app/GameRandom.h"
#include "data/BattleConfigLoad.h"
#include "data/CsvUtil.h"
#include "data/FileLoadUtil.h"
#include "data/GameConfigLoad.h"
#include "data/GameSettingInfo.h"
#include "data/TableRegistry.h"
#include "engine/core/FileUtils.h"
#include "zombie/DeadProTableLoader.h"

namespace {

// A file no loader reads, then every table of the registry: the reader alone, then the loaders.
const std::vector<std::string>& tableFiles() {
    static const std::vector<std::string> files = [] {
        std::vector<std::string> list{"config/fuzz.csv"};
        for (const TableInfo& table : TableRegistry::all()) list.emplace_back(table.file);
        return list;
    }();
    return files;
}

std::filesystem::path& scratch() {
    static std::filesystem::path dir;
    return dir;
}

void queryEveryCell(CsvUtil& csv, const std::string& file) {
    const CsvSize size = csv.getFileRowColNum(file);
    const int rows = size.rows();
    const int cols = size.cols();
    for (int r = -1; r <= rows; ++r) {
        for (int c = -1; c <= cols; ++c) {
            const std::string cell = csv.get(r, c, file);
            (void)csv.getInt(r, c, file);
            (void)csv.getFloat(r, c, file);
            if (r >= 0 && r < rows && c >= 0 && c < cols && !cell.empty() &&
                csv.findValueInWithLine(cell, c, file) > r)
                __builtin_trap();  // the first row holding the value cannot come after this one
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzsupport::quietLogs();
    scratch() = fuzzsupport::scratchFolder("CsvFuzzer");
    engine::FileUtils* files = engine::FileUtils::getInstance();
    files->setSearchPaths({(scratch() / "package").string()});
    files->setWritablePath((scratch() / "writable").string() + "/");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const std::string& table = tableFiles()[data[0] % tableFiles().size()];
    const std::filesystem::path path = scratch() / "writable" / table;
    fuzzsupport::writeFile(path, data + 1, size - 1);

    CsvUtil& csv = *CsvUtil::sharedCsvUtil();
    csv.releaseAllFiles();
    const std::string text = fuzzsupport::text(data + 1, size - 1);
    // The file reader and the in-memory parser must cut the same text into the same table.
    if (CsvUtil::parse(text) != csv.getTable(table)) __builtin_trap();
    (void)FileLoadUtil::sharedFileLoadUtil()->getDataLines(path.string());
    queryEveryCell(csv, table);

    GameSettingInfo::getInstance().load();
    GameConfigLoad config;
    const DeadProTables odds = DeadProTableLoader::load(csv, config);
    // Every fault the table checks report lies inside the table it names.
    const int rows = csv.getFileRowColNum(table).rows();
    for (const std::vector<TableProblem>* found : {&config.problems(), &odds.problems})
        for (const TableProblem& p : *found)
            if (p.file == table && (p.row < -1 || p.row >= std::max(rows, 47) || p.column < -1))
                __builtin_trap();
    GameRandom::seed(7);
    for (int scene = 0; scene <= 3; ++scene)
        (void)BattleConfigLoad::load(scene, GameSettingInfo::getInstance(), config);

    std::filesystem::remove(path);
    csv.releaseAllFiles();
    return 0;
}
