#include "designer/commands/clipboard_commands.h"

#include "designer/commands/insert_commands.h"
#include "designer/view.h"
#include "engine/document.h"
#include "engine/files/clipboard_objects.h"
#include "engine/model/layout.h"
#include "objects/chart/chart.h"
#include "objects/ole/ole_object.h"
#include "objects/ole/static_item.h"

#include <QImage>
#include <QMimeData>
#include <QUrl>

#include <ranges>

namespace kavina {
namespace {

QString ObjectsFormat() {
    return QString::fromLatin1(kObjectsMimeType);
}

void PasteObjects(CRpView& view, const QByteArray& bytes) {
    CsLayout& layout = view.GetDocument().Layout();
    ClObj read = ReadClipboardObjects({bytes.begin(), bytes.end()}, view.GetDocument());
    const std::vector<CoObj*> objects = read.GetPointers();
    if (objects.empty())
        return;

    // All find their sections before any of them makes one grow.
    for (CoObj* object : ClObj::CopySortedByTop(objects, true)) {
        object->TakeNewIds();
        layout.AddObject(read.Take(object), nullptr).SetSampleContent();
    }
    view.Select(nullptr);
    for (CoObj* object : objects | std::views::reverse) {
        object->ReattachToSection(&view);
        if (auto* chart = dynamic_cast<CoGraf*>(object))
            chart->BindFieldsToSection();
        view.Select(object, true);
    }
    view.Commit(objects.size() == 1 ? u8"vložit objekt" : u8"vložit objekty");
}

/// With the line breaks that layouts have.
CString ReadText(const QMimeData& data) {
    CString text = CString::FromQString(data.text());
    text.Remove('\r');
    text.Replace("\n", "\r\n");
    return text;
}

} // namespace

void SelectAll(CRpView& view) {
    for (CoObj* object : view.GetDocument().Layout().GetObjects())
        view.Select(object, true);
}

void DeleteSelection(CRpView& view) {
    if (!view.Selected().HasObjects())
        return;
    const std::vector<CoObj*> objects(view.Selected().begin(), view.Selected().end());
    for (const CoObj* object : objects)
        view.GetDocument().Layout().DeleteObject(*object);
    view.Commit(objects.size() == 1 ? "smazat objekt" : "smazat objekty");
}

std::unique_ptr<QMimeData> CopySelection(const CRpView& view) {
    auto data = std::make_unique<QMimeData>();
    data->setData(ObjectsFormat(),
                  QByteArray::fromStdString(StoreClipboardObjects(view.GetDocument(), view.GetSelection())));
    return data;
}

bool CanPaste(const CRpView& view, const QMimeData* data) {
    if (!data || view.GetDocument().Layout().Sections().IsEmpty())
        return false;
    return data->hasFormat(ObjectsFormat()) || data->hasImage() ||
           (data->hasText() && CanInsertObject(view, NewObject::Text));
}

void Paste(CRpView& view, const QMimeData& data) {
    view.GetContext().tool = ToolKind::Select;
    if (data.hasFormat(ObjectsFormat()))
        PasteObjects(view, data.data(ObjectsFormat()));
    else if (data.hasText())
        InsertText(view, ReadText(data));
    else
        InsertImage(view, ReadImage(data), {});
}

QImage ReadImage(const QMimeData& data) {
    if (data.hasImage())
        return data.imageData().value<QImage>();
    const QList<QUrl> urls = data.urls();
    return urls.size() == 1 && urls.front().isLocalFile() ? QImage(urls.front().toLocalFile()) : QImage();
}

CSize GetImageSize(const CRpView& view, const QImage& image) {
    constexpr int kExtentPerUnit = 10;
    const CSize extent = GetImageExtent(image);
    const int width = std::min(extent.cx / kExtentPerUnit, view.GetDocument().GetDesignArea().Width());
    return {width, MulDiv(extent.cy, width, extent.cx)};
}

void InsertImage(CRpView& view, const QImage& image, CPoint corner) {
    if (image.isNull())
        throw CsException(u8"Obrázek nelze přečíst.");
    CRpDoc& document = view.GetDocument();
    const CSize size = GetImageSize(view, image);
    auto item = std::make_unique<CoOle>(CRect(), document);
    item->SetItem(MakeStaticItem(image));
    item->UpdateExtent();
    item->Pos() = CRect(corner, CSize{size.cx, -size.cy});
    CoObj& added = document.Layout().AddObject(std::move(item), nullptr);
    added.ReattachToSection(&view);
    view.Select(&added);
    view.Commit(u8"vložit objekt");
}

} // namespace kavina
