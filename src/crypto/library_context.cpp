#include "crypto/library_context.h"

#include <openssl/err.h>
#include <openssl/provider.h>

namespace kavina {

namespace {

/// Never freed: keys and certificates that a host still holds at exit point into it.
OSSL_LIB_CTX* OwnContext() {
    static OSSL_LIB_CTX* const context = [] {
        OSSL_LIB_CTX* made = OSSL_LIB_CTX_new();
        OSSL_PROVIDER_load(made, "default");
        OSSL_PROVIDER_load(made, "legacy"); // Without it only the legacy ciphers fail, each at its use.
        return made;
    }();
    return context;
}

} // namespace

CsOpenSslScope::CsOpenSslScope() {
    ERR_set_mark();
    m_previous = OSSL_LIB_CTX_set0_default(OwnContext());
}

CsOpenSslScope::~CsOpenSslScope() {
    OSSL_LIB_CTX_set0_default(m_previous);
    ERR_pop_to_mark();
}

} // namespace kavina
