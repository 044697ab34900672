// Vessels of several chambers, Article 13(2): each chamber classified as a
// vessel, the vessel in the highest category, the deciding chamber named.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "ped_logic/komore.hpp"
#include "ped_logic/sklop.hpp"
#include "provjere.hpp"

namespace {

using namespace ped;
using provjere::sadrzi;

// Takes the numbers as text, the way they are typed, so a row can pass "0,5" with a decimal comma
// or "abc" to provoke an error. Whatever is not passed keeps its default in the item; an empty ts
// means that no temperature was entered.
Komora komora(std::string naziv, std::string faza, std::string grupa, std::string ps, std::string v,
              std::string ts = "") {
    Komora k{std::move(naziv), {}};
    k.stavka.faza_fluida = std::move(faza);
    k.stavka.grupa_fluida = std::move(grupa);
    k.stavka.ps = std::move(ps);
    k.stavka.v = std::move(v);
    k.stavka.ts = std::move(ts);
    return k;
}

// Works on its own copy and returns it, so a row can wrap a komora(...) call in place without a
// named variable.
Komora nestabilna(Komora k) {
    k.stavka.nestabilni_gas = true;
    return k;
}

// Wrapped around a chamber with empty phase and group, it leaves the fluid name as the only source
// from which both can be derived. A name the fluid table does not hold makes the chamber an error
// instead.
Komora sa_fluidom(Komora k, std::string fluid) {
    k.stavka.fluid = std::move(fluid);
    return k;
}

// The braces fill the members by position, so their order must follow the declaration of
// PosudaSKomorama. The label E-101 is fixed here, and two tests rely on it: one looks for it in
// the classified input, the other in the reasoning of the assembly.
PosudaSKomorama posuda(std::vector<Komora> komore, std::string vrsta = "posuda",
                       bool membrana = false) {
    return {std::move(vrsta), "Izmjenjivač", "E-101", membrana, std::move(komore)};
}

// The newline after each line keeps a searched fragment from matching across the end of one line
// and the start of the next. The same text is printed when an assertion fails.
std::string spojeno(const std::vector<std::string>& redovi) {
    std::string s;
    for (const auto& r : redovi) s += r + "\n";
    return s;
}

// Each row is one vessel whose chambers are classified singly before the highest category is
// taken. In the first row both chambers reach 1500 bar·l, yet the group 2 gas ends in III and the
// group 1 gas in IV, so the product alone does not decide. On a tie the first chamber in the list
// is named, and the reasoning mentions the other one.
TEST(Komore, NajvisaKategorijaKomoreOdlucuje) {
    const struct {
        const char* opis;
        PosudaSKomorama posuda;
        Kategorija kategorija;
        std::string odlucujuca;
        // Fragments searched for anywhere in the joined reasoning; their order in the row is not
        // checked.
        std::vector<std::string> u_obrazlozenju;
    } slucajevi[] = {
        // The heat exchanger: steam on table 2 (1500 bar·l: III), propane on
        // table 1 (1500 bar·l: IV).
        {"izmjenjivač: para u plaštu, propan u cijevima",
         posuda({komora("Plašt", "gas", "2", "10", "150", "180"),
                 komora("Cijevi", "gas", "1", "25", "60", "60")}),
         KAT_IV,
         "Cijevi",
         {"Komora „Plašt” — Tabela 2: PS = 10 bar, V = 150 l, PS x V = 1500 bar·l — Kategorija "
          "III.",
          "Komora „Cijevi” — Tabela 1: PS = 25 bar, V = 60 l, PS x V = 1500 bar·l — Kategorija IV.",
          "Član 13(2)", "odlučuje Komora „Cijevi” (Kategorija IV).",
          "Komora „Cijevi”: Primijenjena je Tabela 1"}},
        {"isti izmjenjivač, stanje i grupa iz naziva fluida",
         posuda({sa_fluidom(komora("Plašt", "", "", "10", "150", "180"), "vodena para"),
                 sa_fluidom(komora("Cijevi", "", "", "25", "60", "60"), "propan")}),
         KAT_IV,
         "Cijevi",
         {"Komora „Plašt” — Tabela 2", "Komora „Cijevi” — Tabela 1"}},
        // The third chamber's volume table (gas, group 2) lifts it above the
        // jacket's liquid table 4, where 10 bar stays SEP.
        {"odlučuje tabela treće komore",
         posuda({komora("Plašt", "tecnost", "2", "10", "1000"),
                 komora("Zmija", "tecnost", "2", "5", "20"),
                 komora("Unutra", "gas", "2", "5", "100")}),
         KAT_II,
         "Unutra",
         {"Komora „Plašt” — Tabela 4", "DIP / SEP.", "Komora „Unutra” — Tabela 2"}},
        {"jednake kategorije: navodi se prva",
         posuda({komora("A", "gas", "2", "10", "100"), komora("B", "gas", "2", "5", "100")}),
         KAT_II,
         "A",
         {"isti rezultat daje i „B” — navodi se prva komora."}},
        // Table 1, 30 bar·l is I; the unstable gas's note raises it to III.
        {"poseban slučaj jedne komore",
         posuda(
             {komora("A", "gas", "2", "10", "50"), nestabilna(komora("B", "gas", "1", "10", "3"))}),
         KAT_III,
         "B",
         {"Komora „B”: Izuzetak (Prilog II, napomena uz Tabelu 1)"}},
        // A chamber outside the directive is no category: a SEP chamber
        // within it decides, though it comes second.
        {"komora izvan PED-a ne odlučuje nad DIP komorom",
         posuda({komora("A", "gas", "2", "0,5", "100"), komora("B", "tecnost", "2", "5", "100")}),
         KAT_SEP,
         "B",
         {"Komora „A” — Tabela 2: PS = 0,5 bar", "Izvan područja primjene PED-a."}},
    };
    for (const auto& s : slucajevi) {
        SCOPED_TRACE(s.opis);
        const RezultatPosude r = razvrstaj_posudu(s.posuda);
        // The lines below dereference the result, so a missing one has to stop here. ASSERT leaves
        // the whole test, which means the rows after a failing one are not run.
        ASSERT_TRUE(r.rezultat) << spojeno(r.greske);
        EXPECT_TRUE(r.greske.empty());
        EXPECT_EQ(r.rezultat->kategorija, s.kategorija);
        // This also holds for the last row, where chamber A is outside the directive: one chamber
        // within it is enough to keep the vessel in scope.
        EXPECT_FALSE(r.rezultat->van_opsega_ped);
        EXPECT_EQ(r.naziv_odlucujuce(), s.odlucujuca);
        ASSERT_TRUE(r.ulaz);
        // The label belongs to the vessel. The chambers in the table carry none of their own, so
        // the value can only have come from there.
        EXPECT_EQ(r.ulaz->oznaka_projekta, "E-101");
        // The modules follow from the vessel's category.
        const auto moduli = MODULI_PO_KATEGORIJI[static_cast<std::size_t>(indeks(s.kategorija))];
        // Compares order as well as content. For the SEP row the catalogue's list is empty, so the
        // result must list no module.
        EXPECT_EQ(r.rezultat->moduli, std::vector<std::string>(moduli.begin(), moduli.end()));
        // Chambers that do not decide keep their entry and their own result too; the count must
        // match before each one is checked.
        ASSERT_EQ(r.komore.size(), s.posuda.komore.size());
        for (const auto& k : r.komore) EXPECT_TRUE(k.rezultat) << k.naziv;
        const std::string obrazlozenje = spojeno(r.rezultat->obrazlozenje);
        // The article text is returned on its own as well, and must reappear word for word in the
        // reasoning.
        EXPECT_TRUE(sadrzi(obrazlozenje, r.clanak));
        for (const auto& dio : s.u_obrazlozenju) EXPECT_TRUE(sadrzi(obrazlozenje, dio));
    }
}

// Pressures of 0.5 and 0.2 bar are both not above the directive's limit of 0.5 bar. The outcome is
// still a result, not an error, and a deciding chamber is still named: the first one.
TEST(Komore, SveKomoreIzvanPedaPosudaIzvanPeda) {
    const auto r = razvrstaj_posudu(
        posuda({komora("A", "gas", "2", "0,5", "100"), komora("B", "gas", "1", "0,2", "100")}));
    ASSERT_TRUE(r.rezultat);
    EXPECT_TRUE(r.rezultat->van_opsega_ped);
    EXPECT_EQ(r.naziv_odlucujuce(), "A");
}

// One faulty chamber is enough to leave the vessel without a result, even when the other is valid.
// A chamber's message starts with the chamber's name, while faults of the vessel itself, such as a
// wrong kind or an empty list, have no such prefix. Names are compared without outer blanks, so "
// A " repeats "A".
TEST(Komore, GreskaKomoreObaraPosudu) {
    const struct {
        const char* opis;
        PosudaSKomorama posuda;
        std::vector<std::string> greske;  // parts of the messages, in order
    } slucajevi[] = {
        {"neispravan PS jedne komore",
         posuda({komora("A", "gas", "2", "10", "100"), komora("B", "gas", "2", "abc", "100")}),
         {"Komora „B” — PS — najveći dozvoljeni pritisak — unesena vrijednost nije broj."}},
        {"nepoznat fluid komore",
         posuda({komora("A", "gas", "2", "10", "100"),
                 sa_fluidom(komora("B", "", "", "10", "100"), "nepoznatin")}),
         {"Komora „B” — "}},
        {"cjevovod nema komora",
         posuda({komora("A", "gas", "2", "10", "100")}, "cjevovod"),
         {"vrsta_opreme — komore (član 13(2)) ima samo posuda pod pritiskom, a ne Cjevovod."}},
        {"sigurnosni pribor nema komora",
         posuda({komora("A", "gas", "2", "10", "100")}, "Sigurnosni pribor"),
         {"član 13(2)"}},
        {"nepoznata vrsta",
         posuda({komora("A", "gas", "2", "10", "100")}, "bure"),
         {"vrsta_opreme — nepoznata vrijednost \"bure\""}},
        {"posuda bez komora", posuda({}), {"Posuda nema nijednu komoru (član 13(2))."}},
        {"dvije komore istog naziva",
         posuda({komora("A", "gas", "2", "10", "100"), komora(" A ", "gas", "2", "5", "100")}),
         {"Komora „A” — navedena je više puta."}},
    };
    for (const auto& s : slucajevi) {
        SCOPED_TRACE(s.opis);
        const RezultatPosude r = razvrstaj_posudu(s.posuda);
        EXPECT_FALSE(r.rezultat);
        EXPECT_FALSE(r.odlucujuca);
        // The exact count shows that a fault is reported once and brings no follow-up messages. It
        // also keeps the index below within both lists.
        ASSERT_EQ(r.greske.size(), s.greske.size()) << spojeno(r.greske);
        for (std::size_t i = 0; i < s.greske.size(); ++i)
            EXPECT_TRUE(sadrzi(r.greske[i], s.greske[i]));
    }
}

// The vessel has two chambers but one label. A length check repeated for each chamber would give
// two messages here instead of one.
TEST(Komore, NazivIOznakaPosudeProvjeravajuSeJednom) {
    PosudaSKomorama p =
        posuda({komora("A", "gas", "2", "10", "100"), komora("B", "gas", "2", "10", "100")});
    // One character over the limit of 200.
    p.oznaka_projekta = std::string(201, 'x');
    const auto r = razvrstaj_posudu(p);
    EXPECT_FALSE(r.rezultat);
    ASSERT_EQ(r.greske.size(), 1u) << spojeno(r.greske);
    EXPECT_TRUE(sadrzi(r.greske[0], "Oznaka projekta — tekst ima 201 znakova"));
}

// Empty names become "Komora 1" and "Komora 2", counted from one, and the notes use these names as
// their prefix. The first chamber also lacks a group and is still classified, on table 2, with a
// note about the missing value.
TEST(Komore, NapomeneKomoreNosePrefiksINazivBezTekstaJeRedniBroj) {
    Komora a = komora("", "gas", "", "10", "100");
    a.stavka.topla_voda = true;  // table 2 takes no hot-water note
    // The empty kind is accepted as a vessel, and this too is reported in a note rather than as an
    // error.
    const auto r = razvrstaj_posudu(posuda({a, komora("", "gas", "2", "5", "10")}, ""));
    ASSERT_TRUE(r.rezultat) << spojeno(r.greske);
    EXPECT_EQ(r.komore[0].naziv, "Komora 1");
    EXPECT_EQ(r.komore[1].naziv, "Komora 2");
    const std::string n = spojeno(r.napomene);
    EXPECT_TRUE(sadrzi(n, "vrsta_opreme — nije navedeno; uzeto je podrazumijevano „posuda”."));
    EXPECT_TRUE(sadrzi(n, "Komora „Komora 1” — grupa_fluida — nije navedeno"));
    EXPECT_TRUE(sadrzi(n, "Komora „Komora 1” — topla_voda — ne odnosi se na Tabela 2"));
}

// Gas-loaded accumulator: nitrogen 200 bar in 10 l and oil in 40 l. Alone the
// gas side is table 2, 2000 bar·l: III; as one space of 50 l it is 10000 bar·l: IV.
TEST(Komore, MembranaZbirZapreminaNaFluiduVeceKategorije) {
    // The gas chamber has the lower PS: alone it gives 180 x 10 = 1800 bar·l. The joined space
    // takes 200 bar from the oil and 40 + 10 = 50 l, hence 10000 bar·l; with the gas chamber's own
    // 180 bar it would be only 9000.
    const std::vector<Komora> komore{komora("Ulje", "tecnost", "2", "200", "40"),
                                     komora("Azot", "gas", "2", "180", "10")};
    const auto odvojene = razvrstaj_posudu(posuda(komore));
    ASSERT_TRUE(odvojene.rezultat);
    EXPECT_EQ(odvojene.rezultat->kategorija, KAT_III);

    // Same chambers as above; only the membrane flag differs, so the step from III to IV comes
    // from joining the volumes.
    const auto r = razvrstaj_posudu(posuda(komore, "posuda", true));
    ASSERT_TRUE(r.rezultat) << spojeno(r.greske);
    EXPECT_EQ(r.rezultat->kategorija, KAT_IV);
    // The nitrogen decides although it is listed second and has the lower PS, because its fluid
    // leads to the higher category.
    EXPECT_EQ(r.naziv_odlucujuce(), "Azot");
    ASSERT_TRUE(r.ulaz);
    EXPECT_DOUBLE_EQ(r.ulaz->ps, 200.0);  // the highest PS of the chambers
    EXPECT_DOUBLE_EQ(r.ulaz->v, 50.0);
    EXPECT_EQ(r.rezultat->psv, 10000.0);
    const std::string o = spojeno(r.rezultat->obrazlozenje);
    EXPECT_TRUE(sadrzi(o, "Član 13(2): komore posude odvaja samo elastična membrana ili meh"));
    EXPECT_TRUE(sadrzi(o,
                       "sa PS = 200 bar (najveći PS komora) i ukupnom zapreminom komora V = "
                       "50 l, prema fluidu koji zahtijeva višu kategoriju: Komora „Azot” "
                       "(Kategorija IV)."));
    // Each chamber's own line still shows it alone.
    EXPECT_TRUE(sadrzi(o, "Komora „Azot” — Tabela 2: PS = 180 bar, V = 10 l"));
}

// Article 14(6): the vessel is one item of the assembly, in its own category,
// whichever chamber decides it.
TEST(Komore, PosudaJeJednaStavkaSklopa) {
    const auto izmjenjivac = razvrstaj_posudu(posuda(
        {komora("Plašt", "gas", "2", "10", "150"), komora("Cijevi", "gas", "1", "25", "60")}));
    ASSERT_TRUE(izmjenjivac.rezultat);
    // Kind, phase and group keep their defaults; only the pressure, the volume and the label are
    // set.
    UlazniPodaci druga;
    druga.ps = 10;
    druga.v = 100;
    druga.oznaka_projekta = "V-2";
    const Rezultat r2 = klasifikuj(druga);
    ped::SklopUNastajanju sklop;
    // The last argument is the row number, which the reasoning shows as "(red 1)". The second item
    // gets 3, so the rows need not be consecutive.
    sklop.dodaj(*izmjenjivac.ulaz, *izmjenjivac.rezultat, 1);
    sklop.dodaj(druga, r2, 3);
    const KategorijeSklopa k = sklop.kategorije();
    // The vessel is no safety accessory, so its category counts for integration and for protection
    // alike. The reasoning names it alone at IV, without the second item.
    EXPECT_EQ(k.integracija, KAT_IV);
    EXPECT_EQ(k.zastita, KAT_IV);
    EXPECT_TRUE(sadrzi(spojeno(k.obrazlozenje), "kategorija IV (E-101 (red 1))"));
}

}  // namespace
