/*
 * Assembles the PDF report on one classified item and derives the names and numbers that go with
 * it. The classification arrives finished in Rezultat; izvjestaj_pdf takes it with the input
 * record and the circumstances, opens a Dokument and passes it through the section functions, each
 * of which appends its blocks in printing order. PorijekloUnosa runs beside the record and tells
 * whether a value was typed, assumed, derived or absent, which decides how the input table words
 * it. It comes from porijeklo_celija for rows of cells, or from porijeklo_iz_ulaza when the caller
 * gave none. The shared look and the numbering come from the detail namespace.
 */
#include "ped_report/izvjestaj.hpp"

#include <QBuffer>
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageWriter>
#include <QPainter>
#include <QRegularExpression>
#include <array>
#include <cmath>
#include <memory>
#include <vector>

#include "ped_logic/izbori.hpp"
#include "ped_logic/izvod_fluida.hpp"
#include "ped_report/dijelovi_izvjestaja.hpp"
#include "ped_report/raspored.hpp"
#include "putanje/putanje.hpp"
#include "qtekst/qtekst.hpp"

namespace ped::izvjestaj {

namespace {

using namespace detail;

// Widths of the report's own blocks within the text width, in mm.
constexpr double KOLONA_PARAMETRA_MM = 70;  // inputs: parameter, then value
constexpr double SIRINA_DIJAGRAMA_MM = 160;

// ---- Sections -----------------------------------------------------------------

// Equipment, date and document number, and the project with its people
// for an item of a project.
void info_tabela(Dokument& dok, const UlazniPodaci& u, const OkolnostiIzvjestaja& o,
                 const QString& broj, const QDateTime& sada) {
    // The first two rows are always there; the project's rows follow just for an item that belongs
    // to one. Every value is escaped here, because detail::info_tabela puts it into markup
    // unchanged.
    std::vector<RedInfo> redovi{{QStringLiteral("Naziv opreme:"), ili_crta(u.naziv_opreme),
                                 QStringLiteral("Datum:"), datum_izvjestaja(sada)},
                                {QStringLiteral("Oznaka / projekat:"), ili_crta(u.oznaka_projekta),
                                 QStringLiteral("Dokument:"), esc(broj)}};
    if (const auto& p = o.projekat) {
        QString revizija = ili_crta(p->revizija);
        // The date is appended to the revision only when there is one, so revision "B" without a
        // date prints as a plain "B" and no empty brackets appear.
        if (!p->datum.empty()) revizija += QStringLiteral(" (") + esc(p->datum) + u')';
        redovi.push_back({QStringLiteral("Projekat:"), ili_crta(p->naziv),
                          QStringLiteral("Revizija:"), revizija});
        redovi.push_back({QStringLiteral("Naručilac:"), ili_crta(p->narucilac),
                          QStringLiteral("Autor:"), ili_crta(p->autor)});
    }
    // The qualifier picks the general table builder, not this function, which has the same name.
    detail::info_tabela(dok, redovi);
}

// The text under the result's name: the out-of-scope text (Article 1(1)),
// the one-line text of an exception that replaced the modules, else the
// category's description.
QString opis_rezultata(const Rezultat& r) {
    // The order decides: out of scope wins over an exception, and an exception over the category,
    // whose description would otherwise be printed for a result it does not explain.
    if (r.van_opsega_ped) return q(VAN_OPSEGA_OPIS);
    if (const auto izuzetak = izuzetak_modula(r)) return q(*izuzetak);
    return q(opis_kategorije(r.kategorija).opis);
}

// The badge in the result's colour beside its name and description; out of
// the directive's scope in neutral grey, never a category's face.
void baner(Dokument& dok, const Rezultat& r) {
    // All three texts are escaped for the banner's markup. A list of one row also means that the
    // banner draws no inner lines.
    dok.dodaj(detail::baner({{esc(znacka_rezultata(r)), QColor(q(boja_rezultata(r))),
                              esc(naziv_rezultata(r)), esc(opis_rezultata(r))}}));
}

// The result's table with its working point, its zones named, or nothing
// without a table (a safety accessory).
std::optional<charts::Crtez> crtez_rezultata(const UlazniPodaci& u, const Rezultat& r) {
    if (!r.broj_tabele) return std::nullopt;
    const int t = *r.broj_tabele;
    charts::Crtez c{t, u.ps, dimenzija(u, t), r.kategorija, {}, false, {}};
    c.izuzetak = charts::izuzetak_rezultata(r);
    c.oznake_zona = true;  // a print without colour still tells the zones apart
    return c;
}

// The print variant of a drawing as vectors and text, scaled into its box:
// searchable, sharp at any zoom, and a few KB instead of a raster's hundreds.
Slika crtez_stampe(const charts::Crtez& c, double sirina_mm, double visina_mm) {
    // At 72 dpi a figure's pixel is a point.
    constexpr double DPI = 72;
    // The figure is shared with the lambda below, which is called after this function has returned
    // and needs the figure alive until then.
    auto fig = std::make_shared<const charts::Figura>(charts::figura_stampe(c, DPI));
    Slika s;
    s.sirina_mm = sirina_mm;
    s.visina_mm = visina_mm;
    s.crtez = [fig](QPainter& p, const QRectF& okvir) {
        // The painter is moved to the box's corner before it is scaled; the other way round the
        // offset would be scaled too. A figure 10 in wide is 720 units at 72 dpi, so a box 360
        // units wide gives a factor of 0.5.
        p.translate(okvir.topLeft());
        // Width and height are scaled separately, so a box of another shape than the figure would
        // distort it; the caller has to pass matching sides.
        p.scale(okvir.width() / (fig->sirina_in() * DPI),
                okvir.height() / (fig->visina_in() * DPI));
        fig->nacrtaj(p, DPI);
    };
    return s;
}

// The diagram in the print palette, kept on one page with its caption.
void dijagram(Dokument& dok, const charts::Crtez& crtez) {
    // The height keeps the print figure's own proportions at the chosen width: a figure of 8 by 6
    // in would become 160 by 120 mm.
    constexpr double visina =
        SIRINA_DIJAGRAMA_MM * charts::STAMPA_VISINA_IN / charts::STAMPA_SIRINA_IN;
    dok.dodaj(Grupa{
        {linija_sekcije(QStringLiteral("Dijagram razvrstavanja (Prilog II)")), Razmak{2},
         crtez_stampe(crtez, SIRINA_DIJAGRAMA_MM, visina), Razmak{1.5},
         Paragraf{QStringLiteral("Dijagram je generisan programski iz iste funkcije koja računa "
                                 "kategoriju, u log-log razmjeri. Bijela tačka označava radne "
                                 "parametre opreme."),
                  stilovi().kurziv}}});
}

// A value as its origin allows: "—" when not given, marked when a default.
QString po_porijeklu(Porijeklo p, const QString& vrijednost) {
    // A typed value is printed bare, because it is the ordinary case; the two others that have a
    // value get a remark in brackets. For a value not given, `vrijednost` is ignored.
    switch (p) {
    case Porijeklo::nije_dato: return QStringLiteral("—");
    case Porijeklo::pretpostavljeno: return vrijednost + QStringLiteral(" (pretpostavljeno)");
    case Porijeklo::izvedeno: return vrijednost + QStringLiteral(" (izvedeno)");
    case Porijeklo::uneseno: break;
    }
    return vrijednost;
}

// PS and TS as typed, with their value in bar and °C when typed in another
// unit: the same text as the reasoning's conversion line.
QString tekst_ps(const UlazniPodaci& u, const PorijekloUnosa& p) {
    // The record keeps PS in bar, so it is converted back to the unit it was typed in. A value
    // nobody typed has no such unit and is shown in bar, whatever `jedinica_ps` says.
    const JedinicaPritiska j = p.ps == Porijeklo::uneseno ? p.jedinica_ps : JedinicaPritiska::BAR;
    return po_porijeklu(p.ps, q(tekst_pritiska(iz_bara(u.ps, j), j)));
}

QString tekst_ts(const UlazniPodaci& u, const PorijekloUnosa& p) {
    // Has to come first, since the conversion below reads the value. Unlike PS, TS can be missing
    // from the record itself.
    if (!u.ts) return QStringLiteral("—");
    const JedinicaTemperature j =
        p.ts == Porijeklo::uneseno ? p.jedinica_ts : JedinicaTemperature::C;
    return po_porijeklu(p.ts, q(tekst_temperature(iz_celzijusa(*u.ts, j), j)));
}

// A choice as applied; where the cells named another (the fluid's
// derivation won), the typed one beside it.
QString izbor_kao_primijenjen(Porijeklo p, bool izveden, const QString& primijenjeno,
                              const std::optional<QString>& uneseno) {
    // The texts compared are display names, so two spellings of the same choice count as equal.
    // When they differ, both are shown, as in "A (izvedeno; uneseno: B)".
    if (uneseno && *uneseno != primijenjeno)
        return primijenjeno + QStringLiteral(" (izvedeno; uneseno: ") + *uneseno + u')';
    // Derivation changes the remark on an assumed value alone: an empty cell filled from the fluid
    // says "(izvedeno)", while a typed value that agrees with the derivation stays without a
    // remark.
    return po_porijeklu(izveden && p == Porijeklo::pretpostavljeno ? Porijeklo::izvedeno : p,
                        primijenjeno);
}

using Redovi = std::vector<std::vector<Celija>>;

void red(Redovi& redovi, std::string_view naziv, QString vrijednost) {
    redovi.push_back({q(naziv), std::move(vrijednost)});
}

// State and group as applied and as typed, then the fluid's own rows; "—"
// for the kinds whose table the fluid does not select.
void redovi_fluida_ulaza(Redovi& redovi, const UlazniPodaci& u, const PorijekloUnosa& p) {
    // Both rows are still printed, so the table keeps its fixed rows for these kinds too; the
    // return also leaves out the rows about the fluid itself.
    if (u.vrsta_opreme == OPREMA_PARNI_KOTAO || u.vrsta_opreme == OPREMA_SIGURNOSNI_PRIBOR) {
        red(redovi, "Stanje fluida", QStringLiteral("—"));
        red(redovi, "Grupa opasnosti fluida", QStringLiteral("—"));
        return;
    }
    const IzvodFluida iz = izvod_ulaza(u);
    std::optional<QString> faza, grupa;
    // The typed keys go through the same naming functions as the applied ones; otherwise
    // izbor_kao_primijenjen would compare a key with a name and report a difference each time.
    if (p.unesena_faza) faza = q(naziv_faze(*p.unesena_faza));
    if (p.unesena_grupa) grupa = q(naziv_grupe(*p.unesena_grupa));
    red(redovi, "Stanje fluida",
        izbor_kao_primijenjen(p.faza_fluida, iz.faza && *iz.faza == u.faza_fluida,
                              q(naziv_faze(u.faza_fluida)), faza));
    red(redovi, "Grupa opasnosti fluida",
        izbor_kao_primijenjen(p.grupa_fluida, iz.grupa && *iz.grupa == u.grupa_fluida,
                              q(naziv_grupe(u.grupa_fluida)), grupa));
    for (const RedPodatka& f : redovi_fluida(u))
        redovi.push_back({QString::fromStdString(f.naziv), QString::fromStdString(f.vrijednost)});
}

// The basis, the protected category and every special case: "—" where
// empty; a case ticked that the record did not keep says so.
void redovi_izbora(Redovi& redovi, const UlazniPodaci& u, const PorijekloUnosa& p) {
    // The record holds the basis as text, read back into a choice here. Its number is then used as
    // an index, so the enumerators must be in the order of IZRAZI_OSNOVA; the first form of the
    // entry is the one printed.
    const auto osnov = procitaj_izraz(IZRAZI_OSNOVA, u.osnov_pribora);
    red(redovi, "Osnov razvrstavanja",
        u.vrsta_opreme == OPREMA_PRIBOR_POD_PRITISKOM && osnov
            ? po_porijeklu(p.osnov_pribora,
                           q(IZRAZI_OSNOVA[static_cast<std::size_t>(*osnov)].oblici[0]))
            : QStringLiteral("—"));
    red(redovi, "Kategorija štićene opreme",
        u.sig_pribor_kat_opreme ? q(tekst_kategorije(*u.sig_pribor_kat_opreme))
                                : QStringLiteral("—"));
    for (std::size_t k = 0; k < POSEBNI_SLUCAJEVI.size(); ++k) {
        // The same index serves the list of cases and the ticks in `p`, so both must keep one
        // order. A case in the record prints "Da"; one that was ticked but not kept prints the
        // dash with the remark; any other prints the dash alone.
        const OpisSlucaja& o = POSEBNI_SLUCAJEVI[k];
        const QString vrijednost = u.*o.zastavica            ? QStringLiteral("Da")
                                   : p.oznaceni_slucajevi[k] ? QStringLiteral("— (uneseno: Da)")
                                                             : QStringLiteral("—");
        red(redovi, o.naziv, vrijednost);
    }
}

// Every row of the input table: each value as typed and as applied, "—"
// where none was given or none applies.
Redovi redovi_ulaza(const UlazniPodaci& u, const Rezultat& r, const PorijekloUnosa& p) {
    // The first row is the header and has to stay first, because stil_tabele_podataka styles row 0
    // that way and repeats it on later pages.
    Redovi redovi{{"Parametar", "Vrijednost"}};
    red(redovi, "Vrsta opreme", po_porijeklu(p.vrsta_opreme, q(naziv_vrste(u.vrsta_opreme))));
    redovi_fluida_ulaza(redovi, u, p);
    red(redovi, "PS — najveći dozvoljeni pritisak", tekst_ps(u, p));
    red(redovi, "V — zapremina",
        p.v == Porijeklo::nije_dato ? QStringLiteral("—")
                                    : po_porijeklu(p.v, q(fmt(u.v)) + QStringLiteral(" l")));
    red(redovi, "DN — nazivni prečnik",
        p.dn == Porijeklo::nije_dato ? QStringLiteral("—") : po_porijeklu(p.dn, q(fmt(u.dn))));
    red(redovi, "TS — najveća dozvoljena temperatura", tekst_ts(u, p));
    redovi_izbora(redovi, u, p);
    // The products are rows of their own just when the result carries them, so a missing one
    // leaves no row, unlike the inputs above, which show a dash.
    if (r.psv) red(redovi, "PS × V", q(fmt(r.psv)) + QStringLiteral(" bar·l"));
    if (r.psdn) red(redovi, "PS × DN", q(fmt(r.psdn)));
    // Out of the directive's scope no table applies, and none is its basis.
    const bool tabela = r.broj_tabele && !r.van_opsega_ped;
    red(redovi, "Primijenjena tabela",
        tabela ? q(naziv_tabele(*r.broj_tabele)) : QStringLiteral("—"));
    // Checked from the most specific basis down: the table's article, then the scope article, then
    // the one for safety accessories, which have no table. What is left gets the dash.
    red(redovi, "Pravni osnov",
        tabela             ? q(clan_tabele(*r.broj_tabele))
        : r.van_opsega_ped ? QStringLiteral("Član 1(1): izvan područja primjene Direktive")
        : u.vrsta_opreme == OPREMA_SIGURNOSNI_PRIBOR ? QStringLiteral("Član 4(1)(d)")
                                                     : QStringLiteral("—"));
    // Printed just when an exception changed the category, so that the reader can see both the
    // earlier one here and the final one in the banner.
    if (r.kategorija_prije_izuzetka)
        red(redovi, "Kategorija prije izuzetka", q(kod(*r.kategorija_prije_izuzetka)));
    return redovi;
}

void ulazni_podaci(Dokument& dok, const UlazniPodaci& u, const Rezultat& r,
                   const PorijekloUnosa& p) {
    Tabela t;
    t.kolone_mm = {KOLONA_PARAMETRA_MM, SIRINA_TEKSTA_MM - KOLONA_PARAMETRA_MM};
    t.redovi = redovi_ulaza(u, r, p);
    stil_tabele_podataka(t, 8.4);
    // The group keeps its lead-in flag, so the heading stays with the start of the table while the
    // rows may run over several pages.
    Grupa g = pocetak_sekcije(QStringLiteral("Ulazni podaci"), 2);
    g.blokovi.push_back(std::move(t));
    dok.dodaj(std::move(g));
}

// Article 13(2): every chamber with its fluid, numbers, table and category,
// the deciding one named.
void komore_posude(Dokument& dok, const RezultatPosude& p) {
    Tabela t;
    // The nine widths add up to the text width of 170 mm, so widening one column means narrowing
    // another. There must be as many as there are cells in the rows below.
    t.kolone_mm = {30, 25, 22, 13, 18, 18, 16, 15, 13};
    t.redovi.push_back({"Komora", "Fluid", "Stanje", "Grupa", "PS", "V", "TS", "Tabela", "Kat."});
    for (std::size_t i = 0; i < p.komore.size(); ++i) {
        const RazvrstanaKomora& k = p.komore[i];
        // A chamber without a checked input or without a result gets no row, because everything
        // below reads both.
        if (!k.provjera.ulaz || !k.rezultat) continue;
        const UlazniPodaci& u = *k.provjera.ulaz;
        const Rezultat& r = *k.rezultat;
        QString naziv = ili_crta(k.naziv);
        // `i` is the chamber's place in the list, not the row's number in the table; the two part
        // as soon as a chamber is skipped.
        if (p.odlucujuca == i) naziv += QStringLiteral(" (odlučuje)");
        t.redovi.push_back({naziv, ili_crta(u.fluid), q(naziv_faze(u.faza_fluida)),
                            QString::number(u.grupa_fluida), q(fmt(u.ps)) + QStringLiteral(" bar"),
                            q(fmt(u.v)) + QStringLiteral(" l"),
                            u.ts ? q(fmt(*u.ts)) + QStringLiteral(" °C") : QStringLiteral("—"),
                            r.broj_tabele ? QString::number(*r.broj_tabele) : QStringLiteral("—"),
                            q(znacka_rezultata(r))});
    }
    stil_tabele_podataka(t, 8.0);
    t.ponovljeni_redovi = 1;
    Grupa g = pocetak_sekcije(QStringLiteral("Komore posude (član 13(2))"), 2);
    g.blokovi.push_back(std::move(t));
    g.blokovi.push_back(Razmak{1.5});
    g.blokovi.push_back(Paragraf{ili_crta(p.clanak), stilovi().stavka});
    dok.dodaj(std::move(g));
}

void obrazlozenje(Dokument& dok, const Rezultat& r) {
    // With no reasoning lines the section disappears together with its heading, as linije_sekcije
    // adds nothing for an empty list.
    linije_sekcije(dok, QStringLiteral("Obrazloženje"), r.obrazlozenje, QStringLiteral("•"));
}

// One module: its name, the duties of the manufacturer and of the notified
// body, and its note, kept on one page.
Grupa blok_modula(const Modul& m) {
    const Stilovi& s = stilovi();
    const StilParagrafa mh = stil(registruj_fontove().r, 9.5, 13);
    Grupa g;
    // Adds to `g` by reference, so the items land after whatever has been pushed so far; each call
    // must come right after its subheading.
    auto stavke = [&](std::span<const std::string_view> linije) {
        for (std::string_view l : linije)
            g.blokovi.push_back(Paragraf{QStringLiteral("–\u00a0\u00a0") + esc(l), s.stavka});
    };
    g.blokovi.push_back(Paragraf{
        QStringLiteral("<b>") + esc(m.oznaka) + QStringLiteral("</b> — ") + esc(m.naziv), mh});
    g.blokovi.push_back(Razmak{1});
    g.blokovi.push_back(Paragraf{QStringLiteral("<b>Proizvođač:</b>"), s.mali});
    stavke(m.proizvodjac);
    // Some modules involve no notified body; for those the subheading is left out along with the
    // list.
    if (m.tijelo) {
        g.blokovi.push_back(Razmak{1});
        g.blokovi.push_back(
            Paragraf{QStringLiteral("<b>Prijavljeno tijelo (Notified Body):</b>"), s.mali});
        stavke(*m.tijelo);
    }
    if (!m.napomena.empty()) {
        g.blokovi.push_back(Razmak{1});
        g.blokovi.push_back(Paragraf{esc(m.napomena), s.kurziv});
    }
    // The gap belongs to the block, so consecutive modules are spaced without the caller adding
    // anything.
    g.blokovi.push_back(Razmak{3.5});
    return g;
}

void moduli(Dokument& dok, const Rezultat& r) {
    const Stilovi& s = stilovi();
    Grupa g = pocetak_sekcije(
        QStringLiteral("Moduli ocjenjivanja usklađenosti (Prilog III, član 14)"), 1.5);
    // The note goes into the heading's group before any module, so it stays with the heading and
    // is printed in both cases below.
    if (!r.napomena_modula.empty()) {
        g.blokovi.push_back(Paragraf{esc(r.napomena_modula), s.kurziv});
        g.blokovi.push_back(Razmak{2.5});
    }
    // Says outright that no module applies, instead of leaving an empty section. The return also
    // guards front() below, which needs at least one module.
    if (r.moduli.empty()) {
        g.blokovi.push_back(Paragraf{QStringLiteral("Za ovu opremu ne primjenjuje se nijedan modul "
                                                    "ocjenjivanja usklađenosti."),
                                     s.tekst});
        dok.dodaj(std::move(g));
        return;
    }
    // The first module joins the heading's group so that the heading is not left alone at the foot
    // of a page. The others are separate groups, and the page can break between them.
    g.blokovi.push_back(blok_modula(modul(r.moduli.front())));
    dok.dodaj(std::move(g));
    for (std::size_t k = 1; k < r.moduli.size(); ++k) dok.dodaj(blok_modula(modul(r.moduli[k])));
}

// Annex II notes; a table's own note is marked when an exception applied.
void napomene(Dokument& dok, const Rezultat& r) {
    const Stilovi& s = stilovi();
    // Holds the heading until the first note takes it along; an empty optional afterwards means
    // that the heading is already in the document.
    std::optional<Grupa> pocetak = pocetak_sekcije(QStringLiteral("Napomene Priloga II"), 1.5);
    for (const Napomena& n : napomene_za_tabelu(r.broj_tabele)) {
        QString izvor = QStringLiteral("<b>") + esc(n.izvor) + QStringLiteral("</b>");
        if (napomena_primijenjena(n, r.primijenjeni_izuzeci))
            izvor += QStringLiteral(" <b><font color=\"#c25a00\">[PRIMIJENJENO]</font></b>");
        Grupa blok{{Paragraf{izvor, s.mali}, Paragraf{esc(n.tekst), s.stavka}, Razmak{2.5}}};
        if (pocetak) {
            pocetak->blokovi.push_back(std::move(blok));
            dok.dodaj(std::move(*pocetak));
            // Needed after the move: a moved-from optional still holds a value, so without the
            // reset the next note would use the heading's group again.
            pocetak.reset();
        } else {
            dok.dodaj(std::move(blok));
        }
    }
    // Reached with a value only if there were no notes; the heading is then added by itself.
    if (pocetak) dok.dodaj(std::move(*pocetak));
}

}  // namespace

QString vremenska_oznaka() {
    // Year first and fixed widths make names sort by time. The resolution is one minute, so two
    // calls within the same minute give the same text.
    return QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd_HHmm"));
}

QString osnova_naziva(const UlazniPodaci& u) {
    // The label is preferred and the name is used just when the label is empty. The choice looks
    // at the raw text, before unusable characters are dropped, so the result can still be empty.
    return detail::osnova_naziva(!u.oznaka_projekta.empty() ? u.oznaka_projekta : u.naziv_opreme);
}

QString osnova_predlozenog_naziva(const UlazniPodaci& u) {
    std::string s = osnova_naziva(u).toStdString();
    // The limit counts UTF-8 bytes, not characters. The cut moves back while it would land on a
    // continuation byte (10xxxxxx): if the limit falls between the two bytes of "č", the whole
    // letter is dropped instead of leaving half of it.
    if (s.size() > NAJDUZA_OSNOVA_NAZIVA) {
        std::size_t kraj = NAJDUZA_OSNOVA_NAZIVA;
        while (kraj > 0 && (static_cast<unsigned char>(s[kraj]) & 0xC0) == 0x80) --kraj;
        s.resize(kraj);
    }
    // A leading "-" would read as an option to whatever takes the name.
    const auto pocetak = s.find_first_not_of("- ");
    // "- P-100" becomes "P-100". If the text is nothing but dashes and blanks, no starting point
    // is found, all of it is erased and the fallback name below is used.
    s.erase(0, pocetak == std::string::npos ? s.size() : pocetak);
    while (!s.empty() && s.back() == ' ') s.pop_back();
    return s.empty() ? QStringLiteral("PED_izvjestaj") : QString::fromStdString(s);
}

QString predlozeni_naziv(const UlazniPodaci& u, const QString& vrijeme) {
    // The length limit covers the base alone; the time and the extension come on top of it.
    return osnova_predlozenog_naziva(u) + QLatin1Char('_') + vrijeme + QStringLiteral(".pdf");
}

std::string ime_u_folderu(const UlazniPodaci& u, const QString& vrijeme) {
    // The same name without an extension. With one `vrijeme` for a whole run, all of its files
    // carry the same time.
    return (osnova_predlozenog_naziva(u) + QLatin1Char('_') + vrijeme).toStdString();
}

PorijekloUnosa porijeklo_iz_ulaza(const UlazniPodaci& u) {
    PorijekloUnosa p;
    // Works back from the record alone, where 0 can mean "not given". For PS that reading applies
    // to a safety accessory only; for other kinds a zero PS keeps the default origin.
    if (u.vrsta_opreme == OPREMA_SIGURNOSNI_PRIBOR && u.ps == 0) p.ps = Porijeklo::nije_dato;
    if (u.v <= 0) p.v = Porijeklo::nije_dato;
    if (u.dn <= 0) p.dn = Porijeklo::nije_dato;
    if (!u.ts) p.ts = Porijeklo::nije_dato;
    return p;
}

PorijekloUnosa porijeklo_celija(const std::array<std::string, BROJ_POLJA>& celije) {
    // The enumerator is the index, so the cells must be in the order of PoljeStavke.
    auto celija = [&](PoljeStavke k) -> const std::string& {
        return celije[static_cast<std::size_t>(k)];
    };
    // Two readings of an empty cell: for a choice it means that the default applied, for a number
    // that nothing was given. TS is a number but uses the first, as it has a default.
    auto izbor = [&](PoljeStavke k) {
        return celija(k).empty() ? Porijeklo::pretpostavljeno : Porijeklo::uneseno;
    };
    auto broj = [&](PoljeStavke k) {
        return celija(k).empty() ? Porijeklo::nije_dato : Porijeklo::uneseno;
    };
    PorijekloUnosa p;
    p.vrsta_opreme = izbor(PoljeStavke::vrsta_opreme);
    p.faza_fluida = izbor(PoljeStavke::faza_fluida);
    p.grupa_fluida = izbor(PoljeStavke::grupa_fluida);
    p.osnov_pribora = izbor(PoljeStavke::osnov_pribora);
    p.ps = broj(PoljeStavke::ps);
    p.v = broj(PoljeStavke::v);
    p.dn = broj(PoljeStavke::dn);
    p.ts = izbor(PoljeStavke::ts);  // an empty TS is the window's 20 °C
    // A unit that is empty or not recognised counts as bar, and below as °C, so the value is then
    // shown in the record's own unit.
    p.jedinica_ps =
        jedinica_pritiska(celija(PoljeStavke::ps_jedinica)).value_or(JedinicaPritiska::BAR);
    p.jedinica_ts =
        jedinica_temperature(celija(PoljeStavke::ts_jedinica)).value_or(JedinicaTemperature::C);
    // Kept only when the cell can be read as a state; otherwise the field stays empty and the
    // report names no typed choice beside the applied one.
    if (const auto f = faza_fluida(celija(PoljeStavke::faza_fluida)))
        p.unesena_faza = std::string(kljuc(*f));
    if (const auto g = grupa_fluida(celija(PoljeStavke::grupa_fluida)))
        p.unesena_grupa = ped::broj(*g);
    // Must follow the order of POSEBNI_SLUCAJEVI, since the report looks the ticks up by position.
    // The compiler rejects too many entries but not too few: a missing one would silently become
    // the enumerator with value 0, so a new case has to be added here as well.
    constexpr std::array<PoljeStavke, POSEBNI_SLUCAJEVI.size()> SLUCAJEVI{
        PoljeStavke::nestabilni_gas, PoljeStavke::prenosni_aparat, PoljeStavke::ekspres_lonac,
        PoljeStavke::topla_voda};
    for (std::size_t k = 0; k < SLUCAJEVI.size(); ++k)
        p.oznaceni_slucajevi[k] = zastavica(celija(SLUCAJEVI[k])).value_or(false);
    return p;
}

QString broj_dokumenta(const UlazniPodaci& u, const std::string& revizija, std::size_t redni_broj) {
    // Only the inputs are hashed; the revision and the running number appear in the number as
    // parts of their own, so a new revision of the same item keeps its fingerprint.
    Otisak o;
    dodaj_ulaz(o, u);
    return detail::broj_dokumenta(!u.oznaka_projekta.empty() ? u.oznaka_projekta : u.naziv_opreme,
                                  o, revizija, redni_broj);
}

QString naslov_pdf(const UlazniPodaci& u) {
    // simplified() removes the blank left over when the label or the name is empty and reduces
    // inner runs to one, so an empty result means that both are empty.
    const QString predmet = (q(u.oznaka_projekta) + u' ' + q(u.naziv_opreme)).simplified();
    return predmet.isEmpty() ? QStringLiteral("Izvještaj o PED klasifikaciji")
                             : QStringLiteral("Izvještaj o PED klasifikaciji — ") + predmet;
}

QByteArray izvjestaj_pdf(const UlazniPodaci& u, const Rezultat& r, const OkolnostiIzvjestaja& o) {
    const QDateTime sada = QDateTime::currentDateTime();
    // Without a project all its fields are empty: the number then has no revision part and the
    // control block leaves the names blank.
    const PodaciProjekta projekat = o.projekat.value_or(PodaciProjekta{});
    // Has to be ready before the document is created, because the page header captures it there.
    const QString broj = broj_dokumenta(u, projekat.revizija, o.redni_broj);
    Dokument dok = novi_dokument(
        naslov_pdf(u), {broj, (q(u.oznaka_projekta) + u' ' + q(u.naziv_opreme)).simplified()});
    zaglavlje(dok, QStringLiteral("Izvještaj o klasifikaciji opreme pod pritiskom"),
              QStringLiteral("Direktiva 2014/68/EU (PED) — Prilog II (razvrstavanje) i "
                             "Prilog III (moduli ocjenjivanja usklađenosti)"));
    info_tabela(dok, u, o, broj, sada);
    baner(dok, r);
    if (o.posuda) komore_posude(dok, *o.posuda);
    if (const auto crtez = crtez_rezultata(u, r)) dijagram(dok, *crtez);
    // Origins recorded when the cells were read take precedence; the guess from the record is just
    // the fallback.
    ulazni_podaci(dok, u, r, o.porijeklo.value_or(porijeklo_iz_ulaza(u)));
    obrazlozenje(dok, r);
    moduli(dok, r);
    napomene(dok, r);
    // The project's author is entered as the one who made the report. This must be the last block,
    // since the control block closes the document.
    kraj_izvjestaja(dok, {projekat.autor, projekat.provjerio, projekat.odobrio});
    return dok.pdf();
}

QString napravi_izvjestaj(const QString& putanja_pdf, const UlazniPodaci& u, const Rezultat& r,
                          const OkolnostiIzvjestaja& o) {
    // The PDF is complete in memory before saving starts, so a failure while it is being built
    // happens before the target file is touched.
    Dokument::sacuvaj(putanja_pdf, izvjestaj_pdf(u, r, o));
    return putanja_pdf;
}

}  // namespace ped::izvjestaj
