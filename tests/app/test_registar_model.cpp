// The register's model as a view of the project's document: the row texts
// of an item, the badge's colour, a failing item's status, the assembly's
// categories after each change of the document, and the filter and sort
// model over it.
#include <gtest/gtest.h>

#include <QColor>
#include <QStringList>
#include <ostream>
#include <string>
#include <vector>

#include "app/registar_model.hpp"
#include "ped_logic/stavka.hpp"
#include "projekat/dokument.hpp"

// These tests change a project document and read the effect back through RegistarModel, and
// through FilterRegistra stacked on it. Small helpers build items and read rows as display text;
// the model is created on a still empty document, so what it shows has to follow later changes.
// Expected categories and colours come from the core's own constants, while row texts are written
// out in full. PrintTo stays outside the unnamed namespace, beside QString's global scope, so that
// googletest finds it by argument-dependent lookup and prints readable strings on failure.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

using namespace registar;

// Quantities are passed as text, as a user types them, so a case can leave one empty or use either
// decimal sign. The fluid is fixed to group 2 gas, which leaves the kind and the numbers to decide
// the category.
ped::Stavka stavka(std::string_view vrsta, std::string ps, std::string v, std::string dn,
                   std::string oznaka = {}) {
    ped::Stavka s;
    s.vrsta_opreme = std::string(vrsta);
    s.faza_fluida = "gas";
    s.grupa_fluida = "2";
    s.ps = std::move(ps);
    s.v = std::move(v);
    s.dn = std::move(dn);
    s.oznaka_projekta = std::move(oznaka);
    return s;
}

// Takes the item by value and returns the altered copy, so it can wrap a stavka() call inside a
// table of cases.
ped::Stavka sa_osnovom(ped::Stavka s, std::string osnov) {
    s.osnov_pribora = std::move(osnov);
    return s;
}

// Sets the category of the equipment that a safety accessory protects, which feeds the assembly's
// protection category and not its integration category.
ped::Stavka stiti(ped::Stavka s, ped::Kategorija k) {
    s.sig_pribor_kat_opreme = k;
    return s;
}

// The document holding `stavke`, as a project just opened.
void postavi(ped::projekat::ProjektniDokument& d, std::vector<ped::Stavka> stavke) {
    ped::projekat::Projekat p;
    p.stavke = std::move(stavke);
    d.novi(std::move(p));
}

// data() without a role asks for the display text, so this is the row as the user sees it.
QStringList red(const RegistarModel& m, int r) {
    QStringList l;
    for (int k = 0; k < BROJ_KOLONA; ++k) l << m.index(r, k).data().toString();
    return l;
}

// Takes the abstract base so that it reads both the source model and the filter; r is a row of
// whichever model is passed, and the two numberings differ once the filter hides or sorts rows.
QString kolona(const QAbstractItemModel& m, int r, Kolona k) {
    return m.index(r, static_cast<int>(k)).data().toString();
}

