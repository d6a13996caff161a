#pragma once

namespace kavina {

class CsGdiplusImage;

/// The numbers are those of `RpSetLogo`.
enum class LogoKind { Image = 0, OleItem = 1, Metafile = 2 };

/// The company's pictures. They stay the host's and must outlive the document; null means none.
struct CsCompanyPictures {
    /// An OLE item or a metafile cannot be played and prints as a frame, so "no logo" is a null image.
    LogoKind logoKind = LogoKind::Image;
    const CsGdiplusImage* logo = nullptr;
    bool logoKeepsProportions = false;
    const CsGdiplusImage* stamp = nullptr;

    /// The user has been told that the logo cannot be played.
    bool logoWasRefused = false;
};

} // namespace kavina
