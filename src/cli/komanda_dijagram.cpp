#include "cli/komanda_dijagram.hpp"

#include <QFile>
#include <QGuiApplication>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <tuple>
#include <utility>
#include <vector>

#include "cli/komanda_klasifikuj.hpp"
#include "ped_charts/dijagram.hpp"
#include "ped_charts/fontovi.hpp"
#include "ped_logic/citat.hpp"
#include "ped_logic/jedinice.hpp"
#include "ped_logic/unos.hpp"
#include "zapis/zapis.hpp"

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

// A category as typed: any case, "DIP" for SEP.
std::optional<ped::Kategorija> kategorija(std::string v) {
    for (char& c : v) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return ped::kategorija_iz_koda(v == "DIP" ? "SEP" : v);
}

std::optional<std::string> procitaj_fajl(const std::string& putanja) {
    std::ifstream f(putanja, std::ios::binary);
    if (!f) return std::nullopt;
    return std::string(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
}

}  // namespace

std::unique_ptr<QGuiApplication> pokreni_qt(int& argc, char** argv,
                                            const std::optional<QStringList>& tekstovi_korisnika) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler([](QtMsgType tip, const QMessageLogContext&, const QString& poruka) {
        if (tip == QtCriticalMsg || tip == QtFatalMsg)
            std::fprintf(stderr, "%s\n", qPrintable(poruka));
    });
    auto app = std::make_unique<QGuiApplication>(argc, argv);
    // The diagrams' and the report's faces from beside the program; when the
    // user's texts are known, the only faces fontconfig knows if they suffice,
    // through their own configuration (on the offscreen platform, which asks
    // fontconfig nothing before this), unless the user named one.
    const QString fontovi = ped::charts::folder_fontova();
    if (tekstovi_korisnika && QGuiApplication::platformName() == QStringLiteral("offscreen") &&
        qEnvironmentVariableIsEmpty("FONTCONFIG_FILE") &&
        qEnvironmentVariableIsEmpty("FONTCONFIG_PATH"))
        if (const auto conf = ped::charts::konfiguracija_fontova(fontovi, *tekstovi_korisnika)) {
            qputenv("FONTCONFIG_FILE", QFile::encodeName(*conf));
            ped::charts::fontovi_poznati(fontovi);
        }
    ped::charts::registruj_fontove(fontovi);
    return app;
}

