#pragma once

#include "kavina/geometry.h"

#include <memory>

class QImage;
class QMimeData;

/// Deleting the selection, and exchanging objects with the clipboard or a drag.

namespace kavina {

class CRpView;

/// The layout's named formulas, and then the objects at their places in the whole layout.
inline constexpr const char* kObjectsMimeType = "Dizozeza Kavina";

void SelectAll(CRpView& view);
void DeleteSelection(CRpView& view);

std::unique_ptr<QMimeData> CopySelection(const CRpView& view);

bool CanPaste(const CRpView& view, const QMimeData* data);
/// Objects go where they were copied from, under new IDs. A text becomes a new text object, and a picture a
/// static item. Damaged data throws a CsException before anything has changed.
void Paste(CRpView& view, const QMimeData& data);

/// The picture in the data, or in the one file that it names; null when there is none.
QImage ReadImage(const QMimeData& data);
/// In layout units: its own size, or less where the layout is narrower.
CSize GetImageSize(const CRpView& view, const QImage& image);
/// `corner` is a point of the layout.
void InsertImage(CRpView& view, const QImage& image, CPoint corner);

} // namespace kavina
