#pragma once

struct ossl_lib_ctx_st;

namespace kavina {

/// While it lives, OpenSSL calls of this thread run in a library context of our own, which also has the
/// legacy ciphers (DES, RC2, RC4). The host's default context and its queue of errors stay as they were.
/// Every use of OpenSSL stands under one, also a use through another library.
class [[nodiscard]] CsOpenSslScope {
public:
    CsOpenSslScope();
    ~CsOpenSslScope();
    CsOpenSslScope(const CsOpenSslScope&) = delete;
    CsOpenSslScope& operator=(const CsOpenSslScope&) = delete;

private:
    ossl_lib_ctx_st* m_previous;
};

} // namespace kavina
