#pragma once

#include "kavina/cstring.h"

#include <filesystem>
#include <functional>
#include <map>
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

/// A row of MSysQueries: one part of a stored query.
struct AccessQueryPart {
    std::int64_t attribute = 0;
    std::int64_t flag = 0;
    CString name1;
    CString name2;
    CString expression;
};

struct AccessStoredQuery {
    CString name;
    std::vector<AccessQueryPart> parts; ///< In the order of the table.
};

/// A table that names another file's table.
struct AccessLink {
    CString name;
    CString database;    ///< The path as the maker's program saw it.
    CString foreignName; ///< The table's name in that file.
    bool odbc = false;
};

/// Reads the tables of an Access file through libmdb. A damaged file throws CsDaoException.
class CsAccessFile {
public:
    /// The path text only serves messages.
    CsAccessFile(const std::filesystem::path& nativePath, const CString& path);
    ~CsAccessFile();

    const std::vector<AccessTable>& GetTables() const { return m_tables; }

    const std::vector<AccessStoredQuery>& GetQueries() const { return m_queries; }
    const std::vector<AccessLink>& GetLinks() const { return m_links; }

    /// `table` is a position in GetTables.
    void ReadRows(std::size_t table, const std::function<void(std::span<const AccessValue>)>& takeRow);

private:
    class Reader;

    struct CatalogueRow {
        std::string name;
        std::int64_t id = 0;
        std::int64_t type = 0;
        std::int64_t flags = 0;
        std::string database;
        std::string foreignName;
    };

    std::vector<CatalogueRow> ReadCatalogue();
    /// `id` is that of MSysQueries in the catalogue.
    void ReadQueries(std::int64_t id, const std::map<std::int64_t, std::size_t>& queryById);

    std::unique_ptr<Reader> m_reader;
    std::vector<AccessTable> m_tables;
    std::vector<AccessStoredQuery> m_queries;
    std::vector<AccessLink> m_links;
};

} // namespace kavina
