/*
 * Turns the texts of the number fields PS, V, DN and TS into numbers, checks them, and words the
 * message for a value that is refused. A text is trimmed, split into sign and digits, held to the
 * form's digit limits and only then parsed; texts that stand for values skip the digit limits. The
 * check of a whole record builds on this: the kind of equipment and its table decide which fields
 * must be filled, and each refusal is recorded with its field. The same choice of table decides
 * which fields and special-case boxes a form enables. Nothing is kept between calls.
 */
#include "ped_logic/unos.hpp"

#include <charconv>
#include <cmath>

namespace ped {

namespace {

// ASCII blanks only: a no-break space, as in "1 000" pasted with one, stays in the text and makes
// it no number.
constexpr std::string_view BLANKO = " \t\r\n\v\f";

std::string_view obrezi(std::string_view s) {
    const auto pocetak = s.find_first_not_of(BLANKO);
    if (pocetak == std::string_view::npos) return {};
    // The last position cannot be npos here, since a character that is no blank was already found.
    return s.substr(pocetak, s.find_last_not_of(BLANKO) - pocetak + 1);
}

bool je_cifra(char c) { return c >= '0' && c <= '9'; }
bool je_separator(char c) { return c == '.' || c == ','; }

// Splits "-12,5" into its sign, whole and decimal digits. False when the text
// is not an optional minus, digits and at most one separator with digits.
struct Dijelovi {
    bool minus = false;
    std::string_view cijeli, decimale;
};

// Looser than a number: the empty text, "-", "," and "12," all pass, so a caller that needs a
// value must also see that there are digits. "1.234,5" fails, as reading stops at the second
// separator. Pass a fresh Dijelovi, since minus is only ever set and not cleared; its views point
// into the text given.
bool rastavi(std::string_view s, Dijelovi& d) {
    if (!s.empty() && s.front() == '-') {
        d.minus = true;
        s.remove_prefix(1);
    }
    std::size_t i = 0;
    while (i < s.size() && je_cifra(s[i])) ++i;
    d.cijeli = s.substr(0, i);
    if (i < s.size() && je_separator(s[i])) {
        const std::size_t pocetak = ++i;
        while (i < s.size() && je_cifra(s[i])) ++i;
        d.decimale = s.substr(pocetak, i - pocetak);
    }
    return i == s.size();
}

// Points into GRANICE itself, hence the loop by reference. Null means that the field has no upper
// bound there.
const Granica* granica(Polje p) {
    for (const Granica& g : GRANICE)
        if (g.polje == p) return &g;
    return nullptr;
}

}  // namespace

std::string_view naziv_u_poruci(Polje p) {
    switch (p) {
    case Polje::PS: return "PS — najveći dozvoljeni pritisak";
    case Polje::V: return "V — zapremina";
    case Polje::DN: return "DN — nazivni prečnik";
    case Polje::TS: return "TS";
    }
    return {};
}

std::string poruka_izvan_opsega(Polje p, double vrijednost, double najvise,
                                std::string_view jedinica) {
    return std::string(naziv_u_poruci(p)) + " — vrijednost " + fmt(vrijednost) +
           " je izvan realnog opsega (najviše " + fmt(najvise) + " " + std::string(jedinica) + ").";
}

// An empty or blank text passes the shape test, so it comes out as PRAZNO and not as NEISPRAVNO;
// callers rely on that to tell a missing value from a bad one.
Broj procitaj_polje(std::string_view tekst, bool dozvoli_negativno) {
    if (!dozvoljen_oblik(obrezi(tekst), dozvoli_negativno)) return {NEISPRAVNO};
    return procitaj_broj(tekst);
}

// By value, neither the digit limits nor the ban on a minus applies, so a caller that wants no
// negatives must test the number itself, as provjeri_do does.
Broj procitaj_polje(std::string_view tekst, bool dozvoli_negativno, bool po_vrijednosti) {
    return po_vrijednosti ? procitaj_broj(tekst) : procitaj_polje(tekst, dozvoli_negativno);
}

Broj procitaj_broj(std::string_view tekst) {
    const std::string_view s = obrezi(tekst);
    if (s.empty()) return {PRAZNO};
    Dijelovi d;
    // Refuses what rastavi lets through without a digit, such as "-" or ",". Exponents and words
    // like "inf" stop here too, before from_chars could accept them.
    if (!rastavi(s, d) || (d.cijeli.empty() && d.decimale.empty())) return {NEISPRAVNO};

    std::string normalno(s);
    // from_chars knows only the decimal point, whatever the locale.
    for (char& c : normalno)
        if (c == ',') c = '.';
    double x = 0.0;
    const auto [kraj, ec] = std::from_chars(normalno.data(), normalno.data() + normalno.size(), x);
    // A text with hundreds of digits is out of range for a double and ends as NEISPRAVNO, which
    // can happen where no digit limit was applied.
    if (ec != std::errc{} || kraj != normalno.data() + normalno.size() || !std::isfinite(x))
        return {NEISPRAVNO};
    return {Broj::BROJ, x};
}

// Does not trim, so " 5" is refused unless the caller trims first. Unfinished texts like "-"
// (where a minus is allowed) or "12," pass. uzorak_validatora writes the same rule as a pattern,
// so the two must change together.
bool dozvoljen_oblik(std::string_view tekst, bool dozvoli_negativno) {
    Dijelovi d;
    if (!rastavi(tekst, d)) return false;
    return (!d.minus || dozvoli_negativno) &&
           d.cijeli.size() <= static_cast<std::size_t>(CIFRE_POLJA) &&
           d.decimale.size() <= static_cast<std::size_t>(DECIMALE_POLJA);
}

std::string poruka_odbijenog_znaka(Polje p, std::string_view znak) {
    return std::string(naziv_u_poruci(p)) + " — znak „" + std::string(znak) +
           "” nije prihvaćen (do " + std::to_string(CIFRE_POLJA) +
           " cifara, jedan decimalni zarez i do " + std::to_string(DECIMALE_POLJA) +
           " decimale, bez razdvajanja hiljada).";
}

// With limits N and M the pieces join to ^-?\d{0,N}([.,]\d{0,M})?$, without the "-?" where no
// minus is allowed.
std::string uzorak_validatora(bool dozvoli_negativno) {
    return std::string("^") + (dozvoli_negativno ? "-?" : "") + R"(\d{0,)" +
           std::to_string(CIFRE_POLJA) + R"(}([.,]\d{0,)" + std::to_string(DECIMALE_POLJA) + "})?$";
}

// Goes by the order of POLJA, not by that of the messages, where TS comes first.
std::optional<Polje> Provjera::prvo_neispravno() const {
    for (Polje p : POLJA)
        if (neispravno[static_cast<std::size_t>(p)]) return p;
    return std::nullopt;
}

namespace {

// Why the field refuses a text: a number with more decimals than it takes,
// or no number at all.
std::string neispravno(Polje p, std::string_view tekst) {
    Dijelovi d;
    // procitaj_broj has no digit limits, so it still reads a number whose only trouble is its
    // decimals. rastavi must run before d.decimale is looked at.
    if (procitaj_broj(tekst).je_broj() && rastavi(obrezi(tekst), d) &&
        d.decimale.size() > static_cast<std::size_t>(DECIMALE_POLJA))
        return std::string(naziv_u_poruci(p)) + " — unesena vrijednost ima više od " +
               std::to_string(DECIMALE_POLJA) + " decimale.";
    return std::string(naziv_u_poruci(p)) + " — unesena vrijednost nije broj.";
}

// Every checked field is required and greater than zero, up to its bound
// (none when g is null).
std::optional<std::string> provjeri_do(Polje p, std::string_view tekst, const Granica* g,
                                       bool po_vrijednosti = false) {
    const std::string naziv(naziv_u_poruci(p));
    const Broj b = procitaj_polje(tekst, false, po_vrijednosti);
    // The kinds without a number leave first, as vrijednost counts only for a number that was
    // read.
    if (b.vrsta == NEISPRAVNO) return neispravno(p, tekst);
    if (b.vrsta == PRAZNO) return naziv + " — vrijednost nije unesena.";
    if (b.vrijednost <= 0) return naziv + " — mora biti veće od " + fmt(0.0) + ".";
    // The bound itself is accepted.
    if (g && b.vrijednost > g->najvise)
        return poruka_izvan_opsega(p, b.vrijednost, g->najvise, g->jedinica);
    return std::nullopt;
}

}  // namespace

std::optional<std::string> provjeri_polje(Polje p, std::string_view tekst) {
    return provjeri_do(p, tekst, granica(p));
}

Provjera provjeri_ulaz(const TekstoviPolja& tekstovi, std::string_view vrsta_opreme,
                       std::string_view osnov_pribora, std::optional<int> tabela,
                       const OpsegUnosa& opseg) {
    Provjera rez;
    // Keeps poruke and polja in step: the field at an index belongs to the message at that index.
    auto oznaci = [&](Polje p, std::string poruka) {
        rez.poruke.push_back(std::move(poruka));
        rez.polja.push_back(p);
        rez.neispravno[static_cast<std::size_t>(p)] = true;
    };
    const bool sigurnosni = vrsta_opreme == OPREMA_SIGURNOSNI_PRIBOR;

    // TS is optional; when given it must lie between absolute zero and 2000 °C.
    if (!sigurnosni) {
        const Broj ts = procitaj_polje(
            tekstovi.ts, true, tekstovi.po_vrijednosti[static_cast<std::size_t>(Polje::TS)]);
        if (ts.vrsta == NEISPRAVNO)
            oznaci(Polje::TS, neispravno(Polje::TS, tekstovi.ts));
        else if (ts.je_broj() &&
                 (ts.vrijednost < opseg.ts_najmanje || ts.vrijednost > opseg.ts_najvise))
            oznaci(Polje::TS, opseg.poruka_ts);
    }
    // The bound of PS comes from opseg, in its unit; V and DN keep theirs from GRANICE.
    const Granica ps_granica{Polje::PS, opseg.ps_najvise, opseg.ps_jedinica};
    auto provjeri = [&](Polje p, std::string_view tekst) {
        if (auto poruka = provjeri_do(p, tekst, p == Polje::PS ? &ps_granica : granica(p),
                                      tekstovi.po_vrijednosti[static_cast<std::size_t>(p)]))
            oznaci(p, std::move(*poruka));
    };

    // A safety accessory is category IV by Article 4(1)(d) whatever its
    // size; its PS is optional and, when given, decides the scope (Article 1(1)).
    if (sigurnosni) {
        // Read only to see whether anything was given. A value with too many decimals is
        // NEISPRAVNO here, not PRAZNO, so it still reaches the check, which honours
        // po_vrijednosti.
        if (procitaj_polje(tekstovi.ps, false).vrsta != PRAZNO) provjeri(Polje::PS, tekstovi.ps);
        return rez;
    }

    provjeri(Polje::PS, tekstovi.ps);
    // Must come before the test of the table: for "OBA" tekuca_tabela gives only the table by
    // volume, and DN would go unchecked.
    if (vrsta_opreme == OPREMA_PRIBOR_POD_PRITISKOM && osnov_pribora == "OBA") {
        provjeri(Polje::V, tekstovi.v);
        provjeri(Polje::DN, tekstovi.dn);
    } else if (je_dn_tabela(tabela)) {
        provjeri(Polje::DN, tekstovi.dn);
    } else {
        provjeri(Polje::V, tekstovi.v);
    }
    return rez;
}

std::size_t broj_znakova(std::string_view utf8) {
    std::size_t n = 0;
    // Counts every byte that does not continue a UTF-8 character: "č" is C4 8D, and only C4
    // counts, giving 1.
    for (const char c : utf8) n += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    return n;
}

std::optional<std::string> provjeri_duzinu_naziva(std::string_view naziv, std::string_view tekst) {
    const std::size_t znakova = broj_znakova(tekst);
    if (znakova <= NAJVISE_ZNAKOVA_NAZIVA) return std::nullopt;
    return std::string(naziv) + " — tekst ima " + std::to_string(znakova) +
           " znakova, a dozvoljeno je najviše " + std::to_string(NAJVISE_ZNAKOVA_NAZIVA) + ".";
}

std::optional<int> tekuca_tabela(std::string_view vrsta_opreme, std::string_view faza, int grupa,
                                 std::string_view osnov_pribora) {
    // "OBA" has no table of its own in broj_tabele_za. For a pressure accessory with gas of group
    // 1 it yields table 1, while "DN" would yield 6.
    return broj_tabele_za(vrsta_opreme, faza, grupa, osnov_pribora == "OBA" ? "V" : osnov_pribora);
}

StanjeForme stanje_forme(const UlazniPodaci& u) {
    StanjeForme s;
    const bool sigurnosni = u.vrsta_opreme == OPREMA_SIGURNOSNI_PRIBOR;
    const bool oba = u.vrsta_opreme == OPREMA_PRIBOR_POD_PRITISKOM && u.osnov_pribora == "OBA";
    const auto tabela =
        tekuca_tabela(u.vrsta_opreme, u.faza_fluida, u.grupa_fluida, u.osnov_pribora);

    s.ps = true;  // optional for a safety accessory
    s.ts = !sigurnosni;
    // A steam boiler gets table 5 whatever its fluid's state and group.
    s.fluid = !sigurnosni && u.vrsta_opreme != OPREMA_PARNI_KOTAO;
    s.v = u.vrsta_opreme == OPREMA_PARNI_KOTAO || je_v_tabela(tabela) || oba;
    s.dn = je_dn_tabela(tabela) || oba;
    // A box is enabled on the tables whose Annex II note names its case; by
    // both bases on either table, since either may decide.
    std::array<bool*, POSEBNI_SLUCAJEVI.size()> kutije{&s.nestabilni_gas, &s.prenosni_aparat,
                                                       &s.ekspres_lonac, &s.topla_voda};
    // The order of kutije must match the values of the cases, which index it. Boxes are only
    // switched on here, so with two tables a case found on either one stays enabled.
    for (const int t : tabele_slucajeva(u))
        for (const OpisSlucaja& o : POSEBNI_SLUCAJEVI)
            if (slucaj_tabele(o.slucaj, t)) *kutije[static_cast<std::size_t>(o.slucaj)] = true;
    return s;
}

}  // namespace ped
