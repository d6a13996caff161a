#pragma once

namespace kavina {

class CArchive;

/// The word that opens a class's record. Writes `newest`, or reads the version and ends in
/// `RefuseNewerVersion` for one outside `oldest` to `newest`.
int ExchangeVersion(CArchive& archive, int newest, int oldest = 0);

} // namespace kavina
