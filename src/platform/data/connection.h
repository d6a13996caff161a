#pragma once

#include "platform/data/sql/tokens.h"

#include <memory>
#include <variant>

/// What an engine implements. Every failure throws CsDaoException.
namespace kavina {

class CsSnapshot;

/// The value of a statement's one "?", if it has any.
using SqlParameter = std::variant<std::monostate, std::int32_t, CString>;

/// Must not outlive its connection.
class IPreparedQuery {
public:
    virtual ~IPreparedQuery() = default;

    /// Replaces the snapshot's content with the whole result, and holds no lock afterwards.
    virtual void Run(const SqlParameter& parameter, CsSnapshot& result) = 0;

    /// Replaces the snapshot's content with the result's columns, and `Fetch` adds its rows, so that the
    /// first ones can be used before the database has found the last. Until the result is complete, or
    /// `Stop`, the query may hold the database's read lock and must not be run again. An engine that cannot
    /// do so gives the whole result at once.
    virtual void Start(const SqlParameter& parameter, CsSnapshot& result) { Run(parameter, result); }
    /// Adds at most that many rows. False once the result is complete, and after a failure, which throws
    /// and stops the query.
    virtual bool Fetch(CsSnapshot& /*result*/, int /*rows*/) { return false; }
    virtual void Stop() {}
};

/// An open database. The statements that it gets have been checked to be one query each.
class IConnection {
public:
    virtual ~IConnection() = default;

    /// Never holds a password.
    virtual CString GetName() const = 0;
    virtual SqlDialect GetDialect() const = 0;

    virtual std::unique_ptr<IPreparedQuery> Prepare(const SqlTokens& query) = 0;

    virtual std::vector<CString> ListViews() = 0;
    virtual void CreateView(const CString& name, const SqlTokens& query) = 0;
    /// The name is one of those listed.
    virtual void DropView(const CString& name) = 0;
};

} // namespace kavina
