/*
 * Builds the PDF report of a whole assembly: its items are added one at a time, each reduced at
 * once to a printable row, and the document is laid out from the rows at the end. Adding an item
 * also feeds shared totals: the assembly's category calculation, a fingerprint for the document
 * number, the count per category and the count of failing items. An item counts as classified when
 * it has both an input and a result; otherwise it stays out of the categories but is still listed
 * and counted. The larger tables hold no rows of their own but a function that makes row k when
 * asked, reading the gathered rows by reference.
 */
#include "ped_report/izvjestaj_sklopa.hpp"

#include <QDateTime>
#include <array>
#include <cstdint>

#include "ped_logic/sklop.hpp"
#include "ped_report/dijelovi_izvjestaja.hpp"
#include "ped_report/raspored.hpp"
#include "qtekst/qtekst.hpp"

namespace ped::izvjestaj {

namespace {

using namespace detail;

// Register columns in mm: row, label, name, kind, fluid, PS, V or DN,
// category, modules.
constexpr std::array<double, 9> KOLONE_REGISTRA_MM{10, 20, 30, 21, 18, 15, 16, 19, 21};
// Columns of the governing items: row, label, name, category, point of Article 14(6).
constexpr std::array<double, 5> KOLONE_ODREDJUJUCIH_MM{10, 35, 75, 20, 30};
// Columns of the failing items: row, label, name, messages.
constexpr std::array<double, 4> KOLONE_NEISPRAVNIH_MM{10, 25, 45, 90};
// Sums at compile time, so that a changed column width that no longer fills the text width stops
// the build. The three tables each add up to 170 mm, for example 10 + 35 + 75 + 20 + 30. Whole
// millimetres are exact in a double, so comparing with == holds; fractional widths could miss by
// rounding.
constexpr double zbir(auto k) {
    double s = 0;
    for (double v : k) s += v;
    return s;
}
static_assert(zbir(KOLONE_REGISTRA_MM) == SIRINA_TEKSTA_MM);
static_assert(zbir(KOLONE_ODREDJUJUCIH_MM) == SIRINA_TEKSTA_MM);
static_assert(zbir(KOLONE_NEISPRAVNIH_MM) == SIRINA_TEKSTA_MM);
constexpr double VELICINA_REGISTRA_PT = 7.5;
const QColor GRESKA{0xa6, 0x1b, 0x1b};  // a failing row's mark and messages

// "V 100 l", "DN 150", both, or "—": the dimension the result's table uses.
std::string dimenzija_stavke(const UlazniPodaci& u, const Rezultat& r) {
    std::string s;
    // Either the table number or a category set for the volume is enough to print V, and the next
    // test does the same for DN. A result that meets both prints "V 100 l / DN 50".
    if (je_v_tabela(r.broj_tabele) || r.kategorija_v) s = "V " + fmt(u.v) + " l";
    if (je_dn_tabela(r.broj_tabele) || r.kategorija_dn)
        s += (s.empty() ? "" : " / ") + std::string("DN ") + fmt(u.dn);
    return s.empty() ? "—" : s;
}

// A steam boiler and a safety accessory print a dash instead of a fluid and group. For the rest
// the fluid's own name comes first, and the name of its state stands in when that is empty.
std::string fluid_stavke(const UlazniPodaci& u) {
    if (u.vrsta_opreme == OPREMA_PARNI_KOTAO || u.vrsta_opreme == OPREMA_SIGURNOSNI_PRIBOR)
        return "—";
    return (u.fluid.empty() ? std::string(naziv_faze(u.faza_fluida)) : u.fluid) + ", grupa " +
           std::to_string(u.grupa_fluida);
}

// The modules' short names, broken into lines only after a comma, never
// inside a name such as "B(proj)+D" (a word joiner holds ")+" together).
std::string moduli_stavke(const Rezultat& r) {
    std::string s;
    for (const std::string& id : r.moduli) {
        if (!s.empty()) s += ", ";
        std::string kratko(modul(id).kratko);
        // The two bytes ")+" become five, because U+2060 takes three bytes in UTF-8, so i += 5
        // resumes just after the "+". In "B(proj)+D" the match is at 6 and the search goes on at
        // 11, the "D". The joined pair no longer contains ")+", so it is not matched twice.
        for (std::size_t i = 0; (i = kratko.find(")+", i)) != std::string::npos; i += 5)
            kratko.replace(i, 2, ")\u2060+");
        s += kratko;
    }
    return s.empty() ? "—" : s;
}

}  // namespace

// One item as its rows print it, and what it counts for in Article 14(6).
struct RedSklopa {
    std::size_t red = 0;
    std::string oznaka, naziv, vrsta, fluid, ps, dimenzija, znacka, moduli;
    std::uint32_t boja = 0;  // of the badge, 0xRRGGBB
    // Empty for a classified item. red_registra and neispravne recognise a failing row by this
    // list alone, so a failing item has to bring at least one message.
    std::vector<std::string> greske;
    std::optional<Kategorija> kategorija;  // other than a safety accessory, in scope
    std::optional<Kategorija> stiti;       // a safety accessory's protected equipment
};

// Items per result, in the order of a category's badge: DIP to IV, then
// out of the directive's scope.
inline constexpr std::size_t VAN_OPSEGA = REDOSLIJED_KATEGORIJA.size();
using BrojPoKategoriji = std::array<std::size_t, VAN_OPSEGA + 1>;

// Everything dodaj gathers and pdf() reads. Each added item raises exactly one counter, either
// neispravnih or one slot of po_kategoriji, so together they add up to the number of rows.
struct IzvjestajSklopa::Podaci {
    std::string naziv;
    std::optional<PodaciProjekta> projekat;
    std::vector<RedSklopa> redovi;
    SklopUNastajanju sklop;
    Otisak otisak;
    std::size_t neispravnih = 0;
    BrojPoKategoriji po_kategoriji{};
};

IzvjestajSklopa::IzvjestajSklopa(std::string naziv, std::optional<PodaciProjekta> projekat)
    : d_(std::make_unique<Podaci>()) {
    d_->naziv = std::move(naziv);
    d_->projekat = std::move(projekat);
    // Reads the stored copy, since the parameter was moved from two lines above.
    d_->otisak.dodaj(d_->naziv);
}

// Defined here rather than in the header because unique_ptr can delete Podaci only where that type
// is complete.
IzvjestajSklopa::~IzvjestajSklopa() = default;

// Fills one row and updates the totals in the same step, so the rows keep the order of the calls.
// The row number goes into the fingerprint for both kinds of item, before the branch.
void IzvjestajSklopa::dodaj(const StavkaRegistra& s) {
    RedSklopa r;
    r.red = s.red;
    r.oznaka = s.oznaka_projekta;
    r.naziv = s.naziv_opreme;
    r.vrsta = naziv_vrste(s.vrsta_opreme);
    d_->otisak.dodaj(static_cast<double>(s.red));
    if (s.ulaz && s.rezultat) {
        const UlazniPodaci& u = *s.ulaz;
        const Rezultat& rez = *s.rezultat;
        d_->sklop.dodaj(u, rez, s.red);
        dodaj_ulaz(d_->otisak, u);
        const bool sigurnosni = u.vrsta_opreme == OPREMA_SIGURNOSNI_PRIBOR;
        r.fluid = fluid_stavke(u);
        // A PS of 0 on a safety accessory means that none was given, so it prints a dash. For
        // other equipment the number is printed as it stands.
        r.ps = sigurnosni && u.ps == 0 ? "—" : fmt(u.ps) + " bar";
        r.dimenzija = dimenzija_stavke(u, rez);
        r.znacka = znacka_rezultata(rez);
        // rgb() returns the colour with an opaque alpha in the top byte; the mask drops it, so
        // 0xffa61b1b is kept as 0xa61b1b.
        r.boja = QColor(q(boja_rezultata(rez))).rgb() & 0xffffffu;
        r.moduli = moduli_stavke(rez);
        // The category's numeric value is used directly as the slot, and broj_po_kategoriji labels
        // slot k with REDOSLIJED_KATEGORIJA[k]. The enumerators must therefore count from 0 in
        // that same order. Items out of scope take the extra last slot, whatever their category
        // field says.
        ++d_->po_kategoriji[rez.van_opsega_ped ? VAN_OPSEGA
                                               : static_cast<std::size_t>(rez.kategorija)];
        // At most one of the two fields is set. A safety accessory records only the category of
        // what it protects, and an item out of scope records neither, so odredjujuce never lists
        // it.
        if (sigurnosni)
            r.stiti = u.sig_pribor_kat_opreme;
        else if (!rez.van_opsega_ped)
            r.kategorija = rez.kategorija;
    } else {
        // A failing item never reaches sklop.dodaj, so it cannot raise a category. Its kind and
        // messages enter the fingerprint in place of an input record.
        ++d_->neispravnih;
        d_->otisak.dodaj(s.vrsta_opreme);
        for (const std::string& g : s.greske) d_->otisak.dodaj(g);
        r.greske = s.greske;
    }
    d_->redovi.push_back(std::move(r));
}

namespace {

// What the table sections share, held by reference. The row functions below keep a reference to
// this object, so it and the data behind it must outlive the document holding their tables. pdf()
// declares it before the document, which is therefore destroyed first.
struct Okvir {
    const std::vector<RedSklopa>& redovi;
    const KategorijeSklopa& k;
    std::size_t neispravnih;
    const BrojPoKategoriji& po_kategoriji;
};

// "NEPOTPUNO — 3 stavki neispravno": the categories are a lower bound until
// the failing items are put right.
QString status_nepotpunog(std::size_t neispravnih) {
    return QStringLiteral("NEPOTPUNO — %1 stavki neispravno").arg(neispravnih);
}

void info(Dokument& dok, const std::string& naziv, const std::optional<PodaciProjekta>& p,
          std::size_t stavki, std::size_t neispravnih, const QString& broj, const QDateTime& sada) {
    // The subtraction is unsigned but cannot wrap, because the failing items are part of the
    // total: 12 items with 3 failing give "12 (razvrstano 9, neispravno 3)".
    const QString broj_stavki = QStringLiteral("%1 (razvrstano %2, neispravno %3)")
                                    .arg(stavki)
                                    .arg(stavki - neispravnih)
                                    .arg(neispravnih);
    std::vector<RedInfo> redovi{
        {QStringLiteral("Projekat / lista:"), ili_crta(naziv), QStringLiteral("Datum:"),
         datum_izvjestaja(sada)},
        {QStringLiteral("Stavki:"), broj_stavki, QStringLiteral("Dokument:"), esc(broj)}};

    // Without project data these rows are left out altogether instead of being printed as dashes.
    if (p) {
        QString revizija = ili_crta(p->revizija);
        if (!p->datum.empty()) revizija += QStringLiteral(" (") + esc(p->datum) + u')';
        redovi.push_back({QStringLiteral("Naručilac:"), ili_crta(p->narucilac),
                          QStringLiteral("Revizija:"), revizija});
        redovi.push_back({QStringLiteral("Autor:"), ili_crta(p->autor), QString(), QString()});
    }
    info_tabela(dok, redovi);
}

// A governing category; while items fail their checks only a lower bound
// ("najmanje Kategorija II"), with the status beside it.
RedBanera red_banera(const std::optional<Kategorija>& k, const char* naziv, const char* opis,
                     std::size_t neispravnih) {
    const QString ime = QString::fromUtf8(naziv);
    QString o = QString::fromUtf8(opis);
    if (neispravnih > 0)
        o += QStringLiteral("<br/><b><font color=\"%1\">").arg(GRESKA.name()) +
             status_nepotpunog(neispravnih) + QStringLiteral("</font></b>");
    // With no category yet, the wording depends on the failing items: while there are some,
    // correcting them may still bring a category, so it reads "još se ne određuje" instead of the
    // final "ne određuje se".
    if (!k)
        return {QStringLiteral("—"), SIVA,
                ime + (neispravnih > 0 ? QStringLiteral(" — još se ne određuje")
                                       : QStringLiteral(" — ne određuje se")),
                o};
    return {esc(oznaka_kategorije(*k)), QColor(q(boja_kategorije(*k))),
            ime + (neispravnih > 0 ? QStringLiteral(" — najmanje ") : QStringLiteral(" — ")) +
                esc(tekst_kategorije(*k)),
            o};
}

void kategorije(Dokument& dok, const KategorijeSklopa& k, std::size_t neispravnih) {
    Grupa g = pocetak_sekcije(QStringLiteral("Kategorije sklopa (član 14(6))"), 2);
    g.blokovi.push_back(baner(
        {red_banera(k.integracija, "Integracija dijelova sklopa",
                    "Član 14(6)(b): najviša kategorija opreme sklopa, ne računajući sigurnosni "
                    "pribor.",
                    neispravnih),
         red_banera(k.zastita, "Zaštita od prekoračenja granica",
                    "Član 14(6)(c): najviša kategorija opreme koju treba zaštititi.",
                    neispravnih)}));
    g.blokovi.push_back(Razmak{2});
    dok.dodaj(std::move(g));
}

// The reasoning of the categories and, when some items failed their checks,
// that the categories leave them out.
std::vector<std::string> obrazlozenje(const KategorijeSklopa& k, std::size_t neispravnih) {
    std::vector<std::string> linije = k.obrazlozenje;
    if (neispravnih > 0)
        linije.push_back("Neispravnih stavki: " + std::to_string(neispravnih) +
                         " (označene u registru). Nisu razvrstane i ne ulaze u kategorije "
                         "sklopa; kategorije vrijede tek kada se i te stavke isprave.");
    return linije;
}

StilParagrafa stil_registra() { return stil(registruj_fontove().r, VELICINA_REGISTRA_PT, 9.5); }

Celija znacka(const std::string& tekst, QColor boja) {
    // The text colour is worked out from the fill, passed as a "#rrggbb" name, so a new badge
    // colour needs no matching text colour chosen by hand.
    StilParagrafa s = stil(registruj_fontove().b, VELICINA_REGISTRA_PT, 9.5,
                           QColor(q(tekst_na_boji(boja.name().toStdString()))));
    s.poravnanje = Poravnanje::centar;
    Celija c(Paragraf{esc(tekst), s});
    c.pozadina = boja;
    return c;
}

// Both branches return nine cells in the order of KOLONE_REGISTRA_MM and of the heading in
// registar; a new column has to be added in all four places.
std::vector<Celija> red_registra(const RedSklopa& st) {
    const StilParagrafa tekst = stil_registra();
    auto p = [&](const std::string& t) { return Celija(Paragraf{ili_crta(t), tekst}); };
    if (st.greske.empty())
        return {QString::number(st.red),
                p(st.oznaka),
                p(st.naziv),
                p(st.vrsta),
                p(st.fluid),
                p(st.ps),
                p(st.dimenzija),
                znacka(st.znacka, QColor::fromRgb(st.boja)),
                p(st.moduli)};
    // A failing row: its messages under its name, and the mark instead of a category.
    const Fontovi& f = registruj_fontove();
    StilParagrafa poruka = stil(f.i, VELICINA_REGISTRA_PT - 0.5, 9.5, GRESKA);
    poruka.prije_pt = 2;
    // The name comes first and each message follows as its own paragraph in the same cell, so the
    // row grows in height and the other columns stay aligned.
    std::vector<Stavka> naziv{Paragraf{ili_crta(st.naziv), tekst}};
    for (const std::string& g : st.greske) naziv.push_back(Paragraf{esc(g), poruka});
    StilParagrafa oznaka = stil(f.b, VELICINA_REGISTRA_PT - 0.5, 9.5, GRESKA);
    oznaka.poravnanje = Poravnanje::centar;
    return {QString::number(st.red),  p(st.oznaka),
            Celija(std::move(naziv)), p(st.vrsta),
            QStringLiteral("—"),      QStringLiteral("—"),
            QStringLiteral("—"),      Paragraf{QStringLiteral("neispravno"), oznaka},
            QStringLiteral("—")};
}

// The data table's style with narrow row-number and badge columns.
void uredi_registar(Tabela& t, int kolona_znacke) {
    stil_tabele_podataka(t, VELICINA_REGISTRA_PT);
    // Runs before the two styles below are added, as it would otherwise replace the badge column's
    // right padding of 2 with 3. A left padding is changed to 4 only in ranges that already set
    // one, while the right padding is set in all of them.
    for (StilOpsega& s : t.stilovi) {
        s.lijevo_pt = s.lijevo_pt ? std::optional<double>(4) : std::nullopt;
        s.desno_pt = 3;
    }
    StilOpsega uske;
    // A range is first column, first row, last column, last row, with -1 for the last row, so this
    // covers column 0 from the heading down.
    uske.opseg = {0, 0, 0, -1};
    uske.poravnanje = Poravnanje::desno;
    StilOpsega znacke;
    znacke.opseg = {kolona_znacke, 0, kolona_znacke, -1};
    znacke.lijevo_pt = 2;
    znacke.desno_pt = 2;
    znacke.poravnanje = Poravnanje::centar;
    t.stilovi.push_back(uske);
    t.stilovi.push_back(znacke);
}

// How many items each result has, and how many failed.
void broj_po_kategoriji(Dokument& dok, const Okvir& o) {
    Grupa g = pocetak_sekcije(QStringLiteral("Stavke po kategoriji"), 2);
    Tabela t;
    t.kolone_mm = {60, 30};
    t.redovi.push_back({"Kategorija", "Stavki"});
    // The rows for categories, out of scope and failing items together account for every item
    // once. Categories with no items are printed too, with 0.
    for (std::size_t k = 0; k < REDOSLIJED_KATEGORIJA.size(); ++k)
        t.redovi.push_back(
            {esc(tekst_kategorije(REDOSLIJED_KATEGORIJA[k])), QString::number(o.po_kategoriji[k])});
    t.redovi.push_back({esc(VAN_OPSEGA_NAZIV), QString::number(o.po_kategoriji[VAN_OPSEGA])});
    t.redovi.push_back({"Neispravno", QString::number(o.neispravnih)});
    stil_tabele_podataka(t, VELICINA_REGISTRA_PT);
    StilOpsega brojevi;
    brojevi.opseg = {1, 0, 1, -1};
    brojevi.poravnanje = Poravnanje::desno;
    t.stilovi.push_back(brojevi);
    g.blokovi.push_back(std::move(t));
    g.blokovi.push_back(Razmak{2});
    dok.dodaj(std::move(g));
}

// The failing items before everything else of the register: row, label,
// name and their messages.
void neispravne(Dokument& dok, const Okvir& o) {
    if (o.neispravnih == 0) return;
    std::vector<std::uint32_t> indeksi;
    indeksi.reserve(o.neispravnih);
    for (std::size_t i = 0; i < o.redovi.size(); ++i)
        if (!o.redovi[i].greske.empty()) indeksi.push_back(static_cast<std::uint32_t>(i));
    Grupa g = pocetak_sekcije(QStringLiteral("Neispravne stavke"), 2);
    Tabela t;
    t.kolone_mm = {KOLONE_NEISPRAVNIH_MM.begin(), KOLONE_NEISPRAVNIH_MM.end()};
    t.redovi.push_back({"Red", "Oznaka", "Naziv opreme", "Poruke"});
    // Has to be read before the next statement moves the vector into the row function.
    t.redova_izvora = indeksi.size();
    // The function owns the index list but only refers to the rows. Its k counts the failing items
    // from 0, without the heading: if rows 2 and 5 of the vector fail, k = 1 gives row 5.
    t.izvor = [&o, indeksi = std::move(indeksi)](std::size_t k) -> std::vector<Celija> {
        const RedSklopa& r = o.redovi[indeksi[k]];
        const StilParagrafa tekst = stil_registra();
        StilParagrafa poruka = stil(registruj_fontove().i, VELICINA_REGISTRA_PT, 9.5, GRESKA);
        std::vector<Stavka> poruke;
        for (const std::string& p : r.greske) poruke.push_back(Paragraf{esc(p), poruka});
        return {QString::number(r.red), Paragraf{ili_crta(r.oznaka), tekst},
                Paragraf{ili_crta(r.naziv), tekst}, Celija(std::move(poruke))};
    };
    // This table has no badge column, so column 0 is passed and both extra styles apply to the row
    // numbers.
    uredi_registar(t, 0);
    g.blokovi.push_back(std::move(t));
    dok.dodaj(std::move(g));
}

// Every item that reaches a governing category, with the point of Article
// 14(6) it governs.
void odredjujuce(Dokument& dok, const Okvir& o) {
    struct Odredjuje {
        std::uint32_t indeks;
        bool b, c;
    };
    std::vector<Odredjuje> stavke;
    for (std::size_t i = 0; i < o.redovi.size(); ++i) {
        const RedSklopa& r = o.redovi[i];
        // The check that a category is present matters because two empty optionals compare equal:
        // without it, every safety accessory would match when the assembly has no integration
        // category.
        const bool b = r.kategorija && r.kategorija == o.k.integracija;
        // Point (c) is reached either by the item's own category or, for a safety accessory, by
        // that of the equipment it protects. With integration II and protection III, a category II
        // vessel matches only (b), and an accessory protecting category III equipment matches only
        // (c).
        const bool c =
            (r.kategorija && r.kategorija == o.k.zastita) || (r.stiti && r.stiti == o.k.zastita);
        if (b || c) stavke.push_back({static_cast<std::uint32_t>(i), b, c});
    }
    if (stavke.empty()) return;
    Grupa g = pocetak_sekcije(QStringLiteral("Stavke koje određuju kategorije sklopa"), 2);
    Tabela t;
    t.kolone_mm = {KOLONE_ODREDJUJUCIH_MM.begin(), KOLONE_ODREDJUJUCIH_MM.end()};
    t.redovi.push_back({"Red", "Oznaka", "Naziv opreme", "Kategorija", "Član 14(6)"});
    t.redova_izvora = stavke.size();
    t.izvor = [&o, stavke = std::move(stavke)](std::size_t k) -> std::vector<Celija> {
        const Odredjuje& s = stavke[k];
        const RedSklopa& r = o.redovi[s.indeks];
        const StilParagrafa tekst = stil_registra();
        // Reading stiti is valid here: a row is listed only after a match, and a match needs one
        // of the two fields to be set.
        const Kategorija kat = r.kategorija ? *r.kategorija : *r.stiti;
        const QString tacka = s.b && s.c ? QStringLiteral("(b) i (c)")
                              : s.b      ? QStringLiteral("(b)")
                                         : QStringLiteral("(c), oprema koju štiti");
        return {QString::number(r.red), Paragraf{ili_crta(r.oznaka), tekst},
                Paragraf{ili_crta(r.naziv), tekst},
                znacka(std::string(oznaka_kategorije(kat)), QColor(q(boja_kategorije(kat)))),
                Paragraf{tacka, tekst}};
    };
    uredi_registar(t, 3);
    g.blokovi.push_back(std::move(t));
    dok.dodaj(std::move(g));
}

void registar(Dokument& dok, const Okvir& o) {
    Grupa g = pocetak_sekcije(QStringLiteral("Registar opreme"), 2);
    // An empty list still gets its section, with a sentence in place of a table that would have
    // only a heading.
    if (o.redovi.empty()) {
        g.blokovi.push_back(
            Paragraf{QStringLiteral("Lista nema nijednu stavku."), stilovi().tekst});
        dok.dodaj(std::move(g));
        return;
    }
    Tabela t;
    t.kolone_mm = {KOLONE_REGISTRA_MM.begin(), KOLONE_REGISTRA_MM.end()};
    t.redovi.push_back(
        {"Red", "Oznaka", "Naziv opreme", "Vrsta", "Fluid", "PS", "V / DN", "Kat.", "Moduli"});
    t.redova_izvora = o.redovi.size();
    // Cells are made one row at a time on request, so a long register need not exist as formatted
    // cells all at once.
    t.izvor = [&o](std::size_t k) { return red_registra(o.redovi[k]); };
    uredi_registar(t, 7);
    g.blokovi.push_back(std::move(t));
    dok.dodaj(std::move(g));
}

}  // namespace

// Computes the categories once and hands the same result to every section, so banner, reasoning
// and tables agree. The failing items come ahead of the counts and the register so that an
// incomplete report shows it early.
QByteArray IzvjestajSklopa::pdf() const {
    const QDateTime sada = QDateTime::currentDateTime();
    const KategorijeSklopa k = d_->sklop.kategorije();
    const Okvir o{d_->redovi, k, d_->neispravnih, d_->po_kategoriji};
    // Without a project all its fields are empty strings, so the document number gets an empty
    // revision and the closing part empty names.
    const PodaciProjekta projekat = d_->projekat.value_or(PodaciProjekta{});
    const QString broj = broj_dokumenta(d_->naziv, d_->otisak, projekat.revizija, 1);
    Dokument dok =
        novi_dokument(QStringLiteral("Izvještaj o PED klasifikaciji sklopa — ") + q(d_->naziv),
                      {broj, q(d_->naziv)});
    zaglavlje(dok, QStringLiteral("Izvještaj o klasifikaciji sklopa opreme pod pritiskom"),
              QStringLiteral("Direktiva 2014/68/EU (PED) — član 14(6) (sklopovi), Prilog II "
                             "(razvrstavanje) i Prilog III (moduli ocjenjivanja usklađenosti)"));
    info(dok, d_->naziv, d_->projekat, d_->redovi.size(), d_->neispravnih, broj, sada);
    kategorije(dok, k, d_->neispravnih);
    neispravne(dok, o);
    broj_po_kategoriji(dok, o);
    linije_sekcije(dok, QStringLiteral("Obrazloženje"), obrazlozenje(k, d_->neispravnih),
                   QStringLiteral("•"));
    odredjujuce(dok, o);
    registar(dok, o);
    // While any item fails, the report ends with the notice that it is not to be signed as final,
    // and the names of author, checker and approver are not passed on.
    if (d_->neispravnih > 0)
        kraj_nepotpunog_izvjestaja(
            dok, QStringLiteral("<b>") + status_nepotpunog(d_->neispravnih) +
                     QStringLiteral(".</b> Izvještaj se ne potpisuje kao konačan dok se "
                                    "neispravne stavke ne isprave."));
    else
        kraj_izvjestaja(dok, {projekat.autor, projekat.provjerio, projekat.odobrio});
    return dok.pdf();
}

// Passes only the assembly's name and items, so the report has no client, author or revision rows.
QByteArray izvjestaj_sklopa_pdf(const Sklop& sklop) {
    IzvjestajSklopa i(sklop.naziv);
    for (const StavkaRegistra& s : sklop.stavke) i.dodaj(s);
    return i.pdf();
}

QString napravi_izvjestaj_sklopa(const QString& putanja_pdf, const Sklop& sklop) {
    // The whole PDF is made in memory before sacuvaj is called, so an error while building it
    // leaves the target path untouched.
    Dokument::sacuvaj(putanja_pdf, izvjestaj_sklopa_pdf(sklop));
    return putanja_pdf;
}

}  // namespace ped::izvjestaj
