#pragma once

#include "objects/items/item.h"

#include <QListWidget>
#include <QTreeWidget>

#include <map>

namespace kavina {

class CaProm;

/// Two controls that choose one of a layout's items and follow each other: a tree of labels by table and
/// kind, and a list of keys. Its owner places them. What a component brought in is not offered.
class CsItemBrowser : public QObject {
    Q_OBJECT

public:
    static constexpr int kNone = -1;

    enum class Formulas { Offered, Hidden };
    /// The list of keys sorted, or the columns and then the other items, each in the layout's order.
    enum class KeyOrder { Sorted, AsListed };

    CsItemBrowser();
    ~CsItemBrowser() override;

    QTreeWidget& Tree() { return m_tree; }
    QListWidget& List() { return m_list; }

    /// These two emit nothing. An item that is not offered clears the choice.
    void Fill(const CaProm& items, Formulas formulas = Formulas::Offered, KeyOrder order = KeyOrder::Sorted);
    void Select(int item);

    /// `kNone` without a choice, and for a heading.
    int GetItem() const;
    /// Of the chosen item, or of those under the chosen heading.
    ItemKind GetKind() const;
    /// "Databáze", "Vzorec" and so on.
    CString GetKindCaption() const;

Q_SIGNALS:
    void ChoiceChanged();
    /// An item, not a heading.
    void DoubleClicked();

private:
    struct Entry {
        QTreeWidgetItem* node;
        QListWidgetItem* row;
    };

    QTreeWidgetItem* AddHeading(const CString& caption, ItemKind kind, const char* icon);
    void AddItem(QTreeWidgetItem& heading, const CiProm& item, int index);
    void FollowTree();

    QTreeWidget m_tree;
    QListWidget m_list;
    std::map<int, Entry> m_entries;
    bool m_updating = false;
};

} // namespace kavina
