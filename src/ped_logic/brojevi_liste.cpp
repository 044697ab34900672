/*
 * Reads the number cells of a list whose decimal sign may be a comma or a point, and rewrites them
 * into one form: an optional '-', digits without groups and '.' as the decimal sign. Cells are
 * first passed to DokazZnaka::dodaj, which counts what each one proves; pravila_brojeva then
 * settles the sign from a stated one or from those counts, and provjeri_stavku_liste applies it to
 * an item before provjeri_stavku checks the values. If the sign stays unknown, an ambiguous cell
 * is read as a decimal and its thousands reading is tried too: a different result makes the item
 * an error, otherwise it only earns a note.
 */
#include "ped_logic/brojevi_liste.hpp"

#include <algorithm>
#include <array>
#include <bit>
#include <vector>

#include "ped_logic/citat.hpp"
#include "ped_logic/detail_tekst.hpp"
#include "ped_logic/unos.hpp"

namespace ped {

namespace {

bool je_cifra(char c) { return c >= '0' && c <= '9'; }
// True for an empty text as well: kanonski_broj relies on that for cells without decimals, and
// dvosmislen_broj checks the length itself.
bool sve_cifre(std::string_view s) {
    for (char c : s)
        if (!je_cifra(c)) return false;
    return true;
}

char znak(DecimalniZnak z) { return z == DecimalniZnak::zarez ? ',' : '.'; }

// A cell as typed into the window: an optional minus, digits and at most one
// '.' or ',' (returned in separator, 0 when none), with a digit somewhere.
// Such a cell that is not ambiguous reads the same by every rule that reads
// it: its separator is the decimal sign.
bool oblik_prozora(std::string_view s, char& separator) {
    separator = 0;
    if (!s.empty() && s.front() == '-') s.remove_prefix(1);
    bool cifra = false;
    for (const char c : s) {
        if (je_cifra(c)) {
            cifra = true;
        } else if ((c == '.' || c == ',') && !separator) {
            separator = c;
        } else {
            return false;
        }
    }
    return cifra;
}

// Blanks that group thousands: a blank, a no-break space, a narrow one.
std::string bez_razmaka_grupa(std::string_view s, bool& ima) {
    std::string r;
    for (std::size_t i = 0; i < s.size();) {
        bool razmak = false;
        for (std::string_view b :
             {std::string_view(" "), std::string_view("\u00A0"), std::string_view("\u202F")})
            if (s.substr(i, b.size()) == b) {
                // Each kind of blank, though the last two take several bytes in UTF-8, becomes one
                // plain ' ', so cijeli_dio can compare single characters.
                r += ' ';
                i += b.size();
                razmak = true;
                break;
            }
        if (!razmak) r += s[i++];
    }
    ima = r.find(' ') != std::string::npos;
    return r;
}

// The whole part with its groups ("1 200", "1.200.000") as digits, or
// nothing when the groups are not of three digits after a first of one to
// three, or use two different separators.
std::optional<std::string> cijeli_dio(std::string_view s, char grupa) {
    std::vector<std::string_view> grupe;
    char separator = 0;
    std::size_t od = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] == grupa || s[i] == ' ') {
            // One separator must serve the whole number: "1 200.000" is refused.
            if (separator && separator != s[i]) return std::nullopt;
            separator = s[i];
            grupe.push_back(s.substr(od, i - od));
            od = i + 1;
        } else if (!je_cifra(s[i])) {
            return std::nullopt;
        }
    }
    grupe.push_back(s.substr(od));
    // Without a separator the text passes unchanged, also when it is empty or starts with 0; the
    // limits below hold for grouped numbers only.
    if (grupe.size() == 1) return std::string(s);
    // With '.' as the group sign "1.200.000" splits into 1, 200 and 000 and gives "1200000", while
    // "0.500" fails here on its leading zero and "12.34" fails below on its group of two digits.
    if (grupe[0].empty() || grupe[0].size() > 3 || grupe[0].front() == '0') return std::nullopt;
    std::string r;
    for (std::size_t i = 0; i < grupe.size(); ++i) {
        if (i > 0 && grupe[i].size() != 3) return std::nullopt;
        r += grupe[i];
    }
    return r;
}

}  // namespace

std::optional<DecimalniZnak> decimalni_znak(std::string_view t) {
    t = detail::obrezi(t);
    if (t == ",") return DecimalniZnak::zarez;
    if (t == ".") return DecimalniZnak::tacka;
    return std::nullopt;
}

