// The least that a host does to get a PDF.
// usage: small_host DATABASE ROOT LAYOUT OUTPUT

#include <kavina/database.h>
#include <kavina/library.h>
#include <kavina/report.h>

#include <iostream>

using namespace kavina;

int main(int argc, char** argv) try {
    if (argc != 5)
        return 2;
    CsDaoDatabase database;
    database.Open(RpPathFromNative(argv[1]));

    CsPrintJob* view = nullptr;
    CRpDoc* document = nullptr;
    RpNewReportView(&view, &document, {.rootFolder = RpPathFromNative(argv[2]), .database = &database});
    const bool done =
        RpOpenReport(document, RpPathFromNative(argv[3])) && RpExportToFile(view, RpPathFromNative(argv[4]));
    RpReleaseReport(view);
    return done ? 0 : 1;
} catch (const CsException& error) {
    std::cerr << error.what() << '\n';
    return 1;
}
