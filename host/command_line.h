#pragma once

#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

namespace kavina::host {

/// The program was called wrongly, and exits with 2.
class CsUsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// The arguments after a subcommand's name, in UTF-8. Every option has a value: "--id 7" or "--id=7". A value
/// that starts with "--" must take the second form.
///
/// A subcommand takes what it knows and then calls `Finish`. Whatever is wrong throws CsUsageError.
class CsCommandLine {
public:
    explicit CsCommandLine(std::span<const std::string> arguments);

    /// The next argument that is no option; `name` is what the usage calls it.
    std::string TakeOperand(std::string_view name);
    bool HasOperand() const { return !m_operands.empty(); }
    /// An option that may be given once.
    std::optional<std::string> Take(std::string_view option);
    /// Every "KEY=VALUE" given to the option; `form` is how the usage writes that.
    std::vector<std::pair<std::string, std::string>> TakePairs(std::string_view option,
                                                               std::string_view form);

    /// Refuses what nobody has taken.
    void Finish() const;

    /// All of them, as they were given.
    const std::vector<std::string>& Given() const { return m_given; }

private:
    std::vector<std::string> TakeAll(std::string_view option);

    std::vector<std::string> m_given;
    std::vector<std::string> m_operands;
    /// Nothing where the value is missing.
    std::vector<std::pair<std::string, std::optional<std::string>>> m_options;
};

} // namespace kavina::host
