/* The ledger of scripts/bench with nothing but what a PDF of it needs: the rows as raw text operators,
 * one embedded TrueType font and deflate, at the level the product uses. No layout engine can be faster by
 * much.
 * usage: floor_bench DATABASE FONT.ttf OUTPUT */

#include <libdeflate.h>
#include <math.h>
#include <sqlite3.h>
#include <stdarg.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

/* Tenths of a millimetre, as in bench/root/Tisk/ledger.xml. */
enum { kRow = 45, kHeader = 100, kFooterTop = 2620, kMargin = 150, kPageHeight = 2970 };
static const double kSize = 9;

/* Fixed numbers let objects name each other before they are written: a page can point at its
   parent and its font while both are still to come. The seven take 1 to 7, so NewObject hands out
   8 first. */
enum { kCatalog = 1, kPages, kFont, kDescendant, kDescriptor, kFontFile, kToUnicode, kFirstFree };

static FILE* out;
static struct libdeflate_compressor* compressor;
/* File position of each object, indexed by object number; slot 0 stays unused. Finish turns it
   into the cross-reference table. */
static long* offsets;
static int objects = kFirstFree - 1;

static void Fail(const char* what) {
    fprintf(stderr, "floor_bench: %s\n", what);
    exit(1);
}

/* Also makes first allocations, as realloc of NULL allocates. The old pointer is dead afterwards,
   so callers must store the result. */
static void* Grow(void* block, size_t size) {
    void* grown = realloc(block, size);
    if (!grown)
        Fail("out of memory");
    return grown;
}

/* A growing byte buffer. */
typedef struct {
    char* bytes;
    size_t size, capacity;
} Buffer;

static void Append(Buffer* buffer, const void* bytes, size_t size) {
    if (buffer->size + size > buffer->capacity) {
        /* Reserving twice the needed size keeps the copying rare: 100 bytes into an empty buffer
           reserve 200. */
        buffer->capacity = (buffer->size + size) * 2;
        buffer->bytes = Grow(buffer->bytes, buffer->capacity);
    }
    memcpy(buffer->bytes + buffer->size, bytes, size);
    buffer->size += size;
}

/* One call must format to less than 512 bytes, because the size passed on is the full formatted
   length, not what fitted into the array. Longer data goes through Append or straight to the file. */
static void Print(Buffer* buffer, const char* format, ...) {
    char text[512];
    va_list arguments;
    va_start(arguments, format);
    const int size = vsnprintf(text, sizeof text, format, arguments);
    va_end(arguments);
    Append(buffer, text, (size_t)size);
}

/* The font: glyphs by code point from the (3,1) format 4 cmap, and their advances. */
static unsigned char* ttf;
static long ttfSize;
/* Zero means unmapped, which is also the number of the font's missing-glyph shape, so an unknown
   character still gets a glyph and a width. */
static uint16_t glyphOf[0x10000];
static uint16_t* advances;
static int glyphCount, unitsPerEm;
static uint16_t unicodeOf[0x10000];
/* Set by Cell for each glyph placed on a page; WriteFont lists widths and Unicode values for these
   alone. */
static unsigned char used[0x10000];

/* TrueType numbers are big-endian and may lie at odd addresses, so they are put together byte by
   byte. */
static unsigned Get16(const unsigned char* at) {
    return (unsigned)at[0] << 8 | at[1];
}
static uint32_t Get32(const unsigned char* at) {
    return (uint32_t)Get16(at) << 16 | Get16(at + 2);
}

/* Searches the font's table directory, which follows a 12-byte header in 16-byte records: tag,
   checksum, offset, length. Fail ends the process, so callers need no check for NULL. */
static const unsigned char* Table(const char* tag) {
    const unsigned tables = Get16(ttf + 4);
    for (unsigned index = 0; index < tables; ++index) {
        const unsigned char* entry = ttf + 12 + 16 * index;
        if (memcmp(entry, tag, 4) == 0 && Get32(entry + 8) + Get32(entry + 12) <= (uint32_t)ttfSize)
            return ttf + Get32(entry + 8);
    }
    Fail("the font lacks a table");
    return NULL;
}

