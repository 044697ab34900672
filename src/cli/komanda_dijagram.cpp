#include "cli/komanda_dijagram.hpp"

#include <QGuiApplication>
#include <cstdio>
#include <memory>
#include <optional>
#include <tuple>
#include <utility>
#include <vector>

#include "cli/komanda_klasifikuj.hpp"
#include "ped_charts/dijagram.hpp"
#include "ped_charts/fontovi.hpp"
#include "ped_logic/unos.hpp"

namespace ovranik::cli {

namespace {

int greska(const std::string& poruka) {
    std::fprintf(stderr, "ovranik-cli dijagram: %s\n", poruka.c_str());
    return GRESKA_UPOTREBE;
}

// A number as the form reads it: comma or point.
std::optional<double> broj(const std::string& tekst) {
    const ped::Broj b = ped::procitaj_broj(tekst);
    if (!b.je_broj()) return std::nullopt;
    return b.vrijednost;
}

}  // namespace

std::unique_ptr<QGuiApplication> pokreni_qt(int& argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler([](QtMsgType tip, const QMessageLogContext&, const QString& poruka) {
        if (tip == QtCriticalMsg || tip == QtFatalMsg)
            std::fprintf(stderr, "%s\n", qPrintable(poruka));
    });
    auto app = std::make_unique<QGuiApplication>(argc, argv);
    // The diagrams' and the report's faces from beside the program.
    ped::charts::registruj_fontove(ped::charts::folder_fontova());
    return app;
}

int dijagram(int argc, char** argv, const std::vector<std::string>& argumenti) {
    ped::charts::Crtez crtez;
    std::optional<std::string> ps_tekst, dim_tekst;
    std::optional<double> dpi;
    // Output files in the order given: kind and path.
    std::vector<std::pair<ped::charts::VrstaSlike, std::string>> izlazi;
    bool za_stampu = false, ima_tabelu = false;

    for (std::size_t i = 0; i < argumenti.size(); ++i) {
        const std::string& a = argumenti[i];
        if (a == "--stampa") {
            za_stampu = true;
            continue;
        }
        if (a == "--oznake-zona") {
            crtez.oznake_zona = true;
            continue;
        }
        if (a != "--tabela" && a != "--ps" && a != "--dim" && a != "--kategorija" &&
            a != "--naslov-dodatak" && a != "--dpi" && a != "--png" && a != "--svg" && a != "--pdf")
            return greska("nepoznata opcija \"" + a + "\".");
        if (i + 1 >= argumenti.size()) return greska("opciji " + a + " nedostaje vrijednost.");
        const std::string& v = argumenti[++i];
        if (a == "--tabela") {
            if (v.size() != 1 || v[0] < '1' || v[0] > '9')
                return greska("tabela mora biti broj od 1 do 9, a ne \"" + v + "\".");
            crtez.broj_tabele = v[0] - '0';
            ima_tabelu = true;
        } else if (a == "--ps" || a == "--dim") {
            (a == "--ps" ? ps_tekst : dim_tekst) = v;
        } else if (a == "--dpi") {
            dpi = broj(v);
            if (!dpi) return greska("dpi — unesena vrijednost \"" + v + "\" nije broj.");
        } else if (a == "--kategorija") {
            crtez.kategorija = ped::kategorija_iz_koda(v);
            if (!crtez.kategorija)
                return greska("kategorija mora biti SEP, I, II, III ili IV, a ne \"" + v + "\".");
        } else if (a == "--naslov-dodatak") {
            crtez.naslov_dodatak = QString::fromUtf8(v.c_str());
        } else {
            using ped::charts::VrstaSlike;
            izlazi.emplace_back(a == "--svg"   ? VrstaSlike::svg
                                : a == "--pdf" ? VrstaSlike::pdf
                                               : VrstaSlike::png,
                                v);
        }
    }
    if (!ima_tabelu) return greska("navedite --tabela N.");
    if (izlazi.empty()) return greska("navedite --png FAJL, --svg FAJL ili --pdf FAJL.");
    if (ps_tekst.has_value() != dim_tekst.has_value())
        return greska("radna tačka traži i --ps i --dim.");
    if (dpi && (*dpi < 10 || *dpi > 1200)) return greska("dpi mora biti između 10 i 1200.");
    if (ps_tekst) {
        // The working point as the window's fields take it: V for tables 1 to
        // 5, DN for 6 to 9.
        const ped::Polje polje_dim =
            ped::je_dn_tabela(crtez.broj_tabele) ? ped::Polje::DN : ped::Polje::V;
        for (const auto& [opcija, polje, tekst] : {std::tuple{"--ps", ped::Polje::PS, &*ps_tekst},
                                                   std::tuple{"--dim", polje_dim, &*dim_tekst}})
            if (const auto poruka = ped::provjeri_polje(polje, *tekst))
                return greska(std::string(opcija) + " \"" + *tekst + "\": " + *poruka);
        crtez.ps = ped::procitaj_polje(*ps_tekst, false).vrijednost;
        crtez.dim = ped::procitaj_polje(*dim_tekst, false).vrijednost;
    }

    const auto app = pokreni_qt(argc, argv);
    const ped::charts::Figura fig =
        za_stampu ? ped::charts::figura_stampe(crtez, dpi.value_or(ped::charts::DPI_STAMPE))
                  : ped::charts::figura_ekrana(crtez);
    const double dpi_slike =
        dpi.value_or(za_stampu ? ped::charts::DPI_STAMPE : ped::charts::DPI_SLIKE);
    for (const auto& [vrsta, putanja] : izlazi) {
        try {
            fig.sacuvaj(QString::fromLocal8Bit(putanja.c_str()), vrsta, dpi_slike);
        } catch (const ped::charts::GreskaPisanja& e) {
            return greska("ne mogu zapisati \"" + putanja + "\": " + e.what());
        }
    }
    return 0;
}

}  // namespace ovranik::cli
