#pragma once

#include "formula/named_formula.h"

#include <optional>
#include <span>

namespace kavina {

/// Compiles the formula's text into its trees, without binding them.
///
/// After an error the compiler goes on behind the next ";". All errors then reach the error processor in
/// one message, each with its line counted from 1, and the formula keeps them; the formula is left without
/// trees and the result is false. `Kept` errors only stay with the formula.
bool CompileFormula(CiVzorec& formula, CompileErrors errors = CompileErrors::Shown);

/// The trees of a text that compiles, and nothing, without a message, for one that does not. `unkept` as
/// for `CiVzorec::SetText`.
std::optional<ClExpr> TryCompileText(const CString& text, std::span<const UnkeptCharacter> unkept = {});

} // namespace kavina
