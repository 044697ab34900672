/*
 * Builds the blocks shared by the reports and the short identifiers printed on them. A report
 * starts with novi_dokument, whose page callback draws the header and footer; the other block
 * functions either append to the Dokument they are given or return a Tabela or Grupa for the
 * caller to append, so the order of calls is the order on paper. Fonts come from registruj_fontove
 * and most paragraph styles from the one shared Stilovi object. The last functions make document
 * numbers: Otisak hashes the inputs, sigurno shortens the label, and broj_dokumenta joins the
 * parts.
 */
#include "ped_report/dijelovi_izvjestaja.hpp"

#include <QRegularExpression>
#include <cstring>

#include "ped_report/resursi.hpp"
#include "qtekst/qtekst.hpp"
#include "verzija/verzija.hpp"

namespace ped::izvjestaj::detail {

namespace {

// With a text width of 170 mm this leaves 46 mm for the logo's column, so a logo 42 mm wide fits
// with 4 mm to spare.
constexpr double KOLONA_NASLOVA_MM = 124;  // header: title, then the logo's column
constexpr double SIRINA_LOGA_MM = 42;
constexpr double PODNOZJE_LINIJA_MM = 14, PODNOZJE_TEKST_MM = 9.5;   // above the bottom edge
constexpr double ZAGLAVLJE_TEKST_MM = 11, ZAGLAVLJE_LINIJA_MM = 13;  // below the top edge
constexpr double VELICINA_RUBA_PT = 7.5;                             // header and footer text
// Characters of the item named in the page header, so that it keeps clear of
// the page number.
constexpr qsizetype PREDMET_U_ZAGLAVLJU = 60;
// Characters of the label in a document number: enough for real tags; the
// fingerprint tells apart longer labels that share their beginning.
constexpr qsizetype OZNAKA_U_BROJU = 32;

QString strana_od(const Strana& s) {
    return QStringLiteral("Strana %1 od %2").arg(s.broj()).arg(s.ukupno());
}

// The document number and the item over a rule, and the page number.
void zaglavlje_strane(Strana& s, const OznakaDokumenta& o) {
    const Fontovi& f = registruj_fontove();
    const double lijevo = MARGINE.lijevo_mm, desno = A4_SIRINA_MM - MARGINE.desno_mm;
    // Heights count from the bottom edge of the page upwards, so a distance from the top edge has
    // to be subtracted from the page height.
    const double tekst = A4_VISINA_MM - ZAGLAVLJE_TEKST_MM;
    const double linija = A4_VISINA_MM - ZAGLAVLJE_LINIJA_MM;
    QString predmet = o.predmet;
    // A name of 75 characters is cut to 59 and gets the ellipsis, so it takes at most 60. Trimming
    // first keeps a blank from standing before the ellipsis.
    if (predmet.size() > PREDMET_U_ZAGLAVLJU)
        predmet = predmet.left(PREDMET_U_ZAGLAVLJU - 1).trimmed() + QStringLiteral("…");
    // Without an item the document number stands alone, with no separating dot after it.
    s.tekst_lijevo(lijevo, tekst,
                   predmet.isEmpty() ? o.broj : o.broj + QStringLiteral("  ·  ") + predmet, f.r,
                   VELICINA_RUBA_PT, SIVA);
    s.tekst_desno(desno, tekst, strana_od(s), f.r, VELICINA_RUBA_PT, SIVA);
    s.linija(lijevo, linija, desno, linija, Crta{0.5, IVICA});
}

void podnozje(Strana& s) {
    const Fontovi& f = registruj_fontove();
    const double lijevo = MARGINE.lijevo_mm, desno = A4_SIRINA_MM - MARGINE.desno_mm;
    s.linija(lijevo, PODNOZJE_LINIJA_MM, desno, PODNOZJE_LINIJA_MM, Crta{0.5, IVICA});
    s.tekst_lijevo(lijevo, PODNOZJE_TEKST_MM, program() + QStringLiteral(" — Direktiva 2014/68/EU"),
                   f.r, VELICINA_RUBA_PT, SIVA);
    s.tekst_desno(desno, PODNOZJE_TEKST_MM, strana_od(s), f.r, VELICINA_RUBA_PT, SIVA);
}

}  // namespace

// Sets four properties and leaves the others (indent, alignment, gaps before and after) at the
// defaults of StilParagrafa; callers adjust those on the returned copy.
StilParagrafa stil(const QString& font, double velicina, double prored, QColor boja) {
    StilParagrafa s;
    s.font = font;
    s.velicina_pt = velicina;
    s.prored_pt = prored;
    s.boja = boja;
    return s;
}

const Stilovi& stilovi() {
    // The lambda runs once, on the first call, and every later call returns the same object, so a
    // reference to it stays valid. The `s` inside the lambda is a separate object being filled,
    // not the static one.
    static const Stilovi s = [] {
        const Fontovi& f = registruj_fontove();
        Stilovi s;
        s.naslov = stil(f.b, 17, 21);
        s.podnaslov = stil(f.r, 9, 13, SIVA);
        s.sekcija = stil(f.b, 10.5, 14);
        s.sekcija.prije_pt = 4;
        s.sekcija.poslije_pt = 2;
        s.tekst = stil(f.r, 9, 13);
        s.mali = stil(f.r, 8, 11, SIVA);
        s.kurziv = stil(f.i, 8, 11, SIVA);
        s.stavka = stil(f.r, 8.6, 12);
        s.stavka.uvlaka_pt = 9;
        return s;
    }();
    return s;
}

QString program() { return QStringLiteral("Ovranik v.") + QString::fromLatin1(ovranik::VERZIJA); }

Dokument novi_dokument(const QString& naslov_dokumenta, const OznakaDokumenta& oznaka) {
    provjeri_pokrivenost(registruj_fontove());
    Dokument dok(MARGINE);
    dok.naslov(naslov_dokumenta);
    dok.autor(QStringLiteral("Ovranik"));
    dok.program(program());
    // `oznaka` is captured by value because the callback outlives this call: the caller may pass a
    // temporary and ask for the PDF much later.
    dok.na_svakoj_strani([oznaka](Strana& s) {
        zaglavlje_strane(s, oznaka);
        podnozje(s);
    });
    return dok;
}

void zaglavlje(Dokument& dok, const QString& naslov_teksta, const QString& podnaslov_teksta) {
    const Stilovi& s = stilovi();
    const Paragraf naslov{naslov_teksta, s.naslov};
    const Paragraf podnaslov{podnaslov_teksta, s.podnaslov};
    const auto& logo = logo_za_pdf();
    // Without a logo the paragraphs go straight into the document at full text width; the table
    // below serves just to set them beside the image.
    if (!logo) {
        dok.dodaj(naslov);
        dok.dodaj(podnaslov);
        dok.dodaj(Razmak{5});
        return;
    }
    Slika slika;
    slika.pikseli = *logo;
    slika.sirina_mm = SIRINA_LOGA_MM;
    // The height follows from the width and the logo's ratio of width to height, so the picture
    // keeps its proportions.
    slika.visina_mm = SIRINA_LOGA_MM / ODNOS_LOGA;
    Tabela t;
    t.kolone_mm = {KOLONA_NASLOVA_MM, SIRINA_TEKSTA_MM - KOLONA_NASLOVA_MM};
    // One row of two cells: the first stacks title and subtitle, the second holds the image.
    t.redovi = {{std::vector<Stavka>{naslov, podnaslov}, Celija(slika)}};
    StilOpsega sve;
    sve.vertikalno = Vertikalno::sredina;
    // No padding, so that the title starts exactly at the left margin and the logo ends at the
    // right one, in line with the blocks below.
    sve.gore_pt = sve.dolje_pt = sve.lijevo_pt = sve.desno_pt = 0;
    StilOpsega desno;
    // A range is first column, first row, last column, last row, counted from 0, with -1 for the
    // last one. This one is the second column of the single row.
    desno.opseg = {1, 0, 1, 0};
    desno.poravnanje = Poravnanje::desno;
    t.stilovi = {sve, desno};
    dok.dodaj(std::move(t));
    dok.dodaj(Razmak{5});
}

QString datum_izvjestaja(const QDateTime& trenutak) {
    // A paragraph keeps one of two blanks; a no-break space keeps both wide.
    return trenutak.toString(QStringLiteral("dd.MM.yyyy")) + QStringLiteral("\u00a0 ") +
           trenutak.toString(QStringLiteral("HH:mm"));
}

// The result is already markup, ready for a Paragraf; escaping it once more would print the
// entities themselves.
QString ili_crta(const std::string& tekst) {
    return tekst.empty() ? QStringLiteral("—") : esc(tekst);
}

void info_tabela(Dokument& dok, const std::vector<RedInfo>& redovi) {
    const Fontovi& f = registruj_fontove();
    const StilParagrafa celija = stil(f.r, 8.5, 11);
    Tabela t;
    t.kolone_mm = {KOLONE_INFO_MM.begin(), KOLONE_INFO_MM.end()};
    // Labels go in as bare strings and take their font from the column styles below, while values
    // are paragraphs with a style of their own. The values are not escaped here, so the caller
    // must have done it.
    for (const RedInfo& r : redovi)
        t.redovi.push_back(
            {r.natpis, Paragraf{r.vrijednost, celija}, r.natpis2, Paragraf{r.vrijednost2, celija}});
    StilOpsega sve;
    sve.font = f.r;
    sve.velicina_pt = 8.5;
    sve.boja = TAMNA;
    sve.pozadina = SVIJETLA;
    sve.okvir = Crta{0.6, IVICA};
    sve.mreza = Crta{0.4, BIJELA};
    sve.gore_pt = 5;
    sve.dolje_pt = 5;
    sve.lijevo_pt = 7;
    StilOpsega natpisi1, natpisi2;
    natpisi1.opseg = {0, 0, 0, -1};
    natpisi2.opseg = {2, 0, 2, -1};
    natpisi1.font = natpisi2.font = f.b;
    // The style of the whole table comes first and the narrower ones after it, so that the bold
    // font of the two label columns replaces the regular one.
    t.stilovi = {sve, natpisi1, natpisi2};
    dok.dodaj(std::move(t));
    dok.dodaj(Razmak{6});
}

Tabela linija_sekcije(const QString& tekst) {
    Tabela t;
    t.kolone_mm = {SIRINA_TEKSTA_MM};
    // The heading must be plain words without markup: upper-casing would also change an entity,
    // turning "&amp;" into "&AMP;".
    t.redovi = {{Paragraf{tekst.toUpper(), stilovi().sekcija}}};
    StilOpsega s;
    s.linija_ispod = Crta{1.1, AKCENAT};
    s.lijevo_pt = 0;
    s.desno_pt = 0;
    s.dolje_pt = 3;
    s.gore_pt = 8;
    t.stilovi = {s};
    return t;
}

Grupa pocetak_sekcije(const QString& naslov, double razmak_mm) {
    Grupa g;
    // Just the heading and its gap are tied to what follows, so a long table added to this group
    // can still continue on the next page. Callers that want the whole group on one page set the
    // flag back to false.
    g.samo_uvod = true;
    g.blokovi.push_back(linija_sekcije(naslov));
    g.blokovi.push_back(Razmak{razmak_mm});
    return g;
}

Tabela baner(const std::vector<RedBanera>& redovi) {
    const Fontovi& f = registruj_fontove();
    Tabela t;
    t.kolone_mm = {KOLONA_ZNACKE_MM, SIRINA_TEKSTA_MM - KOLONA_ZNACKE_MM};
    for (const RedBanera& r : redovi) {
        StilParagrafa znacka =
            stil(f.b, 24, 28, QColor(q(tekst_na_boji(r.boja.name().toStdString()))));
        znacka.poravnanje = Poravnanje::centar;
        Celija lijevo(Paragraf{r.znacka, znacka});
        // The background sits on the cell and not in a range style, because each row has its own
        // colour.
        lijevo.pozadina = r.boja;
        t.redovi.push_back(
            {std::move(lijevo),
             Paragraf{QStringLiteral("<b><font size=\"13\">") + r.naziv +
                          QStringLiteral("</font></b><br/><font size=\"8.5\" color=\"#5c6480\">") +
                          r.opis + QStringLiteral("</font>"),
                      stilovi().tekst}});
    }
    StilOpsega sve;
    sve.vertikalno = Vertikalno::sredina;
    sve.gore_pt = 9;
    sve.dolje_pt = 9;
    sve.okvir = Crta{0.6, IVICA};
    StilOpsega znacke;
    znacke.opseg = {0, 0, 0, -1};
    znacke.lijevo_pt = znacke.desno_pt = 0;
    StilOpsega tekst;
    tekst.opseg = {1, 0, 1, -1};
    tekst.pozadina = SVIJETLA;
    tekst.lijevo_pt = 10;
    t.stilovi = {sve, znacke, tekst};
    // Inner lines are drawn just to part several rows; a banner of one row has the outer frame
    // alone. The change goes to the first style, so `sve` must stay first in the list.
    if (redovi.size() > 1) t.stilovi.front().mreza = Crta{0.6, IVICA};
    return t;
}

// Replaces any styles the table already had, so a caller's own additions must follow this call.
// Row 0 has to be the column headings: it gets the dark style and is the one repeated, and the
// data style starts at row 1.
void stil_tabele_podataka(Tabela& t, double velicina_pt) {
    const Fontovi& f = registruj_fontove();
    StilOpsega sve;
    sve.velicina_pt = velicina_pt;
    sve.okvir = Crta{0.6, IVICA};
    sve.gore_pt = 4.5;
    sve.dolje_pt = 4.5;
    sve.lijevo_pt = 7;
    sve.vertikalno = Vertikalno::sredina;
    StilOpsega zaglavlje;
    zaglavlje.opseg = {0, 0, -1, 0};
    zaglavlje.font = f.b;
    zaglavlje.boja = BIJELA;
    zaglavlje.pozadina = TAMNA;
    StilOpsega podaci;
    podaci.opseg = {0, 1, -1, -1};
    podaci.font = f.r;
    podaci.boja = TAMNA;
    podaci.naizmjenicne_pozadine = {BIJELA, SVIJETLA};
    podaci.linija_ispod = Crta{0.3, IVICA};
    t.stilovi = {sve, zaglavlje, podaci};
    t.ponovljeni_redovi = 1;
}

void linije_sekcije(Dokument& dok, const QString& naslov, const std::vector<std::string>& linije,
                    const QString& znak) {
    // No lines, no section: the heading is left out as well.
    if (linije.empty()) return;
    Grupa g = pocetak_sekcije(naslov, 1.5);
    for (std::size_t k = 0; k < linije.size(); ++k) {
        // Each line is escaped but `znak` is not, so it must be valid markup. The no-break spaces
        // keep their full width, where ordinary blanks would shrink to one.
        Paragraf p{znak + QStringLiteral("\u00a0\u00a0") + esc(linije[k]), stilovi().stavka};
        // The first line travels in the heading's group, which is moved into the document here and
        // not touched again; the later lines are added one by one, so a long list can break
        // between them.
        if (k == 0) {
            g.blokovi.push_back(std::move(p));
            dok.dodaj(std::move(g));
        } else {
            dok.dodaj(std::move(p));
        }
        dok.dodaj(Razmak{1});
    }
}

namespace {

// A table of one cell, used for its background and frame, which surround the whole paragraph.
Tabela tabela_odgovornosti() {
    Tabela t;
    t.kolone_mm = {SIRINA_TEKSTA_MM};
    t.redovi = {{Paragraf{
        QStringLiteral("<b>Napomena o odgovornosti.</b> Ovaj izvještaj je pomoćno sredstvo za "
                       "razvrstavanje opreme pod pritiskom prema Direktivi 2014/68/EU. Konačnu "
                       "odgovornost za ispravno razvrstavanje, izbor modula i ocjenjivanje "
                       "usklađenosti snosi proizvođač. U slučaju nedoumice mjerodavan je izvorni "
                       "tekst Direktive 2014/68/EU."),
        stilovi().mali}}};
    StilOpsega st;
    st.pozadina = QColor(0xfd, 0xf6, 0xe6);
    st.okvir = Crta{0.6, QColor(0xe0, 0xc9, 0x8a)};
    st.gore_pt = 7;
    st.dolje_pt = 7;
    st.lijevo_pt = 9;
    st.desno_pt = 9;
    t.stilovi = {st};
    return t;
}

// Columns of the control block in mm: role, name, gap, date, gap, signature;
// the gaps part the lines to write on.
constexpr std::array<double, 6> KOLONE_KONTROLE_MM{26, 58, 5, 30, 5, 46};
// 26 + 58 + 5 + 30 + 5 + 46 = 170. The widths are whole numbers, which a double holds exactly, so
// comparing with == is reliable; a width such as 0.1 could make it fail.
static_assert(KOLONE_KONTROLE_MM[0] + KOLONE_KONTROLE_MM[1] + KOLONE_KONTROLE_MM[2] +
                  KOLONE_KONTROLE_MM[3] + KOLONE_KONTROLE_MM[4] + KOLONE_KONTROLE_MM[5] ==
              SIRINA_TEKSTA_MM);

Tabela tabela_kontrole(const Potpisnici& p) {
    const Fontovi& f = registruj_fontove();
    const StilParagrafa ime = stil(f.r, 8.5, 11);
    Tabela t;
    t.kolone_mm = {KOLONE_KONTROLE_MM.begin(), KOLONE_KONTROLE_MM.end()};
    t.redovi.push_back({"", "Ime i prezime", "", "Datum", "", "Potpis"});
    // The names are reached through pointers into `p`, which avoids copying them. An empty name
    // gives an empty cell above its line, to be filled in by hand.
    for (const auto& [uloga, osoba] :
         {std::pair{"Izradio", &p.izradio}, std::pair{"Provjerio", &p.provjerio},
          std::pair{"Odobrio", &p.odobrio}})
        t.redovi.push_back({uloga, Paragraf{esc(*osoba), ime}, "", "", "", ""});
    StilOpsega sve;
    sve.font = f.r;
    sve.velicina_pt = 8.5;
    sve.boja = TAMNA;
    // The large padding above the text makes room for handwriting on the line; the heading row
    // takes it back to 2 pt below.
    sve.gore_pt = 14;
    sve.dolje_pt = 3;
    sve.lijevo_pt = 2;
    sve.desno_pt = 2;
    sve.vertikalno = Vertikalno::sredina;
    StilOpsega naslovi;
    naslovi.opseg = {0, 0, -1, 0};
    naslovi.velicina_pt = 7.5;
    naslovi.boja = SIVA;
    naslovi.gore_pt = 2;
    StilOpsega uloge;
    uloge.opseg = {0, 1, 0, -1};
    uloge.font = f.b;
    t.stilovi = {sve, naslovi, uloge};
    // Lines go under name, date and signature from row 1 on. Columns 2 and 4 get none, which is
    // what separates the lines.
    for (int c : {1, 3, 5}) {
        StilOpsega linija;
        linija.opseg = {c, 1, c, -1};
        linija.linija_ispod = Crta{0.5, SIVA};
        t.stilovi.push_back(linija);
    }
    return t;
}

}  // namespace

void kraj_nepotpunog_izvjestaja(Dokument& dok, const QString& razlog) {
    Grupa g = pocetak_sekcije(QStringLiteral("Kontrola dokumenta"), 1);
    // Clearing the flag keeps heading, reason and disclaimer together as one block instead of
    // tying the heading alone to what follows.
    g.samo_uvod = false;
    g.blokovi.push_back(Paragraf{razlog, stilovi().tekst});
    g.blokovi.push_back(Razmak{6});
    g.blokovi.push_back(tabela_odgovornosti());
    dok.dodaj(std::move(g));
}

// Has the same structure as the incomplete ending, with the table for signatures in place of the
// reason.
void kraj_izvjestaja(Dokument& dok, const Potpisnici& p) {
    Grupa g = pocetak_sekcije(QStringLiteral("Kontrola dokumenta"), 1);
    g.samo_uvod = false;
    g.blokovi.push_back(tabela_kontrole(p));
    g.blokovi.push_back(Razmak{6});
    g.blokovi.push_back(tabela_odgovornosti());
    dok.dodaj(std::move(g));
}

QString osnova_naziva(const std::string& izvor) {
    QString osnova;
    // Letters and numbers of any script stay (č, ć, đ, š, ž), and blank, "-", "_".
    for (const char32_t c : QString::fromStdString(izvor).toUcs4()) {
        const QString znak = QString::fromUcs4(&c, 1);
        if (QChar::isLetterOrNumber(c) || c == U' ' || c == U'-' || c == U'_') osnova += znak;
    }
    return osnova.trimmed();
}

void Otisak::dodaj(std::string_view tekst) {
    // A unit separator ends the text: "ab" + "c" is not "a" + "bc".
    for (const char c : std::string(tekst) + '\x1f') {
        // FNV-1a takes the XOR first and the multiplication second. The cast matters: a negative
        // char would be sign-extended and change the upper bits too.
        h_ ^= static_cast<unsigned char>(c);
        h_ *= 1099511628211ull;
    }
}

void Otisak::dodaj(double broj) {
    // Hashes the bytes of the number as stored, so 0.0 and -0.0 give different results. The length
    // is fixed, so no separator is needed.
    char bajtovi[sizeof broj];
    std::memcpy(bajtovi, &broj, sizeof broj);
    for (const char c : bajtovi) {
        h_ ^= static_cast<unsigned char>(c);
        h_ *= 1099511628211ull;
    }
}

// The order of the fields is part of the fingerprint: moving, adding or dropping one changes the
// document numbers of records that are otherwise the same.
void dodaj_ulaz(Otisak& o, const UlazniPodaci& u) {
    for (const std::string* t : {&u.vrsta_opreme, &u.faza_fluida, &u.osnov_pribora, &u.naziv_opreme,
                                 &u.oznaka_projekta, &u.fluid, &u.h_oznake})
        o.dodaj(*t);
    for (const double x : {static_cast<double>(u.grupa_fluida), u.ps, u.v, u.dn}) o.dodaj(x);
    // A value no real temperature can have stands for a missing one, so an empty TS and 0 °C give
    // different fingerprints.
    o.dodaj(u.ts ? *u.ts : -1e300);
    o.dodaj(u.tacka_paljenja ? *u.tacka_paljenja : -1e300);
    o.dodaj(u.sig_pribor_kat_opreme ? kod(*u.sig_pribor_kat_opreme) : std::string_view("-"));
    for (const bool b : {u.nestabilni_gas, u.prenosni_aparat, u.ekspres_lonac, u.topla_voda})
        o.dodaj(b ? "1" : "0");
}

QString sigurno(const std::string& tekst, qsizetype najvise) {
    QString s;
    // Decomposition splits "č" into "c" and its mark, and the mark is skipped. "đ" has no
    // decomposition and is replaced by hand. "Posuda đ/2" becomes "Posuda-d-2".
    for (const QChar c : QString::fromStdString(tekst).normalized(QString::NormalizationForm_KD)) {
        if (c.category() == QChar::Mark_NonSpacing) continue;
        const QChar z = c == u'đ' ? QChar(u'd') : c == u'Đ' ? QChar(u'D') : c;
        if (z.unicode() < 128 && z.isLetterOrNumber())
            s += z;
        else if (!s.isEmpty() && !s.endsWith(u'-'))
            s += u'-';
    }
    // The cut may fall right after a "-", so trailing ones are removed afterwards; the result can
    // then be shorter than `najvise`, or empty when no letter or digit was found.
    s = s.left(najvise);
    while (s.endsWith(u'-')) s.chop(1);
    return s;
}

QString broj_dokumenta(const std::string& oznaka, const Otisak& otisak, const std::string& revizija,
                       std::size_t redni_broj) {
    QStringList dijelovi{QStringLiteral("OVR")};
    if (const QString o = sigurno(oznaka, OZNAKA_U_BROJU); !o.isEmpty()) dijelovi << o;
    // Shifting by 40 leaves the upper 24 of 64 bits, which is six hexadecimal digits; smaller
    // values are padded, so 0xAB12 prints as "00AB12".
    dijelovi << QString::number(otisak.vrijednost() >> 40, 16).rightJustified(6, u'0').toUpper();
    if (const QString r = sigurno(revizija, OZNAKA_U_BROJU); !r.isEmpty())
        dijelovi << QStringLiteral("R") + r;
    // Padding never cuts: 7 gives "007" and 1000 gives "1000", so numbers past 999 stay distinct.
    dijelovi << QString::number(redni_broj).rightJustified(3, u'0');
    return dijelovi.join(u'-');
}

}  // namespace ped::izvjestaj::detail
