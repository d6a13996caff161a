#pragma once

namespace kavina {

class CArchive;

/// Whether an archive's bytes are known to be this program's. Bytes that are not may be anything, so a
/// version beyond the known ones tells that they are damaged or another program's, not that a newer
/// version of the program wrote them.
enum class ArchiveOrigin { ThisProgram, Unknown };

/// `ThisProgram` unless set otherwise.
void SetArchiveOrigin(CArchive& archive, ArchiveOrigin origin);

/// The word that opens a class's record. Writes `newest`, or reads the version. One above `newest` from
/// this program ends in `RefuseNewerVersion`; any other outside `oldest` to `newest` is a damaged archive.
int ExchangeVersion(CArchive& archive, int newest, int oldest = 0);

} // namespace kavina
