#pragma once

#include "kavina/geometry.h"
#include "kavina/image.h"

#include <string>

namespace kavina {

/// The numbers are those of `RpSetLogo`.
enum class LogoKind { Image = 0, OleItem = 1, Metafile = 2 };

/// The company's pictures. They stay the host's and must outlive the document; null means none.
struct CsCompanyPictures {
    /// An OLE item cannot be played and prints as a frame, so "no logo" is a null image.
    LogoKind logoKind = LogoKind::Image;
    const CsGdiplusImage* logo = nullptr;
    /// The bytes of an EMF or WMF file for LogoKind::Metafile, our own copy; empty means none.
    std::string logoMetafile;
    bool logoKeepsProportions = false;
    const CsGdiplusImage* stamp = nullptr;

    /// The metafile as last played, for a box of this size in these logical units, or why it could not be:
    /// playing it so again would end alike, but for the report's budget, which the next run starts afresh.
    CsGdiplusImage playedLogo;
    ImageError playedLogoError = ImageError::None;
    CSize playedLogoBox;
    int playedLogoUnit = 0;

    /// The user has been told that the logo cannot be played.
    bool logoWasRefused = false;
};

} // namespace kavina
