#pragma once

#include <algorithm>
#include <climits>
#include <string>
#include <vector>

#include "data/TableRegistry.h"

// How one column of a table is read: the kind of its cells and the values it accepts. A column's
// description binds it to the field of the record it fills, so the loaders, the table checks, the
// column test and the table of assets/README.md all read the one list of a table (see
// ConfigColumns.h). Adding a column: its field in the record, one line in the table's column list.

enum class CellKind { Int, Float, Text };

// The closed range of values a number column accepts; a text column accepts any non-empty cell.
struct CellRange {
    double lowest = 0;
    double highest = 0;
};

inline constexpr double kAnyWhole = INT_MAX;  // a bound that only the int range itself sets

// Walks the columns of one record: called once per column with the field that column fills.
// `index` is the column of the cell; in a table of settings (TableLayout::Settings) it is the row
// and the value sits in column 1. The kind says how the cell is read when it differs from the
// field's type (a whole number read into a float field, or a float cell truncated into an int).
class ColumnVisitor {
public:
    virtual ~ColumnVisitor() = default;
    virtual void cell(int index, const char* name, int& field, CellRange range, CellKind kind) = 0;
    virtual void cell(int index, const char* name, float& field, CellRange range, CellKind kind) = 0;
    virtual void cell(int index, const char* name, std::string& field) = 0;
    // Every column from `first` to the last cell of row 0, one float each.
    virtual void repeated(int first, const char* name, std::vector<float>& field, CellRange range) = 0;

    void operator()(int index, const char* name, int& field, CellRange range) {
        cell(index, name, field, range, CellKind::Int);
    }
    void operator()(int index, const char* name, float& field, CellRange range) {
        cell(index, name, field, range, CellKind::Float);
    }
    void operator()(int index, const char* name, std::string& field) { cell(index, name, field); }
};

// Records: one record per data row. Settings: one value per row, in column 1 (column 0 a label).
enum class TableLayout { Records, Settings };

// The data rows (or settings) a table must have, inclusive.
struct RowCount {
    int fewest = 1;
    int most = INT_MAX;
};

// A table's description: its registry entry, layout, expected rows and columns of Record.
template <typename Record>
struct TableColumns {
    const TableInfo& table;
    TableLayout layout;
    RowCount rows;
    // For tables with repeated columns: the cells row 0 must have (0: as the columns imply).
    int cellsPerRow;
    void (*columns)(Record&, ColumnVisitor&);
};

// One column as a plain value, for the checks and the generated documentation.
struct ColumnInfo {
    int index = 0;
    std::string name;
    CellKind kind = CellKind::Int;
    CellRange range;
    bool repeats = false;  // this column and every later one of row 0
};

// A table's description without its record type.
struct TableSchema {
    const TableInfo* table = nullptr;
    TableLayout layout = TableLayout::Records;
    RowCount rows;
    int cellsPerRow = 0;  // the cells every row must have (settings: 2)
    std::vector<ColumnInfo> columns;
};

namespace tablecolumns {
// Collects a record's columns as plain values.
class SchemaCollector : public ColumnVisitor {
public:
    std::vector<ColumnInfo> columns;
    void cell(int index, const char* name, int&, CellRange range, CellKind kind) override {
        columns.push_back({index, name, kind, range, false});
    }
    void cell(int index, const char* name, float&, CellRange range, CellKind kind) override {
        columns.push_back({index, name, kind, range, false});
    }
    void cell(int index, const char* name, std::string&) override {
        columns.push_back({index, name, CellKind::Text, {}, false});
    }
    void repeated(int first, const char* name, std::vector<float>&, CellRange range) override {
        columns.push_back({first, name, CellKind::Float, range, true});
    }
};
}  // namespace tablecolumns

template <typename Record>
TableSchema schemaOf(const TableColumns<Record>& description) {
    Record unused{};
    tablecolumns::SchemaCollector collector;
    description.columns(unused, collector);
    TableSchema schema{&description.table, description.layout, description.rows, description.cellsPerRow,
                       std::move(collector.columns)};
    if (schema.layout == TableLayout::Settings) {
        schema.cellsPerRow = 2;
    } else if (schema.cellsPerRow == 0) {
        for (const ColumnInfo& c : schema.columns)
            schema.cellsPerRow = std::max(schema.cellsPerRow, c.index + 1);
    }
    return schema;
}
