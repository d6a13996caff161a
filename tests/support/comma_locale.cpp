/*
 * Compiles a German locale into a temporary folder, switches the whole process to it, and restores
 * the former locale at the end.
 */
#include "support/comma_locale.h"

#include "support/program.h"

#include <clocale>

namespace kavina::test {

// Copied into a string, because a later setlocale may overwrite the returned buffer.
CommaLocale::CommaLocale() : m_previous(std::setlocale(LC_ALL, nullptr)) {
    OutputOf({"localedef", "-i", "de_DE", "-f", "ISO-8859-1", m_folder / "comma-locale"});
    if (!std::setlocale(LC_ALL, "comma-locale"))
        throw std::runtime_error("The locale cannot be set.");
}

CommaLocale::~CommaLocale() {
    std::setlocale(LC_ALL, m_previous.c_str());
}

} // namespace kavina::test