static void LoadFont(const char* path) {
    FILE* file = fopen(path, "rb");
    /* The size is taken in passing by seeking to the end, then the file is rewound. Fewer than 12
       bytes cannot hold the header that Table reads. */
    if (!file || fseek(file, 0, SEEK_END) || (ttfSize = ftell(file)) < 12 || fseek(file, 0, SEEK_SET))
        Fail("cannot read the font");
    ttf = Grow(NULL, (size_t)ttfSize);
    if (fread(ttf, 1, (size_t)ttfSize, file) != (size_t)ttfSize)
        Fail("cannot read the font");
    fclose(file);

    unitsPerEm = (int)Get16(Table("head") + 18);
    glyphCount = (int)Get16(Table("maxp") + 4);
    const unsigned metrics = Get16(Table("hhea") + 34);
    const unsigned char* hmtx = Table("hmtx");
    advances = Grow(NULL, sizeof *advances * (size_t)glyphCount);
    /* Only the first glyphs have a full 4-byte metrics record; the later ones share the advance of
       the last record. With 3 records, glyph 5 reads record 2, at byte 8. */
    for (int glyph = 0; glyph < glyphCount; ++glyph)
        advances[glyph] =
            (uint16_t)Get16(hmtx + 4 * ((unsigned)glyph < metrics ? (unsigned)glyph : metrics - 1));

    const unsigned char* cmap = Table("cmap");
    const unsigned char* map = NULL;
    for (unsigned index = 0, count = Get16(cmap + 2); index < count; ++index) {
        const unsigned char* record = cmap + 4 + 8 * index;
        if (Get16(record) == 3 && Get16(record + 2) == 1)
            map = cmap + Get32(record + 4);
    }
    if (!map || Get16(map) != 4)
        Fail("the font has no Unicode map");
    /* The field holds twice the number of segments. Four parallel arrays of 16-bit values follow,
       with two bytes of padding between the end codes and the start codes. */
    const unsigned segments = Get16(map + 6) / 2;
    const unsigned char *ends = map + 14, *starts = ends + 2 * segments + 2, *deltas = starts + 2 * segments,
                        *ranges = deltas + 2 * segments;
    for (unsigned segment = 0; segment < segments; ++segment) {
        const unsigned start = Get16(starts + 2 * segment), end = Get16(ends + 2 * segment);
        const unsigned delta = Get16(deltas + 2 * segment), range = Get16(ranges + 2 * segment);
        /* Stops short of 0xFFFF, which the closing segment of the map uses as its end mark. */
        for (unsigned code = start; code <= end && code < 0xFFFF; ++code) {
            unsigned glyph = 0;
            if (range == 0) {
                /* The delta is added modulo 65536, so it can act as a negative number: code 0x41
                   with delta 0xFFE3 gives 0x10024, cut to glyph 0x24. */
                glyph = (code + delta) & 0xFFFF;
            } else {
                /* The range offset counts from its own place in the array, not from the start of
                   the table. A zero found there means no glyph, so the delta must not be added to
                   it. */
                const unsigned char* at = ranges + 2 * segment + range + 2 * (code - start);
                glyph = Get16(at);
                if (glyph)
                    glyph = (glyph + delta) & 0xFFFF;
            }
            /* Keeps every stored glyph a valid index into advances, which Cell relies on. */
            if (glyph && (int)glyph < glyphCount) {
                glyphOf[code] = (uint16_t)glyph;
                /* Several characters may share a glyph; the first one met is what text copied from
                   the PDF will give. */
                if (!unicodeOf[glyph])
                    unicodeOf[glyph] = (uint16_t)code;
            }
        }
    }
}

/* PDF objects, written as they come. */
static void BeginObject(int number) {
    /* Must run right before the object's first byte goes out, since the cross-reference table has
       to point at its "N 0 obj" line. */
    offsets[number] = ftell(out);
    fprintf(out, "%d 0 obj\n", number);
}

/* Only reserves a number. Its offset is unset until BeginObject is called for it, which must
   happen before Finish lists the offsets. */
static int NewObject(void) {
    ++objects;
    offsets = Grow(offsets, sizeof *offsets * (size_t)(objects + 1));
    return objects;
}

