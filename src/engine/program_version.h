#pragma once

namespace kavina {

/// What `RpGetVersion` gives, and what a print backup says of the program that wrote it.
inline constexpr const char* kProgramVersion = "13900.11 (9.1.2025)";

} // namespace kavina
