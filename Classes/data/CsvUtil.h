#pragma once

#include <map>
#include <string>
#include <vector>

// Row and column count of a table: width = rows, height = columns (the cells of row 0).
struct CsvSize {
    float width = 0;
    float height = 0;
    int rows() const { return static_cast<int>(width); }
    int cols() const { return static_cast<int>(height); }
};

// The one reader of the comma-separated tables under "config/". A process-wide cache from file name
// (exactly as passed, e.g. "config/zombieconfig.csv") to table; a file is loaded on first access.
//
// The table format: lines split on '\n', cells on ',' with StringUtil::split's rules. No quoting;
// carriage returns stay in the last cell (getInt/getFloat ignore them); a blank line, or an empty
// cell, ends the splitting of the rest. Row 0 is the first line whatever it holds. A copy in the
// writable folder takes precedence over the packaged file. A missing file is an empty table.
// Main thread only.
class CsvUtil {
public:
    using Row = std::vector<std::string>;
    using Table = std::vector<Row>;

    static CsvUtil* sharedCsvUtil();
    bool init() { return true; }

    // Loads and caches the table, replacing a cached one of the same name.
    void loadFile(const std::string& file);
    // Drops the cached table; the next query loads it again.
    void releaseFile(const std::string& file);
    // Drops every cached table (tests, and after the resource updater replaced files).
    void releaseAllFiles() { tables_.clear(); }
    // (row count, column count); loads the file when it is not cached.
    CsvSize getFileRowColNum(const std::string& file);
    // The cell text; "" when row or column is out of range (columns are bounded by row 0) or the cell
    // is missing. Loads the file when it is not cached.
    std::string get(int row, int col, const std::string& file);
    // The cell by atoi: 0 for an empty or non-numeric cell.
    int getInt(int row, int col, const std::string& file);
    // The cell by strtod, narrowed to float: 0 for an empty or non-numeric cell.
    float getFloat(int row, int col, const std::string& file);
    // The first row whose cell in `col` equals `value` exactly; -1 when none does.
    int findValueInWithLine(const std::string& value, int col, const std::string& file);

    // The cached table (loaded on demand); for loaders that walk whole rows.
    const Table& getTable(const std::string& file);
    // Builds a table from text with the splitting rules above (the loader's second half).
    static Table parse(const std::string& text);

private:
    CsvUtil() = default;
    const Table& tableFor(const std::string& file);

    std::map<std::string, Table> tables_;
};
