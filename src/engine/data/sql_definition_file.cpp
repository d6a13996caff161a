#include "engine/data/sql_definition_file.h"

#include "engine/data/placeholders.h"
#include "engine/data/report_config.h"
#include "platform/system/file_writer.h"
#include "toolkit/text/escaping.h"
#include "toolkit/text/text.h"

namespace kavina {

namespace {

using CsXml::CsXmlNode;
using CsXml::ElementPtr;

constexpr std::pair<const char*, CString tsSavedQuery::*> kQueryElements[] = {
    {"select", &tsSavedQuery::querySelect},    {"where", &tsSavedQuery::queryWhere},
    {"filter", &tsSavedQuery::agFilter},       {"group_by", &tsSavedQuery::queryGroupBy},
    {"order_by", &tsSavedQuery::queryOrderBy}, {"order_by_post", &tsSavedQuery::queryOrderByPost},
};

std::optional<CString> ReadXmlNodeText(const CsXmlNode& node, const CString& path) {
    const CsXml::NodePtr found = node.SelectSingleNode(path);
    return found ? std::optional(TrimSqlText(found->GetText())) : std::nullopt;
}

CString TextOrEmpty(const CsXmlNode& node, const CString& path) {
    return ReadXmlNodeText(node, path).value_or(CString());
}

ElementPtr ChooseForEngine(const CsXmlNode& file, const CString& name, DatabaseEngine engine) {
    const CString path = "/report/" + name;
    const CString database = engine == DatabaseEngine::Server ? "sql_server" : "mdb";
    const ElementPtr own = file.SelectSingleElement(path + "[@database='" + database + "']");
    return own ? own : file.SelectSingleElement(path + "[not(@database)]");
}

std::vector<ViewDefinition> ReadViews(const ElementPtr& parent) {
    std::vector<ViewDefinition> views;
    if (!parent)
        return views;
    for (const ElementPtr& view : parent->GetChildElements("addView"))
        views.push_back({TextOrEmpty(*view, "name"), TextOrEmpty(*view, "select")});
    return views;
}

CString Line(const CString& text) {
    return text + "\r\n";
}

CString Element(const CString& name, std::initializer_list<std::pair<const char*, CString>> attributes,
                const CString& text) {
    CString start = '<' + name;
    for (const auto& [attribute, value] : attributes) {
        if (!value.IsEmpty())
            start += ' ' + CString(attribute) + "=\"" + CsText::XmlEscape(value) + '"';
    }
    return Line(start + "> " + CsText::XmlEscape(text) + " </" + name + '>');
}

CString CdataElement(const CString& name, CString text) {
    text.Replace("]]>", "]]]]><![CDATA[>");
    return Line('<' + name + "><![CDATA[ " + text + " ]]></" + name + '>');
}

CString Enclosed(const CString& name, const CString& lines) {
    return Line('<' + name + '>') + lines + Line("</" + name + '>');
}

CString WholeFile(const CString& lines) {
    return Line(R"(<?xml version="1.0" encoding="Windows-1250"?>)") + Enclosed("report", lines);
}

/// A file that is well-formed UTF-8 is read so whatever it declares, as editors write it; any other by the
/// encoding that it declares, or else as code page 1250.
bool LoadDefinitions(CsXml::CsXmlDocument& file, const CString& path) {
    const std::optional<std::string> bytes = TryReadWholeFile(path);
    if (!bytes)
        return file.Load(path);
    const CString text = CString::FromSettingsBytes(*bytes);
    const std::string_view declaration = std::string_view(*bytes).substr(0, bytes->find("?>"));
    if (text.View() == *bytes && declaration.starts_with("<?xml") &&
        declaration.find("encoding") != std::string_view::npos)
        return file.Load(path);
    return file.LoadXml(text);
}

} // namespace

std::optional<CString> LayoutNameToSqlDefinitionName(const CString& layoutPath) {
    if (!layoutPath.EndsWith(".rkv"))
        return std::nullopt;
    return layoutPath.Left(layoutPath.ReverseFind('.')) + ".dat";
}

CsSqlDefinitionFile::CsSqlDefinitionFile(const CString& layoutPath, DatabaseEngine engine) {
    const std::optional<CString> path = LayoutNameToSqlDefinitionName(layoutPath);
    CsXml::CsXmlDocument file;
    file.SetValidateOnParse(false);
    // The blank between two CDATA sections may part two words.
    file.SetPreserveWhiteSpace(true);
    if (!path || !LoadDefinitions(file, *path))
        return;
    m_sql = ChooseForEngine(file, "sql", engine);
    m_views = ChooseForEngine(file, "views", engine);
    m_document = file.SelectSingleElement("/report/document");
}

std::vector<ViewDefinition> CsSqlDefinitionFile::GetStatementViews() const {
    return ReadViews(m_sql);
}

std::vector<ViewDefinition> CsSqlDefinitionFile::GetDefinitionViews() const {
    return ReadViews(m_views);
}

void CsSqlDefinitionFile::ReadSqlDefinitionXml(tsSavedQuery& query, const CsQueryMap& queryMap) const {
    for (const auto& [name, part] : kQueryElements) {
        if (const std::optional<CString> text = m_sql ? ReadXmlNodeText(*m_sql, name) : std::nullopt)
            query.*part = queryMap.ReplaceNames(*text, CsQueryMap::Direction::ToQueryNames);
    }
}

tsDataDefinition CsSqlDefinitionFile::ReadViewDefinitionXml() const {
    const std::optional<CString> sort = ReadXmlNodeText(*m_document, "main/@sort");
    tsDataDefinition definition{.mainTable = TextOrEmpty(*m_document, "main"),
                                .mainSort = sort && *sort != kNoId ? *sort : CString(),
                                .allMainRecords = sort.has_value(),
                                .detailTable = TextOrEmpty(*m_document, "details"),
                                .detailReference = TextOrEmpty(*m_document, "details/@ref"),
                                .detailSort = TextOrEmpty(*m_document, "details/@sort")};
    for (const CsXml::NodePtr& table : m_document->SelectNodes("tables/table")) {
        definition.tables.push_back({TrimSqlText(table->GetText()), TextOrEmpty(*table, "@main"),
                                     TextOrEmpty(*table, "@details"), TextOrEmpty(*table, "@field")});
    }
    return definition;
}

CString FormatSqlDefinition(const tsSavedQuery& query, const CsQueryMap& queryMap) {
    CString parts;
    for (const auto& [name, part] : kQueryElements)
        parts += CdataElement(name, queryMap.ReplaceNames(query.*part, CsQueryMap::Direction::ToTableNames));
    return WholeFile(Enclosed("sql", parts));
}

CString FormatSqlDefinition(const tsDataDefinition& definition) {
    CString tables;
    for (const TableDefinition& table : definition.tables) {
        tables += Element("table",
                          {{"main", table.mainLinkField},
                           {"details", table.detailLinkField},
                           {"field", table.ownLinkField}},
                          table.name);
    }
    const CString sort =
        definition.mainSort.IsEmpty() && definition.allMainRecords ? kNoId : definition.mainSort;
    const CString main = Element("main", {{"sort", sort}}, definition.mainTable);
    const CString details =
        Element("details", {{"ref", definition.detailReference}, {"sort", definition.detailSort}},
                definition.detailTable);
    return WholeFile(Enclosed("document", main + details + Enclosed("tables", tables)));
}

bool SaveSqlDefinition(const CString& path, const CString& bytes) {
    try {
        // XML has no way to write a control character.
        CsXml::CsXmlDocument().LoadFromString(bytes);
    } catch (const CsXml::CsXmlException&) {
        return false;
    }
    WriteWholeFile(path, bytes.View(), {.followLink = true});
    return true;
}

} // namespace kavina
