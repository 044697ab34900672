// The pieces every report of the program is built from: page geometry,
// colours and paragraph styles, the header with title and logo, the info
// table, section headings, the result banner, the data table's style, the
// bullet lines, the disclaimer and the footer of every page.
#pragma once

#include <QColor>
#include <QDateTime>
#include <QString>
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "ped_logic/ped_logic.hpp"
#include "ped_report/raspored.hpp"

namespace ped::izvjestaj::detail {

// Colours of the reports.
inline const QColor TAMNA{0x14, 0x18, 0x28};
inline const QColor SIVA{0x5c, 0x64, 0x80};
inline const QColor SVIJETLA{0xee, 0xf0, 0xf7};
inline const QColor AKCENAT{0x00, 0x87, 0x7a};
inline const QColor IVICA{0xc9, 0xce, 0xde};
inline const QColor BIJELA{0xff, 0xff, 0xff};

// Page geometry in mm: A4 portrait, and the widths of the blocks within the
// text width.
inline constexpr Margine MARGINE{20, 20, 18, 20};
inline constexpr double SIRINA_TEKSTA_MM = A4_SIRINA_MM - MARGINE.lijevo_mm - MARGINE.desno_mm;
inline constexpr std::array<double, 4> KOLONE_INFO_MM{32, 63, 22, 53};
inline constexpr double KOLONA_ZNACKE_MM = 28;  // banner: badge, then name and description
static_assert(SIRINA_TEKSTA_MM == 170);
static_assert(KOLONE_INFO_MM[0] + KOLONE_INFO_MM[1] + KOLONE_INFO_MM[2] + KOLONE_INFO_MM[3] ==
              SIRINA_TEKSTA_MM);

struct Stilovi {
    StilParagrafa naslov, podnaslov, sekcija, tekst, mali, kurziv, stavka;
};
// Made once, in the report's fonts.
const Stilovi& stilovi();

// Regular, dark, left-aligned text of the given size and leading.
StilParagrafa stil(const QString& font, double velicina, double prored, QColor boja = TAMNA);

// "Ovranik v.1.0.0": the program and its version, in every footer and as the
// PDF's Creator.
QString program();

// What every page of one report names: its document number and the item
// (label and name) or assembly it describes.
struct OznakaDokumenta {
    QString broj, predmet;
};

// A new document with the reports' margins and metadata (title, author, the
// program and its version as Creator), the page header naming the document
// and the footer.
Dokument novi_dokument(const QString& naslov_dokumenta, const OznakaDokumenta& oznaka);

// Title and subtitle, beside the print logo when there is one, and the gap
// under them.
void zaglavlje(Dokument& dok, const QString& naslov, const QString& podnaslov);

// The info table: rows of a label, a value, a second label and a second
// value, both values escaped markup ("—" stands for an empty one); and the
// gap under it.
struct RedInfo {
    QString natpis, vrijednost, natpis2, vrijednost2;
};
void info_tabela(Dokument& dok, const std::vector<RedInfo>& redovi);
// "dd.MM.yyyy  HH:mm", as the info table shows the moment of a report.
QString datum_izvjestaja(const QDateTime& trenutak);
// Escaped text, or "—" for an empty one.
QString ili_crta(const std::string& tekst);

// A section heading: the text upper-cased over a line in the accent colour.
Tabela linija_sekcije(const QString& tekst);
// A section's heading and the gap under it, kept with the block the caller
// adds next: a heading never ends a page.
Grupa pocetak_sekcije(const QString& naslov, double razmak_mm);

// One row of a banner: a badge in its colour beside a bold name and a
// description in grey (both escaped markup).
struct RedBanera {
    QString znacka;
    QColor boja;
    QString naziv, opis;
};
Tabela baner(const std::vector<RedBanera>& redovi);

// The style of a table of data: a dark header row with white bold text,
// rows in alternating backgrounds with a line under each, the header row
// repeated on every page the table continues on.
void stil_tabele_podataka(Tabela& t, double velicina_pt);

// Lines after a section heading, each a paragraph led by `znak` and two
// no-break spaces, with a gap of 1 mm after each; the heading stays with the
// first line. The lines are plain text.
void linije_sekcije(Dokument& dok, const QString& naslov, const std::vector<std::string>& linije,
                    const QString& znak);

// The end of every report, kept on one page: the control block (Izradio,
// Provjerio, Odobrio, each with a name, when known, and lines for the date
// and the signature) and the disclaimer under it.
struct Potpisnici {
    std::string izradio, provjerio, odobrio;
};
void kraj_izvjestaja(Dokument& dok, const Potpisnici& p);
// The end of a report that must not be signed as final (some of its items
// failed their checks): the reason in place of the control block, then the
// disclaimer.
void kraj_nepotpunog_izvjestaja(Dokument& dok, const QString& razlog);

// FNV-1a over the texts and numbers given to it: the short fingerprint of a
// report's inputs in its document number.
class Otisak {
public:
    void dodaj(std::string_view tekst);
    void dodaj(double broj);
    std::uint64_t vrijednost() const { return h_; }

private:
    std::uint64_t h_ = 14695981039346656037ull;
};

// Every field of an input record, into a fingerprint.
void dodaj_ulaz(Otisak& o, const UlazniPodaci& u);

// The document number: "OVR-", the label (or name) in a safe short form, the
// fingerprint's first six hexadecimal digits, "R" and the revision when
// there is one, and the running number, joined by "-":
// "OVR-P-100A-3F9A0C-RB-007". The same item and revision at the same place
// of a run keep their number; two places of one run never share one.
QString broj_dokumenta(const std::string& oznaka, const Otisak& otisak, const std::string& revizija,
                       std::size_t redni_broj);
// Letters (diacritics dropped) and digits of a text, every other run as one
// "-", at most `najvise` characters: a part of a document number.
QString sigurno(const std::string& tekst, qsizetype najvise);
// Letters and numbers of any script, blank, "-" and "_" of a text, trimmed:
// the base of proposed file names and document codes.
QString osnova_naziva(const std::string& izvor);

}  // namespace ped::izvjestaj::detail