static void WriteStream(int number, const void* bytes, size_t size, const char* extra) {
    /* Compressed in memory first, because the dictionary ahead of the data states the packed
       length. The bound covers the worst case, so a result of 0 is not expected. */
    void* deflated = Grow(NULL, libdeflate_zlib_compress_bound(compressor, size));
    const size_t packed = libdeflate_zlib_compress(compressor, bytes, size, deflated,
                                                   libdeflate_zlib_compress_bound(compressor, size));
    if (!packed)
        Fail("cannot deflate");
    BeginObject(number);
    fprintf(out, "<</Length %lu/Filter/FlateDecode%s>>\nstream\n", (unsigned long)packed, extra);
    fwrite(deflated, 1, packed, out);
    fputs("\nendstream\nendobj\n", out);
    free(deflated);
}

/* The page being written, and the pages so far. */
static Buffer content;
static int* pageObjects;
static int pageCount;
/* Top of the current row in tenths of a millimetre, counted downwards from the top margin. */
static int top;

/* Places one line of UTF-8 text, at most 256 glyphs, without wrapping or clipping. The width
   matters only when the text is aligned to the right. */
static void Cell(int left, int width, const unsigned char* text, int right) {
    uint16_t glyphs[256];
    int count = 0;
    long advance = 0;
    for (const unsigned char* at = text; *at && count < 256;) {
        unsigned code = *at++;
        /* Decodes sequences of two and three bytes: C3 AD gives 3 << 6 | 0x2D, which is 0xED, "í".
           Checking each continuation byte before consuming it also keeps the loop from stepping
           over the closing zero. A byte that starts no such sequence stands for itself. */
        if (code >= 0xC0 && (*at & 0xC0) == 0x80) {
            if (code < 0xE0) {
                code = (code & 0x1F) << 6 | (*at++ & 0x3F);
            } else if (code < 0xF0 && (at[1] & 0xC0) == 0x80) {
                code = (code & 0x0F) << 12 | (at[0] & 0x3F) << 6 | (at[1] & 0x3F);
                at += 2;
            }
        }
        const uint16_t glyph = code < 0x10000 ? glyphOf[code] : 0;
        glyphs[count++] = glyph;
        used[glyph] = 1;
        advance += advances[glyph];
    }
    /* Hundredths of a point. */
    long x = (kMargin + left) * 7200L / 254;
    /* Moves the start to the cell's right edge less the text's width, which is scaled from font
       units: an advance of 1139 at 2048 units per em and 9 points makes 500 hundredths, or 5
       points. */
    if (right)
        x += width * 7200L / 254 - advance * (long)(kSize * 100) / unitsPerEm;
    /* PDF counts upwards from the bottom of the page, so the distance from the top is subtracted;
       the 33 lowers the baseline within the row. For top 0 this is 2787 tenths of a millimetre,
       printed as 790.01 points. */
    const long y = (kPageHeight - kMargin - top - 33) * 7200L / 254;
    Print(&content, "1 0 0 1 %ld.%02ld %ld.%02ld Tm<", x / 100, x % 100, y / 100, y % 100);
    static const char hex[] = "0123456789ABCDEF";
    for (int index = 0; index < count; ++index) {
        /* Each glyph becomes a two-byte code in hex, glyph 36 being 0024, as the font's Identity-H
           encoding expects. */
        const char digits[4] = {hex[glyphs[index] >> 12], hex[glyphs[index] >> 8 & 15],
                                hex[glyphs[index] >> 4 & 15], hex[glyphs[index] & 15]};
        Append(&content, digits, 4);
    }
    Append(&content, ">Tj\n", 4);
}

static void BeginPage(void) {
    /* Keeps the allocated bytes for the next page. The text object opened here is closed by
       EndPage, so the two must alternate. */
    content.size = 0;
    Print(&content, "BT/F1 %g Tf\n", kSize);
    top = 0;
    Cell(0, 1000, (const unsigned char*)"Hlavní kniha", 0);
    top = kHeader;
}

static void EndPage(void) {
    char footer[32];
    snprintf(footer, sizeof footer, "Strana %d", pageCount + 1);
    top = kFooterTop;
    Cell(0, 1000, (const unsigned char*)footer, 0);
    Append(&content, "ET", 2);

    /* Both numbers are reserved before writing, as the page refers to its stream. The first page
       gets 8 and 9, the second 10 and 11. */
    const int stream = NewObject(), page = NewObject();
    WriteStream(stream, content.bytes, content.size, "");
    BeginObject(page);
    fprintf(out,
            "<</Type/Page/Parent %d 0 R/MediaBox[0 0 595.28 841.89]/Resources<</Font<</F1 %d 0 R>>>>"
            "/Contents %d 0 R>>\nendobj\n",
            kPages, kFont, stream);
    pageObjects = Grow(pageObjects, sizeof *pageObjects * (size_t)(pageCount + 1));
    pageObjects[pageCount++] = page;
}

