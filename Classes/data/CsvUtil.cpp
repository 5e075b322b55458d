#include "data/CsvUtil.h"

#include <cstdlib>

#include <memory>
#include "app/StringUtil.h"
#include "data/FileLoadUtil.h"
#include "engine/core/FileUtils.h"
#include "engine/core/Log.h"
#include "engine/core/SingletonScope.h"

CsvUtil* CsvUtil::sharedCsvUtil() {
    static engine::ScopedSlot<std::unique_ptr<CsvUtil>> slot;
    return &slot.instance([] { return new CsvUtil(); });
}

CsvUtil::Table CsvUtil::parse(const std::string& text) {
    Table table;
    StringUtil* util = StringUtil::sharedStrUtil();
    for (const std::string& line : util->split(text, "\n")) table.push_back(util->split(line, ","));
    return table;
}

void CsvUtil::loadFile(const std::string& file) {
    engine::FileUtils* files = engine::FileUtils::getInstance();
    // An updated copy in the writable folder wins over the packaged table.
    std::string path = files->getWritablePath() + file;
    const bool fromPackage = !files->isFileExist(path);
    if (fromPackage) path = files->fullPathForFilename(file);
    engine::log(engine::LogLevel::Debug, "CsvUtil", "%d-%s", fromPackage ? 1 : 0, path.c_str());

    Table table;
    if (path.empty()) {
        engine::log(
            engine::LogLevel::Warn, "CsvUtil",
            "table \"%s\" is neither in the writable folder nor in the search paths: it reads as empty",
            file.c_str());
        // Storing the empty table gives tableFor an entry to find, and the search and its warning
        // are not repeated on each query.
        tables_[file] = std::move(table);
        return;
    }
    StringUtil* util = StringUtil::sharedStrUtil();
    for (const std::string& line : FileLoadUtil::sharedFileLoadUtil()->getDataLines(path))
        table.push_back(util->split(line, ","));
    // Rows and cells of an earlier table under this name are destroyed here, so references to them
    // must not be kept across a reload.
    tables_[file] = std::move(table);
}

void CsvUtil::releaseFile(const std::string& file) {
    tables_.erase(file);
}

// Both endings of loadFile store an entry, so the second find succeeds. Map nodes stay put, so the
// reference survives loading other files and ends when this one is released.
const CsvUtil::Table& CsvUtil::tableFor(const std::string& file) {
    auto it = tables_.find(file);
    if (it == tables_.end()) {
        loadFile(file);
        it = tables_.find(file);
    }
    return it->second;
}

const CsvUtil::Table& CsvUtil::getTable(const std::string& file) {
    return tableFor(file);
}

CsvSize CsvUtil::getFileRowColNum(const std::string& file) {
    const Table& table = tableFor(file);
    CsvSize size;
    size.width = static_cast<float>(table.size());
    size.height = table.empty() ? 0.0f : static_cast<float>(table[0].size());
    return size;
}

std::string CsvUtil::get(int row, int col, const std::string& file) {
    const Table& table = tableFor(file);
    // Negative indexes are turned away before the casts, which would make -1 a huge index, and an
    // empty table before table[0] is read.
    if (row < 0 || col < 0 || table.empty()) return "";
    const size_t r = static_cast<size_t>(row);
    const size_t c = static_cast<size_t>(col);
    // Columns are bounded by row 0; a shorter later row answers "" for its missing cells.
    if (r >= table.size() || c >= table[0].size() || c >= table[r].size()) return "";
    return table[r][c];
}

int CsvUtil::getInt(int row, int col, const std::string& file) {
    // Parsing stops at the first character that does not fit: "12\r" gives 12 and "3.7" gives 3.
    return std::atoi(get(row, col, file).c_str());
}

float CsvUtil::getFloat(int row, int col, const std::string& file) {
    return static_cast<float>(std::strtod(get(row, col, file).c_str(), nullptr));
}

int CsvUtil::findValueInWithLine(const std::string& value, int col, const std::string& file) {
    // The search starts at row 0, so a header cell can match too.
    const int rows = getFileRowColNum(file).rows();
    for (int r = 0; r < rows; ++r)
        if (get(r, col, file) == value) return r;
    return -1;
}
