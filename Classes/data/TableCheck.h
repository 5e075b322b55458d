#pragma once

#include <string>
#include <vector>

#include "data/TableColumns.h"

class CsvUtil;

// One fault of a table: which file, row and column, and the message that says so.
struct TableProblem {
    std::string file;
    int row = -1;      // -1: the table as a whole
    int column = -1;   // -1: the row as a whole
    std::string text;  // names the file, the row and the column, and what is wrong
};

// Checks tables against their column descriptions: the data rows a table must have, the cells
// every row needs, and each cell's kind and range. The reader itself accepts anything (a missing
// table reads as empty, a bad cell as 0), so this is where a cut, empty or mistyped table is caught
// before zombies walk at speed 0 or pay nothing. Rows and columns count from 0 as the loaders read
// them; row 0 is the header of tables that have one.
class TableCheck {
public:
    static std::vector<TableProblem> check(const TableSchema& schema, CsvUtil& csv);
    static std::vector<TableProblem> checkAll(const std::vector<TableSchema>& schemas, CsvUtil& csv);
    // The wording of the messages: "1 to 29", "at least 0", "any number"; "80", "at least 12".
    static std::string describe(CellRange range);
    static std::string describe(RowCount rows);
    // Logs every problem as an error of module `module`.
    static void log(const std::vector<TableProblem>& problems, const char* module);
};
