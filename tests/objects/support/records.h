#pragma once

#include "kavina/geometry.h"

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

/// Pieces of archives, for fixtures that must not come from the library's own writer. Join them with "+".
namespace kavina::test {

std::string Words(std::initializer_list<int> values);
std::string Dwords(std::initializer_list<std::int64_t> values);
/// Shorter than 255 bytes.
std::string Text(std::string_view bytes);
/// The tag in front of the first object of a class.
std::string NewClass(std::string_view name, int schema = 1);
/// The start of a list of objects.
std::string ListOf(int count);
/// The 60 bytes of a font in the East European character set.
std::string FontRecord(std::string_view face, int height, int weight = 400);
/// The part that all objects share, in its newest version: no condition, outline or fill.
std::string CommonPart(int id, const CRect& pos, int shape = 0);

} // namespace kavina::test
