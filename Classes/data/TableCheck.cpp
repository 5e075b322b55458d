#include "data/TableCheck.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <sstream>

#include "data/CsvUtil.h"
#include "engine/core/Log.h"

namespace {

std::string number(double value) {
    std::ostringstream out;
    if (std::floor(value) == value && std::fabs(value) < 1e15) {
        out << static_cast<long long>(value);
    } else {
        out << value;
    }
    return out.str();
}

}  // namespace

std::string TableCheck::describe(CellRange range) {
    if (range.lowest <= -kAnyWhole && range.highest >= kAnyWhole) return "any number";
    if (range.highest >= kAnyWhole) return "at least " + number(range.lowest);
    if (range.lowest <= -kAnyWhole) return "at most " + number(range.highest);
    return number(range.lowest) + " to " + number(range.highest);
}

std::string TableCheck::describe(RowCount rows) {
    if (rows.fewest == rows.most) return std::to_string(rows.fewest);
    if (rows.most == INT_MAX) return "at least " + std::to_string(rows.fewest);
    return std::to_string(rows.fewest) + " to " + std::to_string(rows.most);
}

namespace {

// The reader ignores a carriage return at the end of a line; so does the check.
std::string withoutLineEnd(const std::string& cell) {
    return !cell.empty() && cell.back() == '\r' ? cell.substr(0, cell.size() - 1) : cell;
}

// What is wrong with one cell of `column`, or "" when it is fine.
std::string cellFault(const std::string& raw, const ColumnInfo& column) {
    const std::string cell = withoutLineEnd(raw);
    if (cell.empty()) return "the cell is empty";
    if (column.kind == CellKind::Text) return "";
    const char* begin = cell.c_str();
    char* end = nullptr;
    errno = 0;
    double value = 0;
    if (column.kind == CellKind::Int) {
        const long long whole = std::strtoll(begin, &end, 10);
        if (end == begin || *end != '\0' || errno == ERANGE || whole < INT_MIN || whole > INT_MAX)
            return "\"" + cell + "\" is not a whole number";
        value = static_cast<double>(whole);
    } else {
        value = std::strtod(begin, &end);
        if (end == begin || *end != '\0' || !std::isfinite(value)) return "\"" + cell + "\" is not a number";
    }
    // A bound at the int range's own limit is no bound: the whole int range is accepted.
    const bool belowLowest = column.range.lowest > -kAnyWhole && value < column.range.lowest;
    const bool aboveHighest = column.range.highest < kAnyWhole && value > column.range.highest;
    if (belowLowest || aboveHighest) return cell + " is outside " + TableCheck::describe(column.range);
    return "";
}

class Checker {
public:
    Checker(const TableSchema& schema, const CsvUtil::Table& table)
        : schema_(schema), table_(table), file_(schema.table->file) {}

    std::vector<TableProblem> run() {
        if (table_.empty()) {
            problem(-1, -1,
                    file_ + ": the table is empty or missing; it needs " +
                        TableCheck::describe(schema_.rows) +
                        (schema_.layout == TableLayout::Settings ? " settings" : " data rows"));
            return problems_;
        }
        if (schema_.layout == TableLayout::Settings) {
            checkSettings();
        } else {
            checkRecords();
        }
        return problems_;
    }

private:
    void problem(int row, int column, std::string text) {
        problems_.push_back({file_, row, column, std::move(text)});
    }
    std::string where(int row) const { return file_ + " row " + std::to_string(row); }

    // False (and a problem) when the row has fewer cells than the table needs.
    bool wideEnough(int row) {
        const int cells = static_cast<int>(table_[static_cast<size_t>(row)].size());
        if (cells >= schema_.cellsPerRow) return true;
        problem(row, -1,
                where(row) + ": " + std::to_string(cells) + " cells, expected " +
                    std::to_string(schema_.cellsPerRow));
        return false;
    }

    void checkCell(int row, int col, const ColumnInfo& column) {
        const std::string fault =
            cellFault(table_[static_cast<size_t>(row)][static_cast<size_t>(col)], column);
        if (fault.empty()) return;
        problem(row, col,
                where(row) + ", column " + std::to_string(col) + " (" + column.name + "): " + fault);
    }

    void checkRecords() {
        const int first = schema_.table->headerRow ? 1 : 0;
        const int dataRows = static_cast<int>(table_.size()) - first;
        if (dataRows < schema_.rows.fewest || dataRows > schema_.rows.most)
            problem(-1, -1,
                    file_ + ": " + std::to_string(dataRows) + " data rows, expected " +
                        TableCheck::describe(schema_.rows));
        // Row 0 bounds the columns the reader answers for every row.
        if (first == 1 && !wideEnough(0)) return;
        for (int row = first; row < static_cast<int>(table_.size()); ++row) {
            if (!wideEnough(row)) continue;
            const int cells = static_cast<int>(table_[static_cast<size_t>(row)].size());
            for (const ColumnInfo& column : schema_.columns) {
                if (!column.repeats) {
                    checkCell(row, column.index, column);
                    continue;
                }
                const int last = std::min(cells, static_cast<int>(table_[0].size()));
                for (int col = column.index; col < last; ++col) checkCell(row, col, column);
            }
        }
    }

    void checkSettings() {
        const int first = schema_.table->headerRow ? 1 : 0;
        const int rows = static_cast<int>(table_.size()) - first;
        if (rows < schema_.rows.fewest || rows > schema_.rows.most)
            problem(-1, -1,
                    file_ + ": " + std::to_string(rows) + " settings, expected " +
                        TableCheck::describe(schema_.rows));
        // The settings past the end of a cut table are named by the count above.
        for (const ColumnInfo& setting : schema_.columns) {
            const int row = setting.index;
            if (row >= static_cast<int>(table_.size())) continue;
            if (table_[static_cast<size_t>(row)].size() < 2) {
                problem(row, 1, where(row) + ", column 1 (" + setting.name + "): the setting is missing");
                continue;
            }
            checkCell(row, 1, setting);
        }
    }

    const TableSchema& schema_;
    const CsvUtil::Table& table_;
    std::string file_;
    std::vector<TableProblem> problems_;
};

}  // namespace

std::vector<TableProblem> TableCheck::check(const TableSchema& schema, CsvUtil& csv) {
    return Checker(schema, csv.getTable(schema.table->file)).run();
}

std::vector<TableProblem> TableCheck::checkAll(const std::vector<TableSchema>& schemas, CsvUtil& csv) {
    std::vector<TableProblem> all;
    for (const TableSchema& schema : schemas) {
        std::vector<TableProblem> found = check(schema, csv);
        all.insert(all.end(), found.begin(), found.end());
    }
    return all;
}

void TableCheck::log(const std::vector<TableProblem>& problems, const char* module) {
    for (const TableProblem& p : problems)
        engine::log(engine::LogLevel::Error, module, "%s; fix the table (the game reads it as it stands)",
                    p.text.c_str());
}
