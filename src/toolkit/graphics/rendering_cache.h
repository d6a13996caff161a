#pragma once

#include "kavina/geometry.h"

#include <QImage>

#include <optional>
#include <string>

/// SVG pictures rendered in earlier runs, in the user's cache folder, so that a run that prints one invoice
/// with the company's logo neither loads the SVG library nor renders the logo again. An entry is named by the
/// SHA-256 of the picture's text and the library's version, and holds what that library made of it, so a
/// picture comes out the same from the cache. A missing, damaged or unwritable entry is only a miss.
namespace kavina::rendering_cache {

/// Of the picture's text.
std::string KeyOf(std::string_view text);

std::optional<std::pair<double, double>> FindNaturalSize(const std::string& key);
void KeepNaturalSize(const std::string& key, std::pair<double, double> size);

/// Premultiplied ARGB32, as rendered; null when there is none of that size.
QImage FindRendering(const std::string& key, CSize size);
void KeepRendering(const std::string& key, const QImage& image);

} // namespace kavina::rendering_cache
