#pragma once

#include "kavina/cstring.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <span>
#include <variant>
#include <vector>

namespace kavina {

/// A value as SQLite stores it. Text is UTF-8, and a date is ISO text.
using AccessValue = std::variant<std::monostate, std::int64_t, double, std::string>;

struct AccessColumn {
    CString name;
    CString sqliteType;
};

struct AccessTable {
    CString name;
    std::vector<AccessColumn> columns;
    std::vector<std::vector<CString>> indexes; ///< The column names of each.
};

/// Reads the tables of an Access file through libmdb. A damaged file throws CsDaoException.
class CsAccessFile {
public:
    /// The path text only serves messages.
    CsAccessFile(const std::filesystem::path& nativePath, const CString& path);
    ~CsAccessFile();

    const std::vector<AccessTable>& GetTables() const { return m_tables; }

    /// The stored queries and linked tables, which cannot be read.
    const std::vector<CString>& GetUnreadableNames() const { return m_unreadable; }

    /// `table` is a position in GetTables.
    void ReadRows(std::size_t table, const std::function<void(std::span<const AccessValue>)>& takeRow);

private:
    class Reader;

    struct CatalogueRow {
        std::string name;
        std::int64_t id = 0;
        std::int64_t type = 0;
        std::int64_t flags = 0;
    };

    std::vector<CatalogueRow> ReadCatalogue();

    std::unique_ptr<Reader> m_reader;
    std::vector<AccessTable> m_tables;
    std::vector<CString> m_unreadable;
};

} // namespace kavina
