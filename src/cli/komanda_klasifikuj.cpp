#include "komanda_klasifikuj.hpp"

#include <map>

#include "csv_citac.hpp"
#include "izlaz.hpp"
#include "red_unosa.hpp"

namespace ovranik::cli {

namespace {

// "redova 7, razvrstano 5, neispravno 2; Kategorija II: 3, DIP / SEP: 2".
std::string sazetak(std::size_t redova, std::size_t neispravnih,
                    const std::map<std::string, std::size_t>& po_rezultatu) {
    std::string s = "redova " + std::to_string(redova) + ", razvrstano " +
                    std::to_string(redova - neispravnih) + ", neispravno " +
                    std::to_string(neispravnih);
    bool prvi = true;
    auto dodaj = [&](const std::string& tekst) {
        const auto it = po_rezultatu.find(tekst);
        if (it == po_rezultatu.end()) return;
        s += (prvi ? "; " : ", ") + tekst + ": " + std::to_string(it->second);
        prvi = false;
    };
    for (const ped::Kategorija k : ped::REDOSLIJED_KATEGORIJA) dodaj(ped::tekst_kategorije(k));
    dodaj(std::string(ped::VAN_OPSEGA_NAZIV));
    return s + ".";
}

}  // namespace

int klasifikuj_csv(Izvor& izvor, FormatIzlaza format,
                   const std::function<void(std::string_view)>& pisi, std::string& greska,
                   const std::function<void(const std::string&)>& napomena, Kodiranje kodiranje) {
    constexpr std::size_t PRAG = 1 << 16;  // bytes gathered before each write
    std::string izlaz;
    izlaz.reserve(2 * PRAG);
    if (format == FormatIzlaza::csv) dodaj_csv_zaglavlje(izlaz);

    std::size_t redova = 0, neispravnih = 0;
    std::map<std::string, std::size_t> po_rezultatu;
    const auto problem = citaj_redove(
        izvor,
        [&](RedUnosa&& red) {
            std::optional<ped::Rezultat> rezultat;
            ++redova;
            if (red.ulaz) {
                rezultat = ped::klasifikuj(*red.ulaz);
                ++po_rezultatu[ped::tekst_rezultata(*rezultat)];
            } else {
                ++neispravnih;
            }
            const ped::Rezultat* r = rezultat ? &*rezultat : nullptr;
            if (format == FormatIzlaza::json)
                dodaj_json_red(izlaz, red, r);
            else
                dodaj_csv_red(izlaz, red, r);
            if (izlaz.size() >= PRAG) {
                pisi(izlaz);
                izlaz.clear();
            }
        },
        napomena, kodiranje);
    if (problem) {
        greska = *problem;
        return GRESKA_UPOTREBE;
    }
    if (!izlaz.empty()) pisi(izlaz);
    if (napomena) napomena(sazetak(redova, neispravnih, po_rezultatu));
    return neispravnih > 0 ? NEKI_REDOVI_NEISPRAVNI : SVI_RAZVRSTANI;
}

int klasifikuj_csv(std::string_view podaci, FormatIzlaza format,
                   const std::function<void(std::string_view)>& pisi, std::string& greska) {
    IzvorTekst izvor(podaci);
    return klasifikuj_csv(izvor, format, pisi, greska);
}

}  // namespace ovranik::cli
