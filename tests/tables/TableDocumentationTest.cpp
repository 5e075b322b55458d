// The column table of assets/README.md is generated from the column descriptions, so the document
// and the loaders cannot drift apart. Regenerate it after changing a description:
//     ZOMBIES_WRITE_TABLE_DOC=1 build/ci/bin/test_tables --gtest_filter='TableDocumentation.*'
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "ShippedAssets.h"
#include "data/ConfigColumns.h"
#include "data/TableCheck.h"
#include "zombie/DeadProColumns.h"

namespace {

constexpr const char* kBegin = "<!-- The column table below is generated from the column descriptions";
constexpr const char* kEnd = "<!-- End of the generated column table. -->";

const char* kindName(CellKind kind) {
    switch (kind) {
        case CellKind::Int:
            return "int";
        case CellKind::Float:
            return "float";
        case CellKind::Text:
            return "text";
    }
    return "";
}

std::string where(const TableSchema& schema, const ColumnInfo& column) {
    if (schema.layout == TableLayout::Settings) return "row " + std::to_string(column.index);
    if (column.repeats) return std::to_string(column.index) + " to " + std::to_string(schema.cellsPerRow - 1);
    return std::to_string(column.index);
}

std::string rows(const TableSchema& schema) {
    const std::string count = TableCheck::describe(schema.rows);
    return schema.layout == TableLayout::Settings ? count + " settings (value in column 1)" : count;
}

std::string generated() {
    std::vector<TableSchema> schemas = columns::schemas();
    schemas.insert(schemas.end(), deadprocolumns::schemas().begin(), deadprocolumns::schemas().end());
    std::ostringstream out;
    out << kBegin << " (ConfigColumns.h, DeadProColumns.h) by tests/tables/TableDocumentationTest.cpp;"
        << " do not edit it by hand. -->\n\n";
    out << "| file | data rows | column | name | kind | values |\n|---|---|---|---|---|---|\n";
    for (const TableSchema& schema : schemas) {
        const std::string file = std::string(schema.table->file).substr(std::string("config/").size());
        bool first = true;
        for (const ColumnInfo& column : schema.columns) {
            out << "| " << (first ? "`" + file + "`" : "") << " | " << (first ? rows(schema) : "") << " | "
                << where(schema, column) << " | " << column.name << " | " << kindName(column.kind) << " | "
                << (column.kind == CellKind::Text ? "any text" : TableCheck::describe(column.range))
                << " |\n";
            first = false;
        }
    }
    out << "\n" << kEnd;
    return out.str();
}

}  // namespace

TEST(TableDocumentation, ReadmeShowsEveryColumnAsDescribed) {
    const std::string path = assetPath("README.md");
    std::ifstream in(path, std::ios::binary);
    ASSERT_TRUE(in) << path;
    std::stringstream buffer;
    buffer << in.rdbuf();
    std::string readme = buffer.str();
    const size_t begin = readme.find(kBegin);
    const size_t end = readme.find(kEnd);
    ASSERT_NE(begin, std::string::npos) << path << " has no generated column table";
    ASSERT_NE(end, std::string::npos) << path << " has no end to its generated column table";
    const size_t length = end + std::string(kEnd).size() - begin;
    const std::string expected = generated();

    const char* write = std::getenv("ZOMBIES_WRITE_TABLE_DOC");
    if (write && std::string(write) == "1") {
        readme.replace(begin, length, expected);
        std::ofstream(path, std::ios::binary | std::ios::trunc) << readme;
        return;
    }
    EXPECT_EQ(readme.substr(begin, length), expected)
        << "assets/README.md and the column descriptions differ; regenerate the table with "
           "ZOMBIES_WRITE_TABLE_DOC=1 build/ci/bin/test_tables --gtest_filter='TableDocumentation.*'";
}