// Returns nothing for a cell that is no number under sign z. With a comma as z, "1.200,75" splits
// at the comma, the whole part loses its group sign, and the result is "1200.75".
std::optional<std::string> kanonski_broj(std::string_view tekst, DecimalniZnak z) {
    bool razmaci = false;
    std::string s = bez_razmaka_grupa(detail::obrezi_celiju(tekst), razmaci);
    // An empty cell is not a failure: it gives an empty text, distinct from the nothing returned
    // for an unreadable one.
    if (s.empty()) return std::string();
    std::string predznak;
    if (s.front() == '-') {
        predznak = "-";
        s.erase(0, 1);
    } else if (s.starts_with("\u2212")) {
        predznak = "-";
        // The Unicode minus sign takes three bytes in UTF-8.
        s.erase(0, 3);
    }
    const char decimalni = znak(z);
    const char grupa = z == DecimalniZnak::zarez ? '.' : ',';
    const auto poz = s.find(decimalni);
    // When there is no decimal sign poz is npos, and substr then takes the whole text.
    const std::string_view cijeli = std::string_view(s).substr(0, poz);
    const std::string_view decimale =
        poz == std::string::npos ? std::string_view{} : std::string_view(s).substr(poz + 1);
    if (!sve_cifre(decimale)) return std::nullopt;
    const auto c = cijeli_dio(cijeli, grupa);
    // One side of the decimal sign may be empty, so ",5" gives ".5", but a lone sign or a lone
    // minus is refused.
    if (!c || (c->empty() && decimale.empty())) return std::nullopt;
    return predznak + *c + (poz == std::string::npos ? "" : "." + std::string(decimale));
}

// True for a single separator with one to three digits before it, not starting with 0, and exactly
// three after it. "1.200" can be 1.2 or 1200; "0.500" and "1200.500" cannot be grouped thousands,
// and "1.200,5" has two separators.
bool dvosmislen_broj(std::string_view tekst) {
    std::string_view s = detail::obrezi_celiju(tekst);
    if (!s.empty() && s.front() == '-') s.remove_prefix(1);
    const auto poz = s.find_first_of(".,");
    if (poz == std::string_view::npos || s.find_first_of(".,", poz + 1) != std::string_view::npos)
        return false;
    const std::string_view cijeli = s.substr(0, poz), decimale = s.substr(poz + 1);
    return decimale.size() == 3 && sve_cifre(decimale) && !cijeli.empty() && cijeli.size() <= 3 &&
           sve_cifre(cijeli) && cijeli.front() != '0';
}

std::optional<DecimalniZnak> znak_iz_celije(std::string_view tekst) {
    std::string_view s = detail::obrezi_celiju(tekst);
    if (char sep = 0; oblik_prozora(s, sep)) {
        // A whole number or an ambiguous cell proves nothing about the sign.
        if (!sep || dvosmislen_broj(s)) return std::nullopt;
        return sep == ',' ? DecimalniZnak::zarez : DecimalniZnak::tacka;
    }
    const auto zadnji = s.find_last_of(".,");
    if (zadnji == std::string_view::npos || dvosmislen_broj(s)) return std::nullopt;
    // The last separator that reads the cell as a number is its decimal
    // sign: "1.200,75", "2,5", "0,500"; or, repeated, it groups: "1.200.000".
    const DecimalniZnak z = s[zadnji] == ',' ? DecimalniZnak::zarez : DecimalniZnak::tacka;
    const DecimalniZnak drugi =
        z == DecimalniZnak::zarez ? DecimalniZnak::tacka : DecimalniZnak::zarez;
    // Both signs are tried and only a single success counts. "1.200.000" fails with a decimal
    // point, since "200.000" is not all digits, but reads as 1200000 with a comma, so it is
    // evidence for the comma although it contains none.
    const bool moze_z = kanonski_broj(s, z).has_value();
    const bool moze_drugi = kanonski_broj(s, drugi).has_value();
    if (moze_z && !moze_drugi) return z;
    if (moze_drugi && !moze_z) return drugi;
    return std::nullopt;
}

void DokazZnaka::dodaj(std::string_view celija) {
    if (const auto z = znak_iz_celije(celija)) ++(*z == DecimalniZnak::zarez ? zarez : tacka);
}

// Evidence must be unanimous: forty cells for the comma and one for the point give nothing, as
// does a list without evidence.
std::optional<DecimalniZnak> DokazZnaka::znak() const {
    if (zarez > 0 && tacka == 0) return DecimalniZnak::zarez;
    if (tacka > 0 && zarez == 0) return DecimalniZnak::tacka;
    return std::nullopt;
}

}  // namespace ped

