#pragma once

#include <climits>
#include <cmath>
#include <string>
#include <vector>

#include "data/CsvUtil.h"
#include "data/TableColumns.h"

// The one way the table loaders read rows: one row of a cached table, read by column, or whole
// records as a table's column description lists them (TableColumns.h). The file names come from
// TableRegistry.h. `file` must outlive the row (the loaders pass names that do).
class CsvRows {
public:
    // A float truncated to a whole number, held inside the int range (0 for NaN), so that a huge or
    // infinite cell cannot make an undefined conversion.
    static int wholePart(float value) {
        if (std::isnan(value)) return 0;
        if (value >= 2147483647.0f) return INT_MAX;
        if (value <= -2147483648.0f) return INT_MIN;
        return static_cast<int>(value);
    }

    CsvRows(const std::string& file, int row, CsvUtil& csv = *CsvUtil::sharedCsvUtil())
        : csv_(csv), file_(file), row_(row) {}

    int i(int col) const { return csv_.getInt(row_, col, file_); }
    float f(int col) const { return csv_.getFloat(row_, col, file_); }
    std::string s(int col) const { return csv_.get(row_, col, file_); }
    int row() const { return row_; }

    // One record of a table of records from this row, column by column as `description` lists them.
    template <typename Record>
    Record read(const TableColumns<Record>& description) const {
        Record record{};
        Reader reader(*this, false);
        description.columns(record, reader);
        return record;
    }

    // Every data row of a table of records (after its header row, when it has one), in file order,
    // read as its description lists the columns.
    template <typename Record>
    static std::vector<Record> load(CsvUtil& csv, const TableColumns<Record>& description) {
        const std::string file = description.table.file;
        std::vector<Record> records;
        const int rows = csv.getFileRowColNum(file).rows();
        for (int r = description.table.headerRow ? 1 : 0; r < rows; ++r)
            records.push_back(CsvRows(file, r, csv).read(description));
        return records;
    }
    template <typename Record>
    static std::vector<Record> load(const TableColumns<Record>& description) {
        return load(*CsvUtil::sharedCsvUtil(), description);
    }

    // The one record of a table of settings: each value from column 1 of its row (of `file`, by
    // default the description's).
    template <typename Record>
    static Record settings(CsvUtil& csv, const TableColumns<Record>& description) {
        return settings(csv, description, description.table.file);
    }
    template <typename Record>
    static Record settings(CsvUtil& csv, const TableColumns<Record>& description, const std::string& file) {
        Record record{};
        const CsvRows first(file, 0, csv);
        Reader reader(first, true);
        description.columns(record, reader);
        return record;
    }

private:
    // Fills the fields a description visits from the cells of one row (or, for settings, from
    // column 1 of the row each value names).
    class Reader : public ColumnVisitor {
    public:
        Reader(const CsvRows& row, bool settings) : row_(row), settings_(settings) {}
        void cell(int index, const char*, int& field, CellRange, CellKind kind) override {
            field = kind == CellKind::Float ? wholePart(at(index).f(col(index))) : at(index).i(col(index));
        }
        void cell(int index, const char*, float& field, CellRange, CellKind kind) override {
            field =
                kind == CellKind::Int ? static_cast<float>(at(index).i(col(index))) : at(index).f(col(index));
        }
        void cell(int index, const char*, std::string& field) override { field = at(index).s(col(index)); }
        void repeated(int first, const char*, std::vector<float>& field, CellRange) override {
            // As many as row 0 has cells, however many a later row has.
            const int cols = row_.csv_.getFileRowColNum(row_.file_).cols();
            for (int c = first; c < cols; ++c) field.push_back(row_.f(c));
        }

    private:
        CsvRows at(int index) const { return settings_ ? CsvRows(row_.file_, index, row_.csv_) : row_; }
        int col(int index) const { return settings_ ? 1 : index; }
        const CsvRows& row_;
        bool settings_;
    };

    CsvUtil& csv_;
    const std::string& file_;
    int row_;
};
