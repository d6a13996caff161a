/*
 * Keeps a tree and a list on the same item of a layout. The tree holds the choice: a pick in the
 * list is carried over to the tree, and the list is then set to match it. Nodes and rows store the
 * item's index, and m_entries leads from that index to both. While code changes the controls,
 * m_updating stops their signals from coming back as choices of the user.
 */
#include "widgets/controls/item_browser.h"

#include "formula/named_formula.h"
#include "objects/items/item_array.h"
#include "platform/values/scope.h"
#include "resources/strings.h"
#include "widgets/icons.h"

namespace kavina {
namespace {

constexpr int kItemRole = Qt::UserRole;
constexpr int kKindRole = Qt::UserRole + 1;

const char* IconOf(const CiProm& item) {
    switch (item.kind) {
    case ItemKind::Field: return item.hasCaption ? "item-column" : "item-bare-column";
    case ItemKind::Predefined: return item.hasCaption ? "item-variable" : "item-bare-variable";
    // The formula is read for this kind alone, so a Formula item must have one. A formula with
    // aggregates gets the icon of a sum.
    case ItemKind::Formula: return item.formula->GetAggregates().empty() ? "item-formula" : "item-sum";
    default: return "item-variable";
    }
}

} // namespace

CsItemBrowser::CsItemBrowser() {
    m_tree.setHeaderHidden(true);
    connect(&m_tree, &QTreeWidget::currentItemChanged, this, [this] {
        if (m_updating)
            return;
        FollowTree();
        Q_EMIT ChoiceChanged();
    });
    connect(&m_list, &QListWidget::itemSelectionChanged, this, [this] {
        // The selection is empty when a heading is chosen in the tree; that must not reach Select,
        // as there is no row to read.
        if (m_updating || m_list.selectedItems().isEmpty())
            return;
        Select(m_list.selectedItems().front()->data(kItemRole).toInt());
        Q_EMIT ChoiceChanged();
    });
    const auto doubleClicked = [this] {
        // A heading can be double-clicked too, but it holds kNone and is passed over.
        if (GetItem() != kNone)
            Q_EMIT DoubleClicked();
    };
    connect(&m_tree, &QTreeWidget::itemDoubleClicked, this, doubleClicked);
    connect(&m_list, &QListWidget::itemDoubleClicked, this, doubleClicked);
}

CsItemBrowser::~CsItemBrowser() {
    // The controls announce a change of selection as they empty themselves.
    m_tree.disconnect(this);
    m_list.disconnect(this);
}

void CsItemBrowser::Fill(const CaProm& items, Formulas formulas, KeyOrder order) {
    const CsScopedValue updating(m_updating, true);
    // Goes together with the controls, because clearing them deletes the nodes and rows that the
    // entries point to.
    m_entries.clear();
    m_tree.clear();
    m_list.clear();

    QTreeWidgetItem* table = nullptr;
    for (int index = 0; index < items.GetSize(); ++index) {
        const CiProm& item = items[index];
        if (item.kind != ItemKind::Field)
            continue;
        // Compares with the latest heading alone, so the fields of one table must stand together.
        // Groups A, A, B give two headings, while A, B, A would give three.
        if (!table || table->text(0) != item.group.ToQString())
            table = AddHeading(item.group, item.kind, "item-table");
        AddItem(*table, item, index);
    }
    // A braced list is evaluated from left to right, so the headings appear in the tree in this
    // order.
    std::map<ItemKind, QTreeWidgetItem*> headings{
        {ItemKind::Predefined, AddHeading(u8"Globální proměnné", ItemKind::Predefined, "item-folder")},
        {ItemKind::LocalVariable, AddHeading(u8"Lokální proměnné", ItemKind::LocalVariable, "item-folder")},
    };
    if (formulas == Formulas::Offered)
        headings[ItemKind::Formula] = AddHeading("Vzorce", ItemKind::Formula, "item-formula");
    for (int index = 0; index < items.GetSize(); ++index)
        if (const CiProm& item = items[index]; headings.contains(item.kind) && !item.transient)
            AddItem(*headings.at(item.kind), item, index);
    if (order == KeyOrder::Sorted)
        m_list.sortItems();
}

QTreeWidgetItem* CsItemBrowser::AddHeading(const CString& caption, ItemKind kind, const char* icon) {
    // The tree owns the node from here on.
    auto* node = new QTreeWidgetItem(&m_tree, {caption.ToQString()});
    node->setIcon(0, LoadIcon(icon));
    // Makes GetItem report no item for a heading, while the kind below still lets GetKind answer.
    node->setData(0, kItemRole, kNone);
    node->setData(0, kKindRole, static_cast<int>(kind));
    return node;
}

void CsItemBrowser::AddItem(QTreeWidgetItem& heading, const CiProm& item, int index) {
    auto* node = new QTreeWidgetItem(&heading, {item.label.ToQString()});
    node->setIcon(0, LoadIcon(IconOf(item)));
    node->setData(0, kItemRole, index);
    node->setData(0, kKindRole, static_cast<int>(item.kind));
    auto* row = new QListWidgetItem(item.key.ToQString(), &m_list);
    row->setData(kItemRole, index);
    m_entries[index] = {node, row};
}

void CsItemBrowser::Select(int item) {
    const CsScopedValue updating(m_updating, true);
    const auto entry = m_entries.find(item);
    m_tree.clearSelection();
    // An unknown index, or one that was not offered, leaves the tree without a current item, and
    // GetItem then gives kNone.
    m_tree.setCurrentItem(entry == m_entries.end() ? nullptr : entry->second.node);
    if (entry != m_entries.end())
        m_tree.scrollToItem(entry->second.node);
    FollowTree();
}

void CsItemBrowser::FollowTree() {
    // Without this the change in the list would call Select, which calls this method again.
    const CsScopedValue updating(m_updating, true);
    if (const auto entry = m_entries.find(GetItem()); entry != m_entries.end())
        m_list.setCurrentItem(entry->second.row);
    else
        m_list.clearSelection();
}

int CsItemBrowser::GetItem() const {
    const QTreeWidgetItem* node = m_tree.currentItem();
    return node ? node->data(0, kItemRole).toInt() : kNone;
}

ItemKind CsItemBrowser::GetKind() const {
    const QTreeWidgetItem* node = m_tree.currentItem();
    return node ? static_cast<ItemKind>(node->data(0, kKindRole).toInt()) : ItemKind::None;
}

CString CsItemBrowser::GetKindCaption() const {
    switch (GetKind()) {
    case ItemKind::Field: return LoadResString(StringId::Database);
    case ItemKind::LocalVariable: return LoadResString(StringId::LocalVariable);
    case ItemKind::Predefined: return LoadResString(StringId::GlobalVariable);
    case ItemKind::Formula: return LoadResString(StringId::Formula);
    default: return "Typ";
    }
}

} // namespace kavina
