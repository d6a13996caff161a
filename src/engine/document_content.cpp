// What pictures and components ask of their document.

#include "engine/document.h"
#include "engine/files/file_state.h"
#include "engine/files/open_document.h"
#include "engine/model/host_settings.h"
#include "engine/model/layout.h"
#include "engine/summary/summary_info.h"
#include "objects/picture/picture.h"
#include "objects/picture/picture_cache.h"
#include "resources/strings.h"
#include "toolkit/files/file_info.h"

namespace kavina {

CString CRpDoc::GetPictureFolder(PictureFolder folder) const {
    switch (folder) {
    case PictureFolder::AllCompanies: return m_host->dirDokumenty;
    case PictureFolder::Company: return m_host->dirDokumentyFirma;
    case PictureFolder::Stock: return m_host->dirDokumentyFirmaObrazky;
    default: return {};
    }
}

// A placed document passes the request up to the one that places it, so a whole nest of components
// shares the outermost document's cache.
CsPictureCache& CRpDoc::GetPictureCache() {
    if (!m_placedBy && !m_pictureCache)
        m_pictureCache = std::make_shared<CsPictureCache>();
    return m_placedBy ? m_placedBy->GetPictureCache() : *m_pictureCache;
}

CsCompanyPictures& CRpDoc::GetCompanyPictures() {
    return m_host->pictures;
}

CString CRpDoc::GetLayoutPath() const {
    return m_file->layoutPath;
}

CsComponentLayout CRpDoc::OpenComponentLayout(const CString& path) {
    // Walks outwards through the placing documents, which also catches indirect loops: if A places
    // B and B places A, the second step finds A. A layout without a file on disk is passed over.
    for (const CRpDoc* placing = this; placing; placing = placing->m_placedBy) {
        const CString& own = placing->m_file->layoutPath;
        if (FileExists(own) && IsSameFile(own, path))
            return {.failure = LoadResString(StringId::ComponentPlacesItself)};
    }
    auto other = std::make_shared<CRpDoc>(DocumentUse::NoData);
    // Set before opening, since components inside that layout ask for this chain while it is read.
    // The pointer does not own, so this document must outlive the other.
    other->m_placedBy = this;
    other->Host().rootFolder = GetRootFolder();
    CString failure;
    if (!OpenLayoutFile(*other, path, failure))
        return {.failure = failure};
    return {other, other->Summary().GetTitle()};
}

const ClSekce& CRpDoc::GetLayoutSections() const {
    return m_layout->Sections();
}

} // namespace kavina
