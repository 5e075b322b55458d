#pragma once

#include <string>
#include <vector>

#include "data/CsvUtil.h"

// The one way the table loaders read rows: one row of a cached table, read by column. The file
// names come from TableRegistry.h. `file` must outlive the row (the loaders pass names that do).
class CsvRows {
public:
    CsvRows(const std::string& file, int row, CsvUtil& csv = *CsvUtil::sharedCsvUtil())
        : csv_(csv), file_(file), row_(row) {}

    int i(int col) const { return csv_.getInt(row_, col, file_); }
    float f(int col) const { return csv_.getFloat(row_, col, file_); }
    std::string s(int col) const { return csv_.get(row_, col, file_); }
    int row() const { return row_; }

    // The number of cells of row 0 of `file`.
    static int columns(const std::string& file, CsvUtil& csv = *CsvUtil::sharedCsvUtil()) {
        return csv.getFileRowColNum(file).cols();
    }

    // Every data row of `file` (rows 1 to count - 1), in file order, for loaders that pick rows.
    static std::vector<CsvRows> rows(const std::string& file, CsvUtil& csv = *CsvUtil::sharedCsvUtil()) {
        std::vector<CsvRows> all;
        const int count = csv.getFileRowColNum(file).rows();
        for (int r = 1; r < count; ++r) all.emplace_back(file, r, csv);
        return all;
    }

    // Every data row of `file` (rows 1 to count - 1) through `make`, in file order.
    template <typename Record, typename Make>
    static std::vector<Record> load(const std::string& file, Make make) {
        return load<Record>(*CsvUtil::sharedCsvUtil(), file, make);
    }
    template <typename Record, typename Make>
    static std::vector<Record> load(CsvUtil& csv, const std::string& file, Make make) {
        std::vector<Record> records;
        const int rows = csv.getFileRowColNum(file).rows();
        for (int r = 1; r < rows; ++r) records.push_back(make(CsvRows(file, r, csv)));
        return records;
    }

private:
    CsvUtil& csv_;
    const std::string& file_;
    int row_;
};
