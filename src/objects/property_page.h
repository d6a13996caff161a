#pragma once

#include <array>
#include <initializer_list>

namespace kavina {

class CoObj;

/// In the order of the sheet's tabs.
enum class ObjectPage {
    Text,
    Field,
    Summary,
    Format,
    Chart,
    Font,
    Frame,
    Section,
    Line,
    List,
    Picture,
    Barcode,
    QrCode,
    Component,
    Condition,
};

/// A page of the property sheet. Every selected object loads it in turn, so the page merges their values
/// and keeps the mixed states; after OK each object is stored to.
class IPropertyPage {
public:
    virtual void LoadFromObject(CoObj& object) = 0;
    virtual void StoreToObject(CoObj& object) = 0;

protected:
    ~IPropertyPage() = default;
};

/// The pages of one sheet, which it does not own. A page that was never set is passed over.
/// An excluded page does not fit some selected object: it is not shown, and "if free" skips it.
class ObjectPageSet {
public:
    void SetPage(ObjectPage kind, IPropertyPage& page);

    bool IsExcluded(ObjectPage kind) const;
    void Exclude(std::initializer_list<ObjectPage> kinds);

    void Load(ObjectPage kind, CoObj& object);
    void LoadIfFree(ObjectPage kind, CoObj& object);
    void Store(ObjectPage kind, CoObj& object);
    void StoreIfFree(ObjectPage kind, CoObj& object);

private:
    struct Slot {
        IPropertyPage* page = nullptr;
        bool excluded = false;
    };

    std::array<Slot, static_cast<std::size_t>(ObjectPage::Condition) + 1> m_slots;
};

} // namespace kavina
