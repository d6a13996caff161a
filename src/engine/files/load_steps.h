#pragma once

#include "kavina/cstring.h"

#include <vector>

/// What the archive and the XML form of a layout have in common.

namespace kavina {

class CaProm;
class CRpDoc;
struct CsLayoutProperties;
struct CsPageSetup;

/// The version that is written, and those that changed how a layout is read.
struct LayoutVersion {
    static constexpr int kGroupCount = 2;
    static constexpr int kIdCounter = 3;
    static constexpr int kFramesInStartSection = 5;
    static constexpr int kTenthsOfMillimetre = 6;
    static constexpr int kFontTable = 7;
    static constexpr int kLeftMarginFromLeft = 8;
    static constexpr int kDecimalArithmetic = 9;
    static constexpr int kCurrent = 9;
};

enum class FrameStorage { InStartSection, InEndSection };

/// Scales and checks what was read from the head of a file, and gives it to the document.
void AcceptLayoutHeader(CRpDoc& document, CsPageSetup page, const CsLayoutProperties& properties,
                        bool oldLeftMargin);

/// `OpenReportData`, or CsUserException.
void OpenDataOrAbandon(CRpDoc& document);

/// Makes sections that were just read fit for work: samples, frames, sizes and what the host has asked for.
void PrepareLoadedLayout(CRpDoc& document, FrameStorage frames);

/// The layout's own, without those that components brought in.
std::vector<CString> GetLocalVariableNames(const CaProm& items);

} // namespace kavina
