/*
 * Supplies a table whose cells are edited in place and written back with each change the user
 * types. A private delegate makes a line edit for the cell; Commit passes its text to the model,
 * and the grid then emits Edited. The editor also reports its caret, which the grid keeps in
 * m_caret so that it outlives the editor. Moving to another cell drops that position, while
 * EditAtCaret opens an editor with the caret put back there.
 */
#include "designer/pages/grid.h"

#include "widgets/layout/dpi.h"

#include <QCoreApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QStyledItemDelegate>

namespace kavina {

class CHGrid::Delegate : public QStyledItemDelegate {
public:
    explicit Delegate(CHGrid& grid) : QStyledItemDelegate(&grid), m_grid(grid) {}

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex&) const override {
        auto* editor = new QLineEdit(parent);
        editor->setFrame(false);
        // textEdited comes from the user's typing, so the setText calls in Commit and
        // setEditorData don't start another commit.
        connect(editor, &QLineEdit::textEdited, &m_grid, [this, editor] { Commit(*editor); });
        connect(editor, &QLineEdit::cursorPositionChanged, &m_grid, [this](int, int position) {
            m_grid.m_caret = position;
            Q_EMIT m_grid.CaretMoved();
        });
        return editor;
    }

    // Setting the same text again would move the caret.
    void setEditorData(QWidget* editor, const QModelIndex& index) const override {
        if (auto& line = static_cast<QLineEdit&>(*editor); line.text() != index.data().toString())
            line.setText(index.data().toString());
    }

private:
    // Enter and Esc belong to the dialog: the cell has changed already, so there is nothing to take back.
    bool eventFilter(QObject* editor, QEvent* event) override {
        const int key = event->type() == QEvent::KeyPress ? static_cast<QKeyEvent*>(event)->key() : 0;
        if (key != Qt::Key_Return && key != Qt::Key_Enter && key != Qt::Key_Escape)
            return QStyledItemDelegate::eventFilter(editor, event);
        // The text is in the model already, so closing first loses nothing. Returning true then
        // keeps the editor from handling the key a second time.
        Q_EMIT closeEditor(static_cast<QWidget*>(editor));
        QCoreApplication::sendEvent(m_grid.window(), event);
        return true;
    }

    void Commit(QLineEdit& editor) const {
        // The trip through CString shows what can be stored. If that differs, the caret keeps its
        // distance from the end: with 5 characters typed, the caret at 3 and 4 characters left, it
        // lands at 4 - 2 = 2.
        const QString storable = CString::FromQString(editor.text()).ToQString();
        if (storable != editor.text()) {
            const int behindCaret = static_cast<int>(editor.text().size()) - editor.cursorPosition();
            editor.setText(storable);
            editor.setCursorPosition(static_cast<int>(storable.size()) - behindCaret);
        }
        m_grid.commitData(&editor);
        Q_EMIT m_grid.Edited();
    }

    CHGrid& m_grid;
};

CHGrid::CHGrid() {
    constexpr int kRowPadding = 6;
    setItemDelegate(new Delegate(*this));
    setEditTriggers(AnyKeyPressed | EditKeyPressed | DoubleClicked | SelectedClicked);
    setSelectionMode(SingleSelection);
    setTabKeyNavigation(false);
    setWordWrap(false);
    verticalHeader()->hide();
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + kRowPadding);
    horizontalHeader()->setStretchLastSection(true);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    connect(this, &QTableWidget::currentCellChanged, this, [this] {
        m_caret.reset();
        Q_EMIT CaretMoved();
    });
}

CHGrid::~CHGrid() {
    // During destruction the base class outlives m_caret and may still change its current cell, so
    // the handler that resets m_caret has to go first.
    disconnect(this, &QTableWidget::currentCellChanged, nullptr, nullptr);
}

void CHGrid::AddColumn(const CString& caption, int designWidth) {
    const int column = columnCount();
    insertColumn(column);
    setHorizontalHeaderItem(column, new QTableWidgetItem(caption.ToQString()));
    setColumnWidth(column, CsDPI::Instance().ScaleX(designWidth));
}

void CHGrid::AddRow(const std::vector<CString>& cells) {
    const int last = rowCount();
    insertRow(last);
    for (int column = 0; column < columnCount(); ++column)
        setItem(last, column, new QTableWidgetItem(cells.at(column).ToQString()));
}

CString CHGrid::GetCellText(int row, int column) const {
    const QTableWidgetItem* cell = item(row, column);
    return cell ? CString::FromQString(cell->text()) : CString();
}

void CHGrid::SetCellText(int row, int column, const CString& text) {
    item(row, column)->setText(text.ToQString());
}

void CHGrid::SetCellEditable(int row, int column, bool editable) {
    QTableWidgetItem& cell = *item(row, column);
    cell.setFlags(cell.flags().setFlag(Qt::ItemIsEditable, editable));
}

// Without a current cell the text is empty and the result is 0. A kept position is cut to the
// text, so 7 in a text since shortened to 4 gives 4.
int CHGrid::GetCaret() const {
    const int length = GetCellText(currentRow(), currentColumn()).GetLength();
    return std::min(m_caret.value_or(length), length);
}

void CHGrid::EditAtCaret() {
    // Read before the editor opens, because the editor's own caret moves overwrite m_caret.
    const int caret = GetCaret();
    setFocus();
    edit(currentIndex(), AllEditTriggers, nullptr);
    if (auto* editor = qobject_cast<QLineEdit*>(indexWidget(currentIndex())))
        editor->setCursorPosition(caret);
}

} // namespace kavina
