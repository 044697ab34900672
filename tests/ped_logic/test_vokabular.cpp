// The vocabulary by its properties: every key and every text the window shows
// reads back to its own value whatever the case, diacritics and blanks; no
// spelling names two values; an unknown one is an error naming the accepted
// keys; headers alike. Then the directive's names as the program shows them,
// and the number format.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <limits>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "ped_logic/izbori.hpp"
#include "ped_logic/ped_logic.hpp"
#include "ped_logic/stavka.hpp"
#include "provjere.hpp"

namespace {

using namespace ped;
using provjere::sadrzi;

// ---------------------------------------------------------------------------
// Spellings as people write them
// ---------------------------------------------------------------------------

// Bosnian letters with their capitals and their bare forms.
constexpr std::string_view MALA[] = {"č", "ć", "š", "ž", "đ"};
constexpr std::string_view VELIKA[] = {"Č", "Ć", "Š", "Ž", "Đ"};
constexpr std::string_view BEZ_KVACICA[] = {"c", "c", "s", "z", "d"};

std::string zamijeni(std::string s, std::string_view sta, std::string_view cime) {
    for (std::size_t i = s.find(sta); i != std::string::npos; i = s.find(sta, i + cime.size()))
        s.replace(i, sta.size(), cime);
    return s;
}

std::string velikim(std::string s) {
    for (std::size_t i = 0; i < std::size(MALA); ++i) s = zamijeni(s, MALA[i], VELIKA[i]);
    for (char& c : s)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return s;
}

std::string malim(std::string s) {
    for (std::size_t i = 0; i < std::size(MALA); ++i) s = zamijeni(s, VELIKA[i], MALA[i]);
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return s;
}

std::string bez_kvacica(std::string s) {
    for (std::size_t i = 0; i < std::size(MALA); ++i) {
        s = zamijeni(s, MALA[i], BEZ_KVACICA[i]);
        s = zamijeni(s, VELIKA[i], BEZ_KVACICA[i]);
    }
    return s;
}

// A spelling as spreadsheets and people also write it.
std::vector<std::string> varijante(std::string_view izvorno) {
    const std::string s(izvorno);
    return {s,
            velikim(s),
            malim(s),
            bez_kvacica(s),
            velikim(bez_kvacica(s)),
            zamijeni(s, " ", "\u00A0"),
            zamijeni(s, " ", "  "),
            " \t" + s + "\u00A0 ",
            "\u00A0" + malim(bez_kvacica(s)) + " "};
}

template <typename E, std::size_t N>
std::vector<std::string_view> spelovanja(const Izraz<E>& i) {
    std::vector<std::string_view> r{i.kljuc};
    for (std::string_view o : i.oblici)
        if (!o.empty()) r.push_back(o);
    return r;
}

// Every spelling of every value, in every variant, reads to that value; no
// two values share a spelling; a word of no value reads to nothing.
template <typename E, std::size_t N>
void provjeri_recnik(const std::array<Izraz<E>, N>& izrazi) {
    std::map<std::string, E> vidjeno;
    for (const Izraz<E>& i : izrazi)
        for (std::string_view sp : spelovanja<E, N>(i)) {
            for (const std::string& v : varijante(sp)) {
                const auto procitano = procitaj_izraz(izrazi, v);
                EXPECT_TRUE(procitano && *procitano == i.vrijednost) << "\"" << v << "\"";
            }
            const auto [it, novo] = vidjeno.emplace(sazeto(sp), i.vrijednost);
            EXPECT_TRUE(novo || it->second == i.vrijednost) << "\"" << sp << "\" names two values";
        }
    for (std::string_view nista : {"plazma", "3", "x y", "?"})
        if (!vidjeno.contains(sazeto(nista))) {
            EXPECT_FALSE(procitaj_izraz(izrazi, nista)) << nista;
        }
}

TEST(Izbori, EverySpellingReadsToItsValueWhateverCaseDiacriticsAndBlanks) {
    {
        SCOPED_TRACE("vrsta_opreme");
        provjeri_recnik(IZRAZI_VRSTE);
    }
    {
        SCOPED_TRACE("faza_fluida");
        provjeri_recnik(IZRAZI_FAZE);
    }
    {
        SCOPED_TRACE("grupa_fluida");
        provjeri_recnik(IZRAZI_GRUPE);
    }
    {
        SCOPED_TRACE("osnov_pribora");
        provjeri_recnik(IZRAZI_OSNOVA);
    }
    {
        SCOPED_TRACE("sig_pribor_kat_opreme");
        provjeri_recnik(IZRAZI_KATEGORIJE);
    }
    {
        SCOPED_TRACE("zastavice");
        provjeri_recnik(IZRAZI_ZASTAVICE);
    }
}

// The text of a widget of the window's form, by the widget's name.
std::string tekst_vidzeta(const std::string& forma, std::string_view ime) {
    const auto vidzet = forma.find("name=\"" + std::string(ime) + "\"");
    if (vidzet == std::string::npos) return {};
    const auto od = forma.find("<string>", vidzet);
    const auto do_ = forma.find("</string>", od);
    if (od == std::string::npos || do_ == std::string::npos) return {};
    return forma.substr(od + 8, do_ - od - 8);
}

// Whatever the window shows for a choice is a spelling of that choice: the
// names it takes from the core and the captions of the form's buttons.
TEST(Izbori, TheWindowsTextsAreSpellingsOfTheirValues) {
    for (const Pojam& p : VRSTE_OPREME) {
        SCOPED_TRACE(p.kljuc);
        for (std::string_view t : {p.kljuc, p.naziv, naziv_vrste(p.kljuc)}) {
            const auto v = vrsta_opreme(t);
            ASSERT_TRUE(v) << t;
            EXPECT_EQ(kljuc(*v), p.kljuc);
        }
    }
    for (const Pojam& p : FAZE_FLUIDA)
        for (std::string_view t : {p.kljuc, p.naziv}) {
            const auto f = faza_fluida(t);
            ASSERT_TRUE(f) << t;
            EXPECT_EQ(kljuc(*f), p.kljuc);
        }
    for (const GrupaFluida& g : GRUPE_FLUIDA)
        for (const std::string& t :
             {std::to_string(g.broj), std::string(g.naziv), naziv_grupe(g.broj)}) {
            const auto b = grupa_fluida(t);
            ASSERT_TRUE(b) << t;
            EXPECT_EQ(broj(*b), g.broj);
        }
    for (const Kategorija k : REDOSLIJED_KATEGORIJA) {
        SCOPED_TRACE(kod(k));
        for (const std::string& t : {std::string(kod(k)), std::string(opis_kategorije(k).naziv),
                                     tekst_kategorije(k), std::string(oznaka_kategorije(k))})
            EXPECT_EQ(kategorija_iz_teksta(t), k) << t;
    }

    std::ifstream f(UI_DIR "/main.ui");
    ASSERT_TRUE(f) << UI_DIR "/main.ui";
    std::stringstream ss;
    ss << f.rdbuf();
    const std::string forma = ss.str();
    const struct {
        std::string_view vidzet, kljuc;
    } dugmad[] = {{"rbGas", FAZA_GAS},  {"rbTecnost", FAZA_TECNOST}, {"rbGrupa1", "1"},
                  {"rbGrupa2", "2"},    {"rbOsnovV", "V"},           {"rbOsnovDN", "DN"},
                  {"rbOsnovOba", "OBA"}};
    for (const auto& d : dugmad) {
        const std::string t = tekst_vidzeta(forma, d.vidzet);
        SCOPED_TRACE(std::string(d.vidzet) + ": \"" + t + "\"");
        ASSERT_FALSE(t.empty());
        if (d.vidzet.starts_with("rbGrupa")) {
            ASSERT_TRUE(grupa_fluida(t));
            EXPECT_EQ(std::to_string(broj(*grupa_fluida(t))), d.kljuc);
        } else if (d.vidzet.starts_with("rbOsnov")) {
            ASSERT_TRUE(osnov_pribora(t));
            EXPECT_EQ(kljuc(*osnov_pribora(t)), d.kljuc);
        } else {
            ASSERT_TRUE(faza_fluida(t));
            EXPECT_EQ(kljuc(*faza_fluida(t)), d.kljuc);
        }
    }
}

// An unknown value fails its item, naming its field and every accepted key;
// it never takes the default.
TEST(Izbori, UnknownValueIsAnErrorNamingTheAcceptedKeys) {
    const auto kljucevi = [](const auto& izrazi) {
        std::vector<std::string_view> k;
        for (const auto& i : izrazi) k.push_back(i.kljuc);
        return k;
    };
    const struct {
        std::string polje;
        std::string Stavka::*tekst;
        std::vector<std::string_view> kljucevi;
    } slucajevi[] = {
        {"vrsta_opreme", &Stavka::vrsta_opreme, kljucevi(IZRAZI_VRSTE)},
        {"faza_fluida", &Stavka::faza_fluida, kljucevi(IZRAZI_FAZE)},
        {"grupa_fluida", &Stavka::grupa_fluida, kljucevi(IZRAZI_GRUPE)},
        {"osnov_pribora", &Stavka::osnov_pribora, kljucevi(IZRAZI_OSNOVA)},
    };
    for (const auto& s : slucajevi) {
        SCOPED_TRACE(s.polje);
        Stavka st{.vrsta_opreme = "pribor_pod_pritiskom", .ps = "10", .v = "5", .dn = "50"};
        st.*s.tekst = "plazma";
        const ProvjerenaStavka p = provjeri_stavku(st);
        EXPECT_FALSE(p.ulaz);
        ASSERT_EQ(p.greske.size(), 1u);
        const std::string& g = p.greske[0];
        EXPECT_TRUE(g.starts_with(s.polje)) << g;
        EXPECT_TRUE(sadrzi(g, "\"plazma\"")) << g;
        for (std::string_view k : s.kljucevi) EXPECT_TRUE(sadrzi(g, k)) << k << " in " << g;
    }
    EXPECT_FALSE(kategorija_iz_teksta("V"));
    EXPECT_FALSE(zastavica("možda"));
    // An empty flag is not ticked; an empty choice is not given (a default with a note).
    EXPECT_EQ(zastavica(" \u00A0"), false);
}

// ---------------------------------------------------------------------------
// Headers of a list
// ---------------------------------------------------------------------------

// Every field is named by its key and by each of the window's captions, in
// any case, with or without diacritics, blanks or a hint in brackets; a
// spelling that named two fields would be an error, so none does.
TEST(Zaglavlja, EveryKeyAndCaptionNamesItsFieldAlone) {
    std::map<std::string, PoljeStavke> vidjeno;
    for (std::size_t i = 0; i < BROJ_POLJA; ++i) {
        const auto p = static_cast<PoljeStavke>(i);
        SCOPED_TRACE(POLJA_STAVKE[i]);
        std::vector<std::string_view> nazivi{POLJA_STAVKE[i]};
        for (std::string_view n : naslovi_polja(p)) nazivi.push_back(n);
        EXPECT_GE(nazivi.size(), 2u) << "the window's caption";
        for (std::string_view n : nazivi) {
            std::vector<std::string> oblici = varijante(n);
            // A number's hint is read (a word that carries no unit); any other
            // column's hint does not count.
            const bool broj = velicina_polja(p).has_value();
            oblici.push_back(std::string(n) + (broj ? " (max)" : " (napomena)"));
            oblici.push_back(velikim(std::string(n)) + (broj ? " [design]" : " [x]"));
            for (const std::string& o : oblici) {
                const KolonaZaglavlja k = procitaj_kolonu(o);
                EXPECT_EQ(k.greska, "") << o;
                EXPECT_EQ(k.polje, p) << o;
            }
            const auto [it, novo] = vidjeno.emplace(sazeto(n), p);
            EXPECT_TRUE(novo || it->second == p) << "\"" << n << "\" names two fields";
        }
    }
}

// What names no field is ignored, not guessed: neither a field nor an error.
TEST(Zaglavlja, ColumnsThatAreNoFieldNameNothing) {
    for (std::string_view n :
         {"Napomena", "Pritisak", "Temperatura", "Radni pritisak", "PS2", "(bar)", ""}) {
        const KolonaZaglavlja k = procitaj_kolonu(n);
        EXPECT_FALSE(k.polje) << n;
        EXPECT_EQ(k.greska, "") << n;
    }
}

// Every hint of a number's header is read: a unit it knows applies, a word
// that carries none is a note, anything else refuses the header naming it.
TEST(Zaglavlja, EveryHintOfANumbersHeaderIsUnderstoodOrRefused) {
    struct Slucaj {
        std::string_view zaglavlje;
        std::optional<PoljeStavke> polje;
        std::string_view jedinica;  // as tekst_jedinice writes it
        std::string_view greska;    // a piece of the message; empty when read
        std::size_t napomena = 0;   // notes of words without a unit
    };
    using P = PoljeStavke;
    const Slucaj slucajevi[] = {
        // Pressure, with its gauge and absolute marks in their usual spellings.
        {"PS [bar]", P::ps, "bar"},
        {"PS [N/mm²]", P::ps, "MPa"},
        {"PS [MPaA]", P::ps, "MPa (aps.)"},
        {"PS [MPa, g]", P::ps, "MPa"},
        {"PS [MPa] (g)", P::ps, "MPa"},
        {"PS [MPa] (a)", P::ps, "MPa (aps.)"},
        {"PS [barg]", P::ps, "bar"},
        {"PS [bar(g)]", P::ps, "bar"},
        {"PS [bara]", P::ps, "bar (aps.)"},
        {"PS [bar abs]", P::ps, "bar (aps.)"},
        {"PS [psia]", P::ps, "psi (aps.)"},
        {"PS [psig]", P::ps, "psi"},
        {"PS [mbar]", P::ps, "mbar"},
        {"PS [kg/cm2]", P::ps, "kg/cm²"},
        {"PS [at]", P::ps, "kg/cm²"},
        {"PS (abs)", P::ps, "bar (aps.)"},
        {"PS barg", P::ps, "bar"},
        // Volume; a normal volume is an amount of gas, never a volume.
        {"V [l]", P::v, "l"},
        {"V [dm³]", P::v, "l"},
        {"V [m^3]", P::v, "m³"},
        {"V [m3] (approx.)", P::v, "m³", "", 1},
        {"V [cbm]", P::v, "m³"},
        {"V [cu.m]", P::v, "m³"},
        {"V [ft3]", P::v, "ft³"},
        {"V [US gal]", P::v, "US gal"},
        {"V [imp. gal]", P::v, "imp. gal"},
        {"V [Nm3]", {}, "", "normni kubni metar"},
        {"V [gal]", {}, "", "\"gal\""},
        // Nominal size: DN, or NPS in inches.
        {"DN [mm]", P::dn, "DN"},
        {"DN [inch]", P::dn, "NPS"},
        {"DN [\"]", P::dn, "NPS"},
        {"DN [NPS]", P::dn, "NPS"},
        // Temperature, the flash point's too.
        {"TS [°C]", P::ts, "°C"},
        {"TS (°F)", P::ts, "°F"},
        {"TS [K]", P::ts, "K"},
        {"Tačka paljenja [°F]", P::tacka_paljenja, "°F"},
        // Qualified names: the maximum allowable value, or refused.
        {"TS max [°C]", P::ts, "°C", "", 1},
        {"TS (max)", P::ts, "", "", 1},
        {"max. TS", P::ts, "", "", 1},
        {"PS design [barg]", P::ps, "bar", "", 1},
        {"PS (proj.)", P::ps, "", "", 1},
        {"TS min", {}, "", "najveći dozvoljeni pritisak"},
        {"PS test", {}, "", "ispitna"},
        {"PS ispitni [bar]", {}, "", "\"ispitni\""},
        {"PS radni", {}, "", "radna"},
        {"PS (operating)", {}, "", "\"operating\""},
        // Unknown hints, units of another quantity, two units.
        {"PS [MPa] (x)", {}, "", "\"x\" nije poznata jedinica pritiska"},
        {"PS [l]", {}, "", "\"l\" nije jedinica pritiska"},
        {"TS [bar]", {}, "", "nije jedinica temperature"},
        {"PS [bar] (MPa)", {}, "", "dvije jedinice"},
        {"PS [bara, g]", {}, "", "zajedno"},
        // A choice's hint does not count.
        {"Grupa fluida (1/2)", P::grupa_fluida, ""},
    };
    for (const Slucaj& s : slucajevi) {
        SCOPED_TRACE(s.zaglavlje);
        const KolonaZaglavlja k = procitaj_kolonu(s.zaglavlje);
        if (s.greska.empty()) {
            EXPECT_EQ(k.greska, "");
            EXPECT_EQ(k.polje, s.polje);
            EXPECT_EQ(k.jedinica, s.jedinica);
            EXPECT_EQ(k.napomene.size(), s.napomena);
        } else {
            EXPECT_TRUE(sadrzi(k.greska, s.greska)) << k.greska;
            EXPECT_TRUE(sadrzi(k.greska, std::string(s.zaglavlje).substr(0, 2))) << k.greska;
        }
    }
}

// A list's own result columns are never an input: the window's caption of
// the protected category ("Kategorija opreme") included.
TEST(Zaglavlja, ResultColumnsAreNoInput) {
    for (std::string_view n : {"Kategorija", "Kategorija opreme", "KATEGORIJA (PED)", "Moduli"}) {
        const KolonaZaglavlja k = procitaj_kolonu(n);
        EXPECT_FALSE(k.polje) << n;
        EXPECT_TRUE(k.rezultat) << n;
        EXPECT_EQ(k.greska, "") << n;
    }
    EXPECT_EQ(procitaj_kolonu("Kategorija štićene opreme").polje,
              PoljeStavke::sig_pribor_kat_opreme);
}

// ---------------------------------------------------------------------------
// Equipment kinds, fluid states and groups
// ---------------------------------------------------------------------------

TEST(Vokabular, EveryKindStateAndGroupIsFoundByItsKey) {
    const std::set<std::string_view> vrste{OPREMA_POSUDA, OPREMA_CJEVOVOD, OPREMA_PARNI_KOTAO,
                                           OPREMA_SIGURNOSNI_PRIBOR, OPREMA_PRIBOR_POD_PRITISKOM};
    std::set<std::string_view> kljucevi, nazivi;
    for (const Pojam& p : VRSTE_OPREME) {
        SCOPED_TRACE(p.kljuc);
        kljucevi.insert(p.kljuc);
        nazivi.insert(p.naziv);
        ASSERT_NE(nadji_vrstu_opreme(p.kljuc), nullptr);
        EXPECT_EQ(nadji_vrstu_opreme(p.kljuc)->naziv, p.naziv);
        EXPECT_EQ(naziv_vrste(p.kljuc), p.naziv);
        EXPECT_FALSE(p.opis.empty());
    }
    EXPECT_EQ(kljucevi, vrste);
    EXPECT_EQ(nazivi.size(), VRSTE_OPREME.size());
    // The first entry is the default kind, as a new record has it.
    EXPECT_EQ(VRSTE_OPREME[0].kljuc, UlazniPodaci{}.vrsta_opreme);
    EXPECT_EQ(nadji_vrstu_opreme("kompresor"), nullptr);

    EXPECT_EQ((std::set<std::string_view>{FAZE_FLUIDA[0].kljuc, FAZE_FLUIDA[1].kljuc}),
              (std::set<std::string_view>{FAZA_GAS, FAZA_TECNOST}));
    for (const Pojam& p : FAZE_FLUIDA) ASSERT_EQ(nadji_fazu(p.kljuc), &p);
    EXPECT_EQ(nadji_fazu("plazma"), nullptr);
    // Article 13(1): groups 1 and 2, no other.
    for (const GrupaFluida& g : GRUPE_FLUIDA) ASSERT_EQ(nadji_grupu(g.broj), &g);
    EXPECT_EQ(GRUPE_FLUIDA[0].broj, 1);
    EXPECT_EQ(GRUPE_FLUIDA[1].broj, 2);
    EXPECT_EQ(nadji_grupu(3), nullptr);
}

// Shown in one label, each line feed becomes one blank: no blank may stand
// beside a line feed, or the label would show two.
TEST(Vokabular, DescriptionsHaveNoBlankBesideALineFeed) {
    std::vector<std::string_view> opisi;
    for (const Pojam& p : VRSTE_OPREME) opisi.push_back(p.opis);
    for (const Pojam& p : FAZE_FLUIDA) opisi.push_back(p.opis);
    for (const GrupaFluida& g : GRUPE_FLUIDA) opisi.push_back(g.opis);
    for (std::string_view o : opisi) {
        EXPECT_EQ(o.find(" \n"), std::string_view::npos) << o;
        EXPECT_EQ(o.find("\n "), std::string_view::npos) << o;
        EXPECT_FALSE(o.ends_with('\n') || o.ends_with(' ')) << o;
    }
}

// ---------------------------------------------------------------------------
// Categories
// ---------------------------------------------------------------------------

TEST(Kategorije, CodesInOrderFromSepToIv) {
    const std::string_view kodovi[] = {"SEP", "I", "II", "III", "IV"};
    ASSERT_EQ(REDOSLIJED_KATEGORIJA.size(), 5u);
    for (std::size_t i = 0; i < 5; ++i) {
        const Kategorija k = REDOSLIJED_KATEGORIJA[i];
        EXPECT_EQ(kod(k), kodovi[i]);
        EXPECT_EQ(indeks(k), static_cast<int>(i)) << "zone index of " << kodovi[i];
        EXPECT_EQ(kategorija_iz_koda(kodovi[i]), k);
    }
    EXPECT_EQ(kod(KAT_SEP), "SEP");
    EXPECT_EQ(kod(KAT_IV), "IV");
    // "DIP" is how SEP is shown, never a code.
    EXPECT_EQ(kategorija_iz_koda("DIP"), std::nullopt);
    EXPECT_EQ(kategorija_iz_koda("V"), std::nullopt);
    EXPECT_EQ(kategorija_iz_koda(""), std::nullopt);
    EXPECT_EQ(kategorija_iz_koda("ii"), std::nullopt);
}

// Each category has its own name, texts and colour, the same by every accessor.
TEST(Kategorije, NamesTextsAndColoursAreItsOwn) {
    std::set<std::string_view> nazivi, opisi, kratki, boje;
    for (const Kategorija k : REDOSLIJED_KATEGORIJA) {
        SCOPED_TRACE(kod(k));
        const auto i = static_cast<std::size_t>(indeks(k));
        EXPECT_EQ(KATEGORIJE_OPIS[i].naziv, opis_kategorije(k).naziv);
        EXPECT_EQ(KATEGORIJE_KRATKO[i], kratki_opis_kategorije(k));
        EXPECT_EQ(BOJE_KATEGORIJA[i], boja_kategorije(k));
        nazivi.insert(opis_kategorije(k).naziv);
        opisi.insert(opis_kategorije(k).opis);
        kratki.insert(kratki_opis_kategorije(k));
        const std::string_view b = boja_kategorije(k);
        boje.insert(b);
        EXPECT_TRUE(b.size() == 7 && b[0] == '#' &&
                    b.find_first_not_of("0123456789abcdef", 1) == std::string_view::npos)
            << b;
    }
    EXPECT_EQ(nazivi.size(), 5u);
    EXPECT_EQ(opisi.size(), 5u);
    EXPECT_EQ(kratki.size(), 5u);
    boje.insert(VAN_OPSEGA_BOJA);
    EXPECT_EQ(boje.size(), 6u) << "out of scope has a colour of no category";
}

TEST(Kategorije, TextShadesReachTheContrastOnWhiteAndKeepTheHue) {
    // Known ratios: black on white 21:1, the same colour 1:1.
    EXPECT_NEAR(kontrast("#000000", "#ffffff"), 21.0, 1e-9);
    EXPECT_NEAR(kontrast("#c9a227", "#c9a227"), 1.0, 1e-9);

    std::vector<std::string_view> boje(BOJE_KATEGORIJA.begin(), BOJE_KATEGORIJA.end());
    boje.push_back(VAN_OPSEGA_BOJA);
    for (std::string_view boja : boje) {
        SCOPED_TRACE(boja);
        const std::string tekst = boja_teksta(boja);
        EXPECT_GE(kontrast(tekst, "#ffffff"), KONTRAST_TEKSTA);
        // Darkened by one factor for all three channels: the hue stays.
        auto kanal = [](std::string_view h, int i) {
            return std::stoi(std::string(h.substr(1 + 2 * static_cast<std::size_t>(i), 2)), nullptr,
                             16);
        };
        const double f = kanal(tekst, 0) / static_cast<double>(kanal(boja, 0));
        for (int i = 1; i < 3; ++i) EXPECT_NEAR(kanal(tekst, i), f * kanal(boja, i), 1.0);
    }
    // A colour dark enough already is its own text shade; the gold of
    // category II is not.
    EXPECT_EQ(boja_teksta("#1b1b1b"), "#1b1b1b");
    EXPECT_NE(boja_teksta(boja_kategorije(KAT_II)), boja_kategorije(KAT_II));
}

// ---------------------------------------------------------------------------
// Annex II tables
// ---------------------------------------------------------------------------

// A table's title and legal basis name what the table is chosen for: the
// kind, the state and the group that select it (Article 4(1): (a) vessels,
// (b) steam boilers, (c) piping; (i) gases, (ii) liquids; the first indent
// group 1, the second group 2).
TEST(Tabele, TitleAndLegalBasisNameTheKindStateAndGroupThatSelectThem) {
    struct Vrsta {
        std::string_view kljuc, u_nazivu, slovo;
    };
    const Vrsta vrste[] = {{OPREMA_POSUDA, "Posude pod pritiskom", "(a)"},
                           {OPREMA_CJEVOVOD, "Cjevovodi", "(c)"},
                           {OPREMA_PARNI_KOTAO, "Parni kotlovi", "(b)"}};
    std::set<int> dosegnute;
    for (const Vrsta& v : vrste)
        for (std::string_view faza : {FAZA_GAS, FAZA_TECNOST})
            for (int grupa : {1, 2}) {
                const auto t = broj_tabele_za(v.kljuc, faza, grupa, "V");
                ASSERT_TRUE(t);
                SCOPED_TRACE(std::string(v.kljuc) + " " + std::string(faza) + " " +
                             std::to_string(grupa) + ": tabela " + std::to_string(*t));
                dosegnute.insert(*t);
                const std::string kratko = "Tabela " + std::to_string(*t);
                const std::string naziv(naziv_tabele(*t));
                const std::string clan(clan_tabele(*t));
                EXPECT_EQ(kratki_naziv_tabele(*t), kratko);
                EXPECT_TRUE(naziv.starts_with(kratko + " - ")) << naziv;
                EXPECT_EQ(NAZIVI_TABELA[static_cast<std::size_t>(*t - 1)], naziv);
                EXPECT_EQ(CLANOVI_TABELA[static_cast<std::size_t>(*t - 1)], clan);
                EXPECT_TRUE(sadrzi(naziv, v.u_nazivu)) << naziv;
                EXPECT_TRUE(clan.starts_with("Član 4(1)" + std::string(v.slovo))) << clan;
                if (v.kljuc == OPREMA_PARNI_KOTAO) continue;  // one table for every fluid
                const bool gas = faza == FAZA_GAS;
                EXPECT_TRUE(sadrzi(naziv, gas ? "gas/para" : "tečnost")) << naziv;
                EXPECT_TRUE(sadrzi(naziv, "Grupa fluida " + std::to_string(grupa))) << naziv;
                EXPECT_TRUE(sadrzi(clan, std::string(gas ? "(i), " : "(ii), ") +
                                             (grupa == 1 ? "prva" : "druga") + " alineja"))
                    << clan;
            }
    EXPECT_EQ(dosegnute, (std::set<int>{1, 2, 3, 4, 5, 6, 7, 8, 9}));
}

// ---------------------------------------------------------------------------
// Number format
// ---------------------------------------------------------------------------

struct SlucajFmt {
    std::optional<double> x;
    std::string_view tekst;
};

class Fmt : public ::testing::TestWithParam<SlucajFmt> {};

TEST_P(Fmt, DecimalCommaAtMostFourDecimalsNoExponent) {
    const SlucajFmt& s = GetParam();
    EXPECT_EQ(fmt(s.x), s.tekst);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Vrijednosti, Fmt,
    ::testing::Values(
        SlucajFmt{std::nullopt, "-"},
        SlucajFmt{2.0, "2"},
        SlucajFmt{0.0, "0"},
        SlucajFmt{2.5, "2,5"},
        SlucajFmt{0.1, "0,1"},
        SlucajFmt{12.30, "12,3"},
        SlucajFmt{85602.5, "85602,5"},
        SlucajFmt{1000000.0, "1000000"},
        SlucajFmt{-20.0, "-20"},
        SlucajFmt{-3.5, "-3,5"},
        SlucajFmt{1.23456, "1,2346"},
        SlucajFmt{0.00005, "0,0001"},
        SlucajFmt{100000.0001, "100000,0001"},
        // Within 1e-09 of a whole number: no decimals at all.
        SlucajFmt{2.9999999999, "3"},
        SlucajFmt{1.0000000001, "1"},
        SlucajFmt{-4.0000000001, "-4"},
        // Further from the whole number, but the four decimals are all zero.
        SlucajFmt{2.00001, "2"},
        SlucajFmt{-2.00001, "-2"},
        SlucajFmt{0.00004, "0"},
        SlucajFmt{1000.00004, "1000"},
        // A product that is not exact in binary still shows its short form.
        SlucajFmt{1.1 * 3.0, "3,3"},
        // Large whole numbers keep every digit.
        SlucajFmt{1e15, "1000000000000000"},
        SlucajFmt{1e20, "100000000000000000000"},
        SlucajFmt{123456789.1234, "123456789,1234"},
        // Never a negative zero.
        SlucajFmt{-0.0, "0"},
        SlucajFmt{-1e-10, "0"},
        SlucajFmt{-0.00004, "0"}));
// clang-format on

TEST(FmtOblik, NeverExponentPointOrGrouping) {
    const double vrijednosti[] = {1e-7,         3.14159e-3, 7.5e6, 9.87654321e8,
                                  123456.78901, -6.02e5,    1e300};
    for (double x : vrijednosti) {
        const std::string s = fmt(x);
        SCOPED_TRACE(s);
        EXPECT_EQ(s.find_first_of("eE.+ '"), std::string::npos);
        EXPECT_LE(std::count(s.begin(), s.end(), ','), 1);
        const auto zarez = s.find(',');
        if (zarez != std::string::npos) {
            EXPECT_LE(s.size() - zarez - 1, 4u);
            EXPECT_NE(s.back(), '0');
        }
    }
}

// Texts a spreadsheet writes for a choice: diacritics, dashes, no-break
// spaces, runs of blanks and underscores; the key of the entry read or "".
TEST(Izrazi, NormalisedSpellings) {
    const auto kljuc_grupe = [](std::string_view t) {
        const auto g = grupa_fluida(t);
        return g ? kljuc_izraza(IZRAZI_GRUPE, *g) : std::string_view{};
    };
    const auto kljuc_osnova = [](std::string_view t) {
        const auto o = osnov_pribora(t);
        return o ? kljuc_izraza(IZRAZI_OSNOVA, *o) : std::string_view{};
    };
    struct Slucaj {
        std::string_view (*procitaj)(std::string_view);
        std::string_view tekst, kljuc;
    };
    const Slucaj slucajevi[] = {
        {+kljuc_grupe, "Grupa 1 \u2013 opasni fluidi", "1"},
        {+kljuc_grupe, "GRUPA\u00A0FLUIDA  2", "2"},
        {+kljuc_grupe, "grupa_2_-_ostali", "2"},
        {+kljuc_grupe, "Grupa 3", ""},
        {+kljuc_osnova, "PO NAZIVNOM PREČNIKU", "DN"},
        {+kljuc_osnova, "po nazivnom precniku dn", "DN"},
        {+kljuc_osnova, "v + dn", ""},
        {+kljuc_osnova, "dn", "DN"},
        {+kljuc_osnova, "D N", ""},
    };
    for (const Slucaj& s : slucajevi) EXPECT_EQ(s.procitaj(s.tekst), s.kljuc) << s.tekst;
    for (std::string_view t : {"Tečnost", "TEČNOST", "\u00A0te\u010Dnost "})
        EXPECT_EQ(faza_fluida(t), FazaFluida::tecnost) << t;
}

}  // namespace
