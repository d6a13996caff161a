/*
 * Trims the box of the automatic map to the host's ratio of width to height; the box can shrink
 * but not grow.
 */
#include "engine/model/map_picture.h"

#include "engine/document.h"
#include "engine/model/host_settings.h"
#include "engine/model/layout.h"
#include "objects/picture/picture.h"

#include <algorithm>

namespace kavina {

void FitAutoMapPicture(CRpDoc& document) {
    const double ratio = document.Host().autoMapaXY;
    const std::vector<CoObraz*> pictures = document.Layout().GetObjects<CoObraz>();
    const auto map = std::ranges::find_if(pictures, [](const CoObraz* picture) {
        return picture->PictureSettings().path.EqualsNoCase("automapa.bmp");
    });
    if (!(ratio > 0) || map == pictures.end())
        return;

    CRect& box = (*map)->Pos();
    const double width = box.Width();
    const double height = -box.Height();
    if (width <= 0 || height <= 0)
        return;
    // With a ratio of 2, a box of 300 by 100 loses 50 on each side.
    if (width / height > ratio) {
        box.DeflateRect(static_cast<int>((width - height * ratio) / 2), 0);
        return;
    }
    const int excess = static_cast<int>(height - width / ratio);
    if (excess < 1)
        return;
    box.bottom += excess;
    CoSekce& section = *(*map)->GetSection();
    // The section gives up the same height, but not so much that it would cut into its content,
    // which is measured with the box already shortened.
    section.SetHeight(std::max(section.GetHeight() - excess, -section.GetContentBottom()));
    document.RecalcFrameBottoms();
}

} // namespace kavina
