// The one quoting helper: what reaches a terminal or a document of a text a
// user or a file gave.
#include <gtest/gtest.h>

#include <string>

#include "ped_logic/citat.hpp"

namespace {

struct Slucaj {
    // The expected `poruka` is written without quotes, since the test adds them for `citat`;
    // `dokument` is what `za_dokument` must return.
    std::string ulaz, poruka, dokument;
};

TEST(Citat, ControlCharactersAreEscapedInMessagesAndReplacedInDocuments) {
    // UTF-8 bytes of U+FFFD, the replacement character.
    const std::string z = "\xEF\xBF\xBD";
    // Documents keep tab and newline but not carriage return. Malformed UTF-8 is handled byte by
    // byte, so the three surrogate bytes give three escapes or three replacements.
    const Slucaj slucajevi[] = {
        {"PS 10 bar", "PS 10 bar", "PS 10 bar"},
        {"čćžšđ „Oprema”", "čćžšđ „Oprema”", "čćžšđ „Oprema”"},
        {"a\x1b[31mb", "a\\x1b[31mb", "a" + z + "[31mb"},
        {"red\tdva\nkraj\r", "red\\x09dva\\x0akraj\\x0d", "red\tdva\nkraj" + z},
        {std::string("\0", 1) + "\x7f", "\\x00\\x7f", z + z},
        {"\xC2\x9B"
         "2J",
         "\\u009b2J", z + "2J"},                         // C1 CSI
        {"\xFF\xC3", "\\xff\\xc3", z + z},               // not UTF-8
        {"\xED\xA0\x80", "\\xed\\xa0\\x80", z + z + z},  // a surrogate
    };
    for (const auto& s : slucajevi) {
        EXPECT_EQ(ped::bez_kontrolnih(s.ulaz), s.poruka) << s.ulaz;
        EXPECT_EQ(ped::citat(s.ulaz), "\"" + s.poruka + "\"") << s.ulaz;
        EXPECT_EQ(ped::za_dokument(s.ulaz), s.dokument) << s.ulaz;
    }
}

TEST(Citat, LongValuesAreCutOnACharacterBoundary) {
    // Longer than both default limits, which are held to at most 200 below, so the call without a
    // limit must cut.
    const std::string dugo(300, 'x');
    EXPECT_EQ(ped::citat(dugo, 3), "\"xxx…\"");
    // Limits count characters, not bytes: these six bytes are three characters and fit. A fourth
    // brings the ellipsis, which is not counted.
    EXPECT_EQ(ped::citat("žžž", 3), "\"žžž\"");
    EXPECT_EQ(ped::citat("žžžž", 3), "\"žžž…\"");
    EXPECT_EQ(ped::skraceno(dugo), std::string(ped::NAJDUZI_ODJEK, 'x') + "…");
    EXPECT_EQ(ped::skraceno("čć", 1), "č…");
    EXPECT_LE(ped::NAJDUZI_CITAT, 200u);
    EXPECT_LE(ped::NAJDUZI_ODJEK, 200u);
}

}  // namespace