namespace {

// The working point as the window's fields take it (V for tables 1 to 5, DN
// for 6 to 9, PS in its unit), and the category given checked against the
// point's table: the same, or higher where an exception is named. The
// message of the first problem, or nothing.
std::optional<std::string> radna_tacka(ped::charts::Crtez& crtez, const std::string& ps_tekst,
                                       const std::string& dim_tekst, ped::JedinicaPritiska j) {
    const int t = crtez.broj_tabele;
    const ped::Polje polje_dim = ped::je_dn_tabela(t) ? ped::Polje::DN : ped::Polje::V;
    const ped::Broj ps = ped::procitaj_polje(ps_tekst, false);
    const bool u_jedinici = j != ped::JedinicaPritiska::BAR && ps.je_broj() && ps.vrijednost > 0;
    if (u_jedinici && ps.vrijednost > ped::granica_ps(j))
        return "--ps " + ped::citat(ps_tekst) + ": " +
               ped::poruka_izvan_opsega(ped::Polje::PS, ps.vrijednost, ped::granica_ps(j),
                                        ped::oznaka_jedinice(j));
    for (const auto& [opcija, polje, tekst] :
         {std::tuple{"--ps", ped::Polje::PS, u_jedinici ? std::string("1") : ps_tekst},
          std::tuple{"--dim", polje_dim, dim_tekst}})
        if (const auto poruka = ped::provjeri_polje(polje, tekst))
            return std::string(opcija) + " " +
                   ped::citat(std::string(opcija) == "--ps" ? ps_tekst : dim_tekst) + ": " +
                   *poruka;
    crtez.ps = ped::preracunaj(ps, j).vrijednost;
    crtez.dim = ped::procitaj_polje(dim_tekst, false).vrijednost;
    if (!crtez.kategorija) return std::nullopt;
    const ped::Kategorija zona = ped::kategorija_po_tabeli(t, *crtez.ps, *crtez.dim);
    const bool podignuta = !crtez.izuzetak.isEmpty() && indeks(*crtez.kategorija) > indeks(zona);
    if (*crtez.kategorija == zona || podignuta) return std::nullopt;
    // SEP as users read it, "DIP / SEP"; I to IV by their codes.
    const auto naziv = [](ped::Kategorija k) {
        return k == ped::KAT_SEP ? ped::tekst_kategorije(k) : std::string(ped::kod(k));
    };
    return "kategorija " + naziv(*crtez.kategorija) + " ne odgovara radnoj tački: tabela " +
           std::to_string(t) + " daje kategoriju " + naziv(zona) +
           " za PS = " + ped::fmt(*crtez.ps) + " bar, " +
           (polje_dim == ped::Polje::DN ? "DN = " + ped::fmt(*crtez.dim)
                                        : "V = " + ped::fmt(*crtez.dim) + " l") +
           (indeks(*crtez.kategorija) > indeks(zona) ? " (višu kategoriju opravdava --izuzetak)."
                                                     : ".");
}

// Every output or none: all are drawn first, then written; when one cannot
// be written, those this run wrote are removed, or given back their old
// content.
int zapisi_sve(const ped::charts::Figura& fig,
               const std::vector<std::pair<ped::charts::VrstaSlike, std::string>>& izlazi,
               double dpi) {
    std::vector<QByteArray> bajtovi;
    for (const auto& [vrsta, putanja] : izlazi) bajtovi.push_back(fig.bajtovi(vrsta, dpi));
    std::vector<std::pair<std::string, std::optional<std::string>>> zapisani;
    for (std::size_t k = 0; k < izlazi.size(); ++k) {
        const std::string& putanja = izlazi[k].second;
        std::error_code ec;
        const bool postojao = std::filesystem::is_regular_file(putanja, ec);
        std::optional<std::string> staro = postojao ? procitaj_fajl(putanja) : std::nullopt;
        try {
            ped::charts::sacuvaj_bajtove(bajtovi[k], QString::fromLocal8Bit(putanja.c_str()));
            zapisani.emplace_back(putanja, postojao ? std::move(staro) : std::nullopt);
        } catch (const ped::charts::GreskaPisanja& e) {
            for (auto it = zapisani.rbegin(); it != zapisani.rend(); ++it) {
                if (it->second) {
                    try {
                        ped::zapis::sacuvaj(it->first, *it->second);
                    } catch (const ped::zapis::GreskaZapisa&) {
                    }
                } else {
                    std::filesystem::remove(it->first, ec);
                }
            }
            return greska("ne mogu zapisati " + ped::citat(putanja) + ": " + e.what() +
                          (zapisani.empty() ? "" : " (ništa nije zapisano)"));
        }
    }
    return 0;
}

}  // namespace

int dijagram(int argc, char** argv, const std::vector<std::string>& argumenti) {
    ped::charts::Crtez crtez;
    std::optional<std::string> ps_tekst, dim_tekst;
    std::optional<double> dpi;
    // Output files in the order given: kind and path.
    std::vector<std::pair<ped::charts::VrstaSlike, std::string>> izlazi;
    bool za_stampu = false, ima_tabelu = false;
    ped::JedinicaPritiska jedinica = ped::JedinicaPritiska::BAR;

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
            a != "--naslov-dodatak" && a != "--dpi" && a != "--png" && a != "--svg" &&
            a != "--pdf" && a != "--ps-jedinica" && a != "--izuzetak")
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
            crtez.kategorija = kategorija(v);
            if (!crtez.kategorija)
                return greska("kategorija mora biti DIP (SEP), I, II, III ili IV, a ne " +
                              ped::citat(v) + ".");
        } else if (a == "--ps-jedinica") {
            const auto j = ped::jedinica_pritiska(v);
            if (!j)
                return greska("jedinica pritiska mora biti bar, MPa, kPa ili psi, a ne " +
                              ped::citat(v) + ".");
            jedinica = *j;
        } else if (a == "--izuzetak") {
            crtez.izuzetak = QString::fromUtf8(v.c_str());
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
    if (!ps_tekst && (crtez.kategorija || !crtez.izuzetak.isEmpty()))
        return greska("--kategorija i --izuzetak traže radnu tačku (--ps i --dim).");
    if (ps_tekst) {
        if (const auto poruka = radna_tacka(crtez, *ps_tekst, *dim_tekst, jedinica))
            return greska(*poruka);
    }

    const auto app = pokreni_qt(argc, argv, QStringList{crtez.naslov_dodatak, crtez.izuzetak});
    const ped::charts::Figura fig =
        za_stampu ? ped::charts::figura_stampe(crtez, dpi.value_or(ped::charts::DPI_STAMPE))
                  : ped::charts::figura_ekrana(crtez);
    const double dpi_slike =
        dpi.value_or(za_stampu ? ped::charts::DPI_STAMPE : ped::charts::DPI_SLIKE);
    return zapisi_sve(fig, izlazi, dpi_slike);
}

}  // namespace ovranik::cli
