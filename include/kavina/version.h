#pragma once

/// The version of the package, as `find_package(KavinaReport)` and pkg-config know it, and as the library's
/// file name carries its major number: a host built against 1.x runs with any later 1.y. The engine's own
/// version, which print backups record, is that of `RpGetVersion`.
#define KAVINA_REPORT_VERSION_MAJOR 1
#define KAVINA_REPORT_VERSION_MINOR 0
#define KAVINA_REPORT_VERSION_PATCH 0
/// MAJOR * 10000 + MINOR * 100 + PATCH, for `#if`.
#define KAVINA_REPORT_VERSION_NUMBER                                                                         \
    (KAVINA_REPORT_VERSION_MAJOR * 10000 + KAVINA_REPORT_VERSION_MINOR * 100 + KAVINA_REPORT_VERSION_PATCH)
