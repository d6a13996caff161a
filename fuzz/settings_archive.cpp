// A settings archive as a host loads a stored record from it: a certificate's, and values of the other
// kinds. What is stored again must load the same values.

#include "kavina/crypto/certificate.h"
#include "platform/storage/archive.h"
#include "platform/values/number_text.h"
#include "toolkit/text/format.h"

#include <cstdint>
#include <cstdlib>

namespace {

using namespace kavina;

// The values under test, exchanged with an archive in either direction and compared through their
// description.
struct Record {
    CsCertInfo certificate;
    CString password;
    double amount = 0;
    COleCurrency money;
    CRect rect;

    // Loading and storing share this one list, so both name the fields alike and in the same
    // order; the archive passed in decides the direction.
    void Exchange(CsArchive& archive) {
        archive.SerializeObject(certificate, "Podpis", ".");
        archive.SerializeProtectedDefault(password, "Heslo");
        archive.SerializeDouble(amount, "Castka");
        archive.SerializeCurrency(money, "Kc");
        archive.SerializeRect(rect, "Okno");
    }

    /// An invalid date is no date, as a null one is.
    static CString DateText(const COleDateTime& date) {
        return date.GetStatus() == ValueStatus::Valid ? date.Format("%d.%m.%Y %H:%M:%S") : "-";
    }

    // Equality is judged on this text, so a field added to the exchange goes unchecked until it is
    // listed here too. As text, a NaN amount can match itself, which it never does as a double.
    CString Describe() const {
        const CsCertInfo& c = certificate;
        return FormatText("%s|%s|%s|%s|%s|%s|%s|%s|%s|%s|%s|%s|%s|%d|%d|%d|%d|%s|%d;%d;%d;%d",
                          c.certificateName, c.ownerOrganization, c.description, c.issuedFor, c.issuerName,
                          c.issuer, c.serialNo, c.thumbprint, DateText(c.validFrom), DateText(c.validToIncl),
                          c.signatureAlgorithm, password, ShortestToText(amount), c.publicKeyLength,
                          c.certificateVersion, static_cast<int>(c.store), c.loaded ? 1 : 0,
                          money.IsValid() ? money.Format() : CString("-"), rect.left, rect.top, rect.right,
                          rect.bottom);
    }
};

Record Load(std::string_view bytes) {
    Record record;
    CsArchive archive = CsArchive::ForLoading(bytes);
    record.Exchange(archive);
    return record;
}

// Takes a mutable record because the shared exchange also loads into it.
std::string Store(Record& record) {
    CArchive bytes = CArchive::ForStoring();
    {
        // The archive writes into the buffer through a pointer, so it is closed and destroyed
        // before the bytes are taken.
        CsArchive archive(&bytes);
        record.Exchange(archive);
        if (!archive.Close())
            std::abort();
    }
    return bytes.TakeBytes();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Record loaded = Load({reinterpret_cast<const char*>(data), size});
    // The input itself is not compared, only the values before and after a store. The stored bytes
    // are a temporary that outlives the second load.
    if (Load(Store(loaded)).Describe() != loaded.Describe())
        std::abort();
    return 0;
}
