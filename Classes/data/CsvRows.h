#pragma once

#include <string>
#include <vector>

#include "data/CsvUtil.h"

// Row-reading helpers shared by the table loaders: one row of a cached table, read by column.
class CsvRows {
public:
    CsvRows(const std::string& file, int row) : file_(file), row_(row) {}

    int i(int col) const { return CsvUtil::sharedCsvUtil()->getInt(row_, col, file_); }
    float f(int col) const { return CsvUtil::sharedCsvUtil()->getFloat(row_, col, file_); }
    std::string s(int col) const { return CsvUtil::sharedCsvUtil()->get(row_, col, file_); }
    int row() const { return row_; }

    // Every data row of `file` (rows 1 to count - 1) through `make`, in file order.
    template <typename Record, typename Make>
    static std::vector<Record> load(const std::string& file, Make make) {
        std::vector<Record> records;
        const int rows = CsvUtil::sharedCsvUtil()->getFileRowColNum(file).rows();
        for (int r = 1; r < rows; ++r) records.push_back(make(CsvRows(file, r)));
        return records;
    }

private:
    const std::string& file_;
    int row_;
};
