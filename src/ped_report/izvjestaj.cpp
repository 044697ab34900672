#include "izvjestaj.hpp"

#include <QBuffer>
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageWriter>
#include <QRegularExpression>
#include <array>
#include <cmath>
#include <vector>

#include "putanje.hpp"
#include "qtekst.hpp"
#include "raspored.hpp"

namespace ped::izvjestaj {

namespace {

// Colours of the report.
const QColor TAMNA("#141828");
const QColor SIVA("#5c6480");
const QColor SVIJETLA("#eef0f7");
const QColor AKCENAT("#00877a");
const QColor IVICA("#c9cede");
const QColor BIJELA("#ffffff");

std::vector<QString> folderi_fontova() {
    return {QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("fonts")),
            QStringLiteral("/usr/share/fonts/truetype/dejavu")};
}

std::optional<std::vector<QString>> zadani_folderi;

// Page geometry in mm: A4 portrait, and the widths of the report's blocks
// within the text width.
constexpr Margine MARGINE{20, 20, 18, 20};
constexpr double SIRINA_TEKSTA_MM = A4_SIRINA_MM - MARGINE.lijevo_mm - MARGINE.desno_mm;
constexpr double KOLONA_NASLOVA_MM = 124;  // header: title, then the logo's column
constexpr double SIRINA_LOGA_MM = 42;
constexpr std::array<double, 4> KOLONE_INFO_MM{32, 63, 22, 53};
constexpr double KOLONA_ZNACKE_MM = 28;     // banner: badge, then name and description
constexpr double KOLONA_PARAMETRA_MM = 70;  // inputs: parameter, then value
constexpr double SIRINA_DIJAGRAMA_MM = 160;
// Characters of the label or name in the document code, so that the code
// stays on one line of its cell.
constexpr qsizetype DUZINA_OSNOVE_SIFRE = 6;
constexpr double PODNOZJE_LINIJA_MM = 14, PODNOZJE_TEKST_MM = 9.5;  // above the bottom edge
static_assert(SIRINA_TEKSTA_MM == 170);
static_assert(KOLONE_INFO_MM[0] + KOLONE_INFO_MM[1] + KOLONE_INFO_MM[2] + KOLONE_INFO_MM[3] ==
              SIRINA_TEKSTA_MM);

// Paragraph styles from the base: regular 9 pt on 13 pt, dark, left-aligned.
StilParagrafa stil(const QString& font, double velicina, double prored, QColor boja = TAMNA) {
    StilParagrafa s;
    s.font = font;
    s.velicina_pt = velicina;
    s.prored_pt = prored;
    s.boja = boja;
    return s;
}

struct Stilovi {
    StilParagrafa naslov, podnaslov, sekcija, tekst, mali, kurziv, stavka;
};

const Stilovi& stilovi() {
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

Tabela linija_sekcije(const QString& tekst) {
    Tabela t;
    t.kolone_mm = {SIRINA_TEKSTA_MM};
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

void podnozje(Strana& s) {
    const Fontovi& f = registruj_fontove();
    const double lijevo = MARGINE.lijevo_mm, desno = A4_SIRINA_MM - MARGINE.desno_mm;
    s.linija(lijevo, PODNOZJE_LINIJA_MM, desno, PODNOZJE_LINIJA_MM, Crta{0.5, IVICA});
    s.tekst_lijevo(lijevo, PODNOZJE_TEKST_MM, QStringLiteral("Ovranik — Direktiva 2014/68/EU"), f.r,
                   7.5, SIVA);
    s.tekst_desno(desno, PODNOZJE_TEKST_MM,
                  QStringLiteral("Strana %1 od %2").arg(s.broj()).arg(s.ukupno()), f.r, 7.5, SIVA);
}

// A section's heading and the gap under it, kept with the block the caller
// adds next: a heading never ends a page.
Grupa pocetak_sekcije(const QString& naslov, double razmak_mm) {
    Grupa g;
    g.samo_uvod = true;
    g.blokovi.push_back(linija_sekcije(naslov));
    g.blokovi.push_back(Razmak{razmak_mm});
    return g;
}

// ---- Sections -----------------------------------------------------------------

// Title and subtitle, beside the logo when there is one.
void zaglavlje(Dokument& dok) {
    const Stilovi& s = stilovi();
    const Paragraf naslov{QStringLiteral("Izvještaj o klasifikaciji opreme pod pritiskom"),
                          s.naslov};
    const Paragraf podnaslov{
        QStringLiteral("Direktiva 2014/68/EU (PED) — Prilog II (razvrstavanje) i "
                       "Prilog III (moduli ocjenjivanja usklađenosti)"),
        s.podnaslov};
    const auto& logo = logo_za_pdf();
    if (!logo) {
        dok.dodaj(naslov);
        dok.dodaj(podnaslov);
        dok.dodaj(Razmak{5});
        return;
    }
    Slika slika;
    if (const auto* podaci = std::get_if<QByteArray>(&*logo))
        slika.podaci = *podaci;
    else
        slika.putanja = std::get<QString>(*logo);
    slika.sirina_mm = SIRINA_LOGA_MM;
    slika.visina_mm = SIRINA_LOGA_MM / ODNOS_LOGA;
    Tabela t;
    t.kolone_mm = {KOLONA_NASLOVA_MM, SIRINA_TEKSTA_MM - KOLONA_NASLOVA_MM};
    t.redovi = {{std::vector<Stavka>{naslov, podnaslov}, Celija(slika)}};
    StilOpsega sve;
    sve.vertikalno = Vertikalno::sredina;
    sve.gore_pt = sve.dolje_pt = sve.lijevo_pt = sve.desno_pt = 0;
    StilOpsega desno;
    desno.opseg = {1, 0, 1, 0};
    desno.poravnanje = Poravnanje::desno;
    t.stilovi = {sve, desno};
    dok.dodaj(std::move(t));
    dok.dodaj(Razmak{5});
}

// Equipment, date and document code.
void info_tabela(Dokument& dok, const UlazniPodaci& u, const QDateTime& sada) {
    const Fontovi& f = registruj_fontove();
    const StilParagrafa celija = stil(f.r, 8.5, 11);
    auto ili_crta = [](const std::string& t) { return t.empty() ? QStringLiteral("—") : esc(t); };
    Tabela t;
    t.kolone_mm = {KOLONE_INFO_MM.begin(), KOLONE_INFO_MM.end()};
    t.redovi = {{"Naziv opreme:", Paragraf{ili_crta(u.naziv_opreme), celija},
                 "Datum:", sada.toString(QStringLiteral("dd.MM.yyyy  HH:mm"))},
                {"Oznaka / projekat:", Paragraf{ili_crta(u.oznaka_projekta), celija},
                 "Dokument:", sifra_dokumenta(u, sada)}};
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
    t.stilovi = {sve, natpisi1, natpisi2};
    dok.dodaj(std::move(t));
    dok.dodaj(Razmak{6});
}

// The text under the result's name: the out-of-scope text (Article 1(1)),
// the one-line text of an exception that replaced the modules, else the
// category's description.
QString opis_rezultata(const Rezultat& r) {
    if (r.van_opsega_ped) return q(VAN_OPSEGA_OPIS);
    if (const auto izuzetak = izuzetak_modula(r)) return q(*izuzetak);
    return q(opis_kategorije(r.kategorija).opis);
}

// The badge in the result's colour beside its name and description; out of
// the directive's scope in neutral grey, never a category's face.
void baner(Dokument& dok, const Rezultat& r) {
    const Fontovi& f = registruj_fontove();
    const std::string_view boja = boja_rezultata(r);
    StilParagrafa znacka_stil = stil(f.b, 24, 28, QColor(q(tekst_na_boji(boja))));
    znacka_stil.poravnanje = Poravnanje::centar;
    Tabela t;
    t.kolone_mm = {KOLONA_ZNACKE_MM, SIRINA_TEKSTA_MM - KOLONA_ZNACKE_MM};
    t.redovi = {
        {Paragraf{esc(znacka_rezultata(r)), znacka_stil},
         Paragraf{QStringLiteral("<b><font size=\"13\">") + esc(naziv_rezultata(r)) +
                      QStringLiteral("</font></b><br/><font size=\"8.5\" color=\"#5c6480\">") +
                      esc(opis_rezultata(r)) + QStringLiteral("</font>"),
                  stilovi().tekst}}};
    StilOpsega sve;
    sve.vertikalno = Vertikalno::sredina;
    sve.gore_pt = 9;
    sve.dolje_pt = 9;
    sve.okvir = Crta{0.6, IVICA};
    StilOpsega znacka;
    znacka.opseg = {0, 0, 0, 0};
    znacka.pozadina = QColor(q(boja));
    znacka.lijevo_pt = znacka.desno_pt = 0;
    StilOpsega tekst;
    tekst.opseg = {1, 0, 1, 0};
    tekst.pozadina = SVIJETLA;
    tekst.lijevo_pt = 10;
    t.stilovi = {sve, znacka, tekst};
    dok.dodaj(std::move(t));
}

// The result's table with its working point, or nothing without a table
// (a safety accessory).
std::optional<charts::Crtez> crtez_rezultata(const UlazniPodaci& u, const Rezultat& r) {
    if (!r.broj_tabele) return std::nullopt;
    const int t = *r.broj_tabele;
    return charts::Crtez{t, u.ps, dimenzija(u, t), r.kategorija, {}};
}

// The print variant of a drawing as PNG data; a report without its diagram
// would say less than it should, so a failure here is the report's.
QByteArray png_stampe(const charts::Crtez& c) {
    charts::Figura fig(charts::STAMPA_SIRINA_IN, charts::STAMPA_VISINA_IN, charts::DPI_STAMPE);
    charts::nacrtaj_dijagram(fig, c.broj_tabele, c.ps, c.dim, c.kategorija, c.naslov_dodatak, true);
    QByteArray png;
    QBuffer b(&png);
    b.open(QIODevice::WriteOnly);
    QImageWriter pisac(&b, "png");
    if (!pisac.write(fig.slika(charts::DPI_STAMPE)))
        throw GreskaIzvjestaja("Dijagram se ne može pretvoriti u sliku: " +
                               pisac.errorString().toStdString());
    return png;
}

// The diagram in the print palette, kept on one page with its caption.
void dijagram(Dokument& dok, const charts::Crtez& crtez) {
    const QByteArray png = png_stampe(crtez);
    constexpr double visina =
        SIRINA_DIJAGRAMA_MM * charts::STAMPA_VISINA_IN / charts::STAMPA_SIRINA_IN;
    dok.dodaj(Grupa{
        {linija_sekcije(QStringLiteral("Dijagram razvrstavanja (Prilog II)")), Razmak{2},
         Slika{{}, png, SIRINA_DIJAGRAMA_MM, visina}, Razmak{1.5},
         Paragraf{QStringLiteral("Dijagram je generisan programski iz iste funkcije koja računa "
                                 "kategoriju, u log-log razmjeri. Bijela tačka označava radne "
                                 "parametre opreme."),
                  stilovi().kurziv}}});
}

// The rows of the input table that apply to this input and result.
std::vector<std::vector<Celija>> redovi_ulaza(const UlazniPodaci& u, const Rezultat& r) {
    std::vector<std::vector<Celija>> redovi{{"Parametar", "Vrijednost"}};
    auto red = [&](const char* naziv, QString vrijednost) {
        redovi.push_back({QString::fromUtf8(naziv), std::move(vrijednost)});
    };
    red("Vrsta opreme", q(naziv_vrste(u.vrsta_opreme)));
    if (u.vrsta_opreme != OPREMA_PARNI_KOTAO && u.vrsta_opreme != OPREMA_SIGURNOSNI_PRIBOR) {
        red("Stanje fluida", q(naziv_faze(u.faza_fluida)));
        red("Grupa opasnosti fluida", QString::fromStdString(naziv_grupe(u.grupa_fluida)));
    }
    red("PS — najveći dozvoljeni pritisak", q(fmt(u.ps)) + QStringLiteral(" bar"));
    if (je_v_tabela(r.broj_tabele) || r.kategorija_v)
        red("V — zapremina", q(fmt(u.v)) + QStringLiteral(" l"));
    if (je_dn_tabela(r.broj_tabele) || r.kategorija_dn) red("DN — nazivni prečnik", q(fmt(u.dn)));
    if (u.ts) red("TS — najveća dozvoljena temperatura", q(fmt(u.ts)) + QStringLiteral(" °C"));
    if (r.psv) red("PS × V", q(fmt(r.psv)) + QStringLiteral(" bar·l"));
    if (r.psdn) red("PS × DN", q(fmt(r.psdn)));
    if (r.broj_tabele) {
        red("Primijenjena tabela", q(naziv_tabele(*r.broj_tabele)));
        red("Pravni osnov", q(clan_tabele(*r.broj_tabele)));
    }
    if (r.kategorija_prije_izuzetka)
        red("Kategorija prije izuzetka", q(kod(*r.kategorija_prije_izuzetka)));
    return redovi;
}

void ulazni_podaci(Dokument& dok, const UlazniPodaci& u, const Rezultat& r) {
    const Fontovi& f = registruj_fontove();
    Tabela t;
    t.kolone_mm = {KOLONA_PARAMETRA_MM, SIRINA_TEKSTA_MM - KOLONA_PARAMETRA_MM};
    t.redovi = redovi_ulaza(u, r);
    StilOpsega sve;
    sve.velicina_pt = 8.4;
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
    Grupa g = pocetak_sekcije(QStringLiteral("Ulazni podaci"), 2);
    g.blokovi.push_back(std::move(t));
    dok.dodaj(std::move(g));
}

void obrazlozenje(Dokument& dok, const Rezultat& r) {
    if (r.obrazlozenje.empty()) return;
    Grupa g = pocetak_sekcije(QStringLiteral("Obrazloženje"), 1.5);
    for (std::size_t k = 0; k < r.obrazlozenje.size(); ++k) {
        Paragraf p{QStringLiteral("•\u00a0\u00a0") + esc(r.obrazlozenje[k]), stilovi().stavka};
        if (k == 0) {
            g.blokovi.push_back(std::move(p));
            dok.dodaj(std::move(g));
        } else {
            dok.dodaj(std::move(p));
        }
        dok.dodaj(Razmak{1});
    }
}

// One module: its name, the duties of the manufacturer and of the notified
// body, and its note, kept on one page.
Grupa blok_modula(const Modul& m) {
    const Stilovi& s = stilovi();
    const StilParagrafa mh = stil(registruj_fontove().r, 9.5, 13);
    Grupa g;
    auto stavke = [&](std::span<const std::string_view> linije) {
        for (std::string_view l : linije)
            g.blokovi.push_back(Paragraf{QStringLiteral("–\u00a0\u00a0") + esc(l), s.stavka});
    };
    g.blokovi.push_back(Paragraf{
        QStringLiteral("<b>") + esc(m.oznaka) + QStringLiteral("</b> — ") + esc(m.naziv), mh});
    g.blokovi.push_back(Razmak{1});
    g.blokovi.push_back(Paragraf{QStringLiteral("<b>Proizvođač:</b>"), s.mali});
    stavke(m.proizvodjac);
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
    g.blokovi.push_back(Razmak{3.5});
    return g;
}

void moduli(Dokument& dok, const Rezultat& r) {
    const Stilovi& s = stilovi();
    Grupa g = pocetak_sekcije(
        QStringLiteral("Moduli ocjenjivanja usklađenosti (Prilog III, član 14)"), 1.5);
    if (!r.napomena_modula.empty()) {
        g.blokovi.push_back(Paragraf{esc(r.napomena_modula), s.kurziv});
        g.blokovi.push_back(Razmak{2.5});
    }
    if (r.moduli.empty()) {
        g.blokovi.push_back(Paragraf{QStringLiteral("Za ovu opremu ne primjenjuje se nijedan modul "
                                                    "ocjenjivanja usklađenosti."),
                                     s.tekst});
        dok.dodaj(std::move(g));
        return;
    }
    g.blokovi.push_back(blok_modula(modul(r.moduli.front())));
    dok.dodaj(std::move(g));
    for (std::size_t k = 1; k < r.moduli.size(); ++k) dok.dodaj(blok_modula(modul(r.moduli[k])));
}

// Annex II notes; a table's own note is marked when an exception applied.
void napomene(Dokument& dok, const Rezultat& r) {
    const Stilovi& s = stilovi();
    std::optional<Grupa> pocetak = pocetak_sekcije(QStringLiteral("Napomene Priloga II"), 1.5);
    for (const Napomena& n : napomene_za_tabelu(r.broj_tabele)) {
        QString izvor = QStringLiteral("<b>") + esc(n.izvor) + QStringLiteral("</b>");
        if (napomena_primijenjena(n, r.primijenjeni_izuzeci))
            izvor += QStringLiteral(" <b><font color=\"#c25a00\">[PRIMIJENJENO]</font></b>");
        Grupa blok{{Paragraf{izvor, s.mali}, Paragraf{esc(n.tekst), s.stavka}, Razmak{2.5}}};
        if (pocetak) {
            pocetak->blokovi.push_back(std::move(blok));
            dok.dodaj(std::move(*pocetak));
            pocetak.reset();
        } else {
            dok.dodaj(std::move(blok));
        }
    }
    if (pocetak) dok.dodaj(std::move(*pocetak));
}

void odgovornost(Dokument& dok) {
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
    st.pozadina = QColor("#fdf6e6");
    st.okvir = Crta{0.6, QColor("#e0c98a")};
    st.gore_pt = 7;
    st.dolje_pt = 7;
    st.lijevo_pt = 9;
    st.desno_pt = 9;
    t.stilovi = {st};
    dok.dodaj(Razmak{4});
    dok.dodaj(std::move(t));
}

// Lanczos kernel with three lobes.
double lanczos3(double x) {
    x = std::abs(x);
    if (x < 1e-12) return 1.0;
    if (x >= 3.0) return 0.0;
    const double px = M_PI * x;
    return 3.0 * std::sin(px) * std::sin(px / 3.0) / (px * px);
}

// Weights of one output sample along one axis.
struct Tezine {
    int prvi;
    std::vector<double> w;
};

std::vector<Tezine> tezine(int ulaz, int izlaz) {
    const double omjer = static_cast<double>(ulaz) / izlaz;
    const double sirenje = std::max(1.0, omjer);  // widen the kernel when shrinking
    const double doseg = 3.0 * sirenje;
    std::vector<Tezine> t(static_cast<std::size_t>(izlaz));
    for (int i = 0; i < izlaz; ++i) {
        const double centar = (i + 0.5) * omjer;
        const int od = std::max(0, static_cast<int>(std::floor(centar - doseg)));
        const int do_ = std::min(ulaz - 1, static_cast<int>(std::ceil(centar + doseg)));
        Tezine& z = t[static_cast<std::size_t>(i)];
        z.prvi = od;
        double zbir = 0;
        for (int k = od; k <= do_; ++k) {
            const double w = lanczos3((k + 0.5 - centar) / sirenje);
            z.w.push_back(w);
            zbir += w;
        }
        for (double& w : z.w) w /= zbir;
    }
    return t;
}

}  // namespace

void postavi_foldere_fontova(std::vector<QString> folderi) { zadani_folderi = std::move(folderi); }

const Fontovi& registruj_fontove() {
    static const Fontovi fontovi = [] {
        Fontovi osnovni{QStringLiteral("Helvetica"), QStringLiteral("Helvetica-Bold"),
                        QStringLiteral("Helvetica-Oblique")};
        const std::pair<const char*, const char*> lica[] = {
            {"DejaVuSans.ttf", "DejaVuSans"},
            {"DejaVuSans-Bold.ttf", "DejaVuSans-Bold"},
            {"DejaVuSans-Oblique.ttf", "DejaVuSans-Oblique"}};
        for (const QString& folder : zadani_folderi.value_or(folderi_fontova())) {
            int nadjeno = 0;
            for (const auto& [fajl, ime] : lica) {
                const QString put = QDir(folder).filePath(QString::fromLatin1(fajl));
                if (QFileInfo::exists(put) && registruj_font(put, QString::fromLatin1(ime)))
                    ++nadjeno;
            }
            if (nadjeno == 3)
                return Fontovi{QStringLiteral("DejaVuSans"), QStringLiteral("DejaVuSans-Bold"),
                               QStringLiteral("DejaVuSans-Oblique")};
        }
        return osnovni;
    }();
    return fontovi;
}

void provjeri_pokrivenost(const Fontovi& f) {
    // Every character the report prints: ASCII letters, digits and signs,
    // Bosnian letters, and the signs of its fixed texts and data.
    static const QString znakovi = QStringLiteral(
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789"
        ".,:;!?()[]/-+=<>&%\"'čćžšđČĆŽŠĐ—–•×·°≤→");
    for (const QString& ime : {f.r, f.b, f.i}) {
        const Pokrivenost p = pokrivenost(ime, znakovi);
        if (!p.nedostaju.isEmpty())
            throw GreskaIzvjestaja(
                QStringLiteral("Font \"%1\" nema znakove \"%2\" koje izvještaj ispisuje, pa "
                               "izvještaj ne bi bio čitljiv. Instalirajte fontove DejaVu Sans "
                               "ili ih stavite u folder fonts pored programa.")
                    .arg(p.porodica, p.nedostaju)
                    .toStdString());
    }
}

QImage lanczos(const QImage& slika, int w, int h) {
    const QImage src = slika.convertToFormat(QImage::Format_RGB888);
    const int sw = src.width(), sh = src.height();
    // Horizontal pass into floats, then vertical into the result.
    const auto tx = tezine(sw, w), ty = tezine(sh, h);
    std::vector<float> medju(static_cast<std::size_t>(w) * sh * 3);
    for (int y = 0; y < sh; ++y) {
        const uchar* red = src.constScanLine(y);
        for (int x = 0; x < w; ++x) {
            const Tezine& t = tx[static_cast<std::size_t>(x)];
            double c[3] = {0, 0, 0};
            for (std::size_t k = 0; k < t.w.size(); ++k)
                for (int ch = 0; ch < 3; ++ch)
                    c[ch] += t.w[k] * red[(t.prvi + static_cast<int>(k)) * 3 + ch];
            for (int ch = 0; ch < 3; ++ch)
                medju[(static_cast<std::size_t>(y) * w + x) * 3 + ch] = static_cast<float>(c[ch]);
        }
    }
    QImage rez(w, h, QImage::Format_RGB888);
    for (int y = 0; y < h; ++y) {
        const Tezine& t = ty[static_cast<std::size_t>(y)];
        uchar* red = rez.scanLine(y);
        for (int x = 0; x < w; ++x)
            for (int ch = 0; ch < 3; ++ch) {
                double c = 0;
                for (std::size_t k = 0; k < t.w.size(); ++k)
                    c +=
                        t.w[k] *
                        medju[(static_cast<std::size_t>(t.prvi + static_cast<int>(k)) * w + x) * 3 +
                              ch];
                red[x * 3 + ch] = static_cast<uchar>(std::clamp(std::lround(c), 0L, 255L));
            }
    }
    return rez;
}

std::optional<Logo> ucitaj_logo(const QString& fajl) {
    if (!QFileInfo::exists(fajl)) return std::nullopt;
    const QImage izvor(fajl);
    if (izvor.isNull()) return std::nullopt;  // a header without logo, never a failed report
    const QImage mala = lanczos(izvor, 520, static_cast<int>(520 / ODNOS_LOGA));
    QByteArray png;
    QBuffer b(&png);
    b.open(QIODevice::WriteOnly);
    QImageWriter w(&b, "png");
    w.setQuality(0);  // smallest file
    if (!w.write(mala)) return Logo{fajl};
    return Logo{png};
}

const std::optional<Logo>& logo_za_pdf() {
    static const std::optional<Logo> logo = ucitaj_logo(putanje::LOGO());
    return logo;
}

QString vremenska_oznaka() {
    return QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd_HHmm"));
}

QString osnova_naziva(const UlazniPodaci& u) {
    const std::string& izvor = !u.oznaka_projekta.empty() ? u.oznaka_projekta : u.naziv_opreme;
    QString osnova;
    // Letters and numbers of any script stay (č, ć, đ, š, ž), and blank, "-", "_".
    for (const char32_t c : QString::fromStdString(izvor).toUcs4()) {
        const QString znak = QString::fromUcs4(&c, 1);
        if (QChar::isLetterOrNumber(c) || c == U' ' || c == U'-' || c == U'_') osnova += znak;
    }
    return osnova.trimmed();
}

QString predlozeni_naziv(const UlazniPodaci& u, const QString& vrijeme) {
    QString osnova = osnova_naziva(u);
    if (osnova.isEmpty()) osnova = QStringLiteral("PED_izvjestaj");
    return osnova + QLatin1Char('_') + vrijeme + QStringLiteral(".pdf");
}

std::string ime_u_folderu(const UlazniPodaci& u, const QString& vrijeme) {
    const QString predlozeno = predlozeni_naziv(u, vrijeme);
    const QString dodatak = QLatin1Char('_') + vrijeme + QStringLiteral(".pdf");
    std::string s = predlozeno.left(predlozeno.size() - dodatak.size()).toStdString();
    if (s.size() > NAJDUZA_OSNOVA) {
        std::size_t kraj = NAJDUZA_OSNOVA;
        while (kraj > 0 && (static_cast<unsigned char>(s[kraj]) & 0xC0) == 0x80) --kraj;
        s.resize(kraj);
    }
    const auto pocetak = s.find_first_not_of("- ");
    s.erase(0, pocetak == std::string::npos ? s.size() : pocetak);
    while (!s.empty() && s.back() == ' ') s.pop_back();
    if (s.empty() || s == "." || s == "..") s = "PED_izvjestaj";
    return s + "_" + vrijeme.toStdString();
}

QString sifra_dokumenta(const UlazniPodaci& u, const QDateTime& trenutak) {
    QString osnova = osnova_naziva(u).left(DUZINA_OSNOVE_SIFRE).trimmed();
    osnova.replace(QRegularExpression(QStringLiteral("\\s+")), QStringLiteral("-"));
    return QStringLiteral("OVR-") + (osnova.isEmpty() ? QString() : osnova + u'-') +
           trenutak.toString(QStringLiteral("yyMMdd-HHmmss"));
}

QByteArray izvjestaj_pdf(const UlazniPodaci& u, const Rezultat& r) {
    provjeri_pokrivenost(registruj_fontove());
    const QDateTime sada = QDateTime::currentDateTime();
    Dokument dok(MARGINE);
    dok.naslov(QStringLiteral("Izvještaj o PED klasifikaciji"));
    dok.autor(QStringLiteral("Ovranik"));
    dok.na_svakoj_strani(podnozje);
    zaglavlje(dok);
    info_tabela(dok, u, sada);
    baner(dok, r);
    if (const auto crtez = crtez_rezultata(u, r)) dijagram(dok, *crtez);
    ulazni_podaci(dok, u, r);
    obrazlozenje(dok, r);
    moduli(dok, r);
    napomene(dok, r);
    odgovornost(dok);
    return dok.pdf();
}

QString napravi_izvjestaj(const QString& putanja_pdf, const UlazniPodaci& u, const Rezultat& r) {
    Dokument::sacuvaj(putanja_pdf, izvjestaj_pdf(u, r));
    return putanja_pdf;
}

}  // namespace ped::izvjestaj