/* Advances first, so top is then where the new row goes. After a break the row sits directly at
   kHeader: the first page holds 55 rows, from 145 to 2575, and later ones 56, from 100. */
static void NextRow(void) {
    top += kRow;
    if (top + kRow > kFooterTop) {
        EndPage();
        BeginPage();
    }
}

/* Czech: a space between thousands and a decimal comma. */
static void Amount(double amount) {
    /* The rest works on whole cents, so -0.001 becomes 0 and loses its sign. */
    long long cents = llround(amount * 100);
    /* Filled from the end backwards, since the digits come out lowest first: -1234567.5 ends as
       "-1 234 567,50". */
    char text[48], *at = text + sizeof text;
    *--at = 0;
    const int negative = cents < 0;
    cents = negative ? -cents : cents;
    *--at = (char)('0' + cents % 10);
    *--at = (char)('0' + cents / 10 % 10);
    *--at = ',';
    long long whole = cents / 100;
    /* Runs at least once, so amounts below one still get their 0 before the comma. */
    for (int digits = 0; digits == 0 || whole; ++digits, whole /= 10) {
        if (digits && digits % 3 == 0)
            *--at = ' ';
        *--at = (char)('0' + whole % 10);
    }
    if (negative)
        *--at = '-';
    Cell(1400, 400, (const unsigned char*)at, 1);
}

static void Total(const char* caption, double amount) {
    NextRow();
    Cell(490, 900, (const unsigned char*)caption, 0);
    Amount(amount);
}

/* Has to follow the last Cell call, as only then is the set of used glyphs complete. */
static void WriteFont(void) {
    Buffer widths = {0}, map = {0};
    Print(&widths, "[");
    Print(
        &map,
        "/CIDInit/ProcSet findresource begin 12 dict begin begincmap/CIDSystemInfo"
        "<</Registry(Adobe)/Ordering(UCS)/Supplement 0>>def/CMapName/Adobe-Identity-UCS def/CMapType 2 def\n"
        "1 begincodespacerange<0000><FFFF>endcodespacerange\n");
    int mapped = 0;
    for (int glyph = 0; glyph < glyphCount; ++glyph) {
        if (!used[glyph])
            continue;
        /* PDF wants widths in thousandths of the em: 1139 of 2048 units becomes 556. */
        Print(&widths, "%d[%d]", glyph, advances[glyph] * 1000 / unitsPerEm);
        if (unicodeOf[glyph]) {
            /* A bfchar block may hold at most 100 entries, so every hundredth mapping closes the
               open block and starts another; at the first there is none to close. */
            if (mapped % 100 == 0)
                Print(&map, "%s100 beginbfchar\n", mapped ? "endbfchar\n" : "");
            Print(&map, "<%04X><%04X>\n", glyph, unicodeOf[glyph]);
            ++mapped;
        }
    }
    Print(&widths, "]");
    Print(&map, "%sendcmap CMapName currentdict/CMap defineresource pop end end",
          mapped ? "endbfchar\n" : "");

    BeginObject(kFont);
    fprintf(out,
            "<</Type/Font/Subtype/Type0/BaseFont/LiberationSans/Encoding/Identity-H/DescendantFonts[%d 0 R]"
            "/ToUnicode %d 0 R>>\nendobj\n",
            kDescendant, kToUnicode);
    BeginObject(kDescendant);
    /* Written straight to the file, as the list of widths can outgrow what Print takes. */
    fprintf(
        out,
        "<</Type/Font/Subtype/CIDFontType2/BaseFont/LiberationSans/CIDSystemInfo<</Registry(Adobe)"
        "/Ordering(Identity)/Supplement 0>>/FontDescriptor %d 0 R/CIDToGIDMap/Identity/W %.*s>>\nendobj\n",
        kDescriptor, (int)widths.size, widths.bytes);
    BeginObject(kDescriptor);
    fprintf(
        out,
        "<</Type/FontDescriptor/FontName/LiberationSans/Flags 32/FontBBox[-544 -303 1302 980]/ItalicAngle 0"
        "/Ascent 905/Descent -212/CapHeight 716/StemV 80/FontFile2 %d 0 R>>\nendobj\n",
        kFontFile);
    char length[32];
    /* Length1 is the size of the font before compression. */
    snprintf(length, sizeof length, "/Length1 %ld", ttfSize);
    WriteStream(kFontFile, ttf, (size_t)ttfSize, length);
    WriteStream(kToUnicode, map.bytes, map.size, "");
    free(widths.bytes);
    free(map.bytes);
}

