#include "ped_report/izvjestaj_sklopa.hpp"

#include <QDateTime>
#include <array>

#include "ped_logic/sklop.hpp"
#include "ped_report/dijelovi_izvjestaja.hpp"
#include "ped_report/izvjestaj.hpp"
#include "ped_report/raspored.hpp"
#include "qtekst/qtekst.hpp"

namespace ped::izvjestaj {

namespace {

using namespace detail;

// Register columns in mm: row, label, name, kind, category, modules.
constexpr std::array<double, 6> KOLONE_REGISTRA_MM{12, 28, 44, 30, 22, 34};
static_assert(KOLONE_REGISTRA_MM[0] + KOLONE_REGISTRA_MM[1] + KOLONE_REGISTRA_MM[2] +
                  KOLONE_REGISTRA_MM[3] + KOLONE_REGISTRA_MM[4] + KOLONE_REGISTRA_MM[5] ==
              SIRINA_TEKSTA_MM);
constexpr double VELICINA_REGISTRA_PT = 8;
const QColor GRESKA{0xa6, 0x1b, 0x1b};  // a failing row's mark and messages

std::vector<StavkaSklopa> klasifikovane(const Sklop& sklop) {
    std::vector<StavkaSklopa> s;
    for (const StavkaRegistra& st : sklop.stavke)
        if (st.ulaz && st.rezultat) s.push_back({&*st.ulaz, &*st.rezultat});
    return s;
}

std::size_t broj_neispravnih(const Sklop& sklop) {
    std::size_t n = 0;
    for (const StavkaRegistra& st : sklop.stavke) n += !(st.ulaz && st.rezultat);
    return n;
}

QString broj_sklopa(const Sklop& sklop) {
    Otisak o;
    o.dodaj(sklop.naziv);
    for (const StavkaRegistra& st : sklop.stavke) {
        o.dodaj(static_cast<double>(st.red));
        o.dodaj(st.oznaka_projekta);
        o.dodaj(st.naziv_opreme);
    }
    return broj_dokumenta(sklop.naziv, o, {}, 1);
}

void info(Dokument& dok, const Sklop& sklop, const QDateTime& sada) {
    const std::size_t neispravnih = broj_neispravnih(sklop);
    const QString stavki = QStringLiteral("%1 (razvrstano %2, neispravno %3)")
                               .arg(sklop.stavke.size())
                               .arg(sklop.stavke.size() - neispravnih)
                               .arg(neispravnih);
    info_tabela(dok, {{QStringLiteral("Projekat / lista:"), ili_crta(sklop.naziv),
                       QStringLiteral("Datum:"), datum_izvjestaja(sada)},
                      {QStringLiteral("Stavki:"), stavki, QStringLiteral("Dokument:"),
                       esc(broj_sklopa(sklop))}});
}

RedBanera red_banera(const std::optional<Kategorija>& k, const char* naziv, const char* opis) {
    const QString ime = QString::fromUtf8(naziv);
    if (!k)
        return {QStringLiteral("—"), SIVA, ime + QStringLiteral(" — ne određuje se"),
                QString::fromUtf8(opis)};
    return {esc(oznaka_kategorije(*k)), QColor(q(boja_kategorije(*k))),
            ime + QStringLiteral(" — ") + esc(tekst_kategorije(*k)), QString::fromUtf8(opis)};
}

void kategorije(Dokument& dok, const KategorijeSklopa& k) {
    Grupa g = pocetak_sekcije(QStringLiteral("Kategorije sklopa (član 14(6))"), 2);
    g.blokovi.push_back(baner(
        {red_banera(k.integracija, "Integracija dijelova sklopa",
                    "Član 14(6)(b): najviša kategorija opreme sklopa, ne računajući sigurnosni "
                    "pribor."),
         red_banera(k.zastita, "Zaštita od prekoračenja granica",
                    "Član 14(6)(c): najviša kategorija opreme koju treba zaštititi.")}));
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

// The modules' short names, broken into lines only after a comma, never
// inside a name such as "B(proj)+D" (a word joiner holds ")+" together).
QString moduli_stavke(const Rezultat& r) {
    QString s;
    for (const std::string& id : r.moduli) {
        if (!s.isEmpty()) s += QStringLiteral(", ");
        s += q(modul(id).kratko).replace(QStringLiteral(")+"), QStringLiteral(")\u2060+"));
    }
    return s.isEmpty() ? QStringLiteral("—") : s;
}

std::vector<Celija> red_registra(const StavkaRegistra& st) {
    const Fontovi& f = registruj_fontove();
    const StilParagrafa tekst = stil(f.r, VELICINA_REGISTRA_PT, 10);
    std::vector<Celija> red{QString::number(st.red), Paragraf{ili_crta(st.oznaka_projekta), tekst},
                            Paragraf{ili_crta(st.naziv_opreme), tekst},
                            Paragraf{ili_crta(std::string(naziv_vrste(st.vrsta_opreme))), tekst}};
    if (st.ulaz && st.rezultat) {
        const Rezultat& r = *st.rezultat;
        StilParagrafa znacka =
            stil(f.b, VELICINA_REGISTRA_PT, 10, QColor(q(tekst_na_boji(boja_rezultata(r)))));
        znacka.poravnanje = Poravnanje::centar;
        Celija kategorija(Paragraf{esc(znacka_rezultata(r)), znacka});
        kategorija.pozadina = QColor(q(boja_rezultata(r)));
        red.push_back(std::move(kategorija));
        red.push_back(moduli_stavke(r));
        return red;
    }
    // A failing row: its messages under its name, and the mark instead of a category.
    StilParagrafa poruka = stil(f.i, VELICINA_REGISTRA_PT - 0.5, 10, GRESKA);
    poruka.prije_pt = 2;
    std::vector<Stavka> naziv{Paragraf{ili_crta(st.naziv_opreme), tekst}};
    for (const std::string& g : st.greske) naziv.push_back(Paragraf{esc(g), poruka});
    red[2] = Celija(std::move(naziv));
    StilParagrafa oznaka = stil(f.b, VELICINA_REGISTRA_PT, 10, GRESKA);
    oznaka.poravnanje = Poravnanje::centar;
    red.push_back(Paragraf{QStringLiteral("neispravno"), oznaka});
    red.push_back(QStringLiteral("—"));
    return red;
}

void registar(Dokument& dok, const Sklop& sklop) {
    Grupa g = pocetak_sekcije(QStringLiteral("Registar opreme"), 2);
    if (sklop.stavke.empty()) {
        g.blokovi.push_back(
            Paragraf{QStringLiteral("Lista nema nijednu stavku."), stilovi().tekst});
        dok.dodaj(std::move(g));
        return;
    }
    Tabela t;
    t.kolone_mm = {KOLONE_REGISTRA_MM.begin(), KOLONE_REGISTRA_MM.end()};
    t.redovi.push_back({"Red", "Oznaka", "Naziv opreme", "Vrsta", "Kategorija", "Moduli"});
    for (const StavkaRegistra& st : sklop.stavke) t.redovi.push_back(red_registra(st));
    stil_tabele_podataka(t, VELICINA_REGISTRA_PT);
    // Narrow columns: the row number and the category badge.
    StilOpsega uske;
    uske.opseg = {0, 0, 0, -1};
    uske.lijevo_pt = 4;
    uske.desno_pt = 4;
    uske.poravnanje = Poravnanje::desno;
    StilOpsega znacke;
    znacke.opseg = {4, 0, 4, -1};
    znacke.lijevo_pt = 3;
    znacke.desno_pt = 3;
    znacke.poravnanje = Poravnanje::centar;
    t.stilovi.push_back(uske);
    t.stilovi.push_back(znacke);
    g.blokovi.push_back(std::move(t));
    dok.dodaj(std::move(g));
}

}  // namespace

QByteArray izvjestaj_sklopa_pdf(const Sklop& sklop) {
    const QDateTime sada = QDateTime::currentDateTime();
    const std::vector<StavkaSklopa> stavke = klasifikovane(sklop);
    const KategorijeSklopa k = kategorije_sklopa(stavke);
    Dokument dok = novi_dokument(QStringLiteral("Izvještaj o PED klasifikaciji sklopa"),
                                 {broj_sklopa(sklop), q(sklop.naziv)});
    zaglavlje(dok, QStringLiteral("Izvještaj o klasifikaciji sklopa opreme pod pritiskom"),
              QStringLiteral("Direktiva 2014/68/EU (PED) — član 14(6) (sklopovi), Prilog II "
                             "(razvrstavanje) i Prilog III (moduli ocjenjivanja usklađenosti)"));
    info(dok, sklop, sada);
    kategorije(dok, k);
    linije_sekcije(dok, QStringLiteral("Obrazloženje"), obrazlozenje(k, broj_neispravnih(sklop)),
                   QStringLiteral("•"));
    registar(dok, sklop);
    kraj_izvjestaja(dok, {});
    return dok.pdf();
}

QString napravi_izvjestaj_sklopa(const QString& putanja_pdf, const Sklop& sklop) {
    Dokument::sacuvaj(putanja_pdf, izvjestaj_sklopa_pdf(sklop));
    return putanja_pdf;
}

}  // namespace ped::izvjestaj
