#pragma once

#include "kavina/image.h"
#include "objects/object.h"

namespace kavina {

/// The numbers of these three are stored in layouts.
enum class PictureSource { File = 0, Item = 1 };

/// The host's folder whose text is put in front of an item's value, with no separator.
enum class PictureFolder { None = 0, AllCompanies = 1, Company = 2, Stock = 3 };

/// How a printed copy's box follows the picture. The picture itself always keeps its proportions.
enum class PicturePlacement { FixedSize = 0, FixedWidth = 1, AlignLeft = 2, AlignRight = 3 };

/// What the author sets on a picture. Each comment starts with the stored name.
struct CsPictureSettings {
    /// `strPath`: a path, or a bare name in the folder "Tisk". With an item, what was last evaluated.
    CString path = "Logox.bmp";
    /// `nZdrojRadio` and `prom`.
    PictureSource source = PictureSource::File;
    int item = 0;
    /// `nDirKavinaRadio`.
    PictureFolder folder = PictureFolder::None;
    /// `nPomerStranRadio`.
    PicturePlacement placement = PicturePlacement::FixedSize;

    friend bool operator==(const CsPictureSettings&, const CsPictureSettings&) = default;
};

/// A picture from a file that the layout or the current record names. A file that cannot be loaded is no
/// error: the designer shows a placeholder, and nothing is printed.
class CoObraz final : public CoObj {
public:
    CoObraz() = default;
    /// Loads nothing yet.
    CoObraz(const CRect& pos, IObjectDocument& document);

    /// Call `LoadImage` after changing the path.
    CsPictureSettings& PictureSettings() { return m_settings; }
    const CsPictureSettings& PictureSettings() const { return m_settings; }
    const CsGdiplusImage& GetImage() const { return m_image; }

    /// Whether there is a picture afterwards. One that passed a limit of the picture reader's is a problem of
    /// the run: it fails a run that nobody watches, naming the picture and the limit. One whose file is
    /// missing or does not decode is left out without a word.
    bool LoadImage();
    /// Gives the box 0.15 mm for each pixel of the loaded picture, from its top left corner.
    void SetPictureSize();

    /// A value that would lead out of the host's folder names no file.
    void Evaluate() override;
    /// Loads the picture and adapts the box to it.
    int CalcBottom() override;
    void Draw(CDC& dc, CPoint origin, IObjectView* view) override;
    void Serialize(CArchive& archive) override;
    void XmlExchange(CsRPdocXML& xml, const XmlElement& at) override;
    void RebindItems(const CsItemRebinding& rebinding) override;

    void MoveHandleTo(Handle handle, CPoint point, IObjectView& view) override;
    bool SetNaturalSize() override;
    CString GetDescription() const override;
    CString GetKindName() const override;
    CsObjectMenu GetContextMenu() const override;
    void LoadProperties(ObjectPageSet& pages) override;
    void ApplyProperties(ObjectPageSet& pages) override;

private:
    std::unique_ptr<CoObj> Copy() const override;
    void OnCloned() override;

    bool IsNamedByItem() const { return m_settings.source == PictureSource::Item; }
    int GetProportionalBottom() const;
    CString GetFilePath() const;
    void NoteIfPastLimit(ImageError error) const;

    CsPictureSettings m_settings;
    CsGdiplusImage m_image;
};

} // namespace kavina
