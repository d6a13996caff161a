#pragma once

#include "kavina/image.h"
#include "platform/storage/archive_class.h"
#include "platform/storage/compound_file.h"

#include <optional>

namespace kavina {

/// Another program's document, embedded in a layout or linked to it. Nothing here can edit one: its data is
/// kept byte for byte, and what it stores of its own looks is shown. Copies share the data.
///
/// An archive with a `CsStorage` context keeps the data in that storage, as "Embedding N"; reading takes it
/// out of there. Any other archive holds the data itself.
class CItemOle final : public ISerializable {
public:
    CItemOle() : CItemOle(CsStorage()) {}
    explicit CItemOle(CsStorage data);

    /// Its own name is empty.
    const CsStorage& GetData() const { return m_content->data; }
    /// Empty when the item stores no bitmap of itself.
    const CsGdiplusImage& GetImage() const { return m_content->image; }
    /// In hundredths of a millimetre.
    std::optional<CSize> GetExtent() const { return m_content->extent; }
    /// Such as "Bitmap Image"; may be empty.
    CString GetUserType() const;
    bool IsLink() const;

    void Serialize(CArchive& archive) override;

private:
    struct Content {
        CsStorage data;
        CsGdiplusImage image;
        std::optional<CSize> extent;
    };

    void SetData(CsStorage data);
    void StoreData(CArchive& archive) const;
    void LoadData(CArchive& archive);

    std::uint32_t m_number = 1;
    std::uint32_t m_aspect = 1;
    std::uint16_t m_hasMoniker = 0;
    std::uint32_t m_drawAspect = 1;
    std::shared_ptr<const Content> m_content;
};

} // namespace kavina
