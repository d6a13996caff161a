#pragma once

#include "kavina/pdf_settings.h"

#include <QWidget>

namespace kavina {

/// A sketch of a page with the watermark, without its outline. The settings must outlive it.
class CsWmPreview : public QWidget {
public:
    explicit CsWmPreview(const tsPdfExportSettings& settings) : m_settings(settings) {}

private:
    void paintEvent(QPaintEvent* event) override;
    void DrawTextLines(QPainter& painter) const;
    void DrawWatermark(QPainter& painter) const;

    const tsPdfExportSettings& m_settings;
};

} // namespace kavina
