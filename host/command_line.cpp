/*
 * Sorts the arguments into operands and name-value options in one pass, then lets callers remove
 * what they recognise. The constructor rejects nothing, since it knows no option names; the checks
 * happen as values are taken. Because taking removes, whatever remains at the end is unknown or
 * superfluous, so the final check must follow all the takes.
 */
#include "command_line.h"

namespace kavina::host {

CsCommandLine::CsCommandLine(std::span<const std::string> arguments)
    : m_given(arguments.begin(), arguments.end()) {
    // "--param=A=b" splits at its first "=", into "--param" and "A=b". An option without "="
    // consumes the next argument unless that starts with "--", so "--id -5" gives "-5", and "--id
    // file" leaves no operand.
    for (auto next = arguments.begin(); next != arguments.end();) {
        const std::string& argument = *next++;
        const std::size_t equals = argument.find('=');
        if (!argument.starts_with('-'))
            m_operands.push_back(argument);
        else if (argument.starts_with("--") && equals != std::string::npos)
            m_options.emplace_back(argument.substr(0, equals), argument.substr(equals + 1));
        // Whether the option exists is known only when it is taken, which says that the value is missing.
        else if (next != arguments.end() && !next->starts_with("--"))
            m_options.emplace_back(argument, *next++);
        else
            m_options.emplace_back(argument, std::nullopt);
    }
}

std::string CsCommandLine::TakeOperand(std::string_view name) {
    if (m_operands.empty())
        throw CsUsageError("chybí " + std::string(name));
    std::string operand = std::move(m_operands.front());
    m_operands.erase(m_operands.begin());
    return operand;
}

std::vector<std::string> CsCommandLine::TakeAll(std::string_view option) {
    std::vector<std::string> values;
    for (const auto& [name, value] : m_options) {
        if (name != option)
            continue;
        if (!value)
            throw CsUsageError(name + " potřebuje hodnotu");
        values.push_back(*value);
    }
    // Erased only after the loop, which reads m_options by reference; every occurrence goes, so
    // Finish no longer sees the option.
    std::erase_if(m_options, [&](const auto& given) { return given.first == option; });
    return values;
}

std::optional<std::string> CsCommandLine::Take(std::string_view option) {
    const std::vector<std::string> values = TakeAll(option);
    if (values.size() > 1)
        throw CsUsageError(std::string(option) + " je zadána víckrát");
    return values.empty() ? std::nullopt : std::optional(values.front());
}

std::vector<std::pair<std::string, std::string>> CsCommandLine::TakePairs(std::string_view option,
                                                                          std::string_view form) {
    std::vector<std::pair<std::string, std::string>> pairs;
    for (const std::string& value : TakeAll(option)) {
        // "A=b=c" yields "A" and "b=c", and "A=" an empty value; "=b" is refused, as a key may not
        // be empty.
        const std::size_t equals = value.find('=');
        if (equals == 0 || equals == std::string::npos)
            throw CsUsageError(std::string(option) + " se zadává jako " + std::string(form));
        pairs.emplace_back(value.substr(0, equals), value.substr(equals + 1));
    }
    return pairs;
}

void CsCommandLine::Finish() const {
    if (!m_options.empty())
        throw CsUsageError("neznámá volba " + m_options.front().first);
    if (!m_operands.empty())
        throw CsUsageError("nadbytečný argument " + m_operands.front());
}

} // namespace kavina::host