// Cases enter the document in array order, so row r of the model belongs to slucajevi[r]. The
// first vessel has PS·V = 10·100 = 1000, still category II. Each expected list needs one text per
// column, so a new column means extending all of them.
TEST(RegistarModel, KoloneStavke) {
    const struct {
        ped::Stavka s;
        QStringList
            ocekivano;  // oznaka, kat., naziv, vrsta, fluid, PS, V/DN, tabela, moduli, status
    } slucajevi[] = {
        {stavka(ped::OPREMA_POSUDA, "10", "100", "", "P-101"),
         {"P-101", "II", "", "Posuda pod pritiskom", "Gas / para, grupa 2", "10", "100 l",
          "Tabela 2", "A2 · D1 · E1", "U redu"}},
        // A decimal point as typed reads with the decimal comma.
        {stavka(ped::OPREMA_CJEVOVOD, "16.5", "", "100"),
         {"", "I", "", "Cjevovod", "Gas / para, grupa 2", "16,5", "DN 100", "Tabela 7", "A",
          "U redu"}},
        {sa_osnovom(stavka(ped::OPREMA_PRIBOR_POD_PRITISKOM, "10", "100", "50"), "OBA"),
         {"", "II", "", "Pribor pod pritiskom", "Gas / para, grupa 2", "10", "100 l · DN 50",
          "Tabela 2", "A2 · D1 · E1", "U redu"}},
        {stavka(ped::OPREMA_SIGURNOSNI_PRIBOR, "", "", ""),
         {"", "IV", "", "Sigurnosni pribor", "Gas / para, grupa 2", "", "—", "—",
          "B(proiz)+D · B(proiz)+F · G · H1", "U redu"}},
        // Outside the directive: the panel's neutral badge.
        {stavka(ped::OPREMA_POSUDA, "0,3", "100", ""),
         {"", "—", "", "Posuda pod pritiskom", "Gas / para, grupa 2", "0,3", "100 l", "—",
          "nije potreban", "U redu"}},
    };
    // The document is declared before the model that views it, so it is destroyed after the model.
    ped::projekat::ProjektniDokument d;
    RegistarModel m(d);
    std::vector<ped::Stavka> stavke;
    for (const auto& s : slucajevi) stavke.push_back(s.s);
    postavi(d, stavke);
    // Fatal on a mismatch, because the loop below uses the model's row numbers as indexes into
    // slucajevi.
    ASSERT_EQ(m.rowCount(), static_cast<int>(std::size(slucajevi)));
    ASSERT_EQ(m.columnCount(), BROJ_KOLONA);
    for (int k = 0; k < BROJ_KOLONA; ++k)
        EXPECT_EQ(m.headerData(k, Qt::Horizontal, Qt::DisplayRole).toString(),
                  NASLOVI[static_cast<std::size_t>(k)]);
    for (int r = 0; r < m.rowCount(); ++r) {
        SCOPED_TRACE(r);
        const QStringList ocekivano = slucajevi[r].ocekivano;
        const QStringList dobijeno = red(m, r);
        for (int k = 0; k < BROJ_KOLONA; ++k)
            EXPECT_EQ(dobijeno[k], ocekivano[k])
                << NASLOVI[static_cast<std::size_t>(k)].toStdString();
    }
}

TEST(RegistarModel, BojaZnackeJeBojaKategorijeIzJezgra) {
    // For the vessels the product PS·V picks the category: 2·10 = 20 gives SEP, 1000 gives II,
    // 16·120 = 1920 gives III and 10000 gives IV. The last one has PS 0,3, too low for the
    // directive, so it takes the colour for out of scope whatever its volume.
    const struct {
        ped::Stavka s;
        std::string_view boja;
    } slucajevi[] = {
        {stavka(ped::OPREMA_POSUDA, "2", "10", ""), ped::boja_kategorije(ped::KAT_SEP)},
        {stavka(ped::OPREMA_CJEVOVOD, "16", "", "100"), ped::boja_kategorije(ped::KAT_I)},
        {stavka(ped::OPREMA_POSUDA, "10", "100", ""), ped::boja_kategorije(ped::KAT_II)},
        {stavka(ped::OPREMA_POSUDA, "16", "120", ""), ped::boja_kategorije(ped::KAT_III)},
        {stavka(ped::OPREMA_POSUDA, "100", "100", ""), ped::boja_kategorije(ped::KAT_IV)},
        {stavka(ped::OPREMA_POSUDA, "0,3", "100", ""), ped::VAN_OPSEGA_BOJA},
    };
    ped::projekat::ProjektniDokument d;
    RegistarModel m(d);
    std::vector<ped::Stavka> stavke;
    for (const auto& s : slucajevi) stavke.push_back(s.s);
    postavi(d, stavke);
    const int kat = static_cast<int>(Kolona::kategorija);
    for (int r = 0; r < m.rowCount(); ++r) {
        SCOPED_TRACE(r);
        const QColor boja = m.index(r, kat).data(ULOGA_BOJA_ZNACKE).value<QColor>();
        // QColor::name() returns lower-case "#rrggbb", so the core's colour strings must have
        // exactly that form to match.
        EXPECT_EQ(boja.name(), QString::fromLatin1(slucajevi[r].boja));
        // The text reads on its colour, as on the panel's badge.
        const QColor tekst = m.index(r, kat).data(Qt::ForegroundRole).value<QColor>();
        EXPECT_EQ(tekst.name(), QString::fromLatin1(ped::tekst_na_boji(slucajevi[r].boja)));
        // Only the category column is a badge.
        EXPECT_FALSE(
            m.index(r, static_cast<int>(Kolona::moduli)).data(ULOGA_BOJA_ZNACKE).isValid());
    }
}

