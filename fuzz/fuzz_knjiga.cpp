// libFuzzer target: arbitrary bytes as a workbook, and as the XML parts of an
// .xlsx or .ods packed into a valid ZIP, so that the fuzzer reaches the sheet,
// shared-string and content readers without having to forge an archive.
//
//   CC=clang CXX=clang++ cmake -S . -B build-fuzz -DOVRANIK_FUZZ=ON -DOVRANIK_GUI=OFF \
//     -DOVRANIK_TESTS=OFF -DOVRANIK_BENCH=OFF
//   cmake --build build-fuzz -j2 && build-fuzz/fuzz_knjiga -max_total_time=60
//
// Besides crashes, sanitizer reports and allocations beyond libFuzzer's
// -rss_limit_mb it stops on a broken promise: neither a table nor a message;
// row numbers not rising; more cells or cell bytes than the budget; a cell
// that is not UTF-8; list rows not numbered 1, 2, ... or a row with neither a
// record nor a message.
#include <zip.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "lista/csv_citac.hpp"
#include "lista/red_unosa.hpp"
#include "lista/tabela_fajl.hpp"

namespace {

[[noreturn]] void prekrseno(const char* sta) {
    std::fprintf(stderr, "fuzz_knjiga: %s\n", sta);
    std::abort();
}

void provjeri(bool uslov, const char* sta) {
    if (!uslov) prekrseno(sta);
}

using Dijelovi = std::vector<std::pair<const char*, std::string>>;

// The parts packed as a ZIP archive in memory (deflated, as spreadsheet
// programs write them).
std::string zip_od(const Dijelovi& dijelovi) {
    zip_error_t greska;
    zip_error_init(&greska);
    zip_source_t* izvor = zip_source_buffer_create(nullptr, 0, 0, &greska);
    if (izvor == nullptr) prekrseno("zip_source_buffer_create");
    zip_source_keep(izvor);
    zip_t* arhiva = zip_open_from_source(izvor, ZIP_TRUNCATE, &greska);
    if (arhiva == nullptr) prekrseno("zip_open_from_source");
    for (const auto& [ime, sadrzaj] : dijelovi) {
        zip_source_t* dio = zip_source_buffer(arhiva, sadrzaj.data(), sadrzaj.size(), 0);
        if (dio == nullptr || zip_file_add(arhiva, ime, dio, ZIP_FL_ENC_UTF_8) < 0)
            prekrseno("zip_file_add");
    }
    if (zip_close(arhiva) != 0) prekrseno("zip_close");
    std::string bajtovi;
    if (zip_source_open(izvor) == 0) {
        char komad[4096];
        zip_int64_t n;
        while ((n = zip_source_read(izvor, komad, sizeof komad)) > 0)
            bajtovi.append(komad, static_cast<std::size_t>(n));
        zip_source_close(izvor);
    }
    zip_source_free(izvor);
    return bajtovi;
}

constexpr std::string_view TIPOVI =
    R"(<?xml version="1.0"?><Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">)"
    R"(<Override PartName="/xl/workbook.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml"/></Types>)";
constexpr std::string_view KNJIGA =
    R"(<?xml version="1.0"?><workbook xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" )"
    R"(xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships">)"
    R"(<sheets><sheet name="Oprema" sheetId="1" r:id="rId1"/></sheets></workbook>)";
constexpr std::string_view VEZE =
    R"(<?xml version="1.0"?><Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)"
    R"(<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet" Target="worksheets/sheet1.xml"/>)"
    R"(<Relationship Id="rId2" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/sharedStrings" Target="sharedStrings.xml"/>)"
    R"(</Relationships>)";
// A sheet whose header and first row name shared strings 0 to 7.
constexpr std::string_view LIST_S_DIJELJENIM =
    R"(<?xml version="1.0"?><worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><sheetData>)"
    R"(<row r="1"><c r="A1" t="s"><v>0</v></c><c r="B1" t="s"><v>1</v></c><c r="C1" t="s"><v>2</v></c></row>)"
    R"(<row r="2"><c r="A2" t="s"><v>3</v></c><c r="B2" t="s"><v>4</v></c><c r="C2" t="s"><v>5</v></c>)"
    R"(<c r="D2" t="s"><v>6</v></c><c r="E2" t="s"><v>7</v></c></row></sheetData></worksheet>)";
