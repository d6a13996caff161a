/*
 * Draws check boxes in the application's current style, straight to a painter or into a list of
 * images. All of it goes through DrawThemedCheckBox, which splits a CheckBoxState into a mark and
 * a look.
 */
#include "widgets/controls/check_box_images.h"

#include "widgets/layout/panel.h"

#include <QApplication>
#include <QPainter>
#include <QStyleOptionButton>

namespace kavina {

void DrawThemedCheckBox(QPainter& painter, const CRect& rect, CheckBoxState state) {
    constexpr std::array<QStyle::State, 3> kMarks{QStyle::State_Off, QStyle::State_On,
                                                  QStyle::State_NoChange};
    constexpr std::array<QStyle::State, 4> kLooks{
        QStyle::State_Enabled, QStyle::State_Enabled | QStyle::State_MouseOver,
        QStyle::State_Enabled | QStyle::State_Sunken, QStyle::State_None};
    // States count from 1, in groups of four. CheckedPressed is 7, so the index is 6: 6 / 4 = 1
    // picks State_On and 6 % 4 = 2 the pressed look. The order of the enum and both arrays must
    // agree; a value outside the enum makes `at` throw.
    const std::size_t index = static_cast<std::size_t>(state) - 1;
    const QStyle& style = *QApplication::style();

    QStyleOptionButton option;
    option.state = kMarks.at(index / kLooks.size()) | kLooks[index % kLooks.size()];
    if (!option.state.testFlag(QStyle::State_Enabled))
        option.palette.setCurrentColorGroup(QPalette::Disabled);
    const QSize size(style.pixelMetric(QStyle::PM_IndicatorWidth),
                     style.pixelMetric(QStyle::PM_IndicatorHeight));
    option.rect = QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, size, ToQRect(rect));
    style.drawPrimitive(QStyle::PE_IndicatorCheckBox, &option, &painter);
}

void DrawCheckBox(QPainter& painter, const CRect& rect, bool ticked) {
    DrawThemedCheckBox(painter, rect, ticked ? CheckBoxState::Checked : CheckBoxState::Unchecked);
}

CImageList MakeCheckBoxImageList(CSize imageSize, const std::vector<CheckBoxState>& states) {
    CImageList images;
    for (const CheckBoxState state : states) {
        QImage& image = images.emplace_back(imageSize.cx, imageSize.cy, QImage::Format_ARGB32_Premultiplied);
        // A new QImage holds undefined pixels.
        image.fill(Qt::transparent);
        // Ends with each pass, so no painter is active on an image when the list grows.
        QPainter painter(&image);
        DrawThemedCheckBox(painter, {CPoint(), imageSize}, state);
    }
    return images;
}

} // namespace kavina
