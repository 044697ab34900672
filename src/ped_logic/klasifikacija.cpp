// The classification procedure: safety accessories, the 0.5 bar scope limit,
// one table or both tables of a pressure accessory, the Annex II notes that
// raise the category, then the modules and the notes that change only them.
#include <algorithm>

#include "ped_logic/ped_logic.hpp"

namespace ped {

namespace {

std::string spoji(std::initializer_list<std::string_view> dijelovi) {
    std::string s;
    std::size_t n = 0;
    for (auto d : dijelovi) n += d.size();
    s.reserve(n);
    for (auto d : dijelovi) s += d;
    return s;
}

void postavi_module(Rezultat& r, Kategorija k) {
    const auto moduli = MODULI_PO_KATEGORIJI[static_cast<std::size_t>(indeks(k))];
    r.moduli.assign(moduli.begin(), moduli.end());
}

void _obrazlozi_tabelu(Rezultat& r, const UlazniPodaci& u, std::optional<int> broj_tabele) {
    if (!broj_tabele) return;
    const int t = *broj_tabele;
    r.obrazlozenje.push_back(
        spoji({"Primijenjena je ", naziv_tabele(t), " (", clan_tabele(t), ")."}));
    if (je_v_tabela(t))
        r.obrazlozenje.push_back(spoji({"Ulazni parametri: PS = ", fmt(u.ps), " bar, V = ",
                                        fmt(u.v), " l  ->  PS x V = ", fmt(u.ps * u.v), " bar·l"}));
    else
        r.obrazlozenje.push_back(spoji({"Ulazni parametri: PS = ", fmt(u.ps), " bar, DN = ",
                                        fmt(u.dn), "  ->  PS x DN = ", fmt(u.ps * u.dn)}));
}

// Annex II notes to tables 1 and 6, 2 and 7: each raises the category to III.
void _primijeni_izuzetke(Rezultat& r, const UlazniPodaci& u) {
    const auto t = r.broj_tabele;
    const Kategorija k0 = r.kategorija;

    if (oznacen(u, PosebniSlucaj::nestabilni_gas) &&
        slucaj_tabele(PosebniSlucaj::nestabilni_gas, t) && (k0 == KAT_I || k0 == KAT_II)) {
        r.kategorija_prije_izuzetka = k0;
        r.kategorija = KAT_III;
        r.primijenjeni_izuzeci.emplace_back("Nestabilni gasovi - kategorija podignuta na III");
        r.obrazlozenje.push_back(
            spoji({"Izuzetak (Prilog II, napomena uz Tabelu ", std::to_string(*t),
                   "): oprema za nestabilne gasove koja bi pripadala kategoriji ", kod(k0),
                   " razvrstava se u kategoriju III."}));
    }
    const Kategorija k1 = r.kategorija;
    if (oznacen(u, PosebniSlucaj::prenosni_aparat) &&
        slucaj_tabele(PosebniSlucaj::prenosni_aparat, t) && indeks(k1) <= indeks(KAT_II)) {
        r.kategorija_prije_izuzetka = k1;
        r.kategorija = KAT_III;
        r.primijenjeni_izuzeci.emplace_back(
            "Prenosni aparati / boce za disajne aparate - najmanje kategorija III");
        r.obrazlozenje.push_back(
            spoji({"Izuzetak (Prilog II, napomena uz Tabelu 2): prenosni aparati za gašenje požara "
                   "i boce "
                   "za disajne aparate razvrstavaju se najmanje u kategoriju III (izračunata "
                   "kategorija: ",
                   kod(k1), ")."}));
    }
    if (iznad_granice_ts(u) && t == TABELA_TEMPERATURE && r.kategorija == KAT_II) {
        r.kategorija_prije_izuzetka = KAT_II;
        r.kategorija = KAT_III;
        r.primijenjeni_izuzeci.emplace_back(
            "Temperatura fluida > 350 °C - kategorija podignuta na III");
        r.obrazlozenje.emplace_back(
            "Izuzetak (Prilog II, napomena uz Tabelu 7): cjevovodi sa fluidom na temperaturi višoj "
            "od "
            "350 °C koji bi pripadali kategoriji II razvrstavaju se u kategoriju III.");
    }
}

void _dodaj_napomenu_modula(Rezultat& r) {
    switch (r.kategorija) {
    case KAT_SEP:
        r.napomena_modula =
            "Ne primjenjuje se nijedan modul ocjenjivanja usklađenosti. Oprema se izradjuje prema "
            "dobroj inženjerskoj praksi (član 4(3)) i ne nosi CE oznaku po PED-u.";
        break;
    case KAT_I:
        r.napomena_modula =
            "Kategorija I - samodeklaracija proizvodjaca. Prijavljeno tijelo se ne uključuje.";
        break;
    default:
        r.napomena_modula =
            "Proizvođač bira JEDAN od navedenih modula. Svaki od njih zahtijeva učešće "
            "prijavljenog "
            "tijela (Notified Body).";
    }
}

// Article 4(1)(d): safety accessories are category IV, unless made for
// specific equipment, when they may take the category of that equipment.
Rezultat sigurnosni_pribor(const UlazniPodaci& u, Rezultat r) {
    r.kategorija = KAT_IV;
    r.obrazlozenje.emplace_back(
        "Član 4(1)(d): sigurnosni pribor iz člana 2(4) razvrstava se u kategoriju IV.");
    if (u.sig_pribor_kat_opreme) {
        const Kategorija k = *u.sig_pribor_kat_opreme;
        r.kategorija = k;
        r.kategorija_prije_izuzetka = KAT_IV;
        r.obrazlozenje.push_back(spoji(
            {"Izuzetak: sigurnosni pribor izrađen za posebnu opremu može se razvrstati u istu "
             "kategoriju kao i oprema koju stiti (kategorija ",
             kod(k), ")."}));
        r.primijenjeni_izuzeci.emplace_back("Kategorija štićene opreme (član 4(1)(d))");
    }
    postavi_module(r, r.kategorija);
    _dodaj_napomenu_modula(r);
    return r;
}

}  // namespace

Rezultat klasifikuj(const UlazniPodaci& u) {
    Rezultat r;

    // Article 1(1): PS up to 0.5 bar is outside the directive. A safety
    // accessory's PS is optional (0 when not given) and counts only when given.
    const bool sigurnosni = u.vrsta_opreme == OPREMA_SIGURNOSNI_PRIBOR;
    if (sigurnosni && u.ps <= 0.0) return sigurnosni_pribor(u, std::move(r));
    if (u.ps <= PS_GRANICA_PED) {
        r.kategorija = KAT_SEP;
        r.van_opsega_ped = true;
        const std::string_view osnov =
            u.osnov_pribora == "OBA" ? std::string_view("V") : std::string_view(u.osnov_pribora);
        if (!sigurnosni)
            r.broj_tabele = broj_tabele_za(u.vrsta_opreme, u.faza_fluida, u.grupa_fluida, osnov);
        r.obrazlozenje.emplace_back(
            "Član 1(1): oprema sa najvećim dozvoljenim pritiskom PS <= 0,5 bar ne spada u "
            "područje primjene Direktive 2014/68/EU.");
        return r;
    }
    if (sigurnosni) return sigurnosni_pribor(u, std::move(r));

    if (u.vrsta_opreme == OPREMA_PRIBOR_POD_PRITISKOM && u.osnov_pribora == "OBA") {
        // Article 4(1)(d) / 2(5): by volume and by size, the higher category counts.
        const auto tabela_v = broj_tabele_za(u.vrsta_opreme, u.faza_fluida, u.grupa_fluida, "V");
        const auto tabela_dn = broj_tabele_za(u.vrsta_opreme, u.faza_fluida, u.grupa_fluida, "DN");
        const Kategorija kat_v = kategorija_po_tabeli(tabela_v, u.ps, u.v);
        const Kategorija kat_dn = kategorija_po_tabeli(tabela_dn, u.ps, u.dn);
        r.kategorija_v = kat_v;
        r.kategorija_dn = kat_dn;
        r.kategorija = veca_kategorija(kat_v, kat_dn);
        r.broj_tabele = r.kategorija == kat_v ? tabela_v : tabela_dn;
        r.psv = u.ps * u.v;
        r.psdn = u.ps * u.dn;
        r.obrazlozenje.emplace_back(
            "Član 4(1)(d) / član 2(5): kada su i zapremina i nazivna veličina relevantni, pribor "
            "pod pritiskom razvrstava se u VISU kategoriju.");
        r.obrazlozenje.push_back(
            spoji({"Po zapremini (", kratki_naziv_tabele(*tabela_v), "): kategorija ", kod(kat_v),
                   ".   Po nazivnom prečniku (", kratki_naziv_tabele(*tabela_dn), "): kategorija ",
                   kod(kat_dn), "."}));
    } else {
        const auto tabela =
            broj_tabele_za(u.vrsta_opreme, u.faza_fluida, u.grupa_fluida, u.osnov_pribora);
        r.broj_tabele = tabela;
        const bool po_dn = je_dn_tabela(tabela);
        r.kategorija =
            tabela ? kategorija_po_tabeli(*tabela, u.ps, dimenzija(u, *tabela)) : KAT_SEP;
        if (po_dn)
            r.psdn = u.ps * u.dn;
        else
            r.psv = u.ps * u.v;
        _obrazlozi_tabelu(r, u, tabela);
    }

    _primijeni_izuzetke(r, u);
    // A ticked case whose note belongs to another table (by both bases: to
    // the table that did not decide) is said, never dropped silently.
    for (std::string& n : neprimijenjeni_slucajevi(u, r.broj_tabele))
        r.obrazlozenje.push_back(std::move(n));
    postavi_module(r, r.kategorija);
    _dodaj_napomenu_modula(r);

    // Annex II, note to table 5: pressure cookers take the modules of category III.
    if (oznacen(u, PosebniSlucaj::ekspres_lonac) &&
        slucaj_tabele(PosebniSlucaj::ekspres_lonac, r.broj_tabele) &&
        (r.kategorija == KAT_I || r.kategorija == KAT_II)) {
        postavi_module(r, KAT_III);
        r.napomena_modula = spoji(
            {"Izuzetak (Prilog II, napomena uz Tabelu 5): projektovanje ekspres lonaca podliježe "
             "postupku ekvivalentnom najmanje jednom od modula kategorije III. Izračunata "
             "kategorija "
             "ostaje ",
             kod(r.kategorija), " - mijenja se samo primjenjivi modul."});
        r.primijenjeni_izuzeci.emplace_back(IZUZETAK_EKSPRES_LONAC);
    }
    // Article 4(2) and the note to table 4: hot-water assemblies, module B (design type) or H.
    if (oznacen(u, PosebniSlucaj::topla_voda) &&
        slucaj_tabele(PosebniSlucaj::topla_voda, r.broj_tabele)) {
        r.moduli = {"B_proj", "H"};
        r.napomena_modula =
            "Izuzetak (član 4(2) i napomena uz Tabelu 4): sklopovi za proizvodnju tople vode "
            "podliježu EU ispitivanju tipa (Modul B - projektni tip) u pogledu usklađenosti sa "
            "tačkama 2.10, 2.11, 3.4, 5(a) i 5(d) Priloga I, ili Modulu H.";
        r.primijenjeni_izuzeci.emplace_back(IZUZETAK_TOPLA_VODA);
    }

    if (r.kategorija == KAT_SEP)
        r.obrazlozenje.emplace_back(
            "Član 4(3): oprema ispod navedenih granica projektuje se i izradjuje u skladu sa "
            "dobrom "
            "inženjerskom praksom države članice. Ne nosi CE oznaku po PED-u.");
    return r;
}

static_assert([] {
    for (std::size_t i = 0; i < POSEBNI_SLUCAJEVI.size(); ++i)
        if (static_cast<std::size_t>(POSEBNI_SLUCAJEVI[i].slucaj) != i) return false;
    return true;
}());

std::vector<int> tabele_slucajeva(const UlazniPodaci& u) {
    std::vector<int> tabele;
    const bool oba = u.vrsta_opreme == OPREMA_PRIBOR_POD_PRITISKOM && u.osnov_pribora == "OBA";
    for (const std::string_view osnov :
         oba ? std::vector<std::string_view>{"V", "DN"}
             : std::vector<std::string_view>{std::string_view(u.osnov_pribora)})
        if (const auto t = broj_tabele_za(u.vrsta_opreme, u.faza_fluida, u.grupa_fluida, osnov))
            tabele.push_back(*t);
    return tabele;
}

std::vector<std::string> neprimijenjeni_slucajevi(const UlazniPodaci& u,
                                                  std::optional<int> tabela) {
    std::vector<std::string> napomene;
    if (!tabela) return napomene;
    for (const OpisSlucaja& o : POSEBNI_SLUCAJEVI) {
        if (!oznacen(u, o.slucaj) || slucaj_tabele(o.slucaj, tabela)) continue;
        const std::string izvor = o.tabele[1]
                                      ? spoji({"napomene uz tabele ", std::to_string(o.tabele[0]),
                                               " i ", std::to_string(o.tabele[1])})
                                      : spoji({"napomena uz Tabelu ", std::to_string(o.tabele[0])});
        napomene.push_back(spoji({o.naziv, " (Prilog II, ", izvor,
                                  ") — ne primjenjuje se: razvrstano je po Tabeli ",
                                  std::to_string(*tabela), "."}));
    }
    // By both bases the note of table 7 counts only when that table decides.
    if (iznad_granice_ts(u) && tabela != TABELA_TEMPERATURE) {
        const auto tabele = tabele_slucajeva(u);
        if (tabele.size() > 1 &&
            std::find(tabele.begin(), tabele.end(), TABELA_TEMPERATURE) != tabele.end() &&
            kategorija_po_tabeli(TABELA_TEMPERATURE, u.ps, u.dn) == KAT_II)
            napomene.push_back(spoji(
                {"Temperatura fluida > 350 °C (Prilog II, napomena uz Tabelu 7) — ne primjenjuje "
                 "se: razvrstano je po Tabeli ",
                 std::to_string(*tabela), "; po Tabeli 7 kategorija bi bila III."}));
    }
    return napomene;
}

std::string_view znacka_rezultata(const Rezultat& r) {
    return r.van_opsega_ped ? VAN_OPSEGA_ZNACKA : oznaka_kategorije(r.kategorija);
}

std::string_view naziv_rezultata(const Rezultat& r) {
    return r.van_opsega_ped ? VAN_OPSEGA_NAZIV : opis_kategorije(r.kategorija).naziv;
}

std::string tekst_rezultata(const Rezultat& r) {
    return r.van_opsega_ped ? std::string(VAN_OPSEGA_NAZIV) : tekst_kategorije(r.kategorija);
}

std::string_view boja_rezultata(const Rezultat& r) {
    return r.van_opsega_ped ? VAN_OPSEGA_BOJA : boja_kategorije(r.kategorija);
}

std::optional<std::string_view> izuzetak_modula(const Rezultat& r) {
    const auto ima = [&](std::string_view izuzetak) {
        return std::find(r.primijenjeni_izuzeci.begin(), r.primijenjeni_izuzeci.end(), izuzetak) !=
               r.primijenjeni_izuzeci.end();
    };
    if (ima(IZUZETAK_TOPLA_VODA)) return OPIS_IZUZETKA_TOPLA_VODA;
    if (ima(IZUZETAK_EKSPRES_LONAC)) return OPIS_IZUZETKA_EKSPRES_LONAC;
    return std::nullopt;
}

std::string_view kratki_opis_rezultata(const Rezultat& r) {
    if (r.van_opsega_ped) return VAN_OPSEGA_OPIS;
    return izuzetak_modula(r).value_or(kratki_opis_kategorije(r.kategorija));
}

}  // namespace ped
