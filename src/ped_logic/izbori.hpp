// The choices of an item (kind, fluid state, fluid group, basis, protected
// category, special-case flags) as enums, each with the one vocabulary of
// spellings every way in accepts: the record's key, the window's text and
// short forms. Case, Bosnian diacritics, '_' and blanks (NBSP too) do not
// count; an unknown spelling is an error naming the accepted values.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "ped_logic/ped_logic.hpp"

namespace ped {

enum class VrstaOpreme : std::uint8_t {
    posuda,
    cjevovod,
    parni_kotao,
    sigurnosni_pribor,
    pribor_pod_pritiskom
};
enum class FazaFluida : std::uint8_t { gas, tecnost };
enum class BrojGrupe : std::uint8_t { jedan, dva };  // fluid group 1 or 2, Article 13(1)
enum class OsnovPribora : std::uint8_t {
    V,
    DN,
    OBA
};  // basis of a pressure accessory, Article 2(5)

// One value and its spellings: the key first (what records and lists
// write), then the window's text, then further forms people write.
template <typename E>
struct Izraz {
    E vrijednost;
    std::string_view kljuc;
    std::array<std::string_view, 6> oblici;
};

inline constexpr std::array<Izraz<VrstaOpreme>, 5> IZRAZI_VRSTE{{
    {VrstaOpreme::posuda,
     OPREMA_POSUDA,
     {"Posuda pod pritiskom", "Posuda", "Posude pod pritiskom"}},
    {VrstaOpreme::cjevovod, OPREMA_CJEVOVOD, {"Cjevovod", "Cjevovodi", "Cijevi"}},
    {VrstaOpreme::parni_kotao,
     OPREMA_PARNI_KOTAO,
     {"Parni kotao / generator pare", "Parni kotao", "Generator pare", "Kotao"}},
    {VrstaOpreme::sigurnosni_pribor, OPREMA_SIGURNOSNI_PRIBOR, {"Sigurnosni pribor", "Sigurnosni"}},
    {VrstaOpreme::pribor_pod_pritiskom,
     OPREMA_PRIBOR_POD_PRITISKOM,
     {"Pribor pod pritiskom", "Pribor"}},
}};

inline constexpr std::array<Izraz<FazaFluida>, 2> IZRAZI_FAZE{{
    {FazaFluida::gas, FAZA_GAS, {"Gas / para", "Para", "Plin"}},
    {FazaFluida::tecnost, FAZA_TECNOST, {"Tečnost", "Tekućina"}},
}};

inline constexpr std::array<Izraz<BrojGrupe>, 2> IZRAZI_GRUPE{{
    {BrojGrupe::jedan,
     "1",
     {"Grupa 1", "Grupa 1 - opasni fluidi", "Grupa 1 - opasni", "Grupa fluida 1", "G1"}},
    {BrojGrupe::dva,
     "2",
     {"Grupa 2", "Grupa 2 - ostali fluidi", "Grupa 2 - ostali", "Grupa fluida 2", "G2"}},
}};

inline constexpr std::array<Izraz<OsnovPribora>, 3> IZRAZI_OSNOVA{{
    {OsnovPribora::V, "V", {"Po zapremini V", "Po zapremini", "Zapremina"}},
    {OsnovPribora::DN,
     "DN",
     {"Po nazivnom prečniku DN", "Po nazivnom prečniku", "Nazivni prečnik"}},
    {OsnovPribora::OBA,
     "OBA",
     {"Po V i po DN (viša kategorija)", "Po V i po DN", "V i DN", "V+DN", "Oba"}},
}};

// The protected category of a safety accessory: the code, "Kategorija II",
// the category's name, "DIP", "DIP / SEP".
inline constexpr std::array<Izraz<Kategorija>, 5> IZRAZI_KATEGORIJE{{
    {Kategorija::SEP, "SEP", {"DIP", "DIP / SEP", "Dobra inženjerska praksa (DIP)"}},
    {Kategorija::I, "I", {"Kategorija I", "Kat. I"}},
    {Kategorija::II, "II", {"Kategorija II", "Kat. II"}},
    {Kategorija::III, "III", {"Kategorija III", "Kat. III"}},
    {Kategorija::IV, "IV", {"Kategorija IV", "Kat. IV"}},
}};

// A special case's box: ticked or not. The empty text is not ticked.
inline constexpr std::array<Izraz<bool>, 2> IZRAZI_ZASTAVICE{{
    {true, "da", {"1", "true", "x", "✓", "yes"}},
    {false, "ne", {"0", "false", "no", "-"}},
}};

// The text as spellings are compared: lower case, č ć š ž đ without
// diacritics, en and em dash as '-', '_', tabs and (narrow) no-break spaces as
// blanks, runs of blanks as one, none at the ends or around '/' and '-'.
std::string sazeto(std::string_view tekst);

// The value a text spells, or nothing. A key typed as it is (the common case
// of a list) is found before any text is normalised; no spelling of a table
// reads as another entry's key, so both ways give the same value.
template <typename E, std::size_t N>
std::optional<E> procitaj_izraz(const std::array<Izraz<E>, N>& izrazi, std::string_view tekst) {
    for (const Izraz<E>& i : izrazi)
        if (tekst == i.kljuc) return i.vrijednost;
    const std::string s = sazeto(tekst);
    for (const Izraz<E>& i : izrazi) {
        if (s == sazeto(i.kljuc)) return i.vrijednost;
        for (std::string_view o : i.oblici)
            if (!o.empty() && s == sazeto(o)) return i.vrijednost;
    }
    return std::nullopt;
}

template <typename E, std::size_t N>
std::string_view kljuc_izraza(const std::array<Izraz<E>, N>& izrazi, E e) {
    for (const Izraz<E>& i : izrazi)
        if (i.vrijednost == e) return i.kljuc;
    return {};
}

// "posuda, cjevovod, …": the keys, for a message naming the accepted values.
template <typename E, std::size_t N>
std::string kljucevi_izraza(const std::array<Izraz<E>, N>& izrazi) {
    std::string s;
    for (const Izraz<E>& i : izrazi) (s.empty() ? s : s += ", ") += i.kljuc;
    return s;
}

// The enum of a record's key and back; the window's display text of a value.
std::optional<VrstaOpreme> vrsta_opreme(std::string_view tekst);
std::optional<FazaFluida> faza_fluida(std::string_view tekst);
std::optional<BrojGrupe> grupa_fluida(std::string_view tekst);
std::optional<OsnovPribora> osnov_pribora(std::string_view tekst);
std::optional<Kategorija> kategorija_iz_teksta(std::string_view tekst);
std::optional<bool> zastavica(std::string_view tekst);

std::string_view kljuc(VrstaOpreme v);
std::string_view kljuc(FazaFluida f);
std::string_view kljuc(OsnovPribora o);
int broj(BrojGrupe g);

}  // namespace ped
