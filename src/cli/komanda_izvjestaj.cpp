/*
 * Writes PDF reports for the rows of an equipment list, either one per item or a single one for
 * the whole assembly. The command checks its options before it opens the input, then takes one of
 * two paths. For an assembly, rows are streamed straight into the report and dropped. For separate
 * reports, the rows are kept first, since their texts must be known when Qt starts, and are then
 * rendered and saved one by one. Errors and notes go to stderr, while stdout carries only the list
 * of written files.
 */
#include "cli/komanda_izvjestaj.hpp"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <map>
#include <optional>
#include <stdexcept>

#include "cli/komanda_dijagram.hpp"
#include "cli/komanda_klasifikuj.hpp"
#include "lista/csv_citac.hpp"
#include "lista/red_unosa.hpp"
#include "lista/ulaz_liste.hpp"
#include "ped_logic/citat.hpp"
#include "ped_report/izvjestaj.hpp"
#include "ped_report/izvjestaj_sklopa.hpp"
#include "zapis/zapis.hpp"

namespace ovranik::cli {

namespace {

// Returns the usage status so that callers can report and leave in one statement, as in "return
// greska(...)".
int greska(const std::string& poruka) {
    std::fprintf(stderr, "ovranik-cli izvjestaj: %s\n", ped::bez_kontrolnih(poruka).c_str());
    return GRESKA_UPOTREBE;
}

// One line of the list of written files; false when standard output failed.
bool ispisi(const std::string& linija) {
    const std::string tekst = ped::bez_kontrolnih(linija) + "\n";
    // Flushing after each line brings a failed write to light here, while errno still describes it
    // for the caller's message.
    return std::fputs(tekst.c_str(), stdout) >= 0 && std::fflush(stdout) == 0;
}

// The fields are matched by position, so their order must follow PodaciProjekta. The same seven
// are listed again in okolnosti() and in tekstovi_redova(), and a new field belongs in all three.
ped::izvjestaj::PodaciProjekta podaci_projekta(const ped::projekat::Projekat& p) {
    return {p.naziv, p.narucilac, p.autor, p.revizija, p.datum, p.provjerio, p.odobrio};
}

// What the report of a row knows beside its record: its place and project.
ped::izvjestaj::OkolnostiIzvjestaja okolnosti(const RedUnosa& red, const OtvorenUlaz& ulaz) {
    ped::izvjestaj::OkolnostiIzvjestaja o;
    o.redni_broj = red.red;
    o.porijeklo = ped::izvjestaj::porijeklo_celija(red.celije);
    if (const auto& p = ulaz.projekat)
        o.projekat = ped::izvjestaj::PodaciProjekta{p->naziv, p->narucilac, p->autor,  p->revizija,
                                                    p->datum, p->provjerio, p->odobrio};
    return o;
}

// The cells of each vessel's deciding chamber, whose row may be any.
using Odlucujuce = std::map<const ped::RezultatPosude*, std::array<std::string, BROJ_KOLONA>>;

// Must see each row of the list, even those that --red leaves out, because the deciding chamber
// may stand on another row than the one asked for. The vessel's address serves only as a key,
// which relies on all rows of a vessel pointing to the same object.
void zapamti_odlucujucu(const RedUnosa& red, Odlucujuce& odlucujuce) {
    if (red.posuda && red.posuda->rezultat && red.komora == red.posuda->naziv_odlucujuce())
        odlucujuce[red.posuda.get()] = red.celije;
}

// Whether a valid row writes a report: a vessel of chambers once, on its
// first row, or on the row asked for.
bool pise_izvjestaj(const RedUnosa& red, bool samo_red) {
    // With chambers of one vessel on rows 4, 5 and 6, only row 4 writes a report; with --red 5,
    // row 5 does. The count made before Qt starts and the writing loop both use this test, so they
    // agree on the number of reports.
    return red.ulaz && (!red.posuda || red.prvi_red_posude || samo_red);
}

// A row's report: its own, or for a chamber's row its whole vessel's, with
// the deciding chamber's input and the table of chambers (Article 13(2)).
struct IzvjestajReda {
    ped::UlazniPodaci ulaz;
    ped::Rezultat rezultat;
    ped::izvjestaj::OkolnostiIzvjestaja okolnosti;
};

IzvjestajReda izvjestaj_reda(const RedUnosa& red, const OtvorenUlaz& izvor,
                             const Odlucujuce& odlucujuce) {
    // Dereferences red.ulaz, so the row must be a valid one; the caller skips the others
    // beforehand. For a chamber's row, the input and result set here are replaced below by the
    // vessel's, while the row number stays that of the row itself.
    IzvjestajReda i{*red.ulaz, razvrstaj(red), okolnosti(red, izvor)};
    if (!red.posuda || !red.posuda->rezultat) return i;
    i.ulaz = *red.posuda->ulaz;
    i.rezultat = *red.posuda->rezultat;
    i.okolnosti.posuda = red.posuda;
    const auto celije = odlucujuce.find(red.posuda.get());
    // When the deciding chamber's cells were not recorded, the origin is cleared. Keeping the one
    // from okolnosti() would describe the cells of this row, which may belong to a different
    // chamber than the input shown.
    i.okolnosti.porijeklo = celije != odlucujuce.end()
                                ? std::optional(ped::izvjestaj::porijeklo_celija(celije->second))
                                : std::nullopt;
    return i;
}

// An item of the assembly from a data row: classified, or with its messages.
ped::izvjestaj::StavkaRegistra stavka_registra(RedUnosa&& red) {
    ped::izvjestaj::StavkaRegistra s;
    s.red = red.red;
    s.oznaka_projekta = std::move(red.oznaka_projekta);
    s.naziv_opreme = std::move(red.naziv_opreme);
    if (red.ulaz) {
        // Classifying and reading the equipment type must both come before the move below, which
        // takes the input out of the row.
        s.rezultat = razvrstaj(red);
        s.vrsta_opreme = red.ulaz->vrsta_opreme;
        s.ulaz = std::move(red.ulaz);
    } else {
        // An invalid row has no parsed input, so the register shows the type as it was typed in
        // the cell.
        s.vrsta_opreme = red.celije[static_cast<std::size_t>(Kolona::vrsta_opreme)];
        s.greske = std::move(red.greske);
    }
    return s;
}

// What of the rows and the project the reports print besides their own
// texts; Qt is started once they are known (pokreni_qt).
QStringList tekstovi_redova(const std::vector<RedUnosa>& redovi, const OtvorenUlaz& ulaz) {
    // pokreni_qt limits fontconfig to the bundled faces only if they hold every character in this
    // list. A printed text left out of it could therefore contain a character for which no face is
    // found, so new report content taken from the user has to be added here as well.
    QStringList t;
    const auto dodaj = [&t](const std::string& s) {
        if (!s.empty()) t.push_back(QString::fromStdString(s));
    };
    for (const RedUnosa& red : redovi) {
        for (const std::string& c : red.celije) dodaj(c);
        for (const auto* linije : {&red.napomene, &red.redovi_jedinica, &red.redovi_fluida})
            for (const std::string& l : *linije) dodaj(l);
        // A chamber's report shows its whole vessel.
        if (red.posuda && red.posuda->rezultat) {
            for (const ped::RazvrstanaKomora& k : red.posuda->komore) {
                dodaj(k.naziv);
                if (k.provjera.ulaz) dodaj(k.provjera.ulaz->fluid);
            }
            for (const std::string& l : red.posuda->rezultat->obrazlozenje) dodaj(l);
        }
    }
    if (const auto& p = ulaz.projekat)
        for (const std::string& s :
             {p->naziv, p->narucilac, p->autor, p->revizija, p->datum, p->provjerio, p->odobrio})
            dodaj(s);
    return t;
}

// The name an assembly report gives its list: the project's, else its file's without the extension.
std::string naziv_sklopa(const OtvorenUlaz& ulaz, const std::string& putanja) {
    if (!ulaz.naziv_projekta.empty()) return ulaz.naziv_projekta;
    if (putanja == "-") return {};
    // Only the last extension is dropped: "lista.v2.csv" gives "lista.v2".
    return QFileInfo(QString::fromLocal8Bit(putanja.c_str())).completeBaseName().toStdString();
}

// The assembly report of every row, to `cilj`: each row is kept only as its
// register row, so that a list of any length takes little memory.
int izvjestaj_sklopa(const CitacRedova& citac, const OtvorenUlaz& ulaz, const std::string& cilj,
                     const std::string& putanja_ulaza, const Napomena& napomena) {
    std::optional<ped::izvjestaj::PodaciProjekta> projekat;
    if (const auto& p = ulaz.projekat) projekat = podaci_projekta(*p);
    ped::izvjestaj::IzvjestajSklopa sklop(naziv_sklopa(ulaz, putanja_ulaza), projekat);
    bool neki_neispravni = false;
    const auto problem = citac(
        [&](RedUnosa&& red) {
            for (const std::string& g : red.greske)
                std::fprintf(stderr, "red %zu: %s\n", red.red, ped::bez_kontrolnih(g).c_str());
            if (red.ulaz)
                for (const std::string& n : red.napomene)
                    std::fprintf(stderr, "red %zu: napomena: %s\n", red.red,
                                 ped::bez_kontrolnih(n).c_str());
            // This and the messages above read the row before stavka_registra moves its contents
            // away.
            neki_neispravni = neki_neispravni || !red.ulaz;
            sklop.dodaj(stavka_registra(std::move(red)));
        },
        napomena);
    // A reading problem ends the command before anything is rendered, so no report of a partly
    // read list replaces the target.
    if (problem) return greska(bez_kontrolnih(putanja_ulaza) + ": " + *problem);
    try {
        // The whole document is built in memory before saving, and a failure in either step ends
        // with the usage status.
        const QByteArray pdf = sklop.pdf();
        ped::zapis::sacuvaj(
            cilj, std::string_view(pdf.constData(), static_cast<std::size_t>(pdf.size())));
    } catch (const std::exception& e) {
        return greska(e.what());
    }
    if (!ispisi("sklop: " + cilj))
        return greska(std::string("ne mogu pisati na standardni izlaz: ") + std::strerror(errno));
    // Invalid rows do not prevent the report, which lists them with their messages; they only
    // change the exit status.
    return neki_neispravni ? NEKI_REDOVI_NEISPRAVNI : SVI_RAZVRSTANI;
}

}  // namespace

int izvjestaj(int argc, char** argv, const std::vector<std::string>& argumenti) {
    std::optional<std::size_t> samo_red;
    std::optional<Kodiranje> kodiranje;
    std::optional<ped::DecimalniZnak> znak;
    std::optional<std::string> pdf, folder, sklop, ulaz, list;
    for (std::size_t i = 0; i < argumenti.size(); ++i) {
        const std::string& a = argumenti[i];
        if (a == "--red" || a == "--pdf" || a == "--folder" || a == "--sklop" ||
            a == "--kodiranje" || a == "--list" || a == "--decimalni-znak") {
            // Each of these options consumes the argument after it, whatever it looks like, so
            // "--pdf --red" names a file "--red". A repeated option keeps its last value.
            if (i + 1 >= argumenti.size()) return greska("opciji " + a + " nedostaje vrijednost.");
            const std::string& v = argumenti[++i];
            if (a == "--red") {
                // The limit of nine digits keeps std::stoul from overflowing, and the digit check
                // keeps it from throwing or accepting a sign. "007" passes as row 7, while "0" is
                // refused because rows are counted from 1.
                const bool cifre = !v.empty() && v.size() <= 9 &&
                                   v.find_first_not_of("0123456789") == std::string::npos;
                if (!cifre || std::stoul(v) == 0)
                    return greska("red mora biti redni broj reda (1, 2, …), a ne \"" + v + "\".");
                samo_red = std::stoul(v);
            } else if (a == "--kodiranje") {
                const auto k = procitaj_kodiranje(v);
                if (!k) return greska("--kodiranje traži utf-8 ili windows-1250.");
                kodiranje = *k;
            } else if (a == "--decimalni-znak") {
                znak = ped::decimalni_znak(v);
                if (!znak) return greska(std::string(GRESKA_ZNAKA));
            } else if (a == "--list") {
                list = v;
            } else {
                (a == "--pdf" ? pdf : a == "--folder" ? folder : sklop) = v;
            }
        } else if (a.size() > 1 && a[0] == '-') {
            // A lone "-" does not get here because of the length test, and is taken as the input
            // path below.
            return greska("nepoznata opcija \"" + a + "\".");
        } else if (ulaz) {
            return greska("navedite najviše jedan ulazni fajl.");
        } else {
            ulaz = a;
        }
    }
    // The three flags add up as 0 or 1 each, so this refuses both no target and several.
    if (pdf.has_value() + folder.has_value() + sklop.has_value() != 1)
        return greska("navedite tačno jedno od --pdf FAJL, --folder FOLDER i --sklop FAJL.");
    if (sklop && samo_red)
        return greska("--red ne vrijedi uz --sklop: izvještaj sklopa obuhvata sve redove.");
    if (folder && !QFileInfo(QString::fromLocal8Bit(folder->c_str())).isDir())
        return greska("folder \"" + *folder + "\" ne postoji.");

    // No input argument and an explicit "-" mean the same from here on.
    const std::string putanja_ulaza = ulaz.value_or("-");
    try {
        // Runs before the input is opened, so that a target naming the input file is refused
        // early. --folder needs no such check, since it only creates new files.
        for (const auto* cilj : {&pdf, &sklop})
            if (*cilj) ped::zapis::ne_preko_ulaza(**cilj, {putanja_ulaza});
    } catch (const ped::zapis::GreskaZapisa& e) {
        return greska(e.what());
    }
    const Napomena napomena = [](const std::string& n) {
        std::fprintf(stderr, "ovranik-cli izvjestaj: %s\n", ped::bez_kontrolnih(n).c_str());
    };
    auto izvor = otvori_ulaz(putanja_ulaza, list, kodiranje, napomena, znak);
    // A usage error is complete in itself, while any other message needs the input's path in front
    // to make sense.
    if (!izvor.citac)
        return greska(izvor.greska_upotrebe ? izvor.greska
                                            : bez_kontrolnih(putanja_ulaza) + ": " + izvor.greska);

    if (sklop) {
        // Qt starts without the texts here because the rows have not been read yet and will not be
        // kept. The object has to stay in scope until the report is rendered.
        const auto app = pokreni_qt(argc, argv);
        return izvjestaj_sklopa(*izvor.citac, izvor, *sklop, putanja_ulaza, napomena);
    }
    std::vector<RedUnosa> redovi;
    Odlucujuce odlucujuce;
    const auto problem = (*izvor.citac)(
        [&](RedUnosa&& red) {
            // Comes before the filter and the move: the filter may drop the deciding row, and the
            // move would empty its cells.
            zapamti_odlucujucu(red, odlucujuce);
            if (!samo_red || red.red == *samo_red) redovi.push_back(std::move(red));
        },
        napomena);
    if (problem) return greska(bez_kontrolnih(putanja_ulaza) + ": " + *problem);
    if (samo_red && redovi.empty())
        return greska("ulaz nema red " + std::to_string(*samo_red) + ".");
    std::size_t ispravnih = 0;
    for (const RedUnosa& red : redovi) ispravnih += pise_izvjestaj(red, samo_red.has_value());
    // Counts reports, not rows: two plain items and a vessel of three chambers make 3, which is
    // too many for --pdf. A count of 0 passes, so that the loop below can print why the rows are
    // invalid.
    if (pdf && ispravnih > 1) return greska("za više redova navedite --folder umjesto --pdf.");
    const auto app = pokreni_qt(argc, argv, tekstovi_redova(redovi, izvor));
    // Taken once, so that the files of one run carry the same time in their names.
    const QString vrijeme = ped::izvjestaj::vremenska_oznaka();

    // Each report is built in memory and handed to the one writer: --pdf
    // replaces only a regular file, --folder creates a new file and never
    // replaces anything.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);

    bool neki_neispravni = false;
    for (const RedUnosa& red : redovi) {
        if (!red.ulaz) {
            neki_neispravni = true;
            for (const std::string& g : red.greske)
                std::fprintf(stderr, "red %zu: %s\n", red.red, ped::bez_kontrolnih(g).c_str());
            continue;
        }
        for (const std::string& n : red.napomene)
            std::fprintf(stderr, "red %zu: napomena: %s\n", red.red,
                         ped::bez_kontrolnih(n).c_str());
        // The other chambers of a vessel are skipped with a note and do not count as failures.
        if (!pise_izvjestaj(red, samo_red.has_value())) {
            std::fprintf(stderr, "red %zu: napomena: %s\n", red.red,
                         ped::bez_kontrolnih(ped::oznaka_komore(red.komora) +
                                             " — izvještaj cijele posude napisan je uz njen "
                                             "prvi red.")
                             .c_str());
            continue;
        }
        const IzvjestajReda izv = izvjestaj_reda(red, izvor, odlucujuce);
        std::string zapisano;
        try {
            const QByteArray pdf_bajtovi =
                ped::izvjestaj::izvjestaj_pdf(izv.ulaz, izv.rezultat, izv.okolnosti);
            // The view carries an explicit size because PDF data may contain zero bytes. It points
            // into pdf_bajtovi, so it must not outlive that array.
            const std::string_view bajtovi(pdf_bajtovi.constData(),
                                           static_cast<std::size_t>(pdf_bajtovi.size()));
            if (pdf) {
                ped::zapis::sacuvaj(*pdf, bajtovi);
                zapisano = *pdf;
            } else {
                zapisano = ped::zapis::sacuvaj_novi(
                    *folder, ped::izvjestaj::ime_u_folderu(izv.ulaz, vrijeme), ".pdf", bajtovi);
            }
        } catch (const std::exception& e) {
            // With --pdf there is only one report to write, so its failure decides the exit status
            // at once.
            if (pdf) return greska(e.what());
            // One report that cannot be written does not stop the others.
            std::fprintf(stderr, "red %zu: %s\n", red.red, ped::bez_kontrolnih(e.what()).c_str());
            neki_neispravni = true;
            continue;
        }
        // If the list of files cannot be written, the run stops here, and the reports already
        // saved stay on disk.
        if (!ispisi("red " + std::to_string(red.red) + ": " + zapisano))
            return greska(std::string("ne mogu pisati na standardni izlaz: ") +
                          std::strerror(errno));
    }
    return neki_neispravni ? NEKI_REDOVI_NEISPRAVNI : SVI_RAZVRSTANI;
}

}  // namespace ovranik::cli
