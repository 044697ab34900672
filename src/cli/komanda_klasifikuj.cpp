#include "komanda_klasifikuj.hpp"

#include "csv_citac.hpp"
#include "izlaz.hpp"
#include "red_unosa.hpp"

namespace ovranik::cli {

int klasifikuj_csv(Izvor& izvor, FormatIzlaza format,
                   const std::function<void(std::string_view)>& pisi, std::string& greska) {
    constexpr std::size_t PRAG = 1 << 16;  // bytes gathered before each write
    std::string izlaz;
    izlaz.reserve(2 * PRAG);
    if (format == FormatIzlaza::csv) dodaj_csv_zaglavlje(izlaz);

    bool neki_neispravni = false;
    const auto problem = citaj_redove(izvor, [&](RedUnosa&& red) {
        std::optional<ped::Rezultat> rezultat;
        if (red.ulaz)
            rezultat = ped::klasifikuj(*red.ulaz);
        else
            neki_neispravni = true;
        const ped::Rezultat* r = rezultat ? &*rezultat : nullptr;
        if (format == FormatIzlaza::json)
            dodaj_json_red(izlaz, red, r);
        else
            dodaj_csv_red(izlaz, red, r);
        if (izlaz.size() >= PRAG) {
            pisi(izlaz);
            izlaz.clear();
        }
    });
    if (problem) {
        greska = *problem;
        return GRESKA_UPOTREBE;
    }
    if (!izlaz.empty()) pisi(izlaz);
    return neki_neispravni ? NEKI_REDOVI_NEISPRAVNI : SVI_RAZVRSTANI;
}

int klasifikuj_csv(std::string_view podaci, FormatIzlaza format,
                   const std::function<void(std::string_view)>& pisi, std::string& greska) {
    IzvorTekst izvor(podaci);
    return klasifikuj_csv(izvor, format, pisi, greska);
}

}  // namespace ovranik::cli
