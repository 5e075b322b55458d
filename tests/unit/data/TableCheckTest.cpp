// The table check against tables built from the column descriptions themselves: every described
// table, written with valid values, passes; then one fault at a time (cut, empty, missing, a short
// row, a bad or out-of-range cell, a missing setting) must give one message naming file, row and
// column.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "DataTestFolders.h"
#include "data/ConfigColumns.h"
#include "data/CsvUtil.h"
#include "data/GameConfigLoad.h"
#include "data/TableCheck.h"

namespace {

using Rows = std::vector<std::vector<std::string>>;

// A value every column accepts: its lowest bound (0 when it accepts any number).
std::string validCell(const ColumnInfo& column) {
    if (column.kind == CellKind::Text) return "text";
    const double value = column.range.lowest <= -kAnyWhole ? 0.0 : column.range.lowest;
    std::string text = std::to_string(static_cast<long long>(value));
    if (static_cast<double>(static_cast<long long>(value)) != value) text = std::to_string(value);
    return text;
}

// The rows of a table that passes `schema`: the fewest rows it needs, every cell valid.
Rows validRows(const TableSchema& schema) {
    if (schema.layout == TableLayout::Settings) {
        Rows rows(static_cast<size_t>(schema.columns.back().index + 1), {"label", "0"});
        for (const ColumnInfo& setting : schema.columns)
            rows[static_cast<size_t>(setting.index)] = {setting.name, validCell(setting)};
        return rows;
    }
    std::vector<std::string> row(static_cast<size_t>(schema.cellsPerRow), "0");
    for (const ColumnInfo& column : schema.columns) {
        const int last = column.repeats ? schema.cellsPerRow : column.index + 1;
        for (int c = column.index; c < last; ++c) row[static_cast<size_t>(c)] = validCell(column);
    }
    Rows rows;
    if (schema.table->headerRow) rows.push_back(std::vector<std::string>(row.size(), "h"));
    for (int r = 0; r < schema.rows.fewest; ++r) rows.push_back(row);
    return rows;
}

std::string text(const Rows& rows) {
    std::string out;
    for (const auto& row : rows) {
        for (size_t c = 0; c < row.size(); ++c) out += (c ? "," : "") + row[c];
        out += "\n";
    }
    return out;
}

const TableSchema& schemaOfFile(const std::string& file) {
    for (const TableSchema& schema : columns::schemas())
        if (file == schema.table->file) return schema;
    throw std::runtime_error("no description of " + file);
}

class TableCheckTest : public DataTestFolders {
protected:
    std::vector<std::string> messages(const TableSchema& schema) {
        std::vector<std::string> texts;
        for (const TableProblem& p : TableCheck::check(schema, *CsvUtil::sharedCsvUtil()))
            texts.push_back(p.text);
        return texts;
    }
};

}  // namespace

TEST_F(TableCheckTest, EveryDescribedTableWrittenWithValidValuesPasses) {
    for (const TableSchema& schema : columns::schemas()) {
        writePackage(schema.table->file, text(validRows(schema)));
        EXPECT_EQ(messages(schema), std::vector<std::string>{}) << schema.table->file;
    }
}

