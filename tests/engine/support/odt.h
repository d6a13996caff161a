#pragma once

#include <map>
#include <string>

namespace kavina::test {

/// Writes a small OpenDocument text whose content holds `body`. `entries` adds parts, or replaces them.
/// Its "mimetype" is deflated and does not come first.
void WriteOdt(const std::string& path, const std::string& body,
              std::map<std::string, std::string> entries = {});

/// A "meta.xml" with that description.
std::string OdtMeta(const std::string& description);

} // namespace kavina::test
