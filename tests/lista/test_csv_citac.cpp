// The CSV reader: quoting, line ends, the separator, recovery after a broken
// record, line numbers, and the UTF-8 check.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "lista/csv_citac.hpp"
#include "provjere.hpp"

namespace {

using namespace ovranik::lista;
using Celije = std::vector<std::string>;

using provjere::sadrzi;

// Feeds byte strings to CsvCitac and compares the records, line numbers, errors and chosen
// separator with what is expected; ispravan_utf8 and bez_kontrolnih are tested directly. The two
// svi_zapisi helpers call sljedeci until it returns false, one over a text in memory and one over
// an Izvor, and sve_celije also demands that no record is broken. A broken record comes in its
// place among the good ones, with greska set and no cells, so a test can look at what follows it.
// IzvorPoMalo serves the same bytes in small pieces, which must not change the result.
std::vector<CsvZapis> svi_zapisi(std::string_view podaci) {
    CsvCitac citac(podaci);
    std::vector<CsvZapis> r;
    // One record is reused for all calls, so cells or an error left over from the previous record
    // would show up in the next copy.
    CsvZapis z;
    while (citac.sljedeci(z)) {
        r.push_back(z);
        if (r.size() > 1000) break;  // a reader that never ends fails the test, not the run
    }
    return r;
}

std::vector<Celije> sve_celije(std::string_view podaci) {
    std::vector<Celije> r;
    for (const auto& z : svi_zapisi(podaci)) {
        // Does not stop the helper: the broken record adds an empty row, so the caller's
        // comparison fails as well.
        EXPECT_FALSE(z.greska) << *z.greska;
        r.push_back(z.celije);
    }
    return r;
}

// ---------------------------------------------------------------------------
// Separator
// ---------------------------------------------------------------------------

TEST(CsvCitacSeparator, TakenFromTheFirstLineOutsideQuotes) {
    struct Slucaj {
        std::string_view podaci;
        char separator;
    };
    // The literal with the byte order mark is split because a hex escape takes every hex digit
    // that follows, and the 'a' of the header would become part of it.
    const Slucaj slucajevi[] = {
        {"a,b,c\n1,2,3\n", ','},
        {"a;b;c\n1,2,3\n", ';'},
        {"a;b;c,d\n", ';'},          // the one used more often
        {"a,b;c\n", ','},            // a tie stays with the comma
        {"abc\n1;2;3\n", ','},       // neither in the header: only the first line counts
        {"\"x;y;z\",b\n", ','},      // separators inside quotes do not count
        {"\"x,\ny,z\";b;c\n", ';'},  // nor inside a quoted cell that spans lines
        {"\xEF\xBB\xBF"
         "a;b\n",
         ';'},  // after a byte order mark
        {"", ','},
    };
    for (const auto& s : slucajevi)
        EXPECT_EQ(CsvCitac(s.podaci).separator(), s.separator) << s.podaci;
}

// The data line has two commas and one semicolon, so a count over more than the header would
// choose the comma and cut the numbers apart.
TEST(CsvCitacSeparator, SemicolonFileKeepsCommasInCells) {
    EXPECT_EQ(sve_celije("ps;v\n1,5;2,25\n"), (std::vector<Celije>{{"ps", "v"}, {"1,5", "2,25"}}));
}

// ---------------------------------------------------------------------------
// Cells and records
// ---------------------------------------------------------------------------

TEST(CsvCitacCelije, QuotingAndLineEnds) {
    struct Slucaj {
        std::string_view podaci;
        std::vector<Celije> zapisi;
    };
    // Separators make one cell more than their number, so "a,," has three. In the case of four
    // quotes, the outer two enclose the cell and the inner two stand for one quote. The last case
    // gives its length, 6, because a view built from the literal alone would end at the zero byte.
    const Slucaj slucajevi[] = {
        {"a,b\n", {{"a", "b"}}},
        {"a,b", {{"a", "b"}}},  // no line feed after the last record
        {"a,\"b,c\",d\n", {{"a", "b,c", "d"}}},
        {"\"he said \"\"hi\"\"\",x\n", {{"he said \"hi\"", "x"}}},
        {"\"\"\"\"\n", {{"\""}}},
        {"\"\",x\n", {{"", "x"}}},
        {"a,,\n", {{"a", "", ""}}},
        {",\n", {{"", ""}}},
        {"\"line1\nline2\",x\ny,z\n", {{"line1\nline2", "x"}, {"y", "z"}}},
        {"\"a\r\nb\",c\r\n", {{"a\r\nb", "c"}}},  // a quoted CRLF is kept as is
        {"a,b\r\nc,d\r\n", {{"a", "b"}, {"c", "d"}}},
        {"\"a\"\r\n\"b\"", {{"a"}, {"b"}}},
        {"a,b\r", {{"a", "b"}}},          // a CR at the very end closes the record
        {" a , b \n", {{" a ", " b "}}},  // blanks are the row reader's business
        {std::string_view("a\0b,c\n", 6), {{std::string("a\0b", 3), "c"}}},
    };
    for (const auto& s : slucajevi) EXPECT_EQ(sve_celije(s.podaci), s.zapisi) << s.podaci;
}

TEST(CsvCitacCelije, ByteOrderMarkIsSkipped) {
    // A mark that was kept would stick to the first name, and the column vrsta_opreme would not
    // compare equal.
    const auto z = sve_celije(
        "\xEF\xBB\xBF"
        "vrsta_opreme,ps\nposuda,1\n");
    ASSERT_EQ(z.size(), 2u);
    EXPECT_EQ(z[0], (Celije{"vrsta_opreme", "ps"}));
}

TEST(CsvCitacCelije, EmptyLinesCarryNoRecord) {
    const auto z = svi_zapisi("\n\na,b\n\r\n\nc,d\n\n\r\n");
    ASSERT_EQ(z.size(), 2u);
    EXPECT_EQ(z[0].celije, (Celije{"a", "b"}));
    EXPECT_EQ(z[0].linija, 3u);
    EXPECT_EQ(z[1].celije, (Celije{"c", "d"}));
    EXPECT_EQ(z[1].linija, 6u);
    EXPECT_TRUE(svi_zapisi("").empty());
    EXPECT_TRUE(svi_zapisi("\xEF\xBB\xBF").empty());
    EXPECT_TRUE(svi_zapisi("\n\r\n\n").empty());
}

TEST(CsvCitacCelije, LineNumbersCountLinesInsideQuotedCells) {
    const auto z = svi_zapisi("h,x\r\n\"a\nb\nc\",1\r\nnext,2\n\n\"d\ne\",3\nlast,4");
    ASSERT_EQ(z.size(), 5u);
    const std::size_t linije[] = {1, 2, 5, 7, 9};
    for (std::size_t i = 0; i < z.size(); ++i) EXPECT_EQ(z[i].linija, linije[i]) << i;
    EXPECT_EQ(z[2].celije, (Celije{"next", "2"}));
    EXPECT_EQ(z[4].celije, (Celije{"last", "4"}));
}

// ---------------------------------------------------------------------------
// Broken quoting: the record is reported, the next one is read
// ---------------------------------------------------------------------------

TEST(CsvCitacGreske, EachKindOfBrokenQuotingSkipsOnlyItsRecord) {
    struct Slucaj {
        std::string_view naziv, podaci, u_poruci;
    };
    const Slucaj slucajevi[] = {
        {"quote never closed", "h1,h2\n\"abc,1\nx,y\n", "linij"},
        {"text after the closing quote", "h1,h2\n\"ab\"c,1\nx,y\n", "navodnik"},
        {"quote inside an unquoted cell", "h1,h2\nab\"c,1\nx,y\n", "navodnik"},
        {"closing quote then text, second cell", "h1,h2\n1,\"ab\" \nx,y\n", "navodnik"},
        {"quote inside an unquoted second cell", "h1,h2\n1,a\"b\nx,y\n", "navodnik"},
        {"CRLF file", "h1,h2\r\n\"ab\"c,1\r\nx,y\r\n", "navodnik"},
    };
    for (const auto& s : slucajevi) {
        SCOPED_TRACE(s.naziv);
        const auto z = svi_zapisi(s.podaci);
        ASSERT_EQ(z.size(), 3u);
        EXPECT_FALSE(z[0].greska);
        ASSERT_TRUE(z[1].greska);
        EXPECT_TRUE(sadrzi(*z[1].greska, s.u_poruci));
        // The cells read before the fault are given up too, so half a record cannot pass for data.
        EXPECT_TRUE(z[1].celije.empty());
        EXPECT_EQ(z[1].linija, 2u);
        EXPECT_FALSE(z[2].greska);
        EXPECT_EQ(z[2].celije, (Celije{"x", "y"}));
        EXPECT_EQ(z[2].linija, 3u);
    }
}

TEST(CsvCitacGreske, UnclosedQuoteNamesTheLineWhereItOpened) {
    // The record starts on line 2; its second cell opens a quote on line 3.
    const auto z = svi_zapisi("h,x\n\"a\nb\",\"open\nr,s\n");
    ASSERT_EQ(z.size(), 3u);
    ASSERT_TRUE(z[1].greska);
    EXPECT_EQ(z[1].linija, 2u);
    // The blanks keep the 3 from matching inside a longer number. The message names the line of
    // the quote, while linija stays at 2, where the record starts.
    EXPECT_TRUE(sadrzi(*z[1].greska, " 3 "));
    EXPECT_EQ(z[2].celije, (Celije{"r", "s"}));
    EXPECT_EQ(z[2].linija, 4u);
}

TEST(CsvCitacGreske, BrokenLastRecordEndsTheData) {
    // The three kinds of fault, each in a last line without a line end: a quote left open, a quote
    // inside an unquoted cell, and text after a closing quote. The reader has no next line to go
    // to and must still report the record once.
    for (std::string_view podaci : {"a,b\nc,\"d", "a,b\nc,d\"", "a,b\n\"c\"d"}) {
        const auto z = svi_zapisi(podaci);
        ASSERT_EQ(z.size(), 2u) << podaci;
        EXPECT_TRUE(z[1].greska) << podaci;
    }
}

TEST(CsvCitacGreske, ReaderAlwaysMovesOn) {
    // Every prefix of a document with all kinds of quoting ends in finitely
    // many records and never more records than lines.
    const std::string dokument =
        "a;\"b\"\"c\";\"d\ne\"\r\n\"x\"y;z\n\"\";\"\n;\n\"q\";r\"s\n;;\n\"unclosed";
    // Runs from the empty text to the whole document, so cuts fall between CR and LF, inside
    // quoted cells and in the middle of a doubled quote.
    for (std::size_t n = 0; n <= dokument.size(); ++n) {
        const std::string_view dio(dokument.data(), n);
        const auto z = svi_zapisi(dio);
        // Lines count from 1, so starting at 0 lets the first record pass.
        std::size_t linija = 0;
        for (const auto& zapis : z) {
            EXPECT_GT(zapis.linija, linija) << n;  // records start on ever later lines
            linija = zapis.linija;
            EXPECT_TRUE(!zapis.greska || zapis.celije.empty());
        }
        // With k line feeds there are at most k + 1 lines; the only CR of the document stands
        // before a line feed and adds none. A reader that never ended would be cut off at 1001
        // records by svi_zapisi and fail here.
        EXPECT_LE(z.size(), static_cast<std::size_t>(std::count(dio.begin(), dio.end(), '\n')) + 1);
    }
}

// ---------------------------------------------------------------------------
// UTF-8
// ---------------------------------------------------------------------------

TEST(IspravanUtf8, WellFormedAndMalformedSequences) {
    struct Slucaj {
        std::string_view tekst;
        bool ispravan;
        std::string_view opis;
    };
    // The accepted sequences lie at the first and last code point of each length and on both sides
    // of the surrogates; the refused ones lie just across those edges or are cut short. "a\xBF" is
    // kept apart from "b" because b is a hex digit and would join the escape.
    const Slucaj slucajevi[] = {
        {"", true, "empty"},
        {"posuda 10 bar", true, "ASCII"},
        {"čćžšđ ČĆŽŠĐ", true, "two-byte letters"},
        {"\xE2\x82\xAC", true, "euro sign"},
        {"\xF0\x9D\x84\x9E", true, "four bytes, U+1D11E"},
        {"\xC2\x80", true, "U+0080, smallest two-byte"},
        {"\xE0\xA0\x80", true, "U+0800, smallest three-byte"},
        {"\xED\x9F\xBF", true, "U+D7FF, just below the surrogates"},
        {"\xEE\x80\x80", true, "U+E000, just above the surrogates"},
        {"\xEF\xBF\xBF", true, "U+FFFF"},
        {"\xF0\x90\x80\x80", true, "U+10000, smallest four-byte"},
        {"\xF4\x8F\xBF\xBF", true, "U+10FFFF, the last code point"},
        {std::string_view("a\0b", 3), true, "NUL is a code point"},

        {"\xC0\x80", false, "overlong NUL"},
        {"\xC1\xBF", false, "overlong two-byte"},
        {"\xE0\x80\x80", false, "overlong three-byte"},
        {"\xE0\x9F\xBF", false, "overlong U+07FF"},
        {"\xF0\x80\x80\x80", false, "overlong four-byte"},
        {"\xF0\x8F\xBF\xBF", false, "overlong U+FFFF"},
        {"\xED\xA0\x80", false, "surrogate U+D800"},
        {"\xED\xBF\xBF", false, "surrogate U+DFFF"},
        {"\xED\xA0\xBD\xED\xB2\xA9", false, "surrogate pair (CESU-8)"},
        {"\xF4\x90\x80\x80", false, "above U+10FFFF"},
        {"\xF5\x80\x80\x80", false, "lead byte F5"},
        {"\xFF", false, "byte FF"},
        {"\xFE", false, "byte FE"},
        {"\x80", false, "lone continuation byte"},
        {"a\xBF"
         "b",
         false, "continuation byte between letters"},
        {"\xC4", false, "truncated two-byte at the end"},
        {"\xE2\x82", false, "truncated three-byte at the end"},
        {"\xF0\x9D\x84", false, "truncated four-byte at the end"},
        {"\xE2\x82"
         "A",
         false, "three-byte cut by an ASCII letter"},
        {"\xC4\xC4\x8D", false, "lead byte where a continuation belongs"},
        {"\xF0\x9D\x84\x41", false, "last continuation byte missing"},
        {"ok \xE2\x82\xAC then \xC3", false, "good text, then a cut sequence"},
        {"\xC3\xA9\xC3", false, "good sequence, then a cut one"},
    };
    for (const auto& s : slucajevi) EXPECT_EQ(ispravan_utf8(s.tekst), s.ispravan) << s.opis;
}

TEST(IspravanUtf8, AgreesWithADecoderOverAllTwoAndThreeByteSequences) {
    // A sequence is well formed exactly when it is the shortest encoding of a
    // code point outside the surrogates.
    auto kodiraj = [](unsigned cp) {
        // Goes up to three bytes, enough for the lead bytes C0 to EF tried below.
        std::string s;
        if (cp < 0x80) {
            s += static_cast<char>(cp);
        } else if (cp < 0x800) {
            s += static_cast<char>(0xC0 | (cp >> 6));
            s += static_cast<char>(0x80 | (cp & 0x3F));
        } else {
            s += static_cast<char>(0xE0 | (cp >> 12));
            s += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            s += static_cast<char>(0x80 | (cp & 0x3F));
        }
        return s;
    };
    int neslaganja = 0;
    // A two-byte lead runs the innermost loop once, with c unused, so no sequence is tried twice.
    // That makes 32 * 256 + 16 * 65536 = 1056768 of them.
    for (unsigned a = 0xC0; a <= 0xEF; ++a)
        for (unsigned b = 0; b <= 0xFF; ++b)
            for (unsigned c = 0; c <= (a >= 0xE0 ? 0xFFu : 0u); ++c) {
                std::string s{static_cast<char>(a), static_cast<char>(b)};
                if (a >= 0xE0) s += static_cast<char>(c);
                bool ocekivano = false;
                // If a byte after the lead is not of the form 10xxxxxx, the sequence is malformed
                // and ocekivano stays false.
                if ((b & 0xC0) == 0x80 && (a < 0xE0 || (c & 0xC0) == 0x80)) {
                    const unsigned cp = a < 0xE0
                                            ? ((a & 0x1F) << 6) | (b & 0x3F)
                                            : ((a & 0x0F) << 12) | ((b & 0x3F) << 6) | (c & 0x3F);
                    // Encoding the decoded value again exposes overlong forms: C1 BF decodes to
                    // 0x7F, which kodiraj writes as the single byte 7F, so the two differ.
                    ocekivano = kodiraj(cp) == s && !(cp >= 0xD800 && cp <= 0xDFFF);
                }
                // The counter moves on every disagreement but only the first five are printed, so
                // a wrong rule does not flood the output. The order of the && matters: the count
                // must not move when both sides agree.
                if (ispravan_utf8(s) != ocekivano && ++neslaganja <= 5)
                    ADD_FAILURE() << std::hex << a << ' ' << b << ' ' << c;
            }
    EXPECT_EQ(neslaganja, 0);
}

// ---------------------------------------------------------------------------
// Reading as a stream
// ---------------------------------------------------------------------------

// Hands out its bytes a few at a time, as a pipe may.
class IzvorPoMalo : public Izvor {
public:
    // Keeps only a view, so the bytes must outlive the source.
    IzvorPoMalo(std::string_view podaci, std::size_t korak) : podaci_(podaci), korak_(korak) {}
    std::size_t citaj(char* bafer, std::size_t n) override {
        // The smallest of the room in the buffer, the step and what is left. Once the bytes run
        // out this is 0, which tells the reader that the data has ended; a step of 0 would say so
        // at once.
        const std::size_t k = std::min({n, korak_, podaci_.size()});
        std::copy_n(podaci_.data(), k, bafer);
        podaci_.remove_prefix(k);
        return k;
    }

private:
    std::string_view podaci_;
    std::size_t korak_;
};

// Reading uses the source up, so each run needs a fresh one. The limit on the count again keeps a
// reader that never ends from hanging the tests.
std::vector<CsvZapis> svi_zapisi(Izvor& izvor) {
    CsvCitac citac(izvor);
    std::vector<CsvZapis> r;
    CsvZapis z;
    while (citac.sljedeci(z) && r.size() <= 1000) r.push_back(z);
    return r;
}

TEST(CsvCitacTok, PiecesOfAnySizeGiveTheSameRecords) {
    const std::string_view dokumenti[] = {
        "h1;h2\r\n\"a\r\nb\";\"c\"\"d\"\r\n\"x\"y;z\n\"open;\nlast;1",
        "\xEF\xBB\xBFps,v\n1,2\n\n\"\",\"\"\n",
        "a,b\rc,d\r\re,f",
    };
    for (const auto d : dokumenti) {
        const auto cijeli = svi_zapisi(d);
        // A step of 1 splits every CRLF, doubled quote and byte order mark between two reads; the
        // larger steps move the cuts elsewhere. The reader has to carry its state across a read to
        // give the same records.
        for (const std::size_t korak : {1u, 2u, 3u, 7u}) {
            IzvorPoMalo izvor(d, korak);
            const auto po_malo = svi_zapisi(izvor);
            ASSERT_EQ(po_malo.size(), cijeli.size()) << d << " / " << korak;
            for (std::size_t i = 0; i < cijeli.size(); ++i) {
                EXPECT_EQ(po_malo[i].celije, cijeli[i].celije) << d << " / " << korak;
                EXPECT_EQ(po_malo[i].linija, cijeli[i].linija) << d << " / " << korak;
                EXPECT_EQ(po_malo[i].greska, cijeli[i].greska) << d << " / " << korak;
            }
        }
    }
}

TEST(CsvCitacTok, CarriageReturnAloneEndsALine) {
    const auto z = svi_zapisi("h;x\rposuda;1\r\r\"a\rb\";2\rkraj;3");
    ASSERT_EQ(z.size(), 4u);
    EXPECT_EQ(z[0].celije, (Celije{"h", "x"}));
    EXPECT_EQ(z[1].celije, (Celije{"posuda", "1"}));
    EXPECT_EQ(z[1].linija, 2u);
    EXPECT_EQ(z[2].celije, (Celije{"a\rb", "2"}));
    EXPECT_EQ(z[2].linija, 4u);
    EXPECT_EQ(z[3].celije, (Celije{"kraj", "3"}));
    EXPECT_EQ(z[3].linija, 6u);
    // The search for the separator must stop at a lone CR too; going on, it would find two commas
    // against one semicolon.
    EXPECT_EQ(CsvCitac("a;b\rc,d,e\r").separator(), ';');
}

// "ps;Čaj 𝄞\r\n" and an unpaired surrogate, in both byte orders.
TEST(CsvCitacTok, Utf16AfterItsByteOrderMarkIsDecoded) {
    const std::u16string tekst = u"ps;\u010Caj \U0001D11E\r\n1;\xD800x\n";
    for (const bool big : {false, true}) {
        std::string bajtovi = big ? "\xFE\xFF" : "\xFF\xFE";
        for (const char16_t j : tekst) {
            // Each unit is split by hand, so the bytes do not depend on the machine's own order:
            // U+010C becomes 01 0C in big order and 0C 01 in little.
            const char vis = static_cast<char>(j >> 8), niz = static_cast<char>(j & 0xFF);
            bajtovi += big ? vis : niz;
            bajtovi += big ? niz : vis;
        }
        // An odd step cuts through two-byte units, so the decoder has to keep half a unit from one
        // read to the next.
        IzvorPoMalo izvor(bajtovi, 3);
        CsvCitac citac(izvor);
        EXPECT_EQ(citac.kodiranje(), "UTF-16");
        EXPECT_EQ(citac.separator(), ';');
        CsvZapis z;
        ASSERT_TRUE(citac.sljedeci(z));
        EXPECT_EQ(z.celije, (Celije{"ps",
                                    "\xC4\x8C"
                                    "aj \xF0\x9D\x84\x9E"}))
            << big;
        ASSERT_TRUE(citac.sljedeci(z));
        ASSERT_EQ(z.celije.size(), 2u);
        EXPECT_EQ(z.celije[0], "1");
        EXPECT_FALSE(ispravan_utf8(z.celije[1]));  // the row reports it
        EXPECT_FALSE(citac.sljedeci(z));
    }
    // An odd last byte is not silently dropped.
    const auto z =
        svi_zapisi(std::string_view("\xFF\xFE"
                                    "a\0b",
                                    5));
    // The five bytes are the mark, a whole "a" and half of another unit. The half must leave
    // something in the cell that ispravan_utf8 refuses, or a cut file would look complete.
    ASSERT_EQ(z.size(), 1u);
    EXPECT_FALSE(ispravan_utf8(z[0].celije[0]));
}

TEST(CsvCitacTok, OverlongRecordFailsAloneAndReadingGoesOn) {
    const std::string dugo(NAJDUZI_ZAPIS + 10, 'x');
    // The quoted cell holds exactly NAJDUZI_ZAPIS characters, so its quotes and the ";1" take the
    // record over the limit. Quoted and unquoted cells are both tried.
    const std::string navodnici = "\"" + std::string(NAJDUZI_ZAPIS, 'y') + "\"";
    for (const std::string& celija : {dugo, navodnici}) {
        const std::string d = "h;x\n" + celija + ";1\nposuda;2\n";
        const auto z = svi_zapisi(d);
        ASSERT_EQ(z.size(), 3u);
        ASSERT_TRUE(z[1].greska);
        EXPECT_TRUE(sadrzi(*z[1].greska, "1 MiB"));
        EXPECT_EQ(z[2].celije, (Celije{"posuda", "2"}));
        EXPECT_EQ(z[2].linija, 3u);
    }
    // A record just at the limit is read whole.
    const std::string tacno(NAJDUZI_ZAPIS - 2, 'z');
    // The cell is two characters short of the limit and ";1" fills them, so the record has exactly
    // NAJDUZI_ZAPIS bytes; the line feed does not count.
    const auto z = svi_zapisi("h;x\n" + tacno + ";1\n");
    ASSERT_EQ(z.size(), 2u);
    EXPECT_FALSE(z[1].greska);
}

// An endless line without a line end: the reader reports it without waiting
// for the line to end.
TEST(CsvCitacTok, EndlessZeroBytesAreReportedAtOnce) {
    // citaj fills the whole buffer and never returns 0, so the data has no end and only a limit
    // inside the reader can stop it.
    class Nule : public Izvor {
    public:
        std::size_t citaj(char* bafer, std::size_t n) override {
            std::fill_n(bafer, n, '\0');
            procitano += n;
            return n;
        }
        std::size_t procitano = 0;
    } nule;
    CsvCitac citac(nule);
    CsvZapis z;
    ASSERT_TRUE(citac.sljedeci(z));
    ASSERT_TRUE(z.greska);
    EXPECT_TRUE(sadrzi(*z.greska, "bajtove 0"));
    // Bounds what was read before the report; the factor leaves room for reading ahead in blocks.
    EXPECT_LT(nule.procitano, 4 * NAJDUZI_ZAPIS);
}

TEST(BezKontrolnih, ControlCharactersAreEscaped) {
    // Escape, tab and DEL become \x and two hex digits, while the bytes of č, all above 0x7F, stay
    // as they are.
    EXPECT_EQ(bez_kontrolnih("a\x1b[31mb\tč\x7f"), "a\\x1b[31mb\\x09č\\x7f");
    // The length is given because a view built from the literal alone would be empty.
    EXPECT_EQ(bez_kontrolnih(std::string_view("\0", 1)), "\\x00");
}

}  // namespace

