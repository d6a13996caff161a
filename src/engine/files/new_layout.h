#pragma once

namespace kavina {

class CRpDoc;

/// Gives an empty layout the page and the sections that its `typSestavy` starts with.
void AddStartingSections(CRpDoc& document);

} // namespace kavina
