#include "engine/data/report_config.h"

#include "kavina/dao_exception.h"
#include "platform/data/sql/tokens.h"
#include "platform/system/ini_file.h"
#include "platform/system/native_path.h"
#include "platform/values/number_text.h"
#include "toolkit/files/paths.h"
#include "toolkit/text/format.h"
#include "toolkit/text/text.h"

#include <array>

namespace kavina {

namespace {

constexpr const char* kReportsSection = "REPORTS";
constexpr const char* kReportCountKey = "COUNT_REP";
constexpr int kWithdrawn = -999;

CString ConfigPath(const CString& rootFolder) {
    return AppendBackslash(AppendBackslash(rootFolder) + "Tisk") + "Report.cfg";
}

CString ShownPath(const CString& path) {
    const std::optional<std::filesystem::path> native = ToNativePath(path);
    return native ? CString::FromQString(PathForDisplay(FromNativePath(*native))) : path;
}

CString MissingConfigMessage(const CString& path) {
    return FormatResMessage(StringId::ConfigurationNotFound, ShownPath(path));
}

/// Where the first item ends: at a blank or ";" that no quotes of a name enclose, "[…]", "`…`" or "\"…\"",
/// so that a table may be named as its owner spells it.
int FirstItemEnd(const CString& text) {
    char closing = 0;
    for (int index = 0; index < text.GetLength(); ++index) {
        const char byte = text[index];
        if (closing != 0)
            closing = byte == closing ? 0 : closing;
        else if (byte == '[')
            closing = ']';
        else if (byte == '`' || byte == '"')
            closing = byte;
        else if (byte == ' ' || byte == ';')
            return index;
    }
    return text.FindOneOf(" ;");
}

/// The first item ends at a blank or ";", the others only at ";". They are not trimmed.
std::array<CString, 3> SplitItems(const CString& value) {
    const CString text = value.TrimmedLeft(" ;") + ';';
    const int firstEnd = FirstItemEnd(text);
    std::array<CString, 3> items{text.Left(firstEnd)};
    const CsList<CString> others =
        CsText::SplitEx(text.Mid(firstEnd).TrimmedLeft(" "), ";", {.dropEmpty = true});
    std::copy_n(others.begin(), std::min(others.size(), items.size() - 1), items.begin() + 1);
    return items;
}

/// A link's column is both looked up in a record and put into a statement, which quotes it again; so a column
/// named in one pair of quotes, "[Ref AD]", "`Ref AD`" or "\"Ref AD\"", is taken without them.
CString ColumnName(const CString& item) {
    SqlTokens tokens;
    try {
        tokens = ScanSql(item.Trimmed(), SqlDialect::Sqlite);
    } catch (const CsDaoException&) {
        return item; // An open quote: the statement will say what is wrong.
    }
    const bool quoted = tokens.size() == 1 && (tokens[0].kind == SqlToken::Kind::QuotedName ||
                                               tokens[0].kind == SqlToken::Kind::BracketName);
    return quoted ? tokens[0].Unquoted() : item;
}

/// Nothing when "DETAILS=" lacks its column.
std::optional<TableDefinition> ParseTable(const CString& value) {
    const CString detailsMark = "DETAILS=";
    const auto [name, link, ownField] = SplitItems(value);
    if (link == detailsMark)
        return std::nullopt;
    if (link == kNoId)
        return TableDefinition{name};
    if (link.StartsWith(detailsMark))
        return TableDefinition{name, {}, ColumnName(link.Mid(detailsMark.GetLength())), ColumnName(ownField)};
    return TableDefinition{name, ColumnName(link), {}, ColumnName(ownField)};
}

tsDataDefinition ParseMainAndDetails(const CString& main, const CString& details) {
    const auto mainItems = SplitItems(main);
    const auto detailItems = SplitItems(details);
    return {.mainTable = mainItems[0],
            .mainSort = mainItems[1] == kNoId ? CString() : mainItems[1],
            .allMainRecords = !mainItems[1].IsEmpty(),
            .detailTable = detailItems[0],
            .detailReference = detailItems[1],
            .detailSort = detailItems[2]};
}

} // namespace

ReportConfigEntry ReadReportConfig(const CString& rootFolder, const CString& dataKey) {
    const CString path = ConfigPath(rootFolder);
    const CsIniFile file = CsIniFile::Load(path);
    if (!file.Find(kReportsSection, kReportCountKey))
        return {.fault = MissingConfigMessage(path)};
    const int count = file.GetInt(dataKey, "COUNT_TAB", -1);
    if (count < 0)
        return {.fault = FormatResMessage(StringId::BadKey, dataKey) + ' ' +
                         FormatResMessage(StringId::TableCountMissing, dataKey, ShownPath(path)),
                .withdrawn = count == kWithdrawn};

    tsDataDefinition definition =
        ParseMainAndDetails(file.GetString(dataKey, "MAIN"), file.GetString(dataKey, "DETAILS"));
    if (count == 1)
        definition.detailTable = definition.mainTable;
    for (int number = 0; number < count; ++number) {
        const CString key = "tab" + IntToText(number);
        const std::optional<CString> value = file.Find(dataKey, key);
        if (!value || *value == LoadResString(StringId::Unnamed))
            return {.fault = FormatResMessage(StringId::TableMissing, key, dataKey)};
        const std::optional<TableDefinition> table = ParseTable(*value);
        if (!table)
            return {.fault = FormatResText(StringId::DetailsColumnMissing, kReportConfigName)};
        definition.tables.push_back(*table);
    }
    return {std::move(definition)};
}

std::optional<std::vector<DataSource>> ListReportDefinitions(const CString& rootFolder) {
    const CsIniFile file = CsIniFile::Load(ConfigPath(rootFolder));
    const int count = file.GetInt(kReportsSection, kReportCountKey);
    if (count <= 0)
        return std::nullopt;
    // A definition of this title has no name, and is not offered.
    const CString withdrawnTitle = u8"...bez názvu xxx...";
    std::vector<DataSource> definitions;
    for (int number = 0; number < count; ++number) {
        const CString key = "Rep" + IntToText(number);
        if (const std::optional<CString> title = file.Find(kReportsSection, key);
            title && *title != withdrawnTitle)
            definitions.push_back({*title, key});
    }
    return definitions;
}

CString FindMissingReportConfig(const CString& rootFolder) {
    const CString path = ConfigPath(rootFolder);
    return CsIniFile::Load(path).Find(kReportsSection, kReportCountKey) ? CString()
                                                                        : MissingConfigMessage(path);
}

bool ReadReportSwitch(const CString& rootFolder, const CString& key) {
    return CsIniFile::Load(AppendBackslash(rootFolder) + "KelRp.ini").GetInt("KelRp", key) != 0;
}

} // namespace kavina