TEST_F(TableCheckTest, EachFaultIsNamedByFileRowAndColumn) {
    struct Case {
        const char* file;
        std::function<void(Rows&)> spoil;  // null: the file is missing
        std::string message;
        int row;
        int column;
    };
    // Cells take whole strings: GCC 12 at -O3 misreads the assignment of a short literal to a cell
    // as an overlapping copy.
    const Case cases[] = {
        {"config/levelconfig.csv", nullptr,
         "config/levelconfig.csv: the table is empty or missing; it needs 80 data rows", -1, -1},
        {"config/levelconfig.csv", [](Rows& t) { t.clear(); },
         "config/levelconfig.csv: the table is empty or missing; it needs 80 data rows", -1, -1},
        {"config/weaponconfig.csv", [](Rows& t) { t.resize(1); },
         "config/weaponconfig.csv: 0 data rows, expected 6", -1, -1},
        {"config/zombieconfig.csv", [](Rows& t) { t.resize(1 + 14); },
         "config/zombieconfig.csv: 14 data rows, expected 29", -1, -1},
        {"config/zombieconfig.csv", [](Rows& t) { t[3].resize(5); },
         "config/zombieconfig.csv row 3: 5 cells, expected 16", 3, -1},
        {"config/zombieconfig.csv", [](Rows& t) { t[0].resize(15); },
         "config/zombieconfig.csv row 0: 15 cells, expected 16", 0, -1},
        {"config/zombieconfig.csv", [](Rows& t) { t[7][2] = std::string("fast"); },
         "config/zombieconfig.csv row 7, column 2 (speed): \"fast\" is not a number", 7, 2},
        {"config/zombieconfig.csv", [](Rows& t) { t[7][2] = std::string("0"); },
         "config/zombieconfig.csv row 7, column 2 (speed): 0 is outside 0.01 to 100", 7, 2},
        {"config/zombieconfig.csv", [](Rows& t) { t[29][1] = std::string("2.5"); },
         "config/zombieconfig.csv row 29, column 1 (zombieType): \"2.5\" is not a whole number", 29, 1},
        {"config/zombieconfig.csv", [](Rows& t) { t[1][4] = std::string("-5"); },
         "config/zombieconfig.csv row 1, column 4 (golds): -5 is outside 0 to 1000000", 1, 4},
        {"config/levelconfig.csv", [](Rows& t) { t[80][1] = std::string("99999999999"); },
         "config/levelconfig.csv row 80, column 1 (experience): \"99999999999\" is not a whole number", 80,
         1},
        {"config/zombiebirthpro.csv", [](Rows& t) { t[2][29] = std::string("150"); },
         "config/zombiebirthpro.csv row 2, column 29 (weights): 150 is outside 0 to 100", 2, 29},
        {"config/GameSetting.csv", [](Rows& t) { t.resize(31); },
         "config/GameSetting.csv: 30 settings, expected 46", -1, -1},
        {"config/GameSetting.csv", [](Rows& t) { t[31].resize(1); },
         "config/GameSetting.csv row 31, column 1 (appleBombRange): the setting is missing", 31, 1},
        {"config/GameSetting.csv", [](Rows& t) { t[29][1] = std::string("0"); },
         "config/GameSetting.csv row 29, column 1 (maxZombies): 0 is outside 1 to 200", 29, 1},
        {"config/luckywheelconfig2.csv", [](Rows& t) { t[0][1] = std::string("x"); },
         "config/luckywheelconfig2.csv row 0, column 1 (freeSpins): \"x\" is not a whole number", 0, 1},
    };
    for (const Case& c : cases) {
        CsvUtil::sharedCsvUtil()->releaseAllFiles();
        std::filesystem::remove_all(root_ / "package" / "config");
        const TableSchema& schema = schemaOfFile(c.file);
        if (c.spoil) {
            Rows rows = validRows(schema);
            c.spoil(rows);
            writePackage(c.file, text(rows));
        }
        const std::vector<TableProblem> found = TableCheck::check(schema, *CsvUtil::sharedCsvUtil());
        ASSERT_FALSE(found.empty()) << c.message;
        EXPECT_EQ(found[0].text, c.message);
        EXPECT_EQ(found[0].file, c.file);
        EXPECT_EQ(found[0].row, c.row) << c.message;
        EXPECT_EQ(found[0].column, c.column) << c.message;
    }
}

TEST_F(TableCheckTest, TheConfigurationLoaderReportsWhatTheCheckFound) {
    for (const TableSchema& schema : columns::schemas())
        if (schema.table != &tables::kZombies) writePackage(schema.table->file, text(validRows(schema)));
    GameConfigLoad config;
    EXPECT_FALSE(config.init());
    ASSERT_EQ(config.problems().size(), 1u);
    EXPECT_EQ(config.problems()[0].file, tables::kZombies.file);

    writePackage(tables::kZombies.file, text(validRows(schemaOfFile(tables::kZombies.file))));
    CsvUtil::sharedCsvUtil()->releaseAllFiles();
    config.loadConfigFile();
    EXPECT_TRUE(config.init());
}