// The first item lacks PS and cannot be classified; the valid second one shows that the failure
// marks only its own row.
TEST(RegistarModel, NeispravnaStavkaNosiSvojuPorukuINemaZnacku) {
    ped::projekat::ProjektniDokument d;
    RegistarModel m(d);
    postavi(d, {stavka(ped::OPREMA_POSUDA, "", "100", "", "P-1"),
                stavka(ped::OPREMA_POSUDA, "10", "100", "", "P-2")});
    const ObradjenaStavka& o = m.obrada(0);
    // A failed check leaves no input for classification and at least one error, which the front()
    // call below relies on.
    ASSERT_FALSE(o.ulaz);
    ASSERT_FALSE(o.greske.empty());
    const int status = static_cast<int>(Kolona::status);
    // The core's own message, not a paraphrase.
    const QString poruka = QString::fromStdString(ped::provjeri_stavku(m.stavka(0)).greske.front());
    EXPECT_TRUE(m.index(0, status).data().toString().contains(poruka));
    EXPECT_TRUE(m.index(0, status).data(Qt::ToolTipRole).toString().contains(poruka));
    EXPECT_TRUE(m.index(0, status).data(Qt::ForegroundRole).value<QColor>().isValid());
    EXPECT_FALSE(m.index(1, status).data(Qt::ForegroundRole).isValid());
    const int kat = static_cast<int>(Kolona::kategorija);
    EXPECT_FALSE(m.index(0, kat).data(ULOGA_BOJA_ZNACKE).isValid());
    // The category is blank here, unlike the dash of an item that was checked and found out of
    // scope.
    EXPECT_EQ(m.index(0, kat).data().toString(), QString());
    // The result key can be read from column 0 and equals the value that the filter takes to
    // select failing items.
    EXPECT_EQ(m.index(0, 0).data(ULOGA_KLJUC_REZULTATA).toString(), FILTER_NEISPRAVNE);
    // The assembly counts the classified item only.
    EXPECT_EQ(m.sklop().integracija, ped::KAT_II);
}

// One document goes through insert, edit, delete, undo and close, each step building on the rows
// left by the one before. Integration and protection are checked apart because a safety accessory
// raises only the second.
TEST(RegistarModel, IzmjeneOsvjezavajuRedoveISklop) {
    ped::projekat::ProjektniDokument d;
    RegistarModel m(d);
    postavi(d, {stavka(ped::OPREMA_POSUDA, "10", "100", "", "A")});
    EXPECT_EQ(m.sklop().integracija, ped::KAT_II);
    EXPECT_EQ(m.sklop().zastita, ped::KAT_II);

    // A safety accessory protecting category IV equipment: protection only.
    d.umetni(1, {stiti(stavka(ped::OPREMA_SIGURNOSNI_PRIBOR, "", "", "", "SV"), ped::KAT_IV)},
             QStringLiteral("test"));
    EXPECT_EQ(m.sklop().integracija, ped::KAT_II);
    EXPECT_EQ(m.sklop().zastita, ped::KAT_IV);

    // Inserting at 0 shifts the others down, giving B, A, SV. B has PS·V = 100·100 = 10000, so
    // integration rises to IV.
    d.umetni(0, {stavka(ped::OPREMA_POSUDA, "100", "100", "", "B")}, QStringLiteral("test"));
    EXPECT_EQ(kolona(m, 0, Kolona::oznaka), QStringLiteral("B"));
    EXPECT_EQ(m.sklop().integracija, ped::KAT_IV);

    // B drops to 2·10 = 20, shown as DIP, and integration falls back to A's category II: the
    // result is worked out afresh, not kept as a running maximum.
    d.izmijeni(0, stavka(ped::OPREMA_POSUDA, "2", "10", "", "B"));
    EXPECT_EQ(kolona(m, 0, Kolona::kategorija), QStringLiteral("DIP"));
    EXPECT_EQ(m.sklop().integracija, ped::KAT_II);

    // Both indexes refer to the rows before the deletion, so SV and A go and B stays. Without SV,
    // protection drops to B's SEP as well.
    d.obrisi({2, 1});
    ASSERT_EQ(m.rowCount(), 1);
    EXPECT_EQ(kolona(m, 0, Kolona::oznaka), QStringLiteral("B"));
    EXPECT_EQ(m.sklop().integracija, ped::KAT_SEP);
    EXPECT_EQ(m.sklop().zastita, ped::KAT_SEP);

    // Undone, the rows and the assembly come back.
    d.ponisti();
    EXPECT_EQ(m.rowCount(), 3);
    EXPECT_EQ(kolona(m, 2, Kolona::oznaka), QStringLiteral("SV"));
    EXPECT_EQ(m.sklop().zastita, ped::KAT_IV);

    d.zatvori();
    EXPECT_EQ(m.rowCount(), 0);
    EXPECT_FALSE(m.sklop().integracija);
    EXPECT_FALSE(m.sklop().zastita);
}

