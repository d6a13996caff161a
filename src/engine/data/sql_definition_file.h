#pragma once

#include "engine/data/data_definition.h"
#include "engine/data/query_map.h"
#include "kavina/database.h"
#include "toolkit/xml/document.h"

namespace kavina {

/// "name.dat" for "name.rkv". Any other layout, "name.RKV" too, has no SQL definition file.
std::optional<CString> LayoutNameToSqlDefinitionName(const CString& layoutPath);

/// A view that a layout needs in the database.
struct ViewDefinition {
    CString name;
    CString select;
};

/// The XML file beside a layout that may give its statement, its views and its data definition; see
/// docs/databases.md. A file that is missing or malformed is as one that gives nothing.
class CsSqlDefinitionFile {
public:
    /// The engine chooses among the elements for different databases.
    CsSqlDefinitionFile(const CString& layoutPath, DatabaseEngine engine);

    bool HasStatement() const { return m_sql != nullptr; }
    std::vector<ViewDefinition> GetStatementViews() const;
    /// Replaces those parts of the query that the file has, with query names for its table names.
    void ReadSqlDefinitionXml(tsSavedQuery& query, const CsQueryMap& queryMap) const;

    bool HasDataDefinition() const { return m_document != nullptr; }
    std::vector<ViewDefinition> GetDefinitionViews() const;
    /// Only when it has one.
    tsDataDefinition ReadViewDefinitionXml() const;

private:
    CsXml::ElementPtr m_sql;
    CsXml::ElementPtr m_views;
    CsXml::ElementPtr m_document;
};

/// The bytes of a file that gives the query, with table names for its query names.
CString FormatSqlDefinition(const tsSavedQuery& query, const CsQueryMap& queryMap);
/// The bytes of a file that gives the data definition.
CString FormatSqlDefinition(const tsDataDefinition& definition);

/// False when the bytes would not read back. A file that cannot be written throws CsFileException. Either
/// way the old file is untouched.
[[nodiscard]] bool SaveSqlDefinition(const CString& path, const CString& bytes);

} // namespace kavina
