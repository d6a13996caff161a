#pragma once

#include "designer/context.h"

#include <QWidget>

/// What the page setup and the first-label dialog work out and show.
namespace kavina {

/// How many labels fit across and down. Either may be 0.
CSize CountFittingLabels(const CsPageSetupValues& values);

/// The page with its report area, its two address areas, or `stitX` by `stitY` labels, of which those
/// before the first are struck through. The values must outlive it.
class CsPagePreview : public QWidget {
public:
    explicit CsPagePreview(const CsPageSetupValues& values) : m_values(values) {}

private:
    void paintEvent(QPaintEvent* event) override;
    void DrawLabels(QPainter& painter) const;

    const CsPageSetupValues& m_values;
};

} // namespace kavina
