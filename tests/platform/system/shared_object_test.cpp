/*
 * Checks the binding of function tables to shared libraries loaded at run time. A table derives
 * from CsLibraryFunctions, whose constructor takes the library's name, and its members look up
 * their functions through it. IsComplete() and GetError() then tell how the binding went.
 */
#include "platform/system/shared_object.h"

#include <gmock/gmock.h>

namespace kavina {
namespace {

using testing::HasSubstr;
// Plain pointers: the C library's own declarations carry attributes, and strchr is overloaded in C++.
using Length = std::size_t (*)(const char*);
using Compare = int (*)(const char*, const char*);

// The base is constructed before the members, so the library's name is known by the time they bind
// themselves through *this.
struct CsStringFunctions : CsLibraryFunctions {
    CsStringFunctions() : CsLibraryFunctions("libc.so.6") {}
    Function<Length> strlen{*this, "strlen"};
    Function<Compare> strcmp{*this, "strcmp"};
};

// Two names are absent, and the error is expected to keep the first in order of declaration.
struct CsFunctionsWithAGap : CsLibraryFunctions {
    CsFunctionsWithAGap() : CsLibraryFunctions("libc.so.6") {}
    Function<Length> strlen{*this, "strlen"};
    Function<Length> missing{*this, "kavina_no_such_function"};
    Function<Length> alsoMissing{*this, "kavina_nor_this_one"};
};

// The member still tries to bind although no library was opened; this must leave an error that
// names the library and not crash.
struct CsFunctionsOfNoLibrary : CsLibraryFunctions {
    CsFunctionsOfNoLibrary() : CsLibraryFunctions("libkavina-no-such-library.so.1") {}
    Function<Length> strlen{*this, "strlen"};
};

TEST(LibraryFunctions, BindsATableOrNamesTheLibraryAndWhatItLacks) {
    const CsStringFunctions string;
    ASSERT_TRUE(string.IsComplete()) << string.GetError();
    EXPECT_EQ(string.strlen("abc"), 3);
    EXPECT_LT(string.strcmp("abc", "abd"), 0);

    const CsFunctionsWithAGap gap;
    EXPECT_FALSE(gap.IsComplete());
    EXPECT_EQ(gap.GetError(),
              u8"Knihovnu libc.so.6 nelze načíst: chybí v ní funkce kavina_no_such_function.");

    const CsFunctionsOfNoLibrary none;
    EXPECT_FALSE(none.IsComplete());
    EXPECT_THAT(none.GetError().Bytes(), HasSubstr("libkavina-no-such-library.so.1"));
}

} // namespace
} // namespace kavina