// The six items cover categories I, II and IV, a failing item and one out of scope, in an order
// that no tested sort yields. The two category II vessels have PS 9 and 10, which compare the
// other way round as text.
class Filter : public ::testing::Test {
protected:
    void SetUp() override {
        postavi(d, {stavka(ped::OPREMA_POSUDA, "100", "100", "", "IV-posuda"),
                    stavka(ped::OPREMA_POSUDA, "9", "100", "", "II-posuda"),
                    stavka(ped::OPREMA_CJEVOVOD, "16", "", "100", "I-cjevovod"),
                    stavka(ped::OPREMA_POSUDA, "", "100", "", "neispravna"),
                    stavka(ped::OPREMA_POSUDA, "0,3", "100", "", "van"),
                    stavka(ped::OPREMA_POSUDA, "10", "100", "", "II-posuda-10")});
        f.setSourceModel(&m);
    }
    // The labels are unique, so the list shows both which rows passed the filter and their order.
    QStringList oznake() const {
        QStringList l;
        for (int r = 0; r < f.rowCount(); ++r) l << kolona(f, r, Kolona::oznaka);
        return l;
    }
    // Declaration order matters: m is built from d, and destruction runs backwards, from the
    // filter to the model to the document.
    ped::projekat::ProjektniDokument d;
    RegistarModel m{d};
    FilterRegistra f;
};

// An empty string lifts that restriction, and the two filters must both match: II with cjevovod
// gives nothing, as the only pipe is category I. Results match whole, so "I" does not let II or IV
// through.
TEST_F(Filter, PoKategorijiIVrsti) {
    const struct {
        QString rezultat, vrsta;
        QStringList ocekivano;
    } slucajevi[] = {
        {{}, {}, {"IV-posuda", "II-posuda", "I-cjevovod", "neispravna", "van", "II-posuda-10"}},
        {QStringLiteral("II"), {}, {"II-posuda", "II-posuda-10"}},
        {QStringLiteral("I"), {}, {"I-cjevovod"}},
        {FILTER_NEISPRAVNE, {}, {"neispravna"}},
        {FILTER_VAN_OPSEGA, {}, {"van"}},
        {{}, QStringLiteral("cjevovod"), {"I-cjevovod"}},
        {QStringLiteral("II"), QStringLiteral("cjevovod"), {}},
        {QStringLiteral("IV"), QStringLiteral("posuda"), {"IV-posuda"}},
    };
    for (const auto& s : slucajevi) {
        SCOPED_TRACE(s.rezultat.toStdString() + "/" + s.vrsta.toStdString());
        // Both filters are set in each round, so no setting carries over from the previous case.
        f.postavi_rezultat(s.rezultat);
        f.postavi_vrstu(s.vrsta);
        EXPECT_EQ(oznake(), s.ocekivano);
    }
}

TEST_F(Filter, SortiranjePoKategorijiIPoBroju) {
    // The two category II vessels tie and keep their document order.
    f.sort(static_cast<int>(Kolona::kategorija), Qt::AscendingOrder);
    // Failing, out of scope, then SEP up to IV.
    EXPECT_EQ(oznake(), (QStringList{"neispravna", "van", "I-cjevovod", "II-posuda", "II-posuda-10",
                                     "IV-posuda"}));
    // PS as a number: 9 before 10 before 100; the failing item's empty PS first.
    f.sort(static_cast<int>(Kolona::ps), Qt::AscendingOrder);
    EXPECT_EQ(oznake(), (QStringList{"neispravna", "van", "II-posuda", "II-posuda-10", "I-cjevovod",
                                     "IV-posuda"}));
    // A change in the source keeps the order.
    f.setDynamicSortFilter(true);
    // Row 0 here is the document's row, not the filter's. Lowering PS from 100 to 1 moves the item
    // from last place to index 2, behind the empty PS and 0,3.
    d.izmijeni(0, stavka(ped::OPREMA_POSUDA, "1", "100", "", "IV-posuda"));
    EXPECT_EQ(oznake().at(2), QStringLiteral("IV-posuda"));
}

}  // namespace
