// What a result looks like in the window: the texts and styles of the summary
// panel and the three rich-text documents (reasoning, modules, Annex II
// notes). Pure functions of the input and result records, no widgets.
#pragma once

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

#include "ped_logic/ped_logic.hpp"
#include "qtekst/qtekst.hpp"

namespace dokumenti {

using ped::esc;
using ped::q;

// Dark text ("#1b1b1b") on a light colour, white ("#ffffff") on a dark one:
// lightness 0.2126 R + 0.7152 G + 0.0722 B above 0.55. hex_boja is "#rrggbb".
QString tekst_na_boji(const QString& hex_boja);

// Style sheets of the badge on `boja` "#rrggbb" (font 20 pt for texts longer
// than two characters, else 26 pt) and of the result frame's coloured left
// border.
QString stil_znacke(const QString& boja, const QString& oznaka);
QString stil_okvira(const QString& boja);

// The result's face: badge text ("DIP" for SEP, the category code, or "—"
// outside the directive) and its colour (the category's, or neutral grey
// outside the directive).
QString oznaka_znacke(const ped::Rezultat& r);
QString akcenat(const ped::Rezultat& r);
// The result's colour for text on white: darker where the colour itself is too light.
QString akcenat_teksta(const ped::Rezultat& r);

// "Tabela 4 · Član 4(1)(a)(ii), druga alineja   |   izračunato: I → izuzetak: III"
// Empty outside the directive.
QString linija_tabele(const ped::Rezultat& r);

// Short module line ("A2 · D1 · E1", or "nije potreban") and its tooltip.
struct LinijaModula {
    QString tekst;
    QString opis;
};
LinijaModula linija_modula(const ped::Rezultat& r);

QString html_okvir(const QString& telo);
QString html_obrazlozenje(const ped::UlazniPodaci& u, const ped::Rezultat& r);
QString html_moduli(const ped::Rezultat& r);
QString html_napomene(std::optional<int> broj_tabele, const std::vector<std::string>& primijenjeni);

// The empty state's two placeholder documents.
QString prazno_obrazlozenje();
QString prazni_moduli();

// The panel's texts before the first result and after a reset: badge and
// module line show an em dash on the SEP colour.
inline const QString OZNAKA_PRAZNA = QStringLiteral("—");
inline const QString NAZIV_PRAZAN = QStringLiteral("Rezultat klasifikacije");
inline const QString OPIS_PRAZAN = QStringLiteral("Unesite ulazne podatke i pritisnite Izračunaj.");
inline const QString MODULI_PRAZNI = QStringLiteral("—");

// A result that no longer matches the form: grey badge, this line, and the
// report command's question.
inline const QString BOJA_ZASTARJELO = QStringLiteral("#b4b4b4");
inline const QString OPIS_ZASTARJELO =
    QStringLiteral("Rezultat ne odgovara unesenim podacima — pritisnite Izračunaj.");
// The diagram's title after its point, while that point is the last calculation's.
inline const QString DODATAK_ZADNJI_PRORACUN = QStringLiteral(" — zadnji proračun");
inline const QString PITANJE_ZASTARJELO = QStringLiteral(
    "Podaci u formi su izmijenjeni nakon posljednjeg proračuna.\n"
    "Izvještaj opisuje posljednji proračun, ne trenutni unos.\n\n"
    "Da li želite izvještaj posljednjeg proračuna?");

}  // namespace dokumenti
