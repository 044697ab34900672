#include "csv_citac.hpp"

#include <algorithm>

namespace ovranik::cli {

namespace {

constexpr std::string_view BOM = "\xEF\xBB\xBF";

char otkrij_separator(std::string_view s) {
    std::size_t zarezi = 0, tacke_zarezi = 0;
    bool u_navodnicima = false;
    for (char c : s) {
        if (c == '"')
            u_navodnicima = !u_navodnicima;
        else if (!u_navodnicima && (c == '\n' || c == '\r'))
            break;
        else if (!u_navodnicima && c == ',')
            ++zarezi;
        else if (!u_navodnicima && c == ';')
            ++tacke_zarezi;
    }
    return tacke_zarezi > zarezi ? ';' : ',';
}

}  // namespace

CsvCitac::CsvCitac(std::string_view podaci) : podaci_(podaci) {
    if (podaci_.substr(0, BOM.size()) == BOM) podaci_.remove_prefix(BOM.size());
    separator_ = otkrij_separator(podaci_);
}

void CsvCitac::preskoci_do_nove_linije(std::size_t od) {
    const std::size_t nl = podaci_.find('\n', od);
    poz_ = nl == std::string_view::npos ? podaci_.size() : nl + 1;
}

std::size_t CsvCitac::linija_na(std::size_t poz) {
    linija_ += static_cast<std::size_t>(
        std::count(podaci_.begin() + static_cast<std::ptrdiff_t>(brojano_do_),
                   podaci_.begin() + static_cast<std::ptrdiff_t>(poz), '\n'));
    brojano_do_ = poz;
    return linija_;
}

void CsvCitac::procitaj_kraj_reda() {
    if (poz_ < podaci_.size() && podaci_[poz_] == '\r') ++poz_;
    if (poz_ < podaci_.size() && podaci_[poz_] == '\n') ++poz_;
}

// Reads one cell up to (not including) the separator or the end of the line.
bool CsvCitac::procitaj_celiju(std::string& celija, std::string& greska) {
    celija.clear();
    const std::size_t n = podaci_.size();
    const std::size_t pocetak = poz_;
    auto kraj_celije = [&](std::size_t i) {
        return i >= n || podaci_[i] == separator_ || podaci_[i] == '\n' ||
               (podaci_[i] == '\r' && (i + 1 >= n || podaci_[i + 1] == '\n'));
    };

    if (poz_ < n && podaci_[poz_] == '"') {
        std::size_t i = poz_ + 1;
        for (;;) {
            const std::size_t navodnik = podaci_.find('"', i);
            if (navodnik == std::string_view::npos) {
                greska = "CSV — navodnici otvoreni u liniji " + std::to_string(linija_na(pocetak)) +
                         " nisu zatvoreni.";
                preskoci_do_nove_linije(pocetak);
                return false;
            }
            celija.append(podaci_.substr(i, navodnik - i));
            if (navodnik + 1 < n && podaci_[navodnik + 1] == '"') {
                celija.push_back('"');
                i = navodnik + 2;
                continue;
            }
            poz_ = navodnik + 1;
            break;
        }
        if (!kraj_celije(poz_)) {
            greska = "CSV — iza navodnika koji zatvaraju ćeliju slijedi tekst umjesto razdjelnika.";
            preskoci_do_nove_linije(pocetak);
            return false;
        }
        return true;
    }

    std::size_t i = poz_;
    while (!kraj_celije(i)) {
        if (podaci_[i] == '"') {
            greska = "CSV — navodnik usred ćelije koja nije pod navodnicima.";
            preskoci_do_nove_linije(pocetak);
            return false;
        }
        ++i;
    }
    celija.assign(podaci_.substr(poz_, i - poz_));
    poz_ = i;
    return true;
}

bool CsvCitac::sljedeci(CsvZapis& zapis) {
    const std::size_t n = podaci_.size();
    // Empty lines carry no record.
    while (poz_ < n && (podaci_[poz_] == '\n' || podaci_.substr(poz_, 2) == "\r\n"))
        procitaj_kraj_reda();
    if (poz_ >= n) return false;

    zapis.celije.clear();
    zapis.greska.reset();
    zapis.linija = linija_na(poz_);
    std::string celija, greska;
    for (;;) {
        if (!procitaj_celiju(celija, greska)) {
            zapis.celije.clear();
            zapis.greska = std::move(greska);
            return true;
        }
        zapis.celije.push_back(std::move(celija));
        if (poz_ < n && podaci_[poz_] == separator_) {
            ++poz_;
            continue;
        }
        procitaj_kraj_reda();
        return true;
    }
}

bool ispravan_utf8(std::string_view s) {
    const auto* p = reinterpret_cast<const unsigned char*>(s.data());
    const auto* kraj = p + s.size();
    while (p < kraj) {
        const unsigned char c = *p;
        if (c < 0x80) {
            ++p;
            continue;
        }
        std::size_t duzina;
        unsigned donja = 0x80, gornja = 0xBF;
        if (c >= 0xC2 && c <= 0xDF) {
            duzina = 2;
        } else if (c >= 0xE0 && c <= 0xEF) {
            duzina = 3;
            if (c == 0xE0) donja = 0xA0;   // overlong
            if (c == 0xED) gornja = 0x9F;  // surrogates
        } else if (c >= 0xF0 && c <= 0xF4) {
            duzina = 4;
            if (c == 0xF0) donja = 0x90;   // overlong
            if (c == 0xF4) gornja = 0x8F;  // above U+10FFFF
        } else {
            return false;
        }
        if (static_cast<std::size_t>(kraj - p) < duzina) return false;
        if (p[1] < donja || p[1] > gornja) return false;
        for (std::size_t k = 2; k < duzina; ++k)
            if (p[k] < 0x80 || p[k] > 0xBF) return false;
        p += duzina;
    }
    return true;
}

}  // namespace ovranik::cli
