/*
 * Draws, stores and resizes the places of the company logo and the stamp. The base class decides
 * between the picture and a placeholder and handles the box; the derived classes supply the names,
 * the proportions and the drawing through GetTraits, DrawPicture and HasPicture. The pictures are
 * looked up in the document's CsCompanyPictures at each drawing and are not stored with the
 * object. The played metafile and the "refused" flag live there as well, so all logos of a
 * document share them.
 */
#include "objects/picture/logo.h"

#include "kavina/image.h"
#include "objects/content_switch.h"
#include "objects/layout_xml.h"
#include "objects/persistence.h"
#include "objects/picture/company_pictures.h"
#include "objects/property_page.h"
#include "objects/proportional_resize.h"
#include "platform/graphics/dc.h"
#include "toolkit/error_processor.h"
#include "toolkit/graphics/picture_limits.h"

namespace kavina {

namespace {

constexpr int kVersion = 1;

/// None when the picture was rendered, or why it could not be.
ImageError DrawHostImage(CDC& dc, const CRect& box, const CsGdiplusImage* image, FitMode fit, bool inColor) {
    // A missing picture is no failure: nothing is drawn and no problem is noted.
    if (!image)
        return ImageError::None;
    // The host's holder keeps its own settings.
    CsGdiplusImage shown = *image;
    shown.SetFitMode(fit);
    shown.SetHighQuality(true);
    shown.SetGrayscale(!inColor);
    if (shown.Draw(dc, box))
        return ImageError::None;
    const ImageError error = shown.GetDrawError();
    // A drawing can fail without giving a reason. It must not come back as None, which callers
    // take for success.
    return error == ImageError::None ? ImageError::Malformed : error;
}

/// A frame in place of the picture, and a problem of the run that names the limit the picture passed.
void NoteNotDrawn(const CoObj& object, CDC& dc, const CRect& box, const CString& caption, ImageError error) {
    DrawEmptyFrame(dc, box);
    object.GetDocument().NoteRunProblem({.kind = RunProblemKind::PictureNotDrawn,
                                         .place = {.object = caption},
                                         .detail = DescribePictureLimit(error)});
}

/// A host's picture that loaded but cannot be rendered at its box fails the run, as one that does not load
/// fails the host.
void DrawHostImageOrFail(const CoObj& object, CDC& dc, const CRect& box, const CsGdiplusImage* image,
                         FitMode fit, const CString& caption) {
    if (const ImageError error = DrawHostImage(dc, box, image, fit, object.GetModes().colorOutput);
        error != ImageError::None)
        NoteNotDrawn(object, dc, box, caption, error);
}

/// At the resolution that pages are recorded at, whatever the device.
constexpr int kMetafileResolution = 600;

/// None when the metafile played, or why it did not.
ImageError DrawMetafileLogo(CDC& dc, const CRect& box, CsCompanyPictures& pictures, bool inColor) {
    // The box may have a negative height, as its bottom lies below its top on an upward axis.
    // Comparing sizes without sign or position lets logos of one size at different places share a
    // played picture.
    const CSize size{std::abs(box.Width()), std::abs(box.Height())};
    // The metafile is played when the size or the logical unit has changed, or when neither a
    // picture nor an error is held, as on the first call.
    if (pictures.playedLogoBox != size || pictures.playedLogoUnit != dc.GetLogicalUnit() ||
        (pictures.playedLogo.IsEmpty() && pictures.playedLogoError == ImageError::None)) {
        pictures.playedLogoBox = size;
        pictures.playedLogoUnit = dc.GetLogicalUnit();
        // An error kept for another size or unit says nothing about this one, so it is dropped
        // before playing.
        pictures.playedLogoError = ImageError::None;
        if (!pictures.playedLogo.LoadFromEnhMetaFile(pictures.logoMetafile, box, &dc, kMetafileResolution)) {
            const ImageError error = pictures.playedLogo.GetLoadError();
            // Each page would take as long to end alike.
            if (!IsPastReportBudget(error))
                pictures.playedLogoError = error;
            // After a budget error playedLogoError is still None, so if the picture is empty the
            // next call plays the metafile again. Another error is kept and comes back from the
            // check below without playing.
            return error;
        }
    }
    if (pictures.playedLogoError != ImageError::None)
        return pictures.playedLogoError;
    return DrawHostImage(dc, box, &pictures.playedLogo, FitMode::Fit, inColor);
}

} // namespace

void CoCompanyPicture::Draw(CDC& dc, CPoint origin, IObjectView*) {
    const CsDocumentModes& modes = GetModes();
    // A host-driven document goes to DrawPicture even without a picture, and the derived class
    // copes with that. Otherwise the picture is drawn when printing with one at hand. The
    // placeholder is for the screen and the preview, so real printing without a picture leaves the
    // place blank.
    if (modes.hostDriven || (modes.IsPrinting() && HasPicture()))
        DrawPicture(dc, Pos() + origin);
    else if (!modes.IsPrinting() || modes.preview)
        DrawCaptionedPlaceholder(dc, Pos() + origin, *this, GetTraits().caption);
}

void CoCompanyPicture::Serialize(CArchive& archive) {
    ExchangeVersion(archive, kVersion, kVersion);
    CoObj::Serialize(archive);
}

void CoCompanyPicture::XmlExchange(CsRPdocXML& xml, const XmlElement& at) {
    xml.ExchangeObject(at, GetTraits().element, [&](const XmlElement& element) {
        // Nothing but the common object data is stored, inside an element named by the traits;
        // changing that name would make existing layouts unreadable here.
        CoObj::XmlExchange(xml, xml.PartElement(element, "oObj"));
    });
}

void CoCompanyPicture::MoveHandleTo(Handle handle, CPoint point, IObjectView& view) {
    MoveTo(ResizeProportional(*this, handle, ToSectionPoint(point, view)), &view);
}

bool CoCompanyPicture::SetNaturalSize() {
    const CSize proportions = GetTraits().proportions;
    CRect box = Pos();
    // The width stays and the height follows the proportions. A logo box 600 wide becomes 600 *
    // 200 / 300 = 400 high, a stamp 600 * 130 / 390 = 200. The bottom is below the top, hence the
    // subtraction.
    box.bottom = box.top - MulDiv(box.Width(), proportions.cy, proportions.cx);
    MoveTo(box, nullptr);
    // The new height may no longer suit the section, so the box is fitted after it has been set.
    FitToSection();
    return true;
}

CString CoCompanyPicture::GetKindName() const {
    return GetTraits().description;
}

CsObjectMenu CoCompanyPicture::GetContextMenu() const {
    return MakeNaturalSizeMenu(GetDescription());
}

void CoCompanyPicture::LoadProperties(ObjectPageSet& pages) {
    // Condition is the one page these objects use, and it is skipped when some selected object
    // excludes it.
    pages.LoadIfFree(ObjectPage::Condition, *this);
}

void CoCompanyPicture::ApplyProperties(ObjectPageSet& pages) {
    pages.StoreIfFree(ObjectPage::Condition, *this);
}

std::unique_ptr<CoObj> CoLogo::Copy() const {
    return std::make_unique<CoLogo>(*this);
}

const CoLogo::Traits& CoLogo::GetTraits() const {
    static const Traits kTraits{"oLogo", "Logo", LoadResString(StringId::ObjectLogo), {300, 200}};
    return kTraits;
}

void CoLogo::DrawPicture(CDC& dc, const CRect& box) const {
    CsCompanyPictures& pictures = GetDocument().GetCompanyPictures();
    if (pictures.logoKind == LogoKind::Image) {
        // A logo kept in proportion is fitted into the box; otherwise it is stretched to fill it.
        DrawHostImageOrFail(*this, dc, box, pictures.logo,
                            pictures.logoKeepsProportions ? FitMode::Fit : FitMode::Stretch,
                            GetTraits().caption);
    } else if (pictures.logoKind == LogoKind::Metafile) {
        if (pictures.logoMetafile.empty())
            return;
        const ImageError error = DrawMetafileLogo(dc, box, pictures, GetModes().colorOutput);
        if (error == ImageError::None)
            return;
        // One past a limit, or played but not rendered, fails the run as the logo of a file does; a damaged
        // one prints as a frame.
        if (IsPastLimit(error))
            return NoteNotDrawn(*this, dc, box, GetTraits().caption, error);
        DrawEmptyFrame(dc, box);
        // The exchange sets the flag and returns its old value, so the message appears once
        // however many pages or logos meet the failure. The OLE branch below uses the same flag.
        if (!std::exchange(pictures.logoWasRefused, true))
            GetErrorProcessor()->MessageByText(
                u8"Logo ve formě metasouboru je poškozené a nelze je vykreslit.");
    } else if (pictures.logoKind == LogoKind::OleItem) {
        DrawEmptyFrame(dc, box);
        if (!std::exchange(pictures.logoWasRefused, true))
            GetErrorProcessor()->MessageByText(u8"Logo ve formě objektu OLE nelze vykreslit.");
    }
}

bool CoLogo::HasPicture() const {
    const CsCompanyPictures& pictures = GetDocument().GetCompanyPictures();
    // A metafile is judged by having bytes, not by whether it plays: a damaged one counts as a
    // picture and reaches DrawPicture, which frames it. An OLE item gives false, so a designer's
    // document prints nothing for it, while a host-driven one prints the frame.
    if (pictures.logoKind == LogoKind::Metafile)
        return !pictures.logoMetafile.empty();
    return pictures.logoKind == LogoKind::Image && pictures.logo && !pictures.logo->IsEmpty();
}

std::unique_ptr<CoObj> CoStamp::Copy() const {
    return std::make_unique<CoStamp>(*this);
}

const CoStamp::Traits& CoStamp::GetTraits() const {
    const CString& name = LoadResString(StringId::ObjectStamp);
    // Initialised on the first call; the caption and the description are the same text here,
    // unlike the logo's.
    static const Traits kTraits{"oStamp", name, name, {390, 130}};
    return kTraits;
}

void CoStamp::DrawPicture(CDC& dc, const CRect& box) const {
    DrawHostImageOrFail(*this, dc, box, GetDocument().GetCompanyPictures().stamp, FitMode::Fit,
                        GetTraits().caption);
}

bool CoStamp::HasPicture() const {
    const CsGdiplusImage* stamp = GetDocument().GetCompanyPictures().stamp;
    return stamp && !stamp->IsEmpty();
}

} // namespace kavina
