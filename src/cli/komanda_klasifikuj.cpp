#include "komanda_klasifikuj.hpp"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "izlaz.hpp"
#include "red_unosa.hpp"

namespace ovranik::cli {

// The whole content of a file, or of standard input for "-".
bool procitaj_ulaz(const std::string& putanja, std::string& sadrzaj, std::string& greska) {
    const bool standardni = putanja == "-";
    std::FILE* f = standardni ? stdin : std::fopen(putanja.c_str(), "rb");
    const std::string ime = standardni ? std::string("standardni ulaz") : "\"" + putanja + "\"";
    if (!f) {
        greska = "ne mogu otvoriti " + ime + ": " + std::strerror(errno);
        return false;
    }
    char buf[1 << 16];
    std::size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) sadrzaj.append(buf, n);
    const bool uspjeh = !std::ferror(f);
    const int kod = errno;
    if (!standardni) std::fclose(f);
    if (!uspjeh) greska = "ne mogu pročitati " + ime + ": " + std::strerror(kod);
    return uspjeh;
}

int klasifikuj_csv(std::string_view podaci, FormatIzlaza format,
                   const std::function<void(std::string_view)>& pisi, std::string& greska) {
    constexpr std::size_t PRAG = 1 << 16;  // bytes gathered before each write
    std::string izlaz;
    izlaz.reserve(2 * PRAG);
    if (format == FormatIzlaza::csv) dodaj_csv_zaglavlje(izlaz);

    bool neki_neispravni = false;
    const auto problem = citaj_redove(podaci, [&](RedUnosa&& red) {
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

}  // namespace ovranik::cli
