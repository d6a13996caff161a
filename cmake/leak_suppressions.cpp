// Linked into every program of a sanitized build. Only a third-party library's own leaks belong here.
// The functions are weak because every layer gets a copy, and the shared library takes the layers whole.

extern "C" [[gnu::weak, gnu::visibility("default")]] const char* __lsan_default_suppressions() {
    // fontconfig keeps its configuration behind offsets, which the leak checker cannot follow.
    // libdbus, which Qt's X11 platform loads, leaves a buffer behind at exit.
    // libcups does not free all of what it makes of a printer's description for Qt's print dialog, nor the
    // options that it reads for a default instance saved with lpoptions when asked for the default; built
    // without frame pointers, it shows only as a list of options. Our own lists of options are freed by the
    // scope that makes them, and a destination that we keep would still show as its own leak.
    return "leak:_ppdCacheCreateWithPPD\n"
           "leak:cupsAddOption\n"
           "leak:libdbus-1.so\n"
           "leak:libfontconfig.so\n";
}

extern "C" [[gnu::weak, gnu::visibility("default")]] const char* __lsan_default_options() {
    return "print_suppressions=0";
}
