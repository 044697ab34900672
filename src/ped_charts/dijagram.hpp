// The Annex II diagram of one table: zones, borders, axes, the 0.5 bar scope
// line, the labels of the table's characteristic lines, the working point,
// title, legal basis and legend.
#pragma once

#include <QColor>
#include <QString>
#include <array>
#include <optional>
#include <string_view>
#include <vector>

#include "ped_charts/figura.hpp"
#include "ped_logic/ped_logic.hpp"

namespace ped::charts {

struct Tema {
    QColor pozadina, panel, mreza, mreza_manja, tekst, tekst_slab, okvir;
};

// Screen theme and the print palette of the report.
extern const Tema TEMA;
extern const Tema TEMA_STAMPA;

inline constexpr double PROVIDNOST_ZONA = 0.55;
// Legend labels, indexed by category index.
extern const std::array<std::string_view, 5> NAZIVI_ZONA;

// Legend label of the band PS <= 0,5 bar, drawn as a neutral hatch: the
// directive does not apply there (Article 1(1)).
extern const std::string_view NAZIV_VAN_PED;

// Zone colour of a category index (the category colours).
QColor boja_zone(int indeks);

// Draws table broj_tabele (1 to 9) on fig, replacing what it showed. The
// working point is drawn when ps and dim are both given and above zero. With
// oznake_zona each zone carries its category's name ("DIP", "I" ... "IV"),
// for prints without colour. izuzetak names, in a few words, the exception
// that raised the category; the point's label gives it where the category
// differs from the zone the point stands in.
// A working point named on the diagram (a chamber of a vessel, Article
// 13(2)), coloured by the zone it stands in.
struct ImenovanaTacka {
    QString naziv;
    double ps = 0, dim = 0;
};

void nacrtaj_dijagram(Figura& fig, int broj_tabele, std::optional<double> ps = std::nullopt,
                      std::optional<double> dim = std::nullopt,
                      std::optional<Kategorija> kategorija = std::nullopt,
                      const QString& naslov_dodatak = {}, bool za_stampu = false,
                      bool oznake_zona = false, const QString& izuzetak = {});

// Named points on one table, drawn over a diagram nacrtaj_dijagram drew:
// each with its guides, coloured by its zone, its label led by its name.
void ucrtaj_imenovane_tacke(Figura& fig, int broj_tabele, const std::vector<ImenovanaTacka>& tacke,
                            bool za_stampu);

// The category line of the working point's label, after the arrow: "DIP /
// SEP", "Kategorija II", the out-of-scope name at PS <= 0,5 bar, and
// "Kategorija III — izuzetak: nestabilni gas" where an exception moved the
// category off the point's zone. Empty without a category.
QString tekst_kategorije_tacke(int broj_tabele, double ps, double dim,
                               std::optional<Kategorija> kategorija, const QString& izuzetak = {});

// What the diagram of a table reads at a point, for a hover read-out: the
// out-of-scope name at PS <= 0,5 bar, else the zone's category ("DIP / SEP",
// "Kategorija II").
QString zona_na_tacki(int broj_tabele, double ps, double dim);

// The exception that moved a result's category off its table's zone, in a
// few words for the working point's label ("nestabilni gas"); empty when
// none did.
QString izuzetak_rezultata(const Rezultat& r);

// A text for a drawing: line breaks kept, tabs as spaces, every other
// control character replaced (as za_dokument does), so that SVG and PDF stay
// well formed.
QString bez_kontrolnih(const QString& tekst);

// Size of the zones' names.
inline constexpr double VELICINA_OZNAKE_ZONE_PT = 11;

// Label of a major tick: whole numbers from 1 up, "0,1" below 1.
QString _oznaka_ose(double vrijednost);

// The characteristic lines of a table: labelled diagonals, dotted horizontals
// and verticals. Any other table number draws nothing.
void _oznaci_granice(Osa& ax, int t, QColor boja);

// What a canvas shows: a table with or without its working point.
struct Crtez {
    int broj_tabele = 1;
    std::optional<double> ps, dim;
    std::optional<Kategorija> kategorija;
    QString naslov_dodatak;
    bool oznake_zona = false;             // each zone's category name inside it
    QString izuzetak;                     // the exception that raised the category, or empty
    std::vector<ImenovanaTacka> tacke{};  // further named points (ucrtaj_imenovane_tacke)
};

// Screen figure of 7.2 x 5.6 inches, as a new canvas shows a drawing.
inline constexpr double EKRAN_SIRINA_IN = 7.2, EKRAN_VISINA_IN = 5.6, EKRAN_DPI = 100;
// Print variant for the report: 7.6 x 5.9 inches in the print palette.
inline constexpr double STAMPA_SIRINA_IN = 7.6, STAMPA_VISINA_IN = 5.9;
// Resolution of a saved diagram image, and of the print variant in the report.
inline constexpr double DPI_SLIKE = 220, DPI_STAMPE = 170;

// The screen figure (7.2 x 5.6 in) and the print variant (7.6 x 5.9 in, print
// palette) of a drawing.
Figura figura_ekrana(const Crtez& c);
Figura figura_stampe(const Crtez& c, double dpi);

// A centred message in place of a diagram, on the screen theme.
void nacrtaj_poruku(Figura& fig, const QString& poruka);

// Writes the drawing as a file of the given kind, PNG at dpi; throws
// GreskaPisanja on failure.
void sacuvaj_ekran(const Crtez& c, const QString& putanja, double dpi,
                   VrstaSlike vrsta = VrstaSlike::png);
void sacuvaj_stampu(const Crtez& c, const QString& putanja, double dpi,
                    VrstaSlike vrsta = VrstaSlike::png);

void _ucrtaj_tacku(Osa& ax, double ps, double dim, int broj_tabele,
                   std::optional<Kategorija> kategorija, double xmin, double xmax, double ymin,
                   double ymax, bool za_stampu, const QString& izuzetak = {},
                   const QString& naziv = {});

namespace detail {
// Whether the diagonal PS x dim = k is a border between two categories of
// table t at dimension x.
bool granica_na_dijagonali(int t, double k, double x);
// Where a diagonal's label starts: at x when the diagonal is a border along
// the label's length there, else at the nearest place along it that is;
// nothing when there is none within the plane.
std::optional<double> mjesto_oznake_dijagonale(int t, double k, double x, double xmin, double xmax,
                                               double ymin, double ymax);
}  // namespace detail

}  // namespace ped::charts
