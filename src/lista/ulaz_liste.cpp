/*
 * Opens a list by its path and gives back a reader that hands out its data rows. The kinds are
 * tried in a fixed order: a project by its extension, a workbook by its name, then the opened
 * stream by its first four bytes, and what is left is read as CSV. Opening loads a project or
 * workbook whole, while a CSV is read on only when the reader is called. Each reader shares
 * ownership of its data, so it can outlive the call that made it. Going the other way,
 * stavka_iz_reda turns a classified row back into a project item.
 */
#include "lista/ulaz_liste.hpp"

#include <memory>

#include "lista/tabela_fajl.hpp"
#include "ped_logic/izbori.hpp"
#include "ped_logic/unos.hpp"
#include "projekat/projekat.hpp"

namespace ovranik::cli {

namespace {

// Bytes already read from a stream, then the rest of the stream.
class IzvorSaPocetkom : public Izvor {
public:
    IzvorSaPocetkom(std::string pocetak, std::unique_ptr<Izvor> ostatak)
        : pocetak_(std::move(pocetak)), ostatak_(std::move(ostatak)) {}
    // One call never joins the two sources: with 4 bytes held and n = 100 it returns 4, and the
    // next call goes on to the rest. A count below n is therefore not the end of the input.
    std::size_t citaj(char* bafer, std::size_t n) override {
        if (poz_ < pocetak_.size()) {
            const std::size_t k = std::min(n, pocetak_.size() - poz_);
            pocetak_.copy(bafer, k, poz_);
            poz_ += k;
            return k;
        }
        return ostatak_->citaj(bafer, n);
    }
    // The rest begins with the bytes already read: from its start, all of it.
    bool premotaj() override {
        if (!ostatak_->premotaj()) return false;
        // The rewound rest delivers the opening bytes itself, so the held copy counts as used up;
        // setting the position to 0 would hand them out twice. When the rest cannot be rewound,
        // the position stays as it was.
        poz_ = pocetak_.size();
        return true;
    }

private:
    std::string pocetak_;
    std::size_t poz_ = 0;
    std::unique_ptr<Izvor> ostatak_;
};

// Only s is folded to lower case, and only for A to Z, so kraj must be given in lower case:
// "A.OVRANIK" ends in ".ovranik".
bool zavrsava_na(const std::string& s, std::string_view kraj) {
    if (s.size() < kraj.size()) return false;
    for (std::size_t i = 0; i < kraj.size(); ++i) {
        const char c = s[s.size() - kraj.size() + i];
        if ((c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c) != kraj[i]) return false;
    }
    return true;
}

// The reader is stored in a std::function, which must be copyable, so the table is held by a
// shared pointer and its copies share one table.
CitacRedova citac_tabele(std::shared_ptr<const ped::lista::Tabela> tabela,
                         std::optional<ped::DecimalniZnak> znak) {
    return
        [tabela, znak](const std::function<void(RedUnosa &&)>& obradi, const Napomena& napomena) {
            // An empty std::function throws when called, hence the test. The table's own notes
            // come before those of its rows.
            if (napomena)
                for (const auto& n : tabela->napomene) napomena(n);
            return citaj_redove(*tabela, obradi, napomena, znak);
        };
}

OtvorenUlaz tabela(ped::lista::ProcitanaTabela&& t, std::optional<ped::DecimalniZnak> znak) {
    // Without a table the message is passed on and the reader stays absent, which is how the
    // caller tells failure.
    if (!t.tabela) return {std::nullopt, std::move(t.greska)};
    return {citac_tabele(std::make_shared<const ped::lista::Tabela>(std::move(*t.tabela)), znak),
            {}};
}

}  // namespace

// The return value is always empty: what is wrong with an item travels in its row's messages, and
// the row is handed on all the same, so one bad item does not stop the others.
std::optional<std::string> citaj_stavke(const std::vector<ped::Stavka>& stavke,
                                        const std::function<void(RedUnosa&&)>& obradi) {
    for (std::size_t i = 0; i < stavke.size(); ++i) {
        const ped::Stavka& s = stavke[i];
        RedUnosa red;
        red.red = i + 1;
        red.linija = i + 1;
        red.naziv_opreme = s.naziv_opreme;
        red.oznaka_projekta = s.oznaka_projekta;
        red.celije = ped::celije(s);
        red.po_vrijednosti = s.po_vrijednosti;
        auto p = ped::provjeri_stavku(s);
        red.ulaz = std::move(p.ulaz);
        red.greske = std::move(p.greske);
        red.napomene = std::move(p.napomene);
        red.redovi_jedinica = std::move(p.redovi_jedinica);
        red.redovi_fluida = std::move(p.redovi_fluida);
        red.podrazumijevano = p.podrazumijevano;
        obradi(std::move(red));
    }
    return std::nullopt;
}

// The row must hold ulaz, which is dereferenced here without a test.
ped::Stavka stavka_iz_reda(const RedUnosa& red) {
    const ped::UlazniPodaci& u = *red.ulaz;
    auto celija = [&](Kolona k) -> const std::string& { return red.celije[ped::indeks(k)]; };
    // The choices as the record took them, the numbers and their units as
    // typed. A state or group typed stays as typed (as its key), so that one
    // the fluid overrode says so again when the item is read; one not typed
    // is the one applied (derived, or the default the row's note named).
    ped::Stavka s = ped::stavka_bez_brojeva(u);
    if (const auto f = ped::faza_fluida(celija(Kolona::faza_fluida)))
        s.faza_fluida = ped::kljuc(*f);
    if (const auto g = ped::grupa_fluida(celija(Kolona::grupa_fluida)))
        s.grupa_fluida = std::to_string(ped::broj(*g));
    s.ps = celija(Kolona::ps);
    s.v = celija(Kolona::v);
    s.dn = celija(Kolona::dn);
    s.ts = celija(Kolona::ts);
    s.po_vrijednosti = red.po_vrijednosti;
    // The numbers are copied as text without conversion, so the unit cells have to go with them to
    // keep their meaning.
    s.ps_jedinica = celija(Kolona::ps_jedinica);
    s.ts_jedinica = celija(Kolona::ts_jedinica);
    // What the row knows about the fluid, as typed.
    s.fluid = celija(Kolona::fluid);
    s.h_oznake = celija(Kolona::h_oznake);
    s.tacka_paljenja = celija(Kolona::tacka_paljenja);
    s.tacka_paljenja_jedinica = celija(Kolona::tacka_paljenja_jedinica);
    return s;
}

OtvorenUlaz otvori_ulaz(const std::string& putanja, const std::optional<std::string>& list,
                        std::optional<Kodiranje> kodiranje, const Napomena& napomena,
                        std::optional<ped::DecimalniZnak> znak) {
    const bool projekat = zavrsava_na(putanja, ped::projekat::EKSTENZIJA);
    // Called on the project and workbook branches only; the CSV branch passes the encoding to its
    // reader instead.
    auto ne_vazi_kodiranje = [&] {
        if (kodiranje && napomena) napomena("--kodiranje — vrijedi samo za CSV listu; zanemareno.");
    };
    if (projekat) {
        if (list) return {std::nullopt, "--list vrijedi samo za radnu knjigu (.xlsx, .ods).", true};
        ne_vazi_kodiranje();
        if (znak && napomena)
            napomena("--decimalni-znak — vrijedi samo za listu (CSV, .xlsx, .ods); zanemareno.");
        auto u = ped::projekat::ucitaj(putanja);
        if (!u.projekat) {
            std::string g;
            // The loader's messages are joined by spaces into one; if it gave none, a general text
            // stands in, so a failure is never silent.
            for (const auto& p : u.poruke) g += (g.empty() ? "" : " ") + p;
            return {std::nullopt, g.empty() ? "projekat se ne može pročitati." : g};
        }
        if (napomena)
            for (const auto& p : u.poruke) napomena(p);
        // The reader and the returned projekat share this one object, so the items stay alive as
        // long as either is kept.
        auto p = std::make_shared<const ped::projekat::Projekat>(std::move(*u.projekat));
        return {[p](const std::function<void(RedUnosa &&)>& obradi, const Napomena&) {
                    return citaj_stavke(p->stavke, obradi);
                },
                {},
                false,
                p->naziv,
                p};
    }
    // Standard input has no name to judge by, so "-" goes on to the signature test below.
    if (putanja != "-" && ped::lista::je_tabela_po_imenu(putanja)) {
        ne_vazi_kodiranje();
        return tabela(ped::lista::ucitaj_tabelu(putanja, list), znak);
    }

    std::string greska;
    std::unique_ptr<Izvor> izvor = IzvorFajl::otvori(putanja, greska);
    if (!izvor) return {std::nullopt, greska};
    // A workbook under another name, or on standard input, by its signature.
    std::string pocetak;
    try {
        char bafer[4];
        // A stream may return fewer bytes than asked, say 1 and then 3, so the loop collects until
        // it has four or the input ends. It asks only for what is missing and so never takes more
        // than four.
        while (pocetak.size() < sizeof bafer) {
            const std::size_t n = izvor->citaj(bafer, sizeof bafer - pocetak.size());
            if (n == 0) break;
            pocetak.append(bafer, n);
        }
        if (ped::lista::je_zip(pocetak)) {
            ne_vazi_kodiranje();
            // The four bytes already taken must lead the workbook's bytes. The size is tested
            // after each block, so the buffer passes the limit by at most one block of 65536
            // bytes.
            std::string bajtovi = pocetak;
            char blok[1 << 16];
            for (std::size_t n; (n = izvor->citaj(blok, sizeof blok)) > 0;) {
                bajtovi.append(blok, n);
                if (bajtovi.size() > ped::lista::NAJVECI_DIO)
                    return {std::nullopt, "radna knjiga je prevelika."};
            }
            return tabela(ped::lista::procitaj_tabelu(bajtovi, list), znak);
        }
    } catch (const GreskaUlaza& e) {
        return {std::nullopt, e.what()};
    }
    // Only here is it known that the input is no workbook, so the option cannot be refused earlier
    // for a stream.
    if (list) return {std::nullopt, "--list vrijedi samo za radnu knjigu (.xlsx, .ods).", true};
    // The stream has already given up its opening bytes; they are put back in front, or the header
    // would lose its start. Copies of the reader share this one source and its position.
    auto csv = std::make_shared<IzvorSaPocetkom>(std::move(pocetak), std::move(izvor));
    const Kodiranje k = kodiranje.value_or(Kodiranje::automatsko);
    return {
        [csv, k, znak](const std::function<void(RedUnosa &&)>& obradi, const Napomena& napomena) {
            return citaj_redove(*csv, obradi, napomena, k, znak);
        },
        {}};
}

}  // namespace ovranik::cli
