/*
 * Checks the functions that clean, join, split and convert paths, as well as wildcards and MIME
 * types. They work largely on text, so paths here need not exist. Windows paths and native ones
 * that begin with "/" follow different rules, which is why many tables mix the two. ExpectAll runs
 * one function over a table and names the input that failed.
 */
#include "support/sandbox.h"
#include "toolkit/files/mime_type.h"
#include "toolkit/files/paths.h"

#include <gtest/gtest.h>

namespace kavina::test {
namespace {

void ExpectAll(const std::function<CString(const CString&)>& function,
               std::initializer_list<std::pair<CString, CString>> cases) {
    for (const auto& [input, expected] : cases)
        EXPECT_EQ(function(input), expected) << input;
}

TEST(Paths, Normalize) {
    // In a drive path a forward slash is not a separator but a forbidden character, so
    // "C:/dir/file" becomes C:\_dir_file. In a path that begins with "/" both slashes separate,
    // and runs of them shrink to one. Exactly two leading backslashes mark a share; four are
    // dropped altogether.
    ExpectAll(NormalizePath, {{"C:", R"(C:\)"},
                              {R"(C:\\a\\\b\)", R"(C:\a\b)"},
                              {R"(\\server\share\x\)", R"(\\server\share\x)"},
                              {R"(\\\\srv\share\)", R"(srv\share)"},
                              {"C:/dir/file", R"(C:\_dir_file)"},
                              {R"(ab:c\d?)", R"(ab_c\d_)"},
                              {R"(/home//a\b:c/)", "/home/a/b_c"},
                              {"/", "/"}});
    EXPECT_EQ(MakeValidFileNameNoSpaces(R"(..\a b/c)", "-"), ".._a-b_c");
}

TEST(Paths, JoinAndCombine) {
    ExpectAll(AppendBackslash, {{R"(C:\dir\\\)", R"(C:\dir\)"}, {"", "\\"}, {"/", "/"}, {"/a\\/", "/a/"}});
    // An empty folder makes JoinPath return nothing, whereas CombinePath still returns the name.
    EXPECT_EQ(JoinPath("", "x"), "");
    EXPECT_EQ(CombinePath("", "x\\"), "x");
    // A name with a drive of its own is ignored and the folder comes back alone; a share loses its
    // leading backslashes and is appended.
    ExpectAll([](const CString& name) { return CombinePath(R"(C:\a\)", name); },
              {{"b.txt", R"(C:\a\b.txt)"}, {R"(D:\b)", R"(C:\a)"}, {R"(\\srv\x)", R"(C:\a\srv\x)"}});
    ExpectAll([](const CString& name) { return CombinePath("/a", name); },
              {{R"(\Tisk\b/c)", "/a/Tisk/b/c"}, {"/etc", "/a"}});
}

TEST(Paths, SplitIntoFolderNameAndExtension) {
    // The bar shows where the path was cut. A drive path is cut at backslashes alone, so "a/b"
    // stays whole as a name.
    ExpectAll(
        [](const CString& path) { return GetFolderOfPath(path) + '|' + GetFileNameOfPath(path); },
        {{R"(C:\a/b)", "C:|a/b"}, {"\\f", "\\f|f"}, {"f", "|f"}, {"/a\\b/c", "/a\\b|c"}, {"/f", "/|f"}});
    // With true, forward slashes cut as well and come back as backslashes.
    EXPECT_EQ(GetFolderOfPath("a/b/c", true), "a\\b");
    ExpectAll([](const CString& path) { return ChangeFileExtension(path, "pdf"); },
              {{R"(C:\my.dir\file)", R"(C:\my.dir\file.pdf)"},
               {"/my.dir/f", "/my.dir/f.pdf"},
               {"a.b.c", "a.b.pdf"}});
    ExpectAll(GetPathWithoutDrive, {{R"(C:\a\b)", R"(a\b)"}, {"/home", "home"}, {"C:", ""}, {"rel", "rel"}});
    // Both slashes count, and so does the empty part after the last one: "C:", "a", "b" and ""
    // make 4.
    EXPECT_EQ(GetPathDepth("C:\\a/b\\"), 4);
    EXPECT_TRUE(PathStartsWith(R"(C:\Data\x)", R"(c:\data)"));
    EXPECT_TRUE(PathStartsWith(R"(/data\x/data)", "/data/"));
    EXPECT_FALSE(PathStartsWith(R"(\a\a)", R"(\a)"));
}

TEST(Paths, Wildcards) {
    // One star may stand for nothing, but two need at least one character: "a**" refuses "a" and
    // takes "ab". Case matters.
    const std::tuple<const char*, const char*, bool> cases[] = {
        {"a", "a*", true},     {"a", "a**", false},        {"ab", "a**", true},  {"abc", "?b?", true},
        {"ABC", "abc", false}, {"a.b.txt", "*.txt", true}, {"ab", "ab?", false}, {"a.txt2", "*.txt", false},
    };
    for (const auto& [text, pattern, matches] : cases)
        EXPECT_EQ(WildcardMatch(text, pattern), matches) << text << ' ' << pattern;
}

TEST(Paths, UrlsAndVariables) {
    const std::pair<CString, CString> cases[] = {{u8"/a b/č#%", "file:///a%20b/%C4%8D%23%25"},
                                                 {R"(C:\a\b)", "file:///C:/a/b"},
                                                 {R"(\\srv\share\x)", "file://srv/share/x"}};
    // Each pair is checked in both directions. Letters beyond ASCII are escaped by their UTF-8
    // bytes, so "č" gives %C4%8D.
    for (const auto& [path, url] : cases) {
        EXPECT_EQ(PathToUrl(path), url);
        EXPECT_EQ(UrlToPath(url), path);
    }
    ExpectAll(UrlToPath, {{"http://host/a", ""}, {"FILE://localhost/a", "/a"}});

    const ScopedVariable variable("KAVINA_TEST", "/účty");
    // The first "%" has no name before the next one, so it stays as text and the second opens the
    // variable. An unknown variable is left as written.
    EXPECT_EQ(ExpandEnvironmentPath("5%%KAVINA_TEST%\\%UNKNOWN%"), u8"5%/účty\\%UNKNOWN%");
}

TEST(MimeType, BuiltInRowsComeBeforeTheSystemsList) {
    // The last extension counts, in either case, and a dot in a folder name does not. An unknown
    // or missing extension gives application/octet-stream.
    ExpectAll(GetFileMimeType, {{"Report.PDF", "application/pdf"},
                                {"a.js", "application/javascript"},
                                {"a.tar.gz", "application/gzip"},
                                {"a.qqq", "application/octet-stream"},
                                {R"(C:\my.pdf\file)", "application/octet-stream"},
                                {"sablona.DOT", "application/msword"},
                                {"x.wmz", "application/x-ms-wmz"},
                                {"x.sub", "image/vnd.dvb.subtitle"},
                                {"x.edi", "application/edifact"},
                                {"x.ecma", "application/ecmascript"},
                                {"formular.zfo", "application/vnd.software602.filler.form-xml-zip"},
                                {"x.stw", "application/vnd.sun.xml.writer.template"},
                                {"x.mny", "application/x-msmoney"},
                                {"x.ice", "x-conference/x-cooltalk"}});
}

} // namespace
} // namespace kavina::test