namespace {

// An unclosed quote costs only the line it opens in, whatever follows it; a
// quoted cell with line breaks in a record of the header's width is kept.
TEST(CsvCitacTok, UnclosedQuoteCostsOnlyItsLine) {
    struct Slucaj {
        const char* opis;
        std::string podaci;
        std::vector<std::size_t> linije_redova;  // lines of the records after the header
        std::size_t pokvarena;                   // the line of the broken one
    };
    // Lines without a quote, more than a record's length of them.
    std::string duga = "h;x\n\"otvoreno;1\n";
    std::vector<std::size_t> linije_duge{2};
    for (std::size_t i = 3; i < 600; ++i) {
        duga += "posuda;" + std::string(2000, '1') + "\n";
        linije_duge.push_back(i);
    }
    const Slucaj slucajevi[] = {
        {"open to the end", "h;x\n\"otvoreno;1\nposuda;2\nposuda;3\n", {2, 3, 4}, 2},
        {"closed by a later cell's quote",
         "h;x\nposuda;\"10\nposuda;2\nposuda;\"3\"\n",
         {2, 3, 4},
         2},
        {"more than a record's length of lines", duga, linije_duge, 2},
    };
    for (const auto& s : slucajevi) {
        SCOPED_TRACE(s.opis);
        const auto z = svi_zapisi(s.podaci);
        ASSERT_EQ(z.size(), s.linije_redova.size() + 1);
        // Starts at 1 because z[0] is the header, which also shifts the index into linije_redova
        // by one.
        for (std::size_t i = 1; i < z.size(); ++i) {
            EXPECT_EQ(z[i].linija, s.linije_redova[i - 1]);
            if (z[i].linija == s.pokvarena) {
                ASSERT_TRUE(z[i].greska);
                EXPECT_EQ(*z[i].greska, "CSV — navodnici otvoreni u liniji " +
                                            std::to_string(s.pokvarena) + " nisu zatvoreni.");
            } else {
                EXPECT_FALSE(z[i].greska) << *z[i].greska;
            }
        }
    }
    // A line break inside a quoted cell of a full record stays a line break.
    const auto z = svi_zapisi("naziv;x\n\"dva\nreda\";1\nposuda;2\n");
    ASSERT_EQ(z.size(), 3u);
    EXPECT_EQ(z[1].celije, (Celije{"dva\nreda", "1"}));
    EXPECT_EQ(z[2].linija, 4u);
}

}  // namespace
