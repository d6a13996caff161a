/*
 * Supplies icons that are drawn on demand, and puts built-in SVG pictures into labels. A common
 * engine turns a paint request into a square pixmap: it looks in Qt's application-wide pixmap
 * cache first and asks its subclass for an image on a miss. The subclass also gives the name that
 * sets its entries apart in that cache. The two loading functions decide whether a caller gets
 * such an engine, the desktop theme's icon or a null icon.
 */
#include "widgets/icons.h"

#include "resources/files.h"
#include "toolkit/files/mime_type.h"
#include "toolkit/files/paths.h"
#include "toolkit/graphics/svg_document.h"

#include <QApplication>
#include <QIconEngine>
#include <QLabel>
#include <QMimeDatabase>
#include <QPainter>
#include <QPixmapCache>

using namespace Qt::StringLiterals;

namespace kavina {

namespace {

/// An icon that is drawn anew for each size, palette and mode.
class DrawnIconEngine : public QIconEngine {
public:
    // Asks for device pixels but draws in logical ones, so the icon stays sharp on a dense screen.
    // A rect of 40 x 24 at ratio 2 requests 80 x 48, gets a 48 x 48 pixmap and draws it into a 24
    // x 24 square, 8 from the left edge.
    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
        const QPixmap picture = pixmap(rect.size() * painter->device()->devicePixelRatio(), mode, state);
        const int side = std::min(rect.width(), rect.height());
        const QPoint corner = rect.topLeft() + QPoint(rect.width() - side, rect.height() - side) / 2;
        painter->drawPixmap(QRect(corner, QSize(side, side)), picture);
    }

    QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override {
        return QSize(1, 1) * std::min(size.width(), size.height());
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        const QSize square = actualSize(size, mode, state);
        const QColor ink = QApplication::palette().color(mode == QIcon::Selected ? QPalette::HighlightedText
                                                                                 : QPalette::Text);
        // The ink is part of the key, so after a palette change the lookup misses and the icon is
        // rendered in the new colour.
        const QString cacheKey =
            u"kavina:%1:%2:%3:%4"_s.arg(Name(), ink.name()).arg(square.width()).arg(mode);
        QPixmap result;
        // An empty size returns a null pixmap here, before anything is rendered or cached.
        if (square.isEmpty() || QPixmapCache::find(cacheKey, &result))
            return result;

        QImage image = Render(square.width(), ink);
        if (mode == QIcon::Disabled)
            image = Faded(image, ink);
        result = QPixmap::fromImage(image);
        QPixmapCache::insert(cacheKey, result);
        return result;
    }

protected:
    // Must differ between icons that look different, or one would be served the other's cached
    // pixmap.
    virtual QString Name() const = 0;
    virtual QImage Render(int side, const QColor& ink) const = 0;

    // The colour goes into the SVG's text before it is parsed, as "#rrggbb". This works on a copy,
    // since the source is only a view.
    static QImage RenderSvg(std::string_view source, int side, const QColor& ink) {
        CString text(source);
        text.Replace("currentColor", ink.name().toStdString());
        CsSvgDocument document;
        document.LoadBuiltIn(text);
        return document.Generate({side, side}).convertToFormat(QImage::Format_ARGB32_Premultiplied);
    }

private:
    // SourceIn replaces each pixel's colour by the ink and multiplies the two alphas: an opaque
    // pixel ends at 30 %, a transparent one stays transparent. A picture of several colours
    // therefore becomes a single tint.
    static QImage Faded(QImage image, QColor ink) {
        if (image.isNull())
            return image;
        ink.setAlphaF(0.3F);
        QPainter painter(&image);
        painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
        painter.fillRect(image.rect(), ink);
        painter.end();
        return image;
    }
};

class SvgIconEngine : public DrawnIconEngine {
public:
    SvgIconEngine(std::string_view name, std::string_view source)
        : m_name(QString::fromUtf8(name)), m_source(source) {}

    QIconEngine* clone() const override { return new SvgIconEngine(*this); }

private:
    QString Name() const override { return m_name; }
    QImage Render(int side, const QColor& ink) const override { return RenderSvg(m_source, side, ink); }

    QString m_name;
    // A view, not a copy: the text has to outlive this engine and its clones.
    std::string_view m_source;
};

class FileTypeIconEngine : public DrawnIconEngine {
public:
    explicit FileTypeIconEngine(QString extension) : m_extension(std::move(extension)) {}

    QIconEngine* clone() const override { return new FileTypeIconEngine(*this); }

private:
    // The prefix keeps an extension's cache entries apart from those of a built-in icon with the
    // same name.
    QString Name() const override { return u"*."_s + m_extension; }

    QImage Render(int side, const QColor& ink) const override {
        QImage image = RenderSvg(LoadResFile("pictures/file-type.svg"), side, ink);
        QPainter painter(&image);
        // The band of the picture, in its own units.
        painter.setWindow(0, 0, 48, 48);
        QFont font = QApplication::font();
        font.setBold(true);
        // In units of the 48-unit window, not in pixels: at a side of 96, 11 units cover 22
        // pixels. Four characters need the smaller size to fit the band.
        font.setPixelSize(m_extension.size() > 3 ? 9 : 11);
        painter.setFont(font);
        painter.setPen(Qt::white);
        painter.drawText(QRect(4, 23, 34, 15), Qt::AlignCenter, m_extension);
        painter.end();
        return image;
    }

    QString m_extension;
};

} // namespace

QIcon LoadIcon(std::string_view name) {
    const std::string_view source = LoadResFile("icons/" + std::string(name) + ".svg");
    // The QIcon takes ownership of the engine.
    return source.empty() ? QIcon() : QIcon(new SvgIconEngine(name, source));
}

QIcon GetFileTypeIcon(const CString& path) {
    constexpr int kLongestExtension = 4;
    const QString themeName = QMimeDatabase().mimeTypeForName(GetFileMimeType(path).ToQString()).iconName();
    if (QIcon::hasThemeIcon(themeName))
        return QIcon::fromTheme(themeName);
    return QIcon(new FileTypeIconEngine(GetFileExtension(path).Left(kLongestExtension).Upper().ToQString()));
}

// The label needs its final size beforehand, because the picture is measured against it. On
// failure the label keeps what it showed.
bool SetSvgStaticBitmap(QLabel& label, const CString& name, int mode, std::optional<int> imageIndex,
                        std::optional<COLORREF> background) {
    CsSvgDocument document;
    if (!document.LoadFromResource(name, imageIndex ? SvgOption::Strip : SvgOption::Picture))
        return false;
    const CSize size = document.GetImageSize(mode, {label.width(), label.height()});
    const qreal ratio = label.devicePixelRatio();
    const QSize pixels = QSize(size.cx, size.cy) * ratio;
    QPixmap picture =
        QPixmap::fromImage(document.Generate({pixels.width(), pixels.height()}, {imageIndex, background}));
    if (picture.isNull())
        return false;
    // Undoes the enlargement for display: a 100 x 50 picture at ratio 1.5 is rendered as 150 x 75,
    // and this makes the label show it as 100 x 50 again.
    picture.setDevicePixelRatio(ratio);
    label.setPixmap(picture);
    return true;
}

} // namespace kavina