constexpr std::string_view MANIFEST =
    R"(<?xml version="1.0"?><manifest:manifest xmlns:manifest="urn:oasis:names:tc:opendocument:xmlns:manifest:1.0">)"
    R"(<manifest:file-entry manifest:full-path="/" manifest:media-type="application/vnd.oasis.opendocument.spreadsheet"/>)"
    R"(<manifest:file-entry manifest:full-path="content.xml" manifest:media-type="text/xml"/></manifest:manifest>)";

std::string xlsx(std::string list, std::string dijeljeni) {
    return zip_od({{"[Content_Types].xml", std::string(TIPOVI)},
                   {"xl/workbook.xml", std::string(KNJIGA)},
                   {"xl/_rels/workbook.xml.rels", std::string(VEZE)},
                   {"xl/worksheets/sheet1.xml", std::move(list)},
                   {"xl/sharedStrings.xml", std::move(dijeljeni)}});
}

std::string ods(std::string sadrzaj) {
    return zip_od({{"mimetype", "application/vnd.oasis.opendocument.spreadsheet"},
                   {"META-INF/manifest.xml", std::string(MANIFEST)},
                   {"content.xml", std::move(sadrzaj)}});
}

// The first byte chooses what the rest is: the workbook's bytes, an .xlsx
// sheet, an .xlsx shared-strings part, or an .ods content part.
std::string knjiga(std::string_view podaci) {
    const auto izbor = static_cast<unsigned char>(podaci[0]) % 4;
    const std::string ostatak(podaci.substr(1));
    switch (izbor) {
    case 0: return ostatak;
    case 1: return xlsx(ostatak, "<sst/>");
    case 2: return xlsx(std::string(LIST_S_DIJELJENIM), ostatak);
    default: return ods(ostatak);
    }
}

void tabela(const ped::lista::Tabela& t) {
    provjeri(t.redovi.size() == t.brojevi_redova.size(), "a row without its number");
    std::size_t celija = 0, bajtova = 0;
    for (std::size_t i = 0; i < t.redovi.size(); ++i) {
        if (i > 0) provjeri(t.brojevi_redova[i] > t.brojevi_redova[i - 1], "row numbers");
        for (const std::string& c : t.redovi[i]) {
            provjeri(ovranik::lista::ispravan_utf8(c), "a cell that is not UTF-8");
            bajtova += c.size();
        }
        celija += t.redovi[i].size();
    }
    provjeri(celija <= ped::lista::NAJVISE_CELIJA, "more cells than the limit");
    provjeri(bajtova <= ped::lista::NAJVISE_BAJTOVA, "more cell bytes than the budget");
}

void redovi(const ped::lista::Tabela& t) {
    std::size_t broj = 0;
    const auto poruka = ovranik::lista::citaj_redove(
        t,
        [&](ovranik::lista::RedUnosa&& red) {
            provjeri(red.red == ++broj, "list rows out of order");
            provjeri(red.ulaz.has_value() != !red.greske.empty(),
                     "a row with neither a record nor a message");
        },
        [](const std::string& napomena) {
            provjeri(ovranik::lista::ispravan_utf8(napomena), "a note that is not UTF-8");
        });
    if (poruka) provjeri(ovranik::lista::ispravan_utf8(*poruka), "a message that is not UTF-8");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::string bajtovi = knjiga(std::string_view(reinterpret_cast<const char*>(data), size));
    const ped::lista::ProcitanaTabela procitana = ped::lista::procitaj_tabelu(bajtovi);
    if (!procitana.tabela) {
        provjeri(!procitana.greska.empty(), "neither a table nor a message");
        provjeri(ovranik::lista::ispravan_utf8(procitana.greska), "a message that is not UTF-8");
        return 0;
    }
    tabela(*procitana.tabela);
    redovi(*procitana.tabela);
    return 0;
}
