/*
 * Lists a library's dynamic symbols with readelf, filters the rows by column and demangles the
 * remaining names in a single run of c++filt, which keeps their order.
 */
#include "end_to_end/support/library_symbols.h"

#include "support/program.h"

#include <sstream>

namespace kavina::test {

std::vector<std::string> HostSymbols(const std::filesystem::path& library) {
    std::istringstream table(OutputOf({"readelf", "--dyn-syms", "--wide", library}));
    std::string names;
    for (std::string line; std::getline(table, line);) {
        std::istringstream fields(line);
        std::string number, value, size, type, bind, visibility, section, name;
        // The heading also has a first field ending in a colon, but its visibility column reads
        // "Vis". A name such as "f@@V1" is cut to "f".
        if (fields >> number >> value >> size >> type >> bind >> visibility >> section >> name &&
            number.ends_with(':') && visibility == "DEFAULT" && section != "UND" && section != "ABS")
            names += name.substr(0, name.find('@')) + '\n';
    }
    std::istringstream demangled(OutputOf({"c++filt"}, {.input = names}));
    std::vector<std::string> symbols;
    for (std::string symbol; std::getline(demangled, symbol);)
        symbols.push_back(symbol);
    return symbols;
}

} // namespace kavina::test
