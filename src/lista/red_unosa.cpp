#include "lista/red_unosa.hpp"

#include <algorithm>

#include "lista/csv_citac.hpp"
#include "ped_logic/citat.hpp"
#include "ped_logic/jedinice.hpp"
#include "ped_logic/stavka.hpp"
#include "ped_logic/unos.hpp"

namespace ovranik::cli {

// The record's fields, then the optional units of PS and TS.
static_assert(BROJ_KOLONA == ped::BROJ_POLJA + 2);
const std::array<std::string_view, BROJ_KOLONA> NAZIVI_KOLONA = [] {
    std::array<std::string_view, BROJ_KOLONA> nazivi{};
    std::copy(ped::POLJA_STAVKE.begin(), ped::POLJA_STAVKE.end(), nazivi.begin());
    nazivi[ped::BROJ_POLJA] = "ps_jedinica";
    nazivi[ped::BROJ_POLJA + 1] = "ts_jedinica";
    return nazivi;
}();

namespace {

constexpr std::string_view BLANKO = " \t";

std::string_view obrezi(std::string_view s) {
    const auto pocetak = s.find_first_not_of(BLANKO);
    if (pocetak == std::string_view::npos) return {};
    return s.substr(pocetak, s.find_last_not_of(BLANKO) - pocetak + 1);
}

// A name or value as it is compared: lower case, Bosnian letters without
// their diacritics, '_' and runs of blanks as one blank.
std::string sazeto(std::string_view s) {
    static constexpr std::pair<std::string_view, char> SLOVA[] = {
        {"č", 'c'}, {"Č", 'c'}, {"ć", 'c'}, {"Ć", 'c'}, {"š", 's'},
        {"Š", 's'}, {"ž", 'z'}, {"Ž", 'z'}, {"đ", 'd'}, {"Đ", 'd'}};
    std::string r;
    r.reserve(s.size());
    for (std::size_t i = 0; i < s.size();) {
        bool slovo = false;
        for (const auto& [utf8, z] : SLOVA) {
            if (s.substr(i, utf8.size()) == utf8) {
                r += z;
                i += utf8.size();
                slovo = true;
                break;
            }
        }
        if (slovo) continue;
        const char c = s[i++];
        if (c == '_' || c == ' ' || c == '\t') {
            if (!r.empty() && r.back() != ' ') r += ' ';
        } else {
            r += c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
        }
    }
    if (!r.empty() && r.back() == ' ') r.pop_back();
    return r;
}

// A cell's text as a message quotes it, shortened on a character boundary.
std::string citat(std::string_view s) { return ped::citat(s, ped::NAJDUZI_CITAT); }

// A message of the numeric checks, which name the field as the window does,
// with the column it is about and its cell quoted, or that the column is
// missing.
std::string uz_celiju(std::string poruka, Kolona k, std::optional<std::string_view> celija) {
    if (!poruka.empty() && poruka.back() == '.') poruka.pop_back();
    const std::string kolona(NAZIVI_KOLONA[static_cast<std::size_t>(k)]);
    if (!celija) return poruka + " (kolona " + kolona + " nedostaje).";
    if (celija->empty()) return poruka + " (kolona " + kolona + ").";
    return poruka + " (kolona " + kolona + ": " + citat(*celija) + ").";
}

std::string nepoznato(Kolona k, std::string_view vrijednost, std::string_view dozvoljeno) {
    return std::string(NAZIVI_KOLONA[static_cast<std::size_t>(k)]) + " — nepoznata vrijednost " +
           citat(vrijednost) + " (dozvoljeno: " + std::string(dozvoljeno) + ").";
}

std::optional<bool> procitaj_zastavicu(std::string_view s) {
    const std::string m = sazeto(s);
    if (m.empty() || m == "0" || m == "false" || m == "ne") return false;
    if (m == "1" || m == "true" || m == "da") return true;
    return std::nullopt;
}

// The key of a choice written as its key or as the window's name for it.
template <typename Niz, typename Kljuc>
std::optional<std::string> nadji_izbor(std::string_view s, const Niz& niz, Kljuc kljuc) {
    const std::string m = sazeto(s);
    for (const auto& p : niz)
        if (m == sazeto(kljuc(p)) || m == sazeto(p.naziv)) return std::string(kljuc(p));
    return std::nullopt;
}

std::optional<ped::Kategorija> nadji_kategoriju(std::string_view s) {
    const std::string m = sazeto(s);
    for (const ped::Kategorija k : ped::REDOSLIJED_KATEGORIJA) {
        const std::string_view naziv =
            ped::KATEGORIJE_OPIS[static_cast<std::size_t>(ped::indeks(k))].naziv;
        if (m == sazeto(ped::kod(k)) || m == sazeto(naziv) ||
            m == sazeto(ped::tekst_kategorije(k)) || m == "kategorija " + sazeto(ped::kod(k)))
            return k;
    }
    return m == "dip" ? std::optional(ped::KAT_SEP) : std::nullopt;
}

}  // namespace

ProcitanoZaglavlje procitaj_zaglavlje(const std::vector<std::string>& celije) {
    Zaglavlje z;
    z.broj_celija = celije.size();
    bool ima_polje = false;
    for (std::size_t i = 0; i < celije.size(); ++i) {
        const std::string naziv = sazeto(obrezi(celije[i]));
        if (naziv.empty()) continue;  // an unnamed column, e.g. after a trailing separator
        const auto it = std::find_if(NAZIVI_KOLONA.begin(), NAZIVI_KOLONA.end(),
                                     [&](std::string_view k) { return sazeto(k) == naziv; });
        if (it == NAZIVI_KOLONA.end()) {
            z.zanemarene.push_back(citat(obrezi(celije[i])));
            continue;
        }
        auto& polozaj = z.polozaj[static_cast<std::size_t>(it - NAZIVI_KOLONA.begin())];
        if (polozaj) return {std::nullopt, "zaglavlje — kolona " + citat(*it) + " se ponavlja."};
        polozaj = i;
        ima_polje = true;
    }
    if (!ima_polje)
        return {std::nullopt, "zaglavlje — nijedna kolona nije polje zapisa (dozvoljeno: " +
                                  dozvoljeni_nazivi() + ")."};
    return {z, {}};
}

std::string dozvoljeni_nazivi() {
    std::string r;
    for (const auto n : NAZIVI_KOLONA) {
        if (!r.empty()) r += ", ";
        r += n;
    }
    return r;
}

RedUnosa procitaj_red(const Zaglavlje& z, const std::vector<std::string>& celije) {
    RedUnosa rez;
    if (celije.size() != z.broj_celija) {
        rez.greske.push_back("CSV — red ima " + std::to_string(celije.size()) +
                             " ćelija, a zaglavlje " + std::to_string(z.broj_celija) + ".");
        return rez;
    }
    for (const auto& c : celije) {
        if (!ispravan_utf8(c)) {
            rez.greske.emplace_back(
                "CSV — red sadrži tekst koji nije ispravan UTF-8 (za listu u Windows-1250 "
                "navedite --kodiranje windows-1250).");
            return rez;
        }
    }
    auto celija = [&](Kolona k) -> std::optional<std::string_view> {
        const auto& p = z.polozaj[static_cast<std::size_t>(k)];
        if (!p) return std::nullopt;
        return obrezi(celije[*p]);
    };
    auto tekst = [&](Kolona k) { return celija(k).value_or(std::string_view{}); };
    for (std::size_t k = 0; k < BROJ_KOLONA; ++k) rez.celije[k] = tekst(static_cast<Kolona>(k));

    ped::UlazniPodaci u;
    auto& greske = rez.greske;
    rez.naziv_opreme = tekst(Kolona::naziv_opreme);
    rez.oznaka_projekta = tekst(Kolona::oznaka_projekta);

    auto kljuc_pojma = [](const ped::Pojam& p) { return p.kljuc; };
    if (auto s = tekst(Kolona::vrsta_opreme); !s.empty()) {
        if (auto k = nadji_izbor(s, ped::VRSTE_OPREME, kljuc_pojma))
            u.vrsta_opreme = *k;
        else
            greske.push_back(nepoznato(Kolona::vrsta_opreme, s,
                                       "posuda, cjevovod, parni_kotao, sigurnosni_pribor, "
                                       "pribor_pod_pritiskom"));
    }
    if (auto s = tekst(Kolona::faza_fluida); !s.empty()) {
        if (auto k = nadji_izbor(s, ped::FAZE_FLUIDA, kljuc_pojma))
            u.faza_fluida = *k;
        else
            greske.push_back(nepoznato(Kolona::faza_fluida, s, "gas, tecnost"));
    }
    if (auto s = tekst(Kolona::grupa_fluida); !s.empty()) {
        auto grupa = [](const ped::GrupaFluida& g) { return std::to_string(g.broj); };
        const auto k = nadji_izbor(s, ped::GRUPE_FLUIDA, grupa);
        const std::string m = sazeto(s);
        if (k || m == "grupa 1" || m == "grupa 2")
            u.grupa_fluida = (k ? *k : m.substr(6)) == "1" ? 1 : 2;
        else
            greske.push_back(nepoznato(Kolona::grupa_fluida, s, "1, 2"));
    }
    if (auto s = tekst(Kolona::osnov_pribora); !s.empty()) {
        const std::string m = sazeto(s);
        if (m == "v" || m == "dn" || m == "oba")
            u.osnov_pribora = m == "v" ? "V" : m == "dn" ? "DN" : "OBA";
        else
            greske.push_back(nepoznato(Kolona::osnov_pribora, s, "V, DN, OBA"));
    }
    std::optional<ped::Kategorija> stiti;
    if (auto s = tekst(Kolona::sig_pribor_kat_opreme); !s.empty()) {
        stiti = nadji_kategoriju(s);
        if (!stiti)
            greske.push_back(nepoznato(Kolona::sig_pribor_kat_opreme, s, "SEP, I, II, III, IV"));
    }
    std::array<bool, 4> zastavice{};
    constexpr std::array<Kolona, 4> KOLONE_ZASTAVICA{
        Kolona::nestabilni_gas, Kolona::prenosni_aparat, Kolona::ekspres_lonac, Kolona::topla_voda};
    for (std::size_t i = 0; i < KOLONE_ZASTAVICA.size(); ++i) {
        const auto s = tekst(KOLONE_ZASTAVICA[i]);
        if (auto b = procitaj_zastavicu(s))
            zastavice[i] = *b;
        else
            greske.push_back(nepoznato(KOLONE_ZASTAVICA[i], s, "1, 0, true, false, da, ne"));
    }
    // Units of PS and TS: empty is bar and °C, the window's default.
    const auto jp_tekst = tekst(Kolona::ps_jedinica);
    const auto jp = jp_tekst.empty() ? std::optional(ped::JEDINICE_PRITISKA[0].jedinica)
                                     : ped::jedinica_pritiska(jp_tekst);
    if (!jp) greske.push_back(nepoznato(Kolona::ps_jedinica, jp_tekst, "bar, MPa, kPa, psi"));
    const auto jt_tekst = tekst(Kolona::ts_jedinica);
    const auto jt = jt_tekst.empty() ? std::optional(ped::JEDINICE_TEMPERATURE[0].jedinica)
                                     : ped::jedinica_temperature(jt_tekst);
    if (!jt) greske.push_back(nepoznato(Kolona::ts_jedinica, jt_tekst, "°C, °F"));
    const bool izbor_ispravan = greske.empty();

    // The numeric fields as the window checks them; which are checked depends on
    // the kind and the basis, so only once those are known. A number in another
    // unit is checked against the bounds in that unit here, the rest (empty,
    // not a number, not above zero) by the window's checks.
    const auto tabela =
        ped::tekuca_tabela(u.vrsta_opreme, u.faza_fluida, u.grupa_fluida, u.osnov_pribora);
    const bool sigurnosni = u.vrsta_opreme == ped::OPREMA_SIGURNOSNI_PRIBOR;
    const ped::Broj ps_broj = ped::procitaj_polje(tekst(Kolona::ps), false);
    const ped::Broj ts_broj = ped::procitaj_polje(tekst(Kolona::ts), true);
    if (izbor_ispravan) {
        std::string_view ps_tekst = tekst(Kolona::ps), ts_tekst = tekst(Kolona::ts);
        std::vector<std::pair<ped::Polje, std::string>> u_jedinici;
        if (*jp != ped::JedinicaPritiska::BAR && ps_broj.je_broj() && ps_broj.vrijednost > 0) {
            ps_tekst = "1";  // in range in bar; checked in its unit below
            if (ps_broj.vrijednost > ped::granica_ps(*jp))
                u_jedinici.emplace_back(
                    ped::Polje::PS,
                    ped::poruka_izvan_opsega(ped::Polje::PS, ps_broj.vrijednost,
                                             ped::granica_ps(*jp), ped::oznaka_jedinice(*jp)));
        }
        if (*jt != ped::JedinicaTemperature::C && ts_broj.je_broj()) {
            ts_tekst = {};
            const auto opseg = ped::opseg_ts(*jt);
            if (!sigurnosni &&
                (ts_broj.vrijednost < opseg.najmanje || ts_broj.vrijednost > opseg.najvise))
                u_jedinici.emplace_back(ped::Polje::TS, ped::poruka_opsega_ts(*jt));
        }
        const auto provjera =
            ped::provjeri_ulaz({ps_tekst, tekst(Kolona::v), tekst(Kolona::dn), ts_tekst},
                               u.vrsta_opreme, u.osnov_pribora, tabela);
        auto dodaj = [&](ped::Polje p, const std::string& poruka) {
            constexpr std::array<Kolona, 4> KOLONE{Kolona::ps, Kolona::v, Kolona::dn, Kolona::ts};
            const Kolona k = KOLONE[static_cast<std::size_t>(p)];
            greske.push_back(uz_celiju(poruka, k, celija(k)));
        };
        // TS first, as the window orders its messages.
        if (!u_jedinici.empty() && u_jedinici.back().first == ped::Polje::TS) {
            dodaj(ped::Polje::TS, u_jedinici.back().second);
            u_jedinici.pop_back();
        }
        for (std::size_t i = 0; i < provjera.poruke.size(); ++i)
            dodaj(provjera.polja[i], provjera.poruke[i]);
        for (const auto& [p, poruka] : u_jedinici) dodaj(p, poruka);
    }
    // The name and the label are limited, never cut.
    for (const auto& [k, naziv] :
         {std::pair{Kolona::naziv_opreme, ped::NAZIV_OPREME_U_PORUCI},
          std::pair{Kolona::oznaka_projekta, ped::OZNAKA_PROJEKTA_U_PORUCI}})
        if (auto poruka = ped::provjeri_duzinu_naziva(naziv, tekst(k)))
            greske.push_back(uz_celiju(*poruka, k, celija(k)));
    if (!greske.empty()) return rez;

    u.ps = ped::preracunaj(ps_broj, *jp).ili(0.0);
    u.v = ped::procitaj_polje(tekst(Kolona::v), false).ili(0.0);
    u.dn = ped::procitaj_polje(tekst(Kolona::dn), false).ili(0.0);
    // An empty or missing TS is the window's default, as in the form, whatever
    // its unit.
    u.ts = ped::preracunaj(ts_broj, *jt).ili(ped::TS_PODRAZUMIJEVANO);
    if (!sigurnosni) {
        if (ps_broj.je_broj())
            if (auto r = ped::red_pritiska(ps_broj.vrijednost, *jp)) {
                rez.redovi_jedinica.push_back(std::move(*r));
                rez.celije[static_cast<std::size_t>(Kolona::ps)] = ped::fmt_bar(u.ps);
            }
        if (ts_broj.je_broj())
            if (auto r = ped::red_temperature(ts_broj.vrijednost, *jt)) {
                rez.redovi_jedinica.push_back(std::move(*r));
                rez.celije[static_cast<std::size_t>(Kolona::ts)] = ped::fmt_celzijusa(*u.ts);
            }
    }

    // Like the form: the protected category only for a safety accessory, each
    // special case only where its box is enabled for the current table.
    // What the form would not let through is named in a note, never dropped
    // silently.
    if (u.vrsta_opreme == ped::OPREMA_SIGURNOSNI_PRIBOR)
        u.sig_pribor_kat_opreme = stiti;
    else if (stiti)
        rez.napomene.push_back(
            "sig_pribor_kat_opreme — vrijedi samo za sigurnosni pribor; zanemareno.");
    const ped::StanjeForme forma = ped::stanje_forme(u.vrsta_opreme, u.osnov_pribora, tabela);
    const std::array<bool, 4> omoguceno{forma.nestabilni_gas, forma.prenosni_aparat,
                                        forma.ekspres_lonac, forma.topla_voda};
    for (std::size_t i = 0; i < zastavice.size(); ++i)
        if (zastavice[i] && !omoguceno[i])
            rez.napomene.push_back(
                std::string(NAZIVI_KOLONA[static_cast<std::size_t>(KOLONE_ZASTAVICA[i])]) +
                " — ne odnosi se na " +
                (tabela ? std::string(ped::kratki_naziv_tabele(*tabela))
                        : std::string("ovu vrstu opreme")) +
                "; zanemareno.");
    u.nestabilni_gas = zastavice[0] && omoguceno[0];
    u.prenosni_aparat = zastavice[1] && omoguceno[1];
    u.ekspres_lonac = zastavice[2] && omoguceno[2];
    u.topla_voda = zastavice[3] && omoguceno[3];
    u.naziv_opreme = rez.naziv_opreme;
    u.oznaka_projekta = rez.oznaka_projekta;
    rez.ulaz = std::move(u);
    return rez;
}

namespace {

// The header and the data rows from any source of records; `kodiranje_ulaza`
// names a decoded encoding for the note, empty when there is none.
std::optional<std::string> citaj_zapise(const std::function<bool(CsvZapis&)>& sljedeci,
                                        const std::function<std::string_view()>& kodiranje_ulaza,
                                        const std::function<void(RedUnosa&&)>& obradi,
                                        const std::function<void(const std::string&)>& napomena) {
    CsvZapis zapis;
    // Lines of blanks before the header carry nothing.
    auto prazan = [](const CsvZapis& z) {
        return !z.greska && std::all_of(z.celije.begin(), z.celije.end(),
                                        [](const std::string& c) { return obrezi(c).empty(); });
    };
    bool ima = sljedeci(zapis);
    while (ima && prazan(zapis)) ima = sljedeci(zapis);
    if (!ima) return "zaglavlje — ulaz je prazan, nedostaje red sa nazivima kolona.";
    if (zapis.greska) return "zaglavlje — " + *zapis.greska;
    for (const auto& c : zapis.celije)
        if (!ispravan_utf8(c)) return std::string("zaglavlje — tekst nije ispravan UTF-8.");
    auto zaglavlje = procitaj_zaglavlje(zapis.celije);
    if (!zaglavlje.zaglavlje) return zaglavlje.greska;
    if (const std::string_view k = kodiranje_ulaza(); napomena && !k.empty())
        napomena(std::string(k == "UTF-16" ? "ulaz se čita kao UTF-16."
                                           : "ulaz nije ispravan UTF-8 — čita "
                                             "se kao Windows-1250."));
    if (napomena && !zaglavlje.zaglavlje->zanemarene.empty()) {
        std::string kolone;
        for (const auto& k : zaglavlje.zaglavlje->zanemarene)
            kolone += (kolone.empty() ? "" : ", ") + k;
        napomena("zaglavlje — kolone koje nisu polja zapisa se zanemaruju: " + kolone +
                 ". Dozvoljeni nazivi: " + dozvoljeni_nazivi() + ".");
    }

    std::size_t broj = 0;
    while (sljedeci(zapis)) {
        // Rows of blanks and separators only, as spreadsheets leave them.
        if (prazan(zapis)) continue;
        RedUnosa red;
        if (zapis.greska)
            red.greske.push_back(std::move(*zapis.greska));
        else
            red = procitaj_red(*zaglavlje.zaglavlje, zapis.celije);
        red.red = ++broj;
        red.linija = zapis.linija;
        obradi(std::move(red));
    }
    return std::nullopt;
}

}  // namespace

ped::Rezultat razvrstaj(const RedUnosa& red) {
    ped::Rezultat r = ped::klasifikuj(*red.ulaz);
    r.obrazlozenje.insert(r.obrazlozenje.begin(), red.redovi_jedinica.begin(),
                          red.redovi_jedinica.end());
    return r;
}

std::optional<std::string> citaj_redove(Izvor& izvor, const std::function<void(RedUnosa&&)>& obradi,
                                        const std::function<void(const std::string&)>& napomena,
                                        Kodiranje kodiranje) {
    try {
        CsvCitac citac(izvor, kodiranje);
        return citaj_zapise([&](CsvZapis& z) { return citac.sljedeci(z); },
                            [&] {
                                return kodiranje == Kodiranje::automatsko ? citac.kodiranje()
                                                                          : std::string_view{};
                            },
                            obradi, napomena);
    } catch (const GreskaUlaza& e) {
        return e.what();
    }
}

std::optional<std::string> citaj_redove(const ped::lista::Tabela& tabela,
                                        const std::function<void(RedUnosa&&)>& obradi,
                                        const std::function<void(const std::string&)>& napomena) {
    // A sheet's row ends at its last filled cell: padded to the header's width,
    // so that a row with empty trailing cells reads like its CSV line.
    const std::size_t sirina = tabela.redovi.empty() ? 0 : tabela.redovi.front().size();
    std::size_t i = 0;
    return citaj_zapise(
        [&](CsvZapis& z) {
            if (i >= tabela.redovi.size()) return false;
            z.celije = tabela.redovi[i];
            if (z.celije.size() < sirina) z.celije.resize(sirina);
            z.linija = tabela.brojevi_redova[i];
            z.greska.reset();
            ++i;
            return true;
        },
        [] { return std::string_view{}; }, obradi, napomena);
}

std::optional<std::string> citaj_redove(std::string_view podaci,
                                        const std::function<void(RedUnosa&&)>& obradi) {
    IzvorTekst izvor(podaci);
    return citaj_redove(izvor, obradi, {});
}

}  // namespace ovranik::cli
