#include "toolkit/graphics/rendering_cache.h"

#include "platform/system/file.h"
#include "platform/system/file_writer.h"
#include "platform/system/native_path.h"
#include "toolkit/graphics/image_codecs.h"

#include <QCryptographicHash>

#include <librsvg/rsvg.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <sstream>

namespace kavina::rendering_cache {
namespace {

namespace fs = std::filesystem;

/// Beyond this many files, the oldest go when another is kept.
constexpr std::size_t kKeptFiles = 64;
constexpr std::string_view kMagic = "kavina rendering 1\n";

/// The cache's own folders are never links: one could lead the removal of old entries into another folder.
std::optional<fs::path> Folder() {
    const char* cache = std::getenv("XDG_CACHE_HOME");
    const char* home = std::getenv("HOME");
    fs::path base;
    if (cache && fs::path(cache).is_absolute())
        base = cache;
    else if (home && fs::path(home).is_absolute())
        base = fs::path(home) / ".cache";
    else
        return std::nullopt;
    std::error_code error;
    for (const fs::path& own : {base / "kavina-report", base / "kavina-report/pictures"})
        if (fs::is_symlink(fs::symlink_status(own, error)))
            return std::nullopt;
    return base / "kavina-report/pictures";
}

/// A name that this cache gives: a key, and a rendering's size after it.
bool IsEntryName(std::string_view name) {
    const auto digits = [&name](auto isDigit) {
        const std::size_t count = std::ranges::find_if_not(name, isDigit) - name.begin();
        name.remove_prefix(count);
        return count;
    };
    const auto isHex = [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); };
    const auto isDecimal = [](char c) { return c >= '0' && c <= '9'; };
    constexpr std::size_t kKeyDigits = 64;
    if (digits(isHex) != kKeyDigits)
        return false;
    if (name.empty())
        return true;
    const auto take = [&name](char c) { return name.starts_with(c) && (name.remove_prefix(1), true); };
    return take('-') && digits(isDecimal) > 0 && take('x') && digits(isDecimal) > 0 && name.empty();
}

/// Nothing for an entry that is not a plain file of the folder or is longer than `limit`.
std::optional<std::string> Read(const std::string& name, std::uint64_t limit) {
    const std::optional<fs::path> folder = Folder();
    std::error_code error;
    if (!folder || !fs::is_regular_file(fs::symlink_status(*folder / name, error)))
        return std::nullopt;
    try {
        return ReadWholeFileInside(FromNativePath(*folder / name), FromNativePath(*folder), limit);
    } catch (const CsFileException&) {
        return std::nullopt;
    }
}

/// Only the cache's own entries go, never a file that someone else put there.
void RemoveOldest(const fs::path& folder) {
    std::error_code error;
    std::vector<std::pair<fs::file_time_type, fs::path>> files;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder, error))
        if (IsEntryName(entry.path().filename().string()) && entry.is_regular_file(error) &&
            !entry.is_symlink(error))
            files.emplace_back(entry.last_write_time(error), entry.path());
    if (files.size() <= kKeptFiles)
        return;
    std::ranges::sort(files);
    for (std::size_t index = 0; index < files.size() - kKeptFiles; ++index)
        fs::remove(files[index].second, error);
}

void Write(const std::string& name, std::string_view bytes) {
    const std::optional<fs::path> folder = Folder();
    if (!folder)
        return;
    std::error_code error;
    fs::create_directories(*folder, error);
    RemoveOldest(*folder);
    // Another run may write the same entry at once; each writes it whole, and the last rename wins. One that
    // cannot be written is rendered again next time.
    [[maybe_unused]] const bool kept = TryWriteWholeFile(FromNativePath(*folder / name), bytes);
}

std::string RenderingName(const std::string& key, CSize size) {
    return key + '-' + std::to_string(size.cx) + 'x' + std::to_string(size.cy);
}

} // namespace

std::string KeyOf(std::string_view text) {
    QCryptographicHash hash(QCryptographicHash::Sha256);
    hash.addData(QByteArrayView(LIBRSVG_VERSION "\n"));
    hash.addData(QByteArrayView(text.data(), static_cast<qsizetype>(text.size())));
    return hash.result().toHex().toStdString();
}

std::optional<std::pair<double, double>> FindNaturalSize(const std::string& key) {
    constexpr std::uint64_t kLongestSize = 256;
    const std::optional<std::string> bytes = Read(key, kLongestSize);
    if (!bytes || !bytes->starts_with(kMagic))
        return std::nullopt;
    std::istringstream text(bytes->substr(kMagic.size()));
    double width = 0;
    double height = 0;
    std::string rest;
    // A size that no picture may have is a damaged entry, which the caller replaces.
    if (!(text >> width >> height) || (text >> rest) || !(width > 0) || !(height > 0) ||
        !IsWithinPixelLimit(width, height))
        return std::nullopt;
    return std::pair(width, height);
}

void KeepNaturalSize(const std::string& key, std::pair<double, double> size) {
    std::ostringstream text;
    text.precision(17);
    text << kMagic << size.first << ' ' << size.second << '\n';
    Write(key, text.str());
}

QImage FindRendering(const std::string& key, CSize size) {
    if (size.cx <= 0 || size.cy <= 0 || !IsWithinPixelLimit(size.cx, size.cy))
        return {};
    const std::size_t row = static_cast<std::size_t>(size.cx) * 4;
    const std::optional<std::string> bytes = Read(RenderingName(key, size), kMagic.size() + row * size.cy);
    if (!bytes || bytes->size() != kMagic.size() + row * size.cy || !bytes->starts_with(kMagic))
        return {};
    QImage image(size.cx, size.cy, QImage::Format_ARGB32_Premultiplied);
    if (image.isNull())
        return {};
    const char* pixels = bytes->data() + kMagic.size();
    for (int y = 0; y < size.cy; ++y)
        std::memcpy(image.scanLine(y), pixels + row * y, row);
    return image;
}

void KeepRendering(const std::string& key, const QImage& image) {
    if (image.isNull() || image.format() != QImage::Format_ARGB32_Premultiplied)
        return;
    const std::size_t row = static_cast<std::size_t>(image.width()) * 4;
    std::string bytes(kMagic);
    bytes.reserve(kMagic.size() + row * image.height());
    for (int y = 0; y < image.height(); ++y)
        bytes.append(reinterpret_cast<const char*>(image.constScanLine(y)), row);
    Write(RenderingName(key, {image.width(), image.height()}), bytes);
}

} // namespace kavina::rendering_cache
