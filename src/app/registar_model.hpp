// The register of a project: its items as a table model, each item checked
// and classified once when it changes, its texts kept per row so that a
// repaint only copies them; a filter and sort model over it; the category
// badge's delegate.
#pragma once

#include <QAbstractTableModel>
#include <QColor>
#include <QSortFilterProxyModel>
#include <QString>
#include <QStyledItemDelegate>
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "ped_logic/ped_logic.hpp"
#include "ped_logic/sklop.hpp"
#include "ped_logic/stavka.hpp"

namespace ped::projekat {
class ProjektniDokument;
}

namespace registar {

// The category stands beside the label, so that a narrow register shows it.
enum class Kolona : int {
    oznaka,
    kategorija,
    naziv,
    vrsta,
    fluid,
    ps,
    v_dn,
    tabela,
    moduli,
    status
};
inline constexpr int BROJ_KOLONA = 10;
inline const std::array<QString, BROJ_KOLONA> NASLOVI{
    QStringLiteral("Oznaka"),     QStringLiteral("Kategorija"), QStringLiteral("Naziv"),
    QStringLiteral("Vrsta"),      QStringLiteral("Fluid"),      QStringLiteral("PS [bar]"),
    QStringLiteral("V [l] / DN"), QStringLiteral("Tabela"),     QStringLiteral("Moduli"),
    QStringLiteral("Status")};

// Roles beyond Qt's own.
enum Uloga : int {
    // What a column sorts by: numbers as numbers, the category in its order.
    ULOGA_SORTIRANJE = Qt::UserRole + 1,
    // The badge's colour (QColor) in the category column; none for a failing item.
    ULOGA_BOJA_ZNACKE,
    // The keys the filter reads, in every column: the result (a category code,
    // FILTER_VAN_OPSEGA or FILTER_NEISPRAVNE) and the kind of equipment.
    ULOGA_KLJUC_REZULTATA,
    ULOGA_KLJUC_VRSTE,
};
inline const QString FILTER_VAN_OPSEGA = QStringLiteral("van_opsega");
inline const QString FILTER_NEISPRAVNE = QStringLiteral("neispravne");

// One item checked and classified, with its row's texts.
struct ObradjenaStavka {
    std::optional<ped::UlazniPodaci> ulaz;
    std::optional<ped::Rezultat> rezultat;  // with ulaz
    std::vector<std::string> greske;        // without ulaz
    std::vector<std::string> napomene;      // with ulaz: defaults taken, what did not apply
    std::array<QString, BROJ_KOLONA> tekst;
    QString opis_statusa;                    // every message, one per line
    QString savjet_ps;                       // PS as typed, when shown converted into bar
    QColor boja_znacke, boja_teksta_znacke;  // invalid for a failing item
    QString kljuc_rezultata, kljuc_vrste;
    std::optional<double> ps, dimenzija;  // sort keys
};

ObradjenaStavka obradi(const ped::Stavka& s);

// The document's items as rows: follows the document's signals, checking and
// classifying only the items each change brings.
class RegistarModel : public QAbstractTableModel {
public:
    explicit RegistarModel(const ped::projekat::ProjektniDokument& dokument,
                           QObject* roditelj = nullptr);

    int rowCount(const QModelIndex& roditelj = {}) const override;
    int columnCount(const QModelIndex& roditelj = {}) const override;
    QVariant data(const QModelIndex& i, int uloga = Qt::DisplayRole) const override;
    QVariant headerData(int sekcija, Qt::Orientation o, int uloga) const override;

    const std::vector<ped::Stavka>& stavke() const;
    const ped::Stavka& stavka(int red) const;
    const ObradjenaStavka& obrada(int red) const;
    // Article 14(6), over the classified items, computed inside every change
    // before its signals, so that whatever listens reads the new categories.
    const ped::KategorijeSklopa& sklop() const { return sklop_; }

private:
    // The document's changes, each after it happened.
    void postavi();
    void umetni(int red, int broj);
    void ukloni(int red, int broj);
    void zamijeni(int red);
    void osvjezi_sklop();

    const ped::projekat::ProjektniDokument& dokument_;
    std::vector<ObradjenaStavka> obrade_;
    ped::KategorijeSklopa sklop_;
};

// Shows the rows of one result and of one kind; an empty key shows all.
class FilterRegistra : public QSortFilterProxyModel {
public:
    explicit FilterRegistra(QObject* roditelj = nullptr);
    void postavi_rezultat(const QString& kljuc);
    void postavi_vrstu(const QString& kljuc);

protected:
    bool filterAcceptsRow(int red, const QModelIndex& roditelj) const override;

private:
    QString rezultat_, vrsta_;
};

// The category column as the result panel's badge: the category's colour,
// its code in the text colour that reads on it.
class ZnackaDelegat : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* p, const QStyleOptionViewItem& opcija,
               const QModelIndex& i) const override;
};

}  // namespace registar