static void Finish(void) {
    WriteFont();
    BeginObject(kPages);
    fprintf(out, "<</Type/Pages/Count %d/Kids[", pageCount);
    for (int index = 0; index < pageCount; ++index)
        fprintf(out, "%d 0 R ", pageObjects[index]);
    fputs("]>>\nendobj\n", out);
    BeginObject(kCatalog);
    fprintf(out, "<</Type/Catalog/Pages %d 0 R>>\nendobj\n", kPages);

    /* Taken after the last object, for startxref must give the position of the table itself. */
    const long xref = ftell(out);
    /* Object 0 heads the list of free entries, hence the count of one more. Entries must be
       exactly 20 bytes long, so the space before each newline counts, and the file is opened in
       binary mode. */
    fprintf(out, "xref\n0 %d\n0000000000 65535 f \n", objects + 1);
    for (int number = 1; number <= objects; ++number)
        fprintf(out, "%010ld 00000 n \n", offsets[number]);
    fprintf(out, "trailer\n<</Size %d/Root %d 0 R>>\nstartxref\n%ld\n%%%%EOF\n", objects + 1, kCatalog, xref);
}

int main(int argc, char** argv) {
    sqlite3* database = NULL;
    sqlite3_stmt* rows = NULL;
    if (argc != 4 || sqlite3_open_v2(argv[1], &database, SQLITE_OPEN_READONLY, NULL) != SQLITE_OK ||
        sqlite3_prepare_v2(
            database,
            "SELECT Ucet, strftime('%d.%m.%Y', Datum), Doklad, SText, Kc FROM Denik ORDER BY Ucet, ID", -1,
            &rows, NULL) != SQLITE_OK)
        Fail("usage: floor_bench DATABASE FONT.ttf OUTPUT");
    LoadFont(argv[2]);
    if (!(out = fopen(argv[3], "wb")))
        Fail("cannot write the PDF");
    offsets = Grow(NULL, sizeof *offsets * kFirstFree);
    if (!(compressor = libdeflate_alloc_compressor(1)))
        Fail("out of memory");
    fputs("%PDF-1.4\n%\xE2\xE3\xCF\xD3\n", out);

    BeginPage();
    double total = 0;
    char account[64];
    /* Both loops share this flag: the inner one stops on the first row of the next account, which
       the outer one then takes without stepping again. Sorting by Ucet keeps an account's rows
       together. */
    for (int more = sqlite3_step(rows) == SQLITE_ROW; more;) {
        /* Copied, because SQLite's text is valid only until the next step. */
        snprintf(account, sizeof account, "%s", (const char*)sqlite3_column_text(rows, 0));
        NextRow();
        Cell(0, 1000, (const unsigned char*)account, 0);
        double sum = 0;
        for (; more && strcmp((const char*)sqlite3_column_text(rows, 0), account) == 0;
             more = sqlite3_step(rows) == SQLITE_ROW) {
            NextRow();
            Cell(0, 220, sqlite3_column_text(rows, 1), 0);
            Cell(230, 250, sqlite3_column_text(rows, 2), 0);
            Cell(490, 900, sqlite3_column_text(rows, 3), 0);
            Amount(sqlite3_column_double(rows, 4));
            sum += sqlite3_column_double(rows, 4);
        }
        Total("Obrat", sum);
        total += sum;
    }
    /* Reached without any rows too, so an empty table still gives one page with a total of 0,00. */
    Total("Celkem", total);
    EndPage();
    sqlite3_finalize(rows);
    sqlite3_close(database);
    Finish();
    /* Closing writes out what is still buffered, so its result decides the exit code. */
    return fclose(out) == 0 ? 0 : 1;
}
