// Texts, style sheets and rich-text documents of a classification result.
// Every text taken from the records or the vocabularies is escaped before it
// goes into HTML; colours go in as they are.
#include "dokumenti.hpp"

#include <string>

#include "qtekst.hpp"

namespace dokumenti {

namespace {

using ped::Kategorija;

QString boja(Kategorija k) { return q(ped::boja_kategorije(k)); }

QString kod_q(Kategorija k) { return q(ped::kod(k)); }

QString broj(std::optional<double> x) { return q(ped::fmt(x)); }

// One value row of the reasoning table.
QString red(const QString& oznaka, const QString& vrijednost, const QString& boja_vrijednosti) {
    return QStringLiteral("<tr><td style='color:#6b6b6b; width:45%;'>") + esc(oznaka) +
           QStringLiteral("</td><td style='color:") + boja_vrijednosti +
           QStringLiteral("; font-weight:600;'>") + esc(vrijednost) + QStringLiteral("</td></tr>");
}

QString stavke(const std::vector<std::string>& tekstovi) {
    QString s;
    for (const auto& t : tekstovi)
        s += QStringLiteral("<li style='color:#333333;'>") + esc(t) + QStringLiteral("</li>");
    return s;
}

QString stavke_modula(std::span<const std::string_view> redovi) {
    QString s;
    for (auto t : redovi)
        s += QStringLiteral("<li style='color:#333333; font-size:9pt;'>") + esc(t) +
             QStringLiteral("</li>");
    return s;
}

}  // namespace

QString tekst_na_boji(const QString& hex_boja) {
    return q(ped::tekst_na_boji(hex_boja.toStdString()));
}

QString stil_znacke(Kategorija k, const QString& oznaka) {
    const QString pozadina = boja(k);
    // Counted in code points: "—" is one character, "DIP" and "III" three.
    const int velicina = oznaka.toUcs4().size() > 2 ? 20 : 26;
    return QStringLiteral("background-color:") + pozadina + QStringLiteral("; color:") +
           tekst_na_boji(pozadina) + QStringLiteral("; border-radius:8px;font-size:") +
           QString::number(velicina) + QStringLiteral("pt; font-weight:700;");
}

QString stil_okvira(Kategorija k) {
    return QStringLiteral(
               "QFrame#frameRezultat { background-color:#ffffff; border:1px solid "
               "#e5e5e5;border-left:4px solid ") +
           boja(k) + QStringLiteral("; border-radius:8px; }");
}

QString oznaka_znacke(Kategorija k) { return q(ped::oznaka_kategorije(k)); }

QString linija_tabele(const ped::Rezultat& r) {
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

QString html_obrazlozenje(const ped::UlazniPodaci& u, const ped::Rezultat& r) {
    const QString akcenat = boja(r.kategorija);
    const QString obicna = QStringLiteral("#1b1b1b");
    const bool pribor = u.vrsta_opreme == ped::OPREMA_SIGURNOSNI_PRIBOR;
    const bool kotao = u.vrsta_opreme == ped::OPREMA_PARNI_KOTAO;

    QString h = QStringLiteral(
        "<h3 style='color:#005fb8; margin:0 0 8px 0;'>Rezultat</h3>"
        "<table cellpadding='6' cellspacing='0' width='100%'>");
    h += red(QStringLiteral("Vrsta opreme"), q(ped::naziv_vrste(u.vrsta_opreme)), obicna);
    if (!pribor && !kotao) {
        h += red(QStringLiteral("Stanje fluida"), q(ped::naziv_faze(u.faza_fluida)), obicna);
        h += red(QStringLiteral("Grupa fluida"),
                 QString::fromStdString(ped::naziv_grupe(u.grupa_fluida)), obicna);
    }
    if (!pribor) {
        h += red(QStringLiteral("PS"), broj(u.ps) + QStringLiteral(" bar"), obicna);
        if (r.psv || r.kategorija_v)
            h += red(QStringLiteral("V"), broj(u.v) + QStringLiteral(" l"), obicna);
        if (r.psdn || r.kategorija_dn) h += red(QStringLiteral("DN"), broj(u.dn), obicna);
        if (r.psv)
            h += red(QStringLiteral("PS × V"), broj(r.psv) + QStringLiteral(" bar·l"), akcenat);
        if (r.psdn) h += red(QStringLiteral("PS × DN"), broj(r.psdn), akcenat);
    }
    if (r.broj_tabele) {
        h += red(QStringLiteral("Primijenjena tabela"), q(ped::naziv_tabele(*r.broj_tabele)),
                 obicna);
        h += red(QStringLiteral("Pravni osnov"), q(ped::clan_tabele(*r.broj_tabele)), obicna);
    }
    h += red(QStringLiteral("Kategorija"),
             QString::fromStdString(ped::tekst_kategorije(r.kategorija)), akcenat);
    h += QStringLiteral("</table>");

    if (r.van_opsega_ped)
        h += QStringLiteral(
            "<div style='margin-top:12px; padding:10px; background:#fdf2f4;border-left:3px solid "
            "#cf3b52; border-radius:6px;'><b style='color:#b3243d;'>Izvan područja primjene "
            "PED-a</b><br/><span style='color:#333333;'>PS ≤ 0,5 bar — Direktiva 2014/68/EU se ne "
            "primjenjuje (član 1(2)(a)).</span></div>");

    if (!r.primijenjeni_izuzeci.empty())
        h += QStringLiteral(
                 "<div style='margin-top:12px; padding:10px; background:#fdf6ec;border-left:3px "
                 "solid #e07b39; border-radius:6px;'><b style='color:#a1560f;'>Primijenjeni "
                 "izuzeci</b><ul style='margin:6px 0 0 -18px;'>") +
             stavke(r.primijenjeni_izuzeci) + QStringLiteral("</ul></div>");

    if (!r.obrazlozenje.empty()) {
        h +=
            QStringLiteral("<h3 style='color:#005fb8; margin:18px 0 8px 0;'>Obrazloženje</h3><ul>");
        for (const auto& linija : r.obrazlozenje)
            h += QStringLiteral("<li style='color:#333333; margin-bottom:6px;'>") + esc(linija) +
                 QStringLiteral("</li>");
        h += QStringLiteral("</ul>");
    }

    // Pressure accessory by volume and by size: the higher category governs.
    if (r.kategorija_v && r.kategorija_dn) {
        h += QStringLiteral(
            "<h3 style='color:#005fb8; margin:18px 0 8px 0;'>Poređenje osnova "
            "razvrstavanja</h3><table cellpadding='6' cellspacing='0' width='100%'>");
        h += QStringLiteral(
                 "<tr><td style='color:#6b6b6b;'>Prema zapremini V</td><td "
                 "style='color:#1b1b1b; font-weight:600;'>Kategorija ") +
             esc(kod_q(*r.kategorija_v)) + QStringLiteral("</td></tr>");
        h += QStringLiteral(
                 "<tr><td style='color:#6b6b6b;'>Prema nazivnom prečniku DN</td><td "
                 "style='color:#1b1b1b; font-weight:600;'>Kategorija ") +
             esc(kod_q(*r.kategorija_dn)) + QStringLiteral("</td></tr>");
        h += QStringLiteral(
                 "<tr><td style='color:#6b6b6b;'>Mjerodavno (viša)</td><td style='color:") +
             akcenat + QStringLiteral("; font-weight:700;'>Kategorija ") +
             esc(kod_q(r.kategorija)) + QStringLiteral("</td></tr></table>");
    }
    return html_okvir(h);
}

QString html_moduli(const ped::Rezultat& r) {
    const QString akcenat = boja(r.kategorija);
    QString h = QStringLiteral(
        "<h3 style='color:#005fb8; margin:0 0 6px 0;'>Moduli ocjenjivanja usklađenosti</h3>"
        "<p style='color:#6b6b6b; font-size:9pt; margin:0 0 14px 0;'>Prilog III Direktive "
        "2014/68/EU, dodjela prema članu 14(2).</p>");
    if (!r.napomena_modula.empty())
        h +=
            QStringLiteral("<div style='padding:10px; background:#f9f9f9; border-left:3px solid ") +
            akcenat + QStringLiteral(";border-radius:6px; margin-bottom:14px; color:#333333;'>") +
            esc(r.napomena_modula) + QStringLiteral("</div>");
    if (r.moduli.empty())
        return html_okvir(h +
                          QStringLiteral("<p style='color:#6b6b6b;'>Za ovu opremu ne primjenjuje "
                                         "se nijedan modul ocjenjivanja usklađenosti.</p>"));

    for (const auto& id : r.moduli) {
        const ped::Modul& m = ped::modul(id);
        h += QStringLiteral(
            "<div style='margin-bottom:16px; padding:12px; background:#f9f9f9;border:1px "
            "solid #e5e5e5; border-radius:8px;'>");
        h += QStringLiteral("<div style='color:") + akcenat +
             QStringLiteral("; font-size:11pt; font-weight:700;'>") + esc(m.oznaka) +
             QStringLiteral("</div>");
        h += QStringLiteral("<div style='color:#1b1b1b; font-size:9.5pt; margin-bottom:8px;'>") +
             esc(m.naziv) + QStringLiteral("</div>");
        h += QStringLiteral(
                 "<div style='color:#6b6b6b; font-size:8.5pt; "
                 "font-weight:700;letter-spacing:0.5px;'>PROIZVOĐAČ</div><ul "
                 "style='margin:4px 0 0 -20px;'>") +
             stavke_modula(m.proizvodjac) + QStringLiteral("</ul>");
        // Module A alone needs no notified body.
        if (m.tijelo)
            h += QStringLiteral(
                     "<div style='color:#6b6b6b; font-size:8.5pt; "
                     "font-weight:700;letter-spacing:0.5px; margin-top:8px;'>PRIJAVLJENO "
                     "TIJELO</div><ul style='margin:4px 0 0 -20px;'>") +
                 stavke_modula(*m.tijelo) + QStringLiteral("</ul>");
        if (!m.napomena.empty())
            h += QStringLiteral(
                     "<div style='color:#6b6b6b; font-size:8.5pt; "
                     "font-style:italic;margin-top:8px;'>") +
                 esc(m.napomena) + QStringLiteral("</div>");
        h += QStringLiteral("</div>");
    }
    return html_okvir(h);
}

QString html_napomene(std::optional<int> broj_tabele,
                      const std::vector<std::string>& primijenjeni) {
    QString h = QStringLiteral(
        "<h3 style='color:#005fb8; margin:0 0 6px 0;'>Napomene Priloga II</h3>"
        "<p style='color:#6b6b6b; font-size:9pt; margin:0 0 14px 0;'>Sastavni dio tabela za "
        "ocjenjivanje usklađenosti — doslovan tekst Direktive.</p>");
    // Every exception with an applied text belongs to the one note of its own
    // table; the demarcation rule of point 4 is never an exception.
    for (const ped::Napomena& n : ped::napomene_za_tabelu(broj_tabele)) {
        const bool primijenjena = ped::napomena_primijenjena(n, primijenjeni);
        h += QStringLiteral(
                 "<div style='margin-bottom:12px; padding:11px; background:#f9f9f9;border-left:3px "
                 "solid ") +
             (primijenjena ? QStringLiteral("#e07b39") : QStringLiteral("#e5e5e5")) +
             QStringLiteral("; border-radius:6px;'>");
        h += QStringLiteral(
                 "<div style='color:#6b6b6b; font-size:8.5pt; "
                 "font-weight:700;margin-bottom:4px;'>") +
             esc(n.izvor) + QStringLiteral("</div>");
        h += QStringLiteral("<div style='color:#333333; font-size:9pt;'>") + esc(n.tekst) +
             QStringLiteral("</div></div>");
    }
    if (!primijenjeni.empty())
        h += QStringLiteral(
                 "<div style='margin-top:6px; padding:10px; background:#fdf6ec;border-left:3px "
                 "solid #e07b39; border-radius:6px;'><b style='color:#a1560f;'>Izuzeci "
                 "primijenjeni na ovaj rezultat</b><ul style='margin:6px 0 0 -18px;'>") +
             stavke(primijenjeni) + QStringLiteral("</ul></div>");
    return html_okvir(h);
}

QString prazno_obrazlozenje() {
    return html_okvir(
        QStringLiteral("<p style='color:#6b6b6b'>Obrazloženje se prikazuje nakon proračuna.</p>"));
}

QString prazni_moduli() {
    return html_okvir(
        QStringLiteral("<p style='color:#6b6b6b'>Moduli se prikazuju nakon proračuna.</p>"));
}

}  // namespace dokumenti
