// Annex III conformity-assessment modules and the Annex II notes.
#include <algorithm>
#include <stdexcept>
#include <string>

#include "ped_logic/ped_logic.hpp"

namespace ped {

namespace {

// Shared by the manufacturer lists below, so a change of wording here reaches them together.
constexpr std::string_view IZJAVA = "Sačinjava EU izjavu o usklađenosti i stavlja CE oznaku";

// What the manufacturer does; every list ends with the declaration of conformity.
constexpr std::array<std::string_view, 3> P_A{
    "Izrađuje tehničku dokumentaciju o projektovanju, proizvodnji i radu opreme",
    "Preduzima mjere da proizvodni proces obezbijedi usklađenost opreme", IZJAVA};
// The pressure tests here are the manufacturer's to carry out; the matching supervision stands in
// T_A2. The array size is part of the type: a line added without raising it does not compile, and
// a size raised without a line leaves an empty last entry.
constexpr std::array<std::string_view, 3> P_A2{
    "Izrađuje tehničku dokumentaciju",
    "Sprovodi ispitivanja pod pritiskom uz nadzor prijavljenog tijela", IZJAVA};
// The quality system here covers production as well as inspection and testing, which sets this
// list apart from P_E1.
constexpr std::array<std::string_view, 3> P_D1{
    "Primjenjuje odobreni sistem kvaliteta za proizvodnju, kontrolu i ispitivanje",
    "Održava sistem kvaliteta i obezbjeđuje njegovu stalnu adekvatnost", IZJAVA};
// Narrower than P_D1: the quality system reaches only final inspection and testing.
constexpr std::array<std::string_view, 3> P_E1{
    "Primjenjuje odobreni sistem kvaliteta za završnu kontrolu i ispitivanje",
    "Obezbjeđuje sprovođenje svih postupaka završne kontrole i ispitivanja", IZJAVA};
// The lists for a combined module put the type examination first and the production stage after
// it. Here the type is examined on documents alone, whereas P_BP_D has the same second line but
// starts from a physical sample.
constexpr std::array<std::string_view, 3> P_B_D{
    "Podnosi tehničku dokumentaciju za ispitivanje projektnog tipa (bez fizičkog uzorka)",
    "Primjenjuje odobreni sistem kvaliteta proizvodnje, kontrole i ispitivanja", IZJAVA};
// No line for the production stage, because in this combination the checking of finished products
// is the notified body's task, listed in T_B_F.
constexpr std::array<std::string_view, 2> P_B_F{
    "Podnosi tehničku dokumentaciju za ispitivanje projektnog tipa (bez fizičkog uzorka)", IZJAVA};
// Same wording as P_B_F, but kept for a module that has no production stage at all; the difference
// between the two shows in T_B_PROJ and T_B_F.
constexpr std::array<std::string_view, 2> P_B_PROJ{
    "Podnosi tehničku dokumentaciju za ispitivanje projektnog tipa (bez fizičkog uzorka)", IZJAVA};
constexpr std::array<std::string_view, 3> P_B_E{
    "Podnosi uzorak proizvodnog tipa na fizičko ispitivanje prijavljenom tijelu",
    "Primjenjuje odobreni sistem kvaliteta za završnu kontrolu i ispitivanje", IZJAVA};
// The manufacturer answers for each item matching the approved type, while T_B_C2 has the notified
// body check products only at random intervals.
constexpr std::array<std::string_view, 3> P_B_C2{
    "Podnosi uzorak proizvodnog tipa na fizičko ispitivanje prijavljenom tijelu",
    "Obezbjeđuje da svaki komad odgovara odobrenom proizvodnom tipu", IZJAVA};
constexpr std::array<std::string_view, 3> P_BP_D{
    "Podnosi uzorak proizvodnog tipa na fizičko ispitivanje prijavljenom tijelu",
    "Primjenjuje odobreni sistem kvaliteta proizvodnje, kontrole i ispitivanja", IZJAVA};
// The counterpart of P_B_F for a production type: a sample is handed over instead of documents
// alone.
constexpr std::array<std::string_view, 2> P_BP_F{
    "Podnosi uzorak proizvodnog tipa na fizičko ispitivanje prijavljenom tijelu", IZJAVA};
// Works item by item, with no approved type and no quality system, so the documentation and the
// inspection are repeated for each piece.
constexpr std::array<std::string_view, 3> P_G{
    "Podnosi kompletnu tehničku dokumentaciju za svaki komad opreme",
    "Predaje opremu izabranom prijavljenom tijelu na pregled", IZJAVA};
// The first two literals have no comma between them and join into one entry, so the list has
// three. A comma there would make four and no longer fit the array.
constexpr std::array<std::string_view, 3> P_H{
    "Primjenjuje potpuni sistem kvaliteta (projektovanje, proizvodnja, završna kontrola i "
    "ispitivanje)",
    "Obezbjeđuje dosljednu primjenu sistema kvaliteta", IZJAVA};
// Refers to Module H by name instead of repeating its duties, so a change to P_H also changes what
// this entry means to the reader.
constexpr std::array<std::string_view, 3> P_H1{
    "Primjenjuje potpuni sistem kvaliteta kao u Modulu H",
    "Podnosi projektnu dokumentaciju na ispitivanje projekta prijavljenom tijelu", IZJAVA};

// What the notified body does.
constexpr std::array<std::string_view, 2> T_A2{
    "Sprovodi ili nadzire ispitivanja pod pritiskom na svakom komadu ili u nenajavljenim "
    "intervalima",
    "Izdaje potvrdu o usklađenosti na osnovu rezultata ispitivanja"};
// There is no such list for module A, whose entry in MODULI holds std::nullopt in this place.
constexpr std::array<std::string_view, 3> T_D1{"Ocjenjuje i odobrava sistem kvaliteta",
                                               "Sprovodi periodične nadzorne provjere",
                                               "Izdaje odobrenje sistema kvaliteta"};
constexpr std::array<std::string_view, 3> T_E1{
    "Ocjenjuje i odobrava sistem kvaliteta za završnu kontrolu i ispitivanje",
    "Sprovodi periodične nadzorne provjere", "Izdaje odobrenje sistema kvaliteta"};
// First the design type, then the supervision of production, in the same order as P_B_D.
constexpr std::array<std::string_view, 2> T_B_D{
    "Ispituje projektnu dokumentaciju i izdaje potvrdu o EU ispitivanju tipa (projektni tip)",
    "Odobrava i nadzire sistem kvaliteta proizvodnje"};
constexpr std::array<std::string_view, 3> T_B_F{
    "Ispituje projektnu dokumentaciju i izdaje potvrdu o EU ispitivanju tipa (projektni tip)",
    "Pregleda i ispituje svaki komad ili statistički uzorak prema odobrenom tipu",
    "Izdaje potvrdu o usklađenosti"};
// Only the design examination, the same text that opens T_B_D and T_B_F, since no production stage
// follows.
constexpr std::array<std::string_view, 1> T_B_PROJ{
    "Ispituje projektnu dokumentaciju i izdaje potvrdu o EU ispitivanju tipa (projektni tip)"};
constexpr std::array<std::string_view, 2> T_B_E{
    "Ispituje uzorak i izdaje potvrdu o EU ispitivanju tipa (proizvodni tip)",
    "Odobrava i nadzire sistem kvaliteta završne kontrole"};
constexpr std::array<std::string_view, 2> T_B_C2{
    "Ispituje uzorak i izdaje potvrdu o EU ispitivanju tipa (proizvodni tip)",
    "Sprovodi provjere proizvoda u nasumičnim intervalima"};
constexpr std::array<std::string_view, 2> T_BP_D{
    "Ispituje uzorak i izdaje potvrdu o EU ispitivanju tipa (proizvodni tip)",
    "Odobrava i nadzire sistem kvaliteta proizvodnje"};
constexpr std::array<std::string_view, 2> T_BP_F{
    "Ispituje uzorak i izdaje potvrdu o EU ispitivanju tipa (proizvodni tip)",
    "Pregleda i ispituje svaki komad ili statistički uzorak prema odobrenom tipu"};
constexpr std::array<std::string_view, 2> T_G{
    "Pregleda pojedinačni komad i sprovodi sva propisana ispitivanja",
    "Izdaje potvrdu o verifikaciji pojedinačnog proizvoda"};
constexpr std::array<std::string_view, 3> T_H{"Ocjenjuje i odobrava potpuni sistem kvaliteta",
                                              "Sprovodi nadzorne provjere",
                                              "Izdaje odobrenje sistema kvaliteta"};
// Differs from T_H by the examination of the design and by closer attention to the final
// assessment.
constexpr std::array<std::string_view, 3> T_H1{
    "Ocjenjuje i odobrava potpuni sistem kvaliteta",
    "Ispituje projekat i izdaje potvrdu o ispitivanju projekta",
    "Sprovodi nadzorne provjere i posebno prati završnu ocjenu"};

// Annex II notes to the tables; tables 3, 8 and 9 have none.
constexpr std::array<Napomena, 1> N_1{
    {{"Prilog II, napomena uz Tabelu 1",
      "Izuzetno, posude namijenjene za nestabilne gasove koje bi prema Tabeli 1 pripadale "
      "kategoriji I ili II razvrstavaju se u kategoriju III."}}};
// "At least III" reaches further than the note to table 1: klasifikuj also raises equipment that
// table 2 leaves below category I, while III and IV stay as they are.
constexpr std::array<Napomena, 1> N_2{
    {{"Prilog II, napomena uz Tabelu 2",
      "Izuzetno, prenosni aparati za gašenje požara i boce za disajne aparate razvrstavaju se "
      "najmanje u kategoriju III."}}};
// This note changes the modules and not the category. klasifikuj replaces the module list with
// B_proj and H, even where the table gives no category above sound engineering practice.
constexpr std::array<Napomena, 1> N_4{
    {{"Prilog II, napomena uz Tabelu 4",
      "Izuzetno, sklopovi namijenjeni za proizvodnju tople vode iz člana 4(2), podliježu EU "
      "ispitivanju tipa (Modul B - projektni tip) u pogledu njihove usklađenosti sa bitnim "
      "zahtjevima iz tačaka 2.10, 2.11, 3.4, 5(a) i 5(d) Priloga I, ili potpunom osiguranju "
      "kvaliteta (Modul H)."}}};
constexpr std::array<Napomena, 1> N_5{
    {{"Prilog II, napomena uz Tabelu 5",
      "Izuzetno, projektovanje ekspres lonaca podliježe postupku ocjenjivanja usklađenosti koji je "
      "ekvivalentan najmanje jednom od modula kategorije III."}}};
constexpr std::array<Napomena, 1> N_6{
    {{"Prilog II, napomena uz Tabelu 6",
      "Izuzetno, cjevovodi namijenjeni za nestabilne gasove koji bi prema Tabeli 6 pripadali "
      "kategoriji I ili II razvrstavaju se u kategoriju III."}}};
constexpr std::array<Napomena, 1> N_7{
    {{"Prilog II, napomena uz Tabelu 7",
      "Izuzetno, svi cjevovodi koji sadrže fluide na temperaturi višoj od 350 °C i koji bi prema "
      "Tabeli 7 pripadali kategoriji II razvrstavaju se u kategoriju III."}}};

}  // namespace

// id, label, short form, name, manufacturer, notified body, note
const std::array<Modul, 14> MODULI{{
    {"A", "Modul A", "A", "Unutrašnja kontrola proizvodnje", P_A, std::nullopt,
     "Nije potrebno učešće prijavljenog tijela. Proizvođač sam deklariše usklađenost."},
    {"A2",
     "Modul A2",
     "A2",
     "Unutrašnja kontrola proizvodnje + nadzirana ispitivanja pod pritiskom",
     P_A2,
     T_A2,
     {}},
    {"D1", "Modul D1", "D1", "Osiguranje kvaliteta proizvodnje", P_D1, T_D1, {}},
    {"E1", "Modul E1", "E1", "Osiguranje kvaliteta proizvoda", P_E1, T_E1, {}},
    {"B_D",
     "Modul B (projektni tip) + D",
     "B(proj)+D",
     "EU ispitivanje tipa - projektni tip + osiguranje kvaliteta proizvodnje",
     P_B_D,
     T_B_D,
     {}},
    {"B_F",
     "Modul B (projektni tip) + F",
     "B(proj)+F",
     "EU ispitivanje tipa - projektni tip + verifikacija proizvoda",
     P_B_F,
     T_B_F,
     {}},
    {"B_E",
     "Modul B (proizvodni tip) + E",
     "B(proiz)+E",
     "EU ispitivanje tipa - proizvodni tip + osiguranje kvaliteta proizvoda",
     P_B_E,
     T_B_E,
     {}},
    {"B_C2",
     "Modul B (proizvodni tip) + C2",
     "B(proiz)+C2",
     "EU ispitivanje tipa - proizvodni tip + usklađenost sa tipom",
     P_B_C2,
     T_B_C2,
     {}},
    {"BP_D",
     "Modul B (proizvodni tip) + D",
     "B(proiz)+D",
     "EU ispitivanje tipa - proizvodni tip + osiguranje kvaliteta proizvodnje",
     P_BP_D,
     T_BP_D,
     {}},
    {"BP_F",
     "Modul B (proizvodni tip) + F",
     "B(proiz)+F",
     "EU ispitivanje tipa - proizvodni tip + verifikacija proizvoda",
     P_BP_F,
     T_BP_F,
     {}},
    {"G", "Modul G", "G", "Verifikacija pojedinačnog proizvoda", P_G, T_G, {}},
    {"H", "Modul H", "H", "Potpuno osiguranje kvaliteta", P_H, T_H, {}},
    {"H1", "Modul H1", "H1", "Potpuno osiguranje kvaliteta + ispitivanje projekta", P_H1, T_H1, {}},
    // Article 4(2) and the note to table 4: the design type is examined against
    // the essential requirements that note names, with no production module.
    {"B_proj", "Modul B (projektni tip)", "B(proj)", "EU ispitivanje tipa - projektni tip",
     P_B_PROJ, T_B_PROJ,
     "Samo za sklopove za proizvodnju tople vode (član 4(2)): ispitivanje obuhvata bitne zahtjeve "
     "iz tačaka 2.10, 2.11, 3.4, 5(a) i 5(d) Priloga I."},
}};

// Looks an id up by exact, case-sensitive match. An unknown id throws std::out_of_range instead of
// returning an empty module, so the ids that klasifikuj writes into a result, such as "B_proj",
// must be spelled as in MODULI. The reference points into that constant table, so it stays valid
// while the program runs.
const Modul& modul(std::string_view id) {
    auto it =
        std::find_if(MODULI.begin(), MODULI.end(), [&](const Modul& m) { return m.id == id; });
    if (it == MODULI.end()) throw std::out_of_range("nepoznat modul: " + std::string(id));
    return *it;
}

// Has two uses: it opens the list from napomene_za_tabelu, and napomena_primijenjena recognises it
// there as the one note that is not an exception.
const Napomena NAPOMENA_DEMARKACIJA{
    "Prilog II, tačka 4",
    "Demarkacione linije u tabelama za ocjenjivanje usklađenosti označavaju gornju granicu za "
    "svaku kategoriju. Tačka koja leži tačno na liniji pripada nižoj kategoriji."};

// The position is the table number minus one, so table 4 is at index 3; a table without notes
// needs its empty entry to keep the later ones in place. The spans own nothing and refer to the
// constant arrays above, which last as long as the program.
const std::array<std::span<const Napomena>, BROJ_TABELA> NAPOMENE_TABELA{N_1, N_2, {}, N_4, N_5,
                                                                         N_6, N_7, {}, {}};

// The general note comes first, then the table's own. Table 5 gives two notes; table 3, a missing
// number and a number out of range give the general one alone.
std::vector<Napomena> napomene_za_tabelu(std::optional<int> broj_tabele) {
    std::vector<Napomena> napomene{NAPOMENA_DEMARKACIJA};
    // The range is tested before the subtraction, because 0 would become -1 and, cast to
    // std::size_t, a huge index.
    if (broj_tabele && *broj_tabele >= 1 && *broj_tabele <= BROJ_TABELA) {
        const auto tabele = NAPOMENE_TABELA[static_cast<std::size_t>(*broj_tabele - 1)];
        napomene.insert(napomene.end(), tabele.begin(), tabele.end());
    }
    return napomene;
}

// Says whether a displayed note took effect. It does not compare the note with the names of the
// applied exceptions: any applied exception counts for it. That holds while a table has at most
// one note of its own, as here, and while the note and the exceptions belong to the same result; a
// second note for one table would need a real match.
bool napomena_primijenjena(const Napomena& n,
                           const std::vector<std::string>& primijenjeni_izuzeci) {
    // Compared by content, not by address, because napomene_za_tabelu hands out copies. The
    // general note applies to the tables at large, so it is never reported as an applied
    // exception.
    const bool demarkacija =
        n.izvor == NAPOMENA_DEMARKACIJA.izvor && n.tekst == NAPOMENA_DEMARKACIJA.tekst;
    return !demarkacija && !primijenjeni_izuzeci.empty();
}

}  // namespace ped
