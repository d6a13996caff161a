#pragma once

#include "formula/named_formula.h"
#include "objects/conversion_table.h"

#include <map>
#include <optional>
#include <vector>

namespace kavina {

class CRpDoc;

/// Where the names that are being resolved come from.
enum class NameSource {
    Document,  ///< From the document itself, so an unknown one is simply unknown.
    File,      ///< An unknown table may be replaced by another, and unknown variables are collected.
    Clipboard, ///< The same for tables; formulas that came along are taken in as they are needed.
};

/// Turns the names in a layout into indexes of the document's items. Names are compared exactly.
class CsItemResolver {
public:
    explicit CsItemResolver(CRpDoc& document) : m_document(document) {}

    /// Sets the source for one load or paste. The user's answers about tables hold until it ends.
    class [[nodiscard]] Scope {
    public:
        Scope(CsItemResolver& resolver, NameSource source);
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        CsItemResolver& m_resolver;
        NameSource m_previous;
    };

    /// Never negative: what cannot be resolved gives the unknown-item marker.
    int GetPromIndex(const CString& name);

    NameSource GetSource() const { return m_source; }

    /// The formulas that came with pasted objects and that nothing has asked for yet.
    CaVzorec& FormulasAside() { return m_formulasAside; }

    /// The unknown variables that a file has named since the last call, each once.
    std::vector<CString> TakeUnknownVariables() { return std::exchange(m_unknownVariables, {}); }

    /// A name that gave the unknown-item marker, and the ID of the object that was being read then.
    struct UnknownName {
        CString name;
        std::optional<int> objectId;

        bool operator==(const UnknownName&) const = default;
    };
    /// Since the last file was read, each once.
    const std::vector<UnknownName>& GetUnknownNames() const { return m_unknownNames; }

    /// Around the reading of an object, which then holds the names that it could not resolve.
    void BeginObject() { m_objectNames.emplace_back(); }
    void EndObject(int objectId);

private:
    int ResolveForeignName(const CString& name);
    int ResolveColumn(const CString& table, const CString& column);
    CString ChooseTable(const CString& table, const CString& column);
    void NoteUnknownVariable(const CString& name);
    int TakeInFormula(const CString& name);
    void ReportUnknownName(const CString& name);
    void NoteUnknownName(const CString& name);

    CRpDoc& m_document;
    NameSource m_source = NameSource::Document;
    CaPrevod m_conversions;
    /// The tables chosen for single columns, by "table.column", while the answers hold.
    std::map<CString, CString> m_columnAnswers;
    CaVzorec m_formulasAside;
    std::vector<CString> m_unknownVariables;
    std::vector<UnknownName> m_unknownNames;
    /// For each object being read, from the outermost: the names that its own reading left unknown.
    std::vector<std::vector<CString>> m_objectNames;
};

/// Gives each named formula its item and makes sure of the marker, whose index it returns. Every reader
/// calls it before its objects resolve their names.
int AddFormulaVariables(CRpDoc& document);

/// Reads "l:name:" from the start of a template's text and drops it there; a missing last colon means the
/// rest. Empty, with the text unchanged, when it starts otherwise.
CString ReadLocalVarToken(std::string_view& text);

} // namespace kavina
