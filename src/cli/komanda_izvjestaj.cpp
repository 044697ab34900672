#include "komanda_izvjestaj.hpp"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <cstdio>
#include <optional>
#include <set>

#include "izvjestaj.hpp"
#include "komanda_dijagram.hpp"
#include "komanda_klasifikuj.hpp"
#include "red_unosa.hpp"

namespace ovranik::cli {

namespace {

int greska(const std::string& poruka) {
    std::fprintf(stderr, "ovranik-cli izvjestaj: %s\n", poruka.c_str());
    return GRESKA_UPOTREBE;
}

}  // namespace

int izvjestaj(int argc, char** argv, const std::vector<std::string>& argumenti) {
    std::optional<std::size_t> samo_red;
    std::optional<std::string> pdf, folder, ulaz;
    for (std::size_t i = 0; i < argumenti.size(); ++i) {
        const std::string& a = argumenti[i];
        if (a == "--red" || a == "--pdf" || a == "--folder") {
            if (i + 1 >= argumenti.size()) return greska("opciji " + a + " nedostaje vrijednost.");
            const std::string& v = argumenti[++i];
            if (a == "--red") {
                const bool cifre = !v.empty() && v.size() <= 9 &&
                                   v.find_first_not_of("0123456789") == std::string::npos;
                if (!cifre || std::stoul(v) == 0)
                    return greska("red mora biti redni broj reda (1, 2, …), a ne \"" + v + "\".");
                samo_red = std::stoul(v);
            } else {
                (a == "--pdf" ? pdf : folder) = v;
            }
        } else if (a.size() > 1 && a[0] == '-') {
            return greska("nepoznata opcija \"" + a + "\".");
        } else if (ulaz) {
            return greska("navedite najviše jedan ulazni fajl.");
        } else {
            ulaz = a;
        }
    }
    if (pdf.has_value() == folder.has_value())
        return greska("navedite --pdf FAJL ili --folder FOLDER.");
    if (folder && !QFileInfo(QString::fromLocal8Bit(folder->c_str())).isDir())
        return greska("folder \"" + *folder + "\" ne postoji.");

    std::string podaci, poruka;
    const std::string putanja_ulaza = ulaz.value_or("-");
    if (!procitaj_ulaz(putanja_ulaza, podaci, poruka)) return greska(poruka);

    const auto app = pokreni_qt(argc, argv);
    const QString vrijeme = ped::izvjestaj::vremenska_oznaka();
    std::vector<RedUnosa> redovi;
    const auto problem = citaj_redove(podaci, [&](RedUnosa&& red) {
        if (!samo_red || red.red == *samo_red) redovi.push_back(std::move(red));
    });
    if (problem) return greska(putanja_ulaza + ": " + *problem);
    if (samo_red && redovi.empty())
        return greska("ulaz nema red " + std::to_string(*samo_red) + ".");
    std::size_t ispravnih = 0;
    for (const RedUnosa& red : redovi) ispravnih += red.ulaz.has_value();
    if (pdf && ispravnih > 1) return greska("za više redova navedite --folder umjesto --pdf.");

    bool neki_neispravni = false;
    std::set<QString> zapisani;
    for (const RedUnosa& red : redovi) {
        if (!red.ulaz) {
            neki_neispravni = true;
            for (const std::string& g : red.greske)
                std::fprintf(stderr, "red %zu: %s\n", red.red, g.c_str());
            continue;
        }
        const ped::Rezultat r = ped::klasifikuj(*red.ulaz);
        QString putanja;
        if (pdf) {
            putanja = QString::fromLocal8Bit(pdf->c_str());
        } else {
            const QDir d(QString::fromLocal8Bit(folder->c_str()));
            putanja = d.filePath(ped::izvjestaj::predlozeni_naziv(*red.ulaz, vrijeme));
            // Two rows of one name in one minute must not overwrite each other.
            if (zapisani.count(putanja))
                putanja.insert(putanja.size() - 4, QStringLiteral("_red%1").arg(red.red));
        }
        try {
            ped::izvjestaj::napravi_izvjestaj(putanja, *red.ulaz, r);
        } catch (const std::exception& e) {
            return greska("ne mogu zapisati \"" + putanja.toStdString() + "\": " + e.what());
        }
        zapisani.insert(putanja);
        std::printf("red %zu: %s\n", red.red, qPrintable(putanja));
    }
    return neki_neispravni ? NEKI_REDOVI_NEISPRAVNI : SVI_RAZVRSTANI;
}

}  // namespace ovranik::cli
