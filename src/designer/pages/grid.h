#pragma once

#include "kavina/cstring.h"

#include <QTableWidget>

namespace kavina {

/// A table of texts that are edited in place. What is typed is in its cell at once, so a reader never misses
/// the edit in progress. Tab leaves the table, and Enter goes to the dialog.
class CHGrid : public QTableWidget {
    Q_OBJECT

public:
    CHGrid();
    ~CHGrid() override;

    /// The width is in design pixels. The last column takes what is left.
    void AddColumn(const CString& caption, int designWidth);
    void AddRow(const std::vector<CString>& cells);
    void DeleteRows() { setRowCount(0); }

    CString GetCellText(int row, int column) const;
    void SetCellText(int row, int column, const CString& text);
    void SetCellEditable(int row, int column, bool editable);

    /// Where the caret is, or last was, in the current cell; at the end until that is edited.
    int GetCaret() const;
    void SetCaret(int position) { m_caret = position; }
    /// Opens the editor of the current cell, with the caret there.
    void EditAtCaret();

Q_SIGNALS:
    /// By the user.
    void Edited();
    /// Also to another cell.
    void CaretMoved();

private:
    class Delegate;

    std::optional<int> m_caret;
};

} // namespace kavina
