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

void obrazlozi_tabelu(Rezultat& r, const UlazniPodaci& u, int t) {
    r.obrazlozenje.push_back(
        spoji({"Primijenjena je ", naziv_tabele(t), " (", clan_tabele(t), ")."}));
    if (je_v_tabela(t))
        r.obrazlozenje.push_back(spoji({"Ulazni parametri: PS = ", fmt(u.ps), " bar, V = ",
                                        fmt(u.v), " l  ->  PS x V = ", fmt(u.ps * u.v), " bar·l"}));
    else
        r.obrazlozenje.push_back(spoji({"Ulazni parametri: PS = ", fmt(u.ps), " bar, DN = ",
                                        fmt(u.dn), "  ->  PS x DN = ", fmt(u.ps * u.dn)}));
}

// A table's category after the Annex II notes that raise it: unstable gas
// (notes to tables 1 and 6), extinguishers and breathing-apparatus bottles
// (table 2), a fluid above 350 °C (table 7). Asked per table, so that each
// basis of a pressure accessory takes its own table's notes.
struct Podizanje {
    std::string izuzetak;
    std::string obrazlozenje;
};

struct KategorijaTabele {
    int tabela;
    Kategorija izracunata;  // the table's own category
    Kategorija kategorija;  // after its raising notes
    std::vector<Podizanje> podizanja;
};

KategorijaTabele po_napomenama_tabele(const UlazniPodaci& u, int t, Kategorija izracunata) {
    KategorijaTabele k{t, izracunata, izracunata, {}};
    const auto podigni = [&k](std::string_view izuzetak, std::string obrazlozenje) {
        k.podizanja.push_back({std::string(izuzetak), std::move(obrazlozenje)});
        k.kategorija = KAT_III;
    };
    if (oznacen(u, PosebniSlucaj::nestabilni_gas) &&
        slucaj_tabele(PosebniSlucaj::nestabilni_gas, t) &&
        (k.kategorija == KAT_I || k.kategorija == KAT_II))
        podigni("Nestabilni gasovi - kategorija podignuta na III",
                spoji({"Izuzetak (Prilog II, napomena uz Tabelu ", std::to_string(t),
                       "): oprema za nestabilne gasove koja bi pripadala kategoriji ",
                       kod(k.kategorija), " razvrstava se u kategoriju III."}));
    if (oznacen(u, PosebniSlucaj::prenosni_aparat) &&
        slucaj_tabele(PosebniSlucaj::prenosni_aparat, t) && indeks(k.kategorija) <= indeks(KAT_II))
        podigni("Prenosni aparati / boce za disajne aparate - najmanje kategorija III",
                spoji({"Izuzetak (Prilog II, napomena uz Tabelu 2): prenosni aparati za gašenje "
                       "požara i boce za disajne aparate razvrstavaju se najmanje u kategoriju "
                       "III (izračunata kategorija: ",
                       kod(k.kategorija), ")."}));
    if (iznad_granice_ts(u) && t == TABELA_TEMPERATURE && k.kategorija == KAT_II)
        podigni("Temperatura fluida > 350 °C - kategorija podignuta na III",
                "Izuzetak (Prilog II, napomena uz Tabelu 7): cjevovodi sa fluidom na temperaturi "
                "višoj od 350 °C koji bi pripadali kategoriji II razvrstavaju se u kategoriju "
                "III.");
    return k;
}

// The deciding table's category and raises become the result's.
void odluci_po_tabeli(Rezultat& r, const KategorijaTabele& k) {
    r.broj_tabele = k.tabela;
    r.kategorija = k.kategorija;
    if (!k.podizanja.empty()) r.kategorija_prije_izuzetka = k.izracunata;
    for (const Podizanje& p : k.podizanja) {
        r.primijenjeni_izuzeci.push_back(p.izuzetak);
        r.obrazlozenje.push_back(p.obrazlozenje);
    }
}

// Article 4(1)(d) / 2(5): by volume and by size the higher category counts,
// each table's category with its own raising notes; the volume table on a
// tie. kategorija_v and kategorija_dn keep the tables' own categories.
void po_oba_osnova(const UlazniPodaci& u, Rezultat& r) {
    const int tabela_v = *broj_tabele_za(u.vrsta_opreme, u.faza_fluida, u.grupa_fluida, "V");
    const int tabela_dn = *broj_tabele_za(u.vrsta_opreme, u.faza_fluida, u.grupa_fluida, "DN");
    const KategorijaTabele po_v =
        po_napomenama_tabele(u, tabela_v, kategorija_po_tabeli(tabela_v, u.ps, u.v));
    const KategorijaTabele po_dn =
        po_napomenama_tabele(u, tabela_dn, kategorija_po_tabeli(tabela_dn, u.ps, u.dn));
    r.kategorija_v = po_v.izracunata;
    r.kategorija_dn = po_dn.izracunata;
    r.psv = u.ps * u.v;
    r.psdn = u.ps * u.dn;
    r.obrazlozenje.emplace_back(
        "Član 4(1)(d) / član 2(5): kada su i zapremina i nazivna veličina relevantni, pribor "
        "pod pritiskom razvrstava se u VISU kategoriju.");
    r.obrazlozenje.push_back(
        spoji({"Po zapremini (", kratki_naziv_tabele(tabela_v), "): kategorija ",
               kod(po_v.izracunata), ".   Po nazivnom prečniku (", kratki_naziv_tabele(tabela_dn),
               "): kategorija ", kod(po_dn.izracunata), "."}));
    odluci_po_tabeli(
        r, veca_kategorija(po_v.kategorija, po_dn.kategorija) == po_v.kategorija ? po_v : po_dn);
}

// One table, as the kind, state, group and basis give it; no table: SEP.
void po_jednoj_tabeli(const UlazniPodaci& u, Rezultat& r) {
    const auto tabela =
        broj_tabele_za(u.vrsta_opreme, u.faza_fluida, u.grupa_fluida, u.osnov_pribora);
    if (je_dn_tabela(tabela))
        r.psdn = u.ps * u.dn;
    else
        r.psv = u.ps * u.v;
    if (!tabela) return;
    obrazlozi_tabelu(r, u, *tabela);
    odluci_po_tabeli(
        r, po_napomenama_tabele(u, *tabela,
                                kategorija_po_tabeli(*tabela, u.ps, dimenzija(u, *tabela))));
}

void dodaj_napomenu_modula(Rezultat& r) {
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
    dodaj_napomenu_modula(r);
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

    if (u.vrsta_opreme == OPREMA_PRIBOR_POD_PRITISKOM && u.osnov_pribora == "OBA")
        po_oba_osnova(u, r);
    else
        po_jednoj_tabeli(u, r);

    // A ticked case whose note belongs to another table (by both bases: to
    // the table that did not decide) is said, never dropped silently.
    for (std::string& n : neprimijenjeni_slucajevi(u, r.broj_tabele))
        r.obrazlozenje.push_back(std::move(n));
    postavi_module(r, r.kategorija);
    dodaj_napomenu_modula(r);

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

    // Only equipment under sound engineering practice alone: a hot-water
    // assembly's modules B (design type) or H above carry the CE marking.
    if (r.kategorija == KAT_SEP && r.moduli.empty())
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
    // By both bases table 7's raise is the result's only when table 7 decides;
    // where the volume table decides (a tie), it is said here.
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
