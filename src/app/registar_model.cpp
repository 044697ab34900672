/*
 * Turns each item of a project into a finished table row and serves those rows to a filter and a
 * painter. A signal of the document reaches one of four handlers, which updates obrade_ so that
 * index r again matches the document's item r, then recomputes sklop_ before the views are told.
 * Reads through data come from the stored rows, with no new checking. Custom roles join the parts:
 * the filter reads the key roles, sorting reads a role of its own, and the badge delegate reads
 * the colour.
 */
#include "app/registar_model.hpp"

#include <QApplication>
#include <QPainter>
#include <QPainterPath>
#include <QStyle>
#include <algorithm>

#include "app/dokumenti.hpp"
#include "ped_logic/izbori.hpp"
#include "ped_logic/jedinice.hpp"
#include "ped_logic/stavka.hpp"
#include "ped_logic/unos.hpp"
#include "projekat/dokument.hpp"
#include "qtekst/qtekst.hpp"

namespace registar {

namespace {

using ped::q;

// The value of a Kolona is its position in the tekst array, so the enum's order, NASLOVI and
// BROJ_KOLONA have to change together.
constexpr int indeks(Kolona k) { return static_cast<int>(k); }

QString spoji(const std::vector<std::string>& poruke, const QString& razmak) {
    QStringList l;
    for (const auto& p : poruke) l << q(p);
    return l.join(razmak);
}

// A number as the register shows it, or the text as typed when it is none.
QString broj_ili_tekst(const std::string& tekst, std::optional<double>& vrijednost) {
    const ped::Broj b = ped::procitaj_polje(tekst, false);
    // On text that is no number vrijednost is left untouched; callers pass it in empty, so an
    // empty value later means "no sort key".
    if (!b.je_broj()) return q(tekst);
    vrijednost = b.vrijednost;
    return q(ped::fmt(b.vrijednost));
}

// "100 l", "DN 50", "100 l · DN 50" (a pressure accessory on both), or "—"
// where the directive asks for neither (a safety accessory). The choices as
// the reader took them (u), the numbers as typed.
QString v_ili_dn(const ped::Stavka& s, const ped::UlazniPodaci& u, std::optional<double>& sort) {
    // Returns before sort is set, so such a row sorts with those that have no number.
    if (u.vrsta_opreme == ped::OPREMA_SIGURNOSNI_PRIBOR) return QStringLiteral("—");
    const auto tabela =
        ped::tekuca_tabela(u.vrsta_opreme, u.faza_fluida, u.grupa_fluida, u.osnov_pribora);
    const bool oba = u.vrsta_opreme == ped::OPREMA_PRIBOR_POD_PRITISKOM && u.osnov_pribora == "OBA";
    std::optional<double> v, dn;
    const QString tekst_v = broj_ili_tekst(s.v, v) + QStringLiteral(" l");
    const QString tekst_dn = QStringLiteral("DN ") + broj_ili_tekst(s.dn, dn);
    // With both dimensions in one cell, the volume decides the order.
    if (oba) {
        sort = v;
        return tekst_v + QStringLiteral(" · ") + tekst_dn;
    }
    // The table that applies decides which dimension counts, so the other one is neither shown nor
    // sorted by, even if it was typed.
    if (ped::je_dn_tabela(tabela)) {
        sort = dn;
        return tekst_dn;
    }
    sort = v;
    return tekst_v;
}

// The choices of a failing item as far as they can be read, for its row.
ped::UlazniPodaci izbori(const ped::Stavka& s) {
    // Each choice that can't be read keeps the default of UlazniPodaci, so a failing row still
    // gets a kind, a state and a group to show.
    ped::UlazniPodaci u;
    if (const auto v = ped::vrsta_opreme(s.vrsta_opreme)) u.vrsta_opreme = ped::kljuc(*v);
    if (const auto f = ped::faza_fluida(s.faza_fluida)) u.faza_fluida = ped::kljuc(*f);
    if (const auto g = ped::grupa_fluida(s.grupa_fluida)) u.grupa_fluida = ped::broj(*g);
    if (const auto o = ped::osnov_pribora(s.osnov_pribora)) u.osnov_pribora = ped::kljuc(*o);
    return u;
}

// The columns and colours of a classified item, and its status with the
// reader's notes.
void opisi_rezultat(ObradjenaStavka& o) {
    auto& t = o.tekst;
    const ped::Rezultat& r = *o.rezultat;
    // As on the panel: outside the directive no table applies.
    t[indeks(Kolona::tabela)] = r.broj_tabele && !r.van_opsega_ped
                                    ? q(ped::kratki_naziv_tabele(*r.broj_tabele))
                                    : QStringLiteral("—");
    t[indeks(Kolona::kategorija)] = dokumenti::oznaka_znacke(r);
    o.boja_znacke = QColor(dokumenti::akcenat(r));
    // The text colour is derived from the badge's colour, so the two are set together and a row
    // has either both or neither.
    o.boja_teksta_znacke = QColor(dokumenti::tekst_na_boji(dokumenti::akcenat(r)));
    t[indeks(Kolona::moduli)] = dokumenti::linija_modula(r).tekst;
    o.kljuc_rezultata = r.van_opsega_ped ? FILTER_VAN_OPSEGA : q(ped::kod(r.kategorija));
    // What the reader noted (a default taken, a box that does not apply)
    // stays beside the status.
    t[indeks(Kolona::status)] = QStringLiteral("U redu");
    if (!o.napomene.empty())
        t[indeks(Kolona::status)] +=
            QStringLiteral(" · ") + spoji(o.napomene, QStringLiteral(" · "));
    // The badge's own words: "DIP" is "Dobra inženjerska praksa (DIP)".
    o.opis_statusa = q(ped::naziv_rezultata(r));
    if (!o.napomene.empty())
        o.opis_statusa += QStringLiteral("\n") + spoji(o.napomene, QStringLiteral("\n"));
}

}  // namespace

// Checks the item, fills the columns both outcomes share, then splits: a failing item gets its
// messages and returns early, a valid one is classified and described. Exactly one of greske and
// rezultat is therefore filled in by the end of the call.
ObradjenaStavka obradi(const ped::Stavka& s) {
    ObradjenaStavka o;
    auto& t = o.tekst;
    ped::ProvjerenaStavka p = ped::provjeri_stavku(s);
    // A copy, so it stays usable whatever is later moved out of p.
    const ped::UlazniPodaci u = p.ulaz ? *p.ulaz : izbori(s);
    // The key is the item's text as stored, not the choice as read, so a failing item keeps its
    // own text as the key too.
    o.kljuc_vrste = q(s.vrsta_opreme);
    t[indeks(Kolona::oznaka)] = q(s.oznaka_projekta);
    t[indeks(Kolona::naziv)] = q(s.naziv_opreme);
    t[indeks(Kolona::vrsta)] = q(ped::naziv_vrste(u.vrsta_opreme));
    // The fluid's name, then the state and group the item is classified with.
    t[indeks(Kolona::fluid)] = (s.fluid.empty() ? QString() : q(s.fluid) + QStringLiteral(" — ")) +
                               q(ped::naziv_faze(u.faza_fluida)) + QStringLiteral(", grupa ") +
                               QString::number(u.grupa_fluida);
    // o.ps first receives the number as typed; it is replaced by the value in bar further down,
    // once the typed form has been used.
    t[indeks(Kolona::ps)] = broj_ili_tekst(s.ps, o.ps);
    if (const auto jp = ped::jedinica_pritiska(s.ps_jedinica);
        jp && *jp != ped::JEDINICE_PRITISKA[0].jedinica) {
        // Built before the cell is overwritten, because it reads the typed number from that cell.
        const QString upisano =
            t[indeks(Kolona::ps)] + QStringLiteral(" ") + q(ped::oznaka_jedinice(*jp));
        // The column is in bar; the value as typed goes into the tooltip.
        if (p.ulaz && o.ps) {
            t[indeks(Kolona::ps)] = q(ped::fmt(p.ulaz->ps));
            o.savjet_ps = QStringLiteral("Uneseno: ") + upisano;
        } else {
            // Without a checked value there is nothing converted to show, so the unit stays beside
            // the number to keep it from being read as bar.
            t[indeks(Kolona::ps)] = upisano;
        }
    }
    // Sorted by PS in bar, whatever unit it was typed in.
    if (p.ulaz && o.ps) o.ps = p.ulaz->ps;
    t[indeks(Kolona::v_dn)] = v_ili_dn(s, u, o.dimenzija);

    // The colours and rezultat stay unset on this path; data and the delegate recognise a failing
    // item by that.
    if (!p.ulaz) {
        o.greske = std::move(p.greske);
        o.kljuc_rezultata = FILTER_NEISPRAVNE;
        t[indeks(Kolona::status)] = spoji(o.greske, QStringLiteral(" · "));
        o.opis_statusa = spoji(o.greske, QStringLiteral("\n"));
        return o;
    }
    // Classification has to come before the moves below, which take the input and notes out of p.
    // opisi_rezultat comes last because it reads rezultat and napomene from o.
    o.rezultat.emplace(ped::razvrstaj(p));
    o.ulaz = std::move(p.ulaz);
    o.napomene = std::move(p.napomene);
    opisi_rezultat(o);
    return o;
}

RegistarModel::RegistarModel(const ped::projekat::ProjektniDokument& dokument, QObject* roditelj)
    : QAbstractTableModel(roditelj), dokument_(dokument) {
    using D = ped::projekat::ProjektniDokument;
    connect(&dokument_, &D::stavke_postavljene, this, &RegistarModel::postavi);
    connect(&dokument_, &D::stavke_umetnute, this, &RegistarModel::umetni);
    connect(&dokument_, &D::stavke_uklonjene, this, &RegistarModel::ukloni);
    connect(&dokument_, &D::stavka_izmijenjena, this, &RegistarModel::zamijeni);
    // The signals only report later changes, so the items already in the document are loaded here.
    postavi();
}

int RegistarModel::rowCount(const QModelIndex& roditelj) const {
    // A valid parent is a cell, and cells have no children in a flat table.
    return roditelj.isValid() ? 0 : static_cast<int>(obrade_.size());
}

int RegistarModel::columnCount(const QModelIndex& roditelj) const {
    return roditelj.isValid() ? 0 : BROJ_KOLONA;
}

const std::vector<ped::Stavka>& RegistarModel::stavke() const { return dokument_.stavke(); }

const ped::Stavka& RegistarModel::stavka(int red) const { return dokument_.stavka(red); }

const ObradjenaStavka& RegistarModel::obrada(int red) const {
    // Unlike the indexing in data, at() throws std::out_of_range for a row that does not exist.
    return obrade_.at(static_cast<std::size_t>(red));
}

QVariant RegistarModel::data(const QModelIndex& i, int uloga) const {
    if (!i.isValid() || i.row() >= rowCount() || i.column() >= BROJ_KOLONA) return {};
    const ObradjenaStavka& o = obrade_[static_cast<std::size_t>(i.row())];
    const auto k = static_cast<Kolona>(i.column());
    switch (uloga) {
    case Qt::DisplayRole: return o.tekst[static_cast<std::size_t>(i.column())];
    case Qt::ToolTipRole:
        // The whole text of a narrow column; the messages or the result's name.
        if (k == Kolona::status || k == Kolona::kategorija) return o.opis_statusa;
        if (k == Kolona::ps && !o.savjet_ps.isEmpty()) return o.savjet_ps;
        return o.tekst[static_cast<std::size_t>(i.column())];
    case Qt::ForegroundRole:
        if (k == Kolona::status && !o.ulaz) return QColor(0xb0, 0x1e, 0x1e);
        if (k == Kolona::kategorija && o.boja_teksta_znacke.isValid()) return o.boja_teksta_znacke;
        return {};
    case Qt::TextAlignmentRole:
        if (k == Kolona::ps || k == Kolona::v_dn)
            return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
        if (k == Kolona::kategorija) return QVariant::fromValue(Qt::AlignCenter);
        return {};
    case ULOGA_BOJA_ZNACKE:
        if (k == Kolona::kategorija && o.boja_znacke.isValid()) return o.boja_znacke;
        return {};
    // The two keys ignore the column, which lets the filter ask any cell of the row.
    case ULOGA_KLJUC_REZULTATA: return o.kljuc_rezultata;
    case ULOGA_KLJUC_VRSTE: return o.kljuc_vrste;
    case ULOGA_SORTIRANJE:
        switch (k) {
        // A missing number sorts as -1, ahead of zero and the positive values in ascending order.
        case Kolona::ps: return o.ps ? QVariant(*o.ps) : QVariant(-1.0);
        case Kolona::v_dn: return o.dimenzija ? QVariant(*o.dimenzija) : QVariant(-1.0);
        case Kolona::tabela:
            // The same condition that puts a dash in the cell, so rows showing a dash sort
            // together as 0.
            return o.rezultat && o.rezultat->broj_tabele && !o.rezultat->van_opsega_ped
                       ? *o.rezultat->broj_tabele
                       : 0;
        case Kolona::kategorija:
            // Failing items first, then out of scope, then SEP up to IV.
            if (!o.rezultat) return -2;
            return o.rezultat->van_opsega_ped ? -1 : ped::indeks(o.rezultat->kategorija);
        default: return o.tekst[static_cast<std::size_t>(i.column())];
        }
    default: return {};
    }
}

QVariant RegistarModel::headerData(int sekcija, Qt::Orientation o, int uloga) const {
    if (uloga != Qt::DisplayRole) return {};
    // Numbers start at 1. Seen through the sorting proxy, the number still belongs to the model's
    // row, so it moves with its item.
    if (o == Qt::Vertical) return sekcija + 1;
    if (sekcija < 0 || sekcija >= BROJ_KOLONA) return {};
    return NASLOVI[static_cast<std::size_t>(sekcija)];
}

void RegistarModel::postavi() {
    beginResetModel();
    obrade_.clear();
    obrade_.reserve(dokument_.stavke().size());
    for (const ped::Stavka& s : dokument_.stavke()) obrade_.push_back(obradi(s));
    osvjezi_sklop();
    endResetModel();
}

void RegistarModel::umetni(int red, int broj) {
    std::vector<ObradjenaStavka> obrade;
    obrade.reserve(static_cast<std::size_t>(broj));
    // The new rows are prepared before beginInsertRows, so between the begin and end calls the
    // stored rows only have to be moved in.
    for (int r = red; r < red + broj; ++r) obrade.push_back(obradi(dokument_.stavka(r)));
    // Qt takes the last row inclusively: red 3 with broj 2 announces rows 3 to 4. broj must be at
    // least 1.
    beginInsertRows({}, red, red + broj - 1);
    obrade_.insert(obrade_.begin() + red, std::make_move_iterator(obrade.begin()),
                   std::make_move_iterator(obrade.end()));
    osvjezi_sklop();
    endInsertRows();
}

void RegistarModel::ukloni(int red, int broj) {
    beginRemoveRows({}, red, red + broj - 1);
    // Works on the stored rows alone, since the document no longer has these items: red 2 with
    // broj 3 erases rows 2, 3 and 4.
    obrade_.erase(obrade_.begin() + red, obrade_.begin() + red + broj);
    osvjezi_sklop();
    endRemoveRows();
}

void RegistarModel::zamijeni(int red) {
    obrade_[static_cast<std::size_t>(red)] = obradi(dokument_.stavka(red));
    osvjezi_sklop();
    // One edit can alter every text, key and colour of the row, so all columns are announced; the
    // proxy may then hide or move the row.
    emit dataChanged(index(red, 0), index(red, BROJ_KOLONA - 1));
}

void RegistarModel::osvjezi_sklop() {
    // The entries hold pointers into obrade_, which any insertion or removal can invalidate, so
    // the list is rebuilt on each call and dropped at its end. Failing items are left out, as they
    // have no result to point to.
    std::vector<ped::StavkaSklopa> klasifikovane;
    klasifikovane.reserve(obrade_.size());
    for (const ObradjenaStavka& o : obrade_)
        if (o.rezultat) klasifikovane.push_back({&*o.ulaz, &*o.rezultat});
    sklop_ = ped::kategorije_sklopa(klasifikovane);
}

FilterRegistra::FilterRegistra(QObject* roditelj) : QSortFilterProxyModel(roditelj) {
    setSortRole(ULOGA_SORTIRANJE);
    // Affects the columns whose sort value is text; numeric sort values are compared as numbers.
    setSortLocaleAware(true);
}

void FilterRegistra::postavi_rezultat(const QString& kljuc) {
    rezultat_ = kljuc;
    // Reruns filterAcceptsRow over the rows; without it the view would keep showing the previous
    // choice.
    invalidateRowsFilter();
}

void FilterRegistra::postavi_vrstu(const QString& kljuc) {
    vrsta_ = kljuc;
    invalidateRowsFilter();
}

// Both conditions must hold. With the result key "neispravne" and an empty kind, only failing
// items pass, whatever their kind.
bool FilterRegistra::filterAcceptsRow(int red, const QModelIndex& roditelj) const {
    const QModelIndex i = sourceModel()->index(red, 0, roditelj);
    if (!rezultat_.isEmpty() && i.data(ULOGA_KLJUC_REZULTATA).toString() != rezultat_) return false;
    if (!vrsta_.isEmpty() && i.data(ULOGA_KLJUC_VRSTE).toString() != vrsta_) return false;
    return true;
}

void ZnackaDelegat::paint(QPainter* p, const QStyleOptionViewItem& opcija,
                          const QModelIndex& i) const {
    const QVariant boja = i.data(ULOGA_BOJA_ZNACKE);
    // Without a badge colour, as for a failing item, the cell is drawn as ordinary text.
    if (!boja.isValid()) {
        QStyledItemDelegate::paint(p, opcija, i);
        return;
    }
    QStyleOptionViewItem o = opcija;
    initStyleOption(&o, i);
    const QString tekst = o.text;
    // The text is set aside and cleared so that the style draws only the background, selection and
    // focus; otherwise it would appear under the badge as well.
    o.text.clear();
    const QWidget* w = o.widget;
    QStyle* stil = w ? w->style() : QApplication::style();
    stil->drawControl(QStyle::CE_ItemViewItem, &o, p, w);

    // The painter is shared with the other cells, so the font, pen and antialiasing set here must
    // be undone by restore.
    p->save();
    p->setRenderHint(QPainter::Antialiasing);
    QFont f = o.font;
    f.setBold(true);
    p->setFont(f);
    const QFontMetrics m(f);
    // Leaves a margin inside the cell: with a row 30 high and a font 16 high, min(26, 20) gives
    // 20.
    const int visina = std::min(o.rect.height() - 4, m.height() + 4);
    // Short codes get at least 34: a text 12 wide gives max(28, 34) = 34. In a column only 30
    // wide, the cell's limit wins and the badge is 24.
    const int sirina = std::min(o.rect.width() - 6, std::max(m.horizontalAdvance(tekst) + 16, 34));
    const QRectF znacka(o.rect.center().x() - sirina / 2.0, o.rect.center().y() - visina / 2.0,
                        sirina, visina);
    QPainterPath put;
    // A radius of half the height makes the ends semicircles; a badge 20 high has a radius of 10.
    put.addRoundedRect(znacka, visina / 2.0, visina / 2.0);
    p->fillPath(put, boja.value<QColor>());
    p->setPen(i.data(Qt::ForegroundRole).value<QColor>());
    p->drawText(znacka, Qt::AlignCenter, tekst);
    p->restore();
}

}  // namespace registar