namespace ped {

// A stated sign overrides the evidence. The flag records that it was stated, and
// provjeri_stavku_liste reports cells that contradict the sign only in that case.
PravilaBrojeva pravila_brojeva(std::optional<DecimalniZnak> zadan, const DokazZnaka& dokaz) {
    if (zadan) return {zadan, true};
    return {dokaz.znak(), false};
}

namespace {

DecimalniZnak drugi(DecimalniZnak z) {
    return z == DecimalniZnak::zarez ? DecimalniZnak::tacka : DecimalniZnak::zarez;
}

// An ambiguous cell: its reading with a decimal sign (the window's) and with
// a thousands separator.
struct Dvosmislen {
    Polje polje;
    // The trimmed cell for quoting, then its two readings in canonical form: "1,200" gives "1.200"
    // and "1200".
    std::string izvorno, decimalno, hiljade;
};

// Goes through the parsed value, so messages show the number read and not the spelling of the
// cell.
std::string prikaz(const std::string& kanonski) { return fmt(procitaj_broj(kanonski).vrijednost); }

std::string procitanja(const std::vector<const Dvosmislen*>& d, bool hiljade) {
    std::string r;
    for (const Dvosmislen* x : d)
        r += (r.empty() ? "" : ", ") + prikaz(hiljade ? x->hiljade : x->decimalno);
    return r;
}

std::string nazivi(const std::vector<const Dvosmislen*>& d) {
    if (d.size() == 1) return std::string(naziv_u_poruci(d.front()->polje));
    std::string r;
    for (const Dvosmislen* x : d)
        r += (r.empty() ? "" : ", ") + std::string(POLJA_STAVKE[indeks(polje_stavke(x->polje))]);
    return r;
}

// The other readings of the ambiguous cells, one subset at a time (single
// cells first): the first whose result differs from the decimal reading's,
// and for each cell whether its other reading alone is a valid item.
struct DrugaCitanja {
    // Points into the caller's vector of ambiguous cells, which must stay alive and unchanged
    // while this is used.
    std::vector<const Dvosmislen*> razliciti;
    std::string rezultat;
    // Complete only when razliciti is empty, because the search stops at the first differing
    // result.
    std::vector<bool> ispravno;
};
DrugaCitanja druga_citanja(const Stavka& s, const std::vector<Dvosmislen>& dvosmisleni,
                           const std::string& rezultat) {
    const std::size_t n = dvosmisleni.size();
    DrugaCitanja rez{{}, {}, std::vector<bool>(n, false)};
    std::vector<unsigned> maske;
    // Bit i of a mask means that cell i is read with a thousands separator. There are 2^n - 1
    // masks, so n has to stay small; it is bounded by the number fields of one item.
    for (unsigned m = 1; m < (1u << n); ++m) maske.push_back(m);
    // For three cells the order becomes 1, 2, 4, 3, 5, 6, 7. A conflict is thus reported with the
    // fewest cells that cause it, and the stable sort keeps the choice the same on each run.
    std::stable_sort(maske.begin(), maske.end(),
                     [](unsigned a, unsigned b) { return std::popcount(a) < std::popcount(b); });
    for (const unsigned m : maske) {
        Stavka drugo = s;
        std::vector<const Dvosmislen*> izabrani;
        for (std::size_t i = 0; i < n; ++i)
            if (m & (1u << i)) {
                // Cells outside the mask keep the decimal reading, which provjeri_stavku_liste has
                // already written into s.
                drugo.*tekst_broja(dvosmisleni[i].polje) = dvosmisleni[i].hiljade;
                izabrani.push_back(&dvosmisleni[i]);
            }
        const ProvjerenaStavka p = provjeri_stavku(drugo);
        if (!p.ulaz) continue;  // that reading is no valid item
        // With one bit set, the count of trailing zeros is the index of that cell.
        if (std::popcount(m) == 1)
            rez.ispravno[static_cast<std::size_t>(std::countr_zero(m))] = true;
        std::string r = tekst_rezultata(razvrstaj(p));
        if (r != rezultat) {
            rez.razliciti = std::move(izabrani);
            rez.rezultat = std::move(r);
            return rez;
        }
    }
    return rez;
}

}  // namespace

StavkaListe provjeri_stavku_liste(Stavka s, const PravilaBrojeva& pravila) {
    StavkaListe rez;
    std::vector<Dvosmislen> dvosmisleni;
    std::vector<std::pair<Polje, std::string>> ne_odgovara;
    for (const Polje p : POLJA) {
        // Fields marked here are left as they are, without any rewriting of their text.
        if (s.po_vrijednosti[static_cast<std::size_t>(p)]) continue;
        std::string& tekst = s.*tekst_broja(p);
        // The common cell needs no rewriting: the field reader reads it alike.
        char sep = 0;
        if (oblik_prozora(detail::obrezi_celiju(tekst), sep) && !dvosmislen_broj(tekst) &&
            (!sep || !pravila.znak || sep == znak(*pravila.znak)))
            continue;
        std::optional<std::string> kanonski;
        if (pravila.znak) {
            // A known sign settles even an ambiguous cell: with a comma "1.200" becomes "1200".
            kanonski = kanonski_broj(tekst, *pravila.znak);
            // A cell that neither sign can read gets no message here; the errors of
            // provjeri_stavku stand for it.
            if (!kanonski && pravila.zadan && kanonski_broj(tekst, drugi(*pravila.znak)))
                ne_odgovara.emplace_back(
                    p, std::string(naziv_u_poruci(p)) +
                           " — broj ne odgovara navedenom decimalnom "
                           "znaku „" +
                           (*pravila.znak == DecimalniZnak::zarez ? "," : ".") + "”.");
        } else if (dvosmislen_broj(tekst)) {
            const DecimalniZnak z = std::string_view(tekst).find(',') != std::string_view::npos
                                        ? DecimalniZnak::zarez
                                        : DecimalniZnak::tacka;
            // Both readings exist for any cell that dvosmislen_broj accepts, so the results can be
            // dereferenced without a check.
            dvosmisleni.push_back({p, std::string(detail::obrezi_celiju(tekst)),
                                   *kanonski_broj(tekst, z), *kanonski_broj(tekst, drugi(z))});
            kanonski = dvosmisleni.back().decimalno;
        } else {
            // The cell's own evidence decides, with the comma as the fallback. "1 200" has no
            // separator to judge by and gives "1200" with either sign.
            kanonski = kanonski_broj(tekst, znak_iz_celije(tekst).value_or(DecimalniZnak::zarez));
        }
        // An unreadable cell keeps its typed text, so that provjeri_stavku judges what the user
        // wrote.
        if (kanonski) tekst = *kanonski;
    }

    // Has to follow the loop, since it reads the rewritten texts.
    rez.provjera = provjeri_stavku(s);
    ProvjerenaStavka& p = rez.provjera;
    for (auto& [polje, poruka] : ne_odgovara) {
        // The field reader's word on a cell read by another convention is moot.
        for (std::size_t i = p.greske.size(); i-- > 0;)
            if (p.polja_gresaka[i] == polje_stavke(polje)) {
                p.greske.erase(p.greske.begin() + static_cast<std::ptrdiff_t>(i));
                p.polja_gresaka.erase(p.polja_gresaka.begin() + static_cast<std::ptrdiff_t>(i));
            }
        p.greske.push_back(std::move(poruka));
        p.polja_gresaka.push_back(polje_stavke(polje));
    }
    // The field reader may have accepted such a cell, for instance "2.5" when a comma was stated,
    // so the input is withdrawn explicitly.
    if (!ne_odgovara.empty()) p.ulaz.reset();
    // An item that already failed keeps its errors alone; the other readings matter only when the
    // decimal one gives a result to compare with.
    if (p.ulaz && !dvosmisleni.empty()) {
        const std::string rezultat = tekst_rezultata(razvrstaj(p));
        const DrugaCitanja druga = druga_citanja(s, dvosmisleni, rezultat);
        if (!druga.razliciti.empty()) {
            const auto& izabrani = druga.razliciti;
            p.greske.push_back(nazivi(izabrani) +
                               (izabrani.size() == 1 ? " — dvosmislen broj: kao "
                                                     : " — dvosmisleni brojevi: kao ") +
                               procitanja(izabrani, false) + " rezultat je " + rezultat +
                               ", a kao " + procitanja(izabrani, true) + " " + druga.rezultat +
                               "; decimalni znak liste nije poznat.");
            // The message names all the cells involved, but the error is attached to the field of
            // the first.
            p.polja_gresaka.push_back(polje_stavke(izabrani.front()->polje));
            p.ulaz.reset();
            rez.dvosmislena = true;
        } else {
            // Here every combination was tried and no valid one changed the result, so ispravno is
            // complete: a cell's other reading either gives the same result or is no valid item.
            for (std::size_t i = 0; i < dvosmisleni.size(); ++i) {
                const Dvosmislen& d = dvosmisleni[i];
                p.napomene.push_back(
                    std::string(naziv_u_poruci(d.polje)) + " — dvosmislen broj " +
                    citat(d.izvorno, NAJDUZI_CITAT) + " pročitan je kao " + prikaz(d.decimalno) +
                    "; kao " + prikaz(d.hiljade) +
                    (druga.ispravno[i] ? " rezultat bi bio isti." : " ne bi bio ispravan."));
            }
        }
    }
    // Moved only now because druga_citanja still needed s; the returned item carries the rewritten
    // texts.
    rez.stavka = std::move(s);
    return rez;
}

}  // namespace ped
