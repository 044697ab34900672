// Texts, style sheets and rich-text documents of a classification result.
// Every text taken from the records or the vocabularies is escaped before it
// goes into HTML; colours go in as they are.
#include "app/dokumenti.hpp"

#include <string>

#include "qtekst/qtekst.hpp"

namespace dokumenti {

namespace {

using ped::Kategorija;

// Colours of the documents' own texts; categories bring their own.
const QString PLAVA = QStringLiteral("#005fb8");  // headings
const QString SIVA = QStringLiteral("#6b6b6b");   // labels, introductions
const QString TAMNA = QStringLiteral("#333333");  // running text
const QString CRNA = QStringLiteral("#1b1b1b");   // values
const QString SIVA_POZADINA = QStringLiteral("#f9f9f9");
const QString SIVA_LINIJA = QStringLiteral("#e5e5e5");
const QString NARANDZASTA = QStringLiteral("#e07b39");  // an applied exception or note
const QString NARANDZASTA_POZADINA = QStringLiteral("#fdf6ec");
const QString NARANDZASTA_TEKST = QStringLiteral("#a1560f");
const QString CRVENA = QStringLiteral("#cf3b52");  // outside the directive
const QString CRVENA_POZADINA = QStringLiteral("#fdf2f4");
const QString CRVENA_TEKST = QStringLiteral("#b3243d");

// The category as its badge reads: "DIP", "II".
QString kod_q(Kategorija k) { return q(ped::oznaka_kategorije(k)); }

QString broj(std::optional<double> x) { return q(ped::fmt(x)); }

// A section heading; `margina` is its CSS margin.
QString naslov(const QString& tekst, const QString& margina) {
    return QStringLiteral("<h3 style='color:") + PLAVA + QStringLiteral("; margin:") + margina +
           QStringLiteral(";'>") + tekst + QStringLiteral("</h3>");
}

// The small grey line under a document's heading.
QString uvod(const QString& tekst) {
    return QStringLiteral("<p style='color:") + SIVA +
           QStringLiteral("; font-size:9pt; margin:0 0 14px 0;'>") + tekst + QStringLiteral("</p>");
}

QString pocetak_tabele() {
    return QStringLiteral("<table cellpadding='6' cellspacing='0' width='100%'>");
}

// One value row of the reasoning table.
QString red(const QString& oznaka, const QString& vrijednost, const QString& boja_vrijednosti) {
    return QStringLiteral("<tr><td style='color:") + SIVA + QStringLiteral("; width:45%;'>") +
           esc(oznaka) + QStringLiteral("</td><td style='color:") + boja_vrijednosti +
           QStringLiteral("; font-weight:600;'>") + esc(vrijednost) + QStringLiteral("</td></tr>");
}

// One row of the comparison of both bases: "Kategorija %s" in the value cell.
QString red_poredjenja(const QString& oznaka, Kategorija k, const QString& boja_vrijednosti,
                       int tezina) {
    return QStringLiteral("<tr><td style='color:") + SIVA + QStringLiteral(";'>") + oznaka +
           QStringLiteral("</td><td style='color:") + boja_vrijednosti +
           QStringLiteral("; font-weight:%1;'>").arg(tezina) +
           esc(k == ped::KAT_SEP ? kod_q(k) : QStringLiteral("Kategorija ") + kod_q(k)) +
           QStringLiteral("</td></tr>");
}

// List items, each text escaped; `stil` is the item's extra CSS.
template <typename Tekstovi>
QString stavke(const Tekstovi& tekstovi, const QString& stil = QString()) {
    QString s;
    for (const auto& t : tekstovi)
        s += QStringLiteral("<li style='color:") + TAMNA + QStringLiteral(";") + stil +
             QStringLiteral("'>") + esc(t) + QStringLiteral("</li>");
    return s;
}

// A box with a coloured bar on its left. Qt's rich text draws no border or
// padding of a <div>, so the box is a one-row table: a narrow cell in the
// bar's colour, then the content on its background. `razmak` is the CSS
// margin of the table ("margin-top:12px;").
QString kutija(const QString& razmak, int padding, const QString& pozadina, const QString& traka,
               const QString& sadrzaj, const QString& stil_sadrzaja = QString()) {
    return QStringLiteral("<table width='100%' cellspacing='0' cellpadding='0' style='") + razmak +
           QStringLiteral("'><tr><td width='3' bgcolor='") + traka +
           QStringLiteral("'></td><td bgcolor='") + pozadina +
           QStringLiteral("' style='padding:%1px;").arg(padding) + stil_sadrzaja +
           QStringLiteral("'>") + sadrzaj + QStringLiteral("</td></tr></table>");
}

// The orange box listing applied exceptions under a bold title.
QString kutija_izuzetaka(const QString& prije, const QString& naslov_kutije,
                         const std::vector<std::string>& izuzeci) {
    return kutija(prije, 10, NARANDZASTA_POZADINA, NARANDZASTA,
                  QStringLiteral("<b style='color:") + NARANDZASTA_TEKST + QStringLiteral(";'>") +
                      naslov_kutije + QStringLiteral("</b><ul style='margin:6px 0 0 -18px;'>") +
                      stavke(izuzeci) + QStringLiteral("</ul>"));
}

// The small capitals over a module's list of duties.
QString natpis_duznosti(const QString& tekst, const QString& razmak) {
    return QStringLiteral("<div style='color:") + SIVA +
           QStringLiteral("; font-size:8.5pt; font-weight:700;letter-spacing:0.5px;") + razmak +
           QStringLiteral("'>") + tekst +
           QStringLiteral("</div><ul style='margin:4px 0 0 -20px;'>");
}

QString duznosti(const QString& natpis, const QString& razmak,
                 std::span<const std::string_view> redovi) {
    return natpis_duznosti(natpis, razmak) + stavke(redovi, QStringLiteral(" font-size:9pt;")) +
           QStringLiteral("</ul>");
}

// One module's card: label, name, duties, note, framed in a one-cell table
// with a grey border and space below it.
QString kartica(const ped::Modul& m, const QString& akcenat) {
    QString h = QStringLiteral(
                    "<table width='100%' cellspacing='0' cellpadding='12' border='1' "
                    "style='border-color:") +
                SIVA_LINIJA +
                QStringLiteral(
                    "; border-style:solid; border-collapse:collapse; "
                    "margin-bottom:16px;'><tr><td bgcolor='") +
                SIVA_POZADINA + QStringLiteral("'>");
    h += QStringLiteral("<div style='color:") + akcenat +
         QStringLiteral("; font-size:11pt; font-weight:700;'>") + esc(m.oznaka) +
         QStringLiteral("</div>");
    h += QStringLiteral("<div style='color:") + CRNA +
         QStringLiteral("; font-size:9.5pt; margin-bottom:8px;'>") + esc(m.naziv) +
         QStringLiteral("</div>");
    h += duznosti(QStringLiteral("PROIZVOĐAČ"), QString(), m.proizvodjac);
    // Module A alone needs no notified body.
    if (m.tijelo)
        h += duznosti(QStringLiteral("PRIJAVLJENO TIJELO"), QStringLiteral(" margin-top:8px;"),
                      *m.tijelo);
    if (!m.napomena.empty())
        h += QStringLiteral("<div style='color:") + SIVA +
             QStringLiteral("; font-size:8.5pt; font-style:italic;margin-top:8px;'>") +
             esc(m.napomena) + QStringLiteral("</div>");
    return h + QStringLiteral("</td></tr></table>");
}

// One Annex II note: its source over its text, the bar orange when applied.
QString napomena(const ped::Napomena& n, bool primijenjena) {
    return kutija(QStringLiteral("margin-bottom:12px;"), 11, SIVA_POZADINA,
                  primijenjena ? NARANDZASTA : SIVA_LINIJA,
                  QStringLiteral("<div style='color:") + SIVA +
                      QStringLiteral("; font-size:8.5pt; font-weight:700;margin-bottom:4px;'>") +
                      esc(n.izvor) + QStringLiteral("</div><div style='color:") + TAMNA +
                      QStringLiteral("; font-size:9pt;'>") + esc(n.tekst) +
                      QStringLiteral("</div>"));
}

// A grey placeholder paragraph.
QString siv_pasus(const QString& tekst, const QString& kraj_stila = QString()) {
    return QStringLiteral("<p style='color:") + SIVA + kraj_stila + QStringLiteral("'>") + tekst +
           QStringLiteral("</p>");
}

}  // namespace

QString tekst_na_boji(const QString& hex_boja) {
    return q(ped::tekst_na_boji(hex_boja.toStdString()));
}

QString stil_znacke(const QString& pozadina, const QString& oznaka) {
    // Counted in code points: "—" is one character, "DIP" and "III" three.
    const int velicina = oznaka.toUcs4().size() > 2 ? 20 : 26;
    return QStringLiteral("background-color:") + pozadina + QStringLiteral("; color:") +
           tekst_na_boji(pozadina) + QStringLiteral("; border-radius:8px;font-size:") +
           QString::number(velicina) + QStringLiteral("pt; font-weight:700;");
}

QString stil_okvira(const QString& traka) {
    return QStringLiteral(
               "QFrame#frameRezultat { background-color:#ffffff; border:1px solid "
               "#e5e5e5;border-left:4px solid ") +
           traka + QStringLiteral("; border-radius:8px; }");
}

QString oznaka_znacke(const ped::Rezultat& r) { return q(ped::znacka_rezultata(r)); }

QString akcenat(const ped::Rezultat& r) { return q(ped::boja_rezultata(r)); }

QString akcenat_teksta(const ped::Rezultat& r) {
    return q(ped::boja_teksta(ped::boja_rezultata(r)));
}

QString linija_tabele(const ped::Rezultat& r) {
    // Outside the directive no table applies.
    if (r.van_opsega_ped) return {};
    QStringList dijelovi;
    if (r.broj_tabele)
        dijelovi << q(ped::kratki_naziv_tabele(*r.broj_tabele)) + QStringLiteral(" · ") +
                        q(ped::clan_tabele(*r.broj_tabele));
    if (r.kategorija_prije_izuzetka)
        dijelovi << QStringLiteral("izračunato: ") + kod_q(*r.kategorija_prije_izuzetka) +
                        QStringLiteral(" → izuzetak: ") + kod_q(r.kategorija);
    return dijelovi.join(QStringLiteral("   |   "));
}

LinijaModula linija_modula(const ped::Rezultat& r) {
    if (r.moduli.empty()) return {QStringLiteral("nije potreban"), QString()};
    QStringList kratko;
    QStringList opis;
    for (const auto& id : r.moduli) {
        const ped::Modul& m = ped::modul(id);
        kratko << q(m.kratko);
        opis << q(m.oznaka) + QStringLiteral(" — ") + q(m.naziv);
    }
    return {kratko.join(QStringLiteral(" · ")), opis.join(QLatin1Char('\n'))};
}

QString html_okvir(const QString& telo) {
    return QStringLiteral(
               "<html><body style=\"font-family:'Segoe UI',Arial,sans-serif;font-size:10pt; "
               "color:#1b1b1b;\">") +
           telo + QStringLiteral("</body></html>");
}

namespace {

// The table of what was classified: the inputs that apply, the products, the
// table with its legal basis and the category.
QString tabela_rezultata(const ped::UlazniPodaci& u, const ped::Rezultat& r,
                         const QString& akcenat) {
    const bool pribor = u.vrsta_opreme == ped::OPREMA_SIGURNOSNI_PRIBOR;
    const bool kotao = u.vrsta_opreme == ped::OPREMA_PARNI_KOTAO;
    QString h = pocetak_tabele();
    h += red(QStringLiteral("Vrsta opreme"), q(ped::naziv_vrste(u.vrsta_opreme)), CRNA);
    if (!pribor && !kotao) {
        h += red(QStringLiteral("Stanje fluida"), q(ped::naziv_faze(u.faza_fluida)), CRNA);
        h += red(QStringLiteral("Grupa fluida"),
                 QString::fromStdString(ped::naziv_grupe(u.grupa_fluida)), CRNA);
    }
    // A safety accessory's PS is optional: shown when given.
    if (!pribor || u.ps > 0)
        h += red(QStringLiteral("PS"), broj(u.ps) + QStringLiteral(" bar"), CRNA);
    if (!pribor) {
        if (r.psv || r.kategorija_v)
            h += red(QStringLiteral("V"), broj(u.v) + QStringLiteral(" l"), CRNA);
        if (r.psdn || r.kategorija_dn) h += red(QStringLiteral("DN"), broj(u.dn), CRNA);
        if (r.psv)
            h += red(QStringLiteral("PS × V"), broj(r.psv) + QStringLiteral(" bar·l"), akcenat);
        if (r.psdn) h += red(QStringLiteral("PS × DN"), broj(r.psdn), akcenat);
    }
    if (r.broj_tabele) {
        h += red(QStringLiteral("Primijenjena tabela"), q(ped::naziv_tabele(*r.broj_tabele)), CRNA);
        h += red(QStringLiteral("Pravni osnov"), q(ped::clan_tabele(*r.broj_tabele)), CRNA);
    }
    h +=
        red(QStringLiteral("Kategorija"), QString::fromStdString(ped::tekst_rezultata(r)), akcenat);
    return h + QStringLiteral("</table>");
}

QString kutija_van_opsega() {
    return kutija(QStringLiteral("margin-top:12px;"), 10, CRVENA_POZADINA, CRVENA,
                  QStringLiteral("<b style='color:") + CRVENA_TEKST + QStringLiteral(";'>") +
                      esc(ped::VAN_OPSEGA_NAZIV) + QStringLiteral("</b><br/><span style='color:") +
                      TAMNA + QStringLiteral(";'>") + esc(ped::VAN_OPSEGA_OPIS) +
                      QStringLiteral("</span>"));
}

// Pressure accessory by volume and by size: the higher category governs.
QString poredjenje_osnova(const ped::Rezultat& r, const QString& akcenat) {
    return naslov(QStringLiteral("Poređenje osnova razvrstavanja"),
                  QStringLiteral("18px 0 8px 0")) +
           pocetak_tabele() +
           red_poredjenja(QStringLiteral("Prema zapremini V"), *r.kategorija_v, CRNA, 600) +
           red_poredjenja(QStringLiteral("Prema nazivnom prečniku DN"), *r.kategorija_dn, CRNA,
                          600) +
           red_poredjenja(QStringLiteral("Mjerodavno (viša)"), r.kategorija, akcenat, 700) +
           QStringLiteral("</table>");
}

}  // namespace

QString html_obrazlozenje(const ped::UlazniPodaci& u, const ped::Rezultat& r) {
    const QString akcenat = akcenat_teksta(r);
    QString h = naslov(QStringLiteral("Rezultat"), QStringLiteral("0 0 8px 0")) +
                tabela_rezultata(u, r, akcenat);
    if (r.van_opsega_ped) h += kutija_van_opsega();
    if (!r.primijenjeni_izuzeci.empty())
        h += kutija_izuzetaka(QStringLiteral("margin-top:12px;"),
                              QStringLiteral("Primijenjeni izuzeci"), r.primijenjeni_izuzeci);
    if (!r.obrazlozenje.empty())
        h += naslov(QStringLiteral("Obrazloženje"), QStringLiteral("18px 0 8px 0")) +
             QStringLiteral("<ul>") +
             stavke(r.obrazlozenje, QStringLiteral(" margin-bottom:6px;")) +
             QStringLiteral("</ul>");
    if (r.kategorija_v && r.kategorija_dn) h += poredjenje_osnova(r, akcenat);
    return html_okvir(h);
}

QString html_moduli(const ped::Rezultat& r) {
    const QString akcenat = dokumenti::akcenat(r);
    QString h =
        naslov(QStringLiteral("Moduli ocjenjivanja usklađenosti"), QStringLiteral("0 0 6px 0")) +
        uvod(QStringLiteral("Prilog III Direktive 2014/68/EU, dodjela prema članu 14(2)."));
    if (!r.napomena_modula.empty())
        h +=
            kutija(QStringLiteral("margin-bottom:14px;"), 10, SIVA_POZADINA, akcenat,
                   esc(r.napomena_modula), QStringLiteral(" color:") + TAMNA + QStringLiteral(";"));
    if (r.moduli.empty())
        return html_okvir(h + siv_pasus(QStringLiteral("Za ovu opremu ne primjenjuje se nijedan "
                                                       "modul ocjenjivanja usklađenosti."),
                                        QStringLiteral(";")));
    const QString tekst = akcenat_teksta(r);
    for (const auto& id : r.moduli) h += kartica(ped::modul(id), tekst);
    return html_okvir(h);
}

QString html_napomene(std::optional<int> broj_tabele,
                      const std::vector<std::string>& primijenjeni) {
    QString h =
        naslov(QStringLiteral("Napomene Priloga II"), QStringLiteral("0 0 6px 0")) +
        uvod(QStringLiteral("Sastavni dio tabela za ocjenjivanje usklađenosti — doslovan tekst "
                            "Direktive."));
    // Every exception with an applied text belongs to the one note of its own
    // table; the demarcation rule of point 4 is never an exception.
    for (const ped::Napomena& n : ped::napomene_za_tabelu(broj_tabele))
        h += napomena(n, ped::napomena_primijenjena(n, primijenjeni));
    if (!primijenjeni.empty())
        h +=
            kutija_izuzetaka(QStringLiteral("margin-top:6px;"),
                             QStringLiteral("Izuzeci primijenjeni na ovaj rezultat"), primijenjeni);
    return html_okvir(h);
}

QString prazno_obrazlozenje() {
    return html_okvir(siv_pasus(QStringLiteral("Obrazloženje se prikazuje nakon proračuna.")));
}

QString prazni_moduli() {
    return html_okvir(siv_pasus(QStringLiteral("Moduli se prikazuju nakon proračuna.")));
}

}  // namespace dokumenti
