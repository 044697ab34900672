/*
 * Classifies an equipment list row by row and sends each result to up to three places: a text
 * output in JSON or CSV, a result workbook, and the counts for the closing summary.
 * klasifikuj_redove does the work inside a callback that the reader invokes for each row, so no
 * row is kept after its turn. The two CSV functions only wrap their source as such a reader. Text
 * output is gathered and handed on in pieces, and the workbook is completed after the last row.
 */
#include "cli/komanda_klasifikuj.hpp"

#include <algorithm>
#include <map>

#include "lista/csv_citac.hpp"
#include "lista/izlaz.hpp"
#include "lista/radna_knjiga.hpp"
#include "lista/red_unosa.hpp"
#include "lista/tabela_rezultata.hpp"
#include "ped_logic/sklop.hpp"
#include "zapis/zapis.hpp"

namespace ovranik::cli {

namespace {

// "redova 7, razvrstano 5, neispravno 2, od razvrstanih uz podrazumijevanu
// vrijednost 3; Kategorija II: 3, DIP / SEP: 2": the rows that took a
// default counted when there are any.
std::string sazetak(std::size_t redova, std::size_t neispravnih, std::size_t podrazumijevanih,
                    const std::map<std::string, std::size_t>& po_rezultatu) {
    // Each failed row is also counted in redova, so the subtraction cannot go below zero.
    std::string s = "redova " + std::to_string(redova) + ", razvrstano " +
                    std::to_string(redova - neispravnih) + ", neispravno " +
                    std::to_string(neispravnih);
    if (podrazumijevanih > 0)
        s += ", od razvrstanih uz podrazumijevanu vrijednost " + std::to_string(podrazumijevanih);
    bool prvi = true;
    auto dodaj = [&](const std::string& tekst) {
        const auto it = po_rezultatu.find(tekst);
        if (it == po_rezultatu.end()) return;
        s += (prvi ? "; " : ", ") + tekst + ": " + std::to_string(it->second);
        prvi = false;
    };
    // The order comes from this list and not from the map, which sorts by text. Results are found
    // by their exact text, so the keys have to be the same strings that are looked up here; a
    // result with no rows is left out.
    for (const ped::Kategorija k : ped::REDOSLIJED_KATEGORIJA) dodaj(ped::tekst_kategorije(k));
    dodaj(std::string(ped::VAN_OPSEGA_NAZIV));
    return s + ".";
}

}  // namespace

namespace {

// The assembly's categories (Article 14(6)) and their reasoning, one line each.
std::vector<std::string> sazetak_sklopa(const ped::SklopUNastajanju& sklop) {
    const ped::KategorijeSklopa k = sklop.kategorije();
    auto tekst = [](const std::optional<ped::Kategorija>& kat) {
        // An empty category is reported in words, so the line names both integration and
        // protection in any case.
        return kat ? ped::tekst_kategorije(*kat) : std::string("ne određuje se");
    };
    std::vector<std::string> linije{"sklop (član 14(6)) — integracija: " + tekst(k.integracija) +
                                    ", zaštita: " + tekst(k.zastita) + "."};
    for (const auto& o : k.obrazlozenje) linije.push_back("sklop — " + o);
    return linije;
}

}  // namespace

int klasifikuj_redove(const CitacRedova& citac, std::optional<FormatIzlaza> format,
                      const std::function<void(std::string_view)>& pisi, std::string& greska,
                      const Napomena& napomena, const std::optional<std::string>& xlsx) {
    constexpr std::size_t PRAG = 1 << 16;  // bytes gathered before each write
    std::string izlaz;
    // A piece is handed on once it reaches 65536 bytes, so with twice that reserved, a row of up
    // to 64 KiB fits without reallocation.
    izlaz.reserve(2 * PRAG);
    // The header waits in the buffer with the rows, so a list without rows still produces it at
    // the final write.
    if (format == FormatIzlaza::csv) dodaj_csv_zaglavlje(izlaz);

    std::size_t redova = 0, neispravnih = 0, podrazumijevanih = 0, dvosmislenih = 0;
    std::size_t posuda = 0, komora = 0;  // vessels of chambers and their chambers
    std::map<std::string, std::size_t> po_rezultatu;
    ped::SklopUNastajanju sklop;
    // The result workbook, written row by row as the rows are classified.
    std::optional<ped::lista::KnjigaRezultata> knjiga;
    if (xlsx) {
        try {
            // Opened before the first row is read, so that a workbook that cannot be created stops
            // the command before any output.
            knjiga.emplace(*xlsx);
        } catch (const ped::zapis::GreskaZapisa& e) {
            greska = e.what();
            return GRESKA_UPOTREBE;
        }
    }
    // Keeps the first workbook error instead of leaving the callback with an exception. Later rows
    // are still classified and written as text, but no longer added to the workbook, and the
    // command ends with status 2.
    std::optional<std::string> greska_knjige;
    const auto problem = citac(
        [&](RedUnosa&& red) {
            std::optional<ped::Rezultat> rezultat;
            ++redova;
            podrazumijevanih += red.podrazumijevano;
            dvosmislenih += red.dvosmislen;
            // Vessels are counted by their first rows and chambers by all of theirs: a vessel on
            // three rows adds 1 and 3.
            posuda += red.prvi_red_posude;
            komora += red.posuda != nullptr;
            if (red.ulaz) {
                rezultat = razvrstaj(red);
                // A vessel of chambers is one item, counted on its first row.
                if (red.posuda) {
                    if (red.prvi_red_posude) {
                        sklop.dodaj(*red.posuda->ulaz, *red.posuda->rezultat, red.red);
                        ++po_rezultatu[ped::tekst_rezultata(*red.posuda->rezultat)];
                    }
                } else {
                    sklop.dodaj(*red.ulaz, *rezultat, red.red);
                    ++po_rezultatu[ped::tekst_rezultata(*rezultat)];
                }
            } else {
                ++neispravnih;
            }
            const ped::Rezultat* r = rezultat ? &*rezultat : nullptr;
            if (knjiga && !greska_knjige) {
                // Holds pointers into the row and the local result, so it is valid only during
                // this call and must be handed over right away.
                ped::lista::RedRezultata rr{red.red,
                                            {},
                                            r,
                                            red.greske,
                                            red.napomene,
                                            red.ulaz ? &*red.ulaz : nullptr,
                                            red.komora,
                                            red.posuda.get()};
                // Here rr.ulaz is the array of raw cells, unlike red.ulaz, the parsed input. Its
                // size sets how many leading cells are copied.
                std::copy_n(red.celije.begin(), rr.ulaz.size(), rr.ulaz.begin());
                try {
                    knjiga->dodaj(rr);
                } catch (const ped::zapis::GreskaZapisa& e) {
                    greska_knjige = e.what();
                }
            }
            if (format == FormatIzlaza::json)
                dodaj_json_red(izlaz, red, r);
            else if (format == FormatIzlaza::csv)
                dodaj_csv_red(izlaz, red, r);
            // Tested only after a full row has been appended, so pieces break between rows.
            if (izlaz.size() >= PRAG) {
                pisi(izlaz);
                izlaz.clear();
            }
        },
        napomena);
    // Pieces handed on earlier remain with the caller, while the text still in the buffer is
    // dropped and the workbook is not completed.
    if (problem) {
        greska = *problem;
        return GRESKA_UPOTREBE;
    }
    if (!izlaz.empty()) pisi(izlaz);
    if (knjiga) {
        try {
            if (!greska_knjige) knjiga->zavrsi();
        } catch (const ped::zapis::GreskaZapisa& e) {
            greska_knjige = e.what();
        }
        if (greska_knjige) {
            greska = *greska_knjige;
            return GRESKA_UPOTREBE;
        }
    }
    // The callback may be empty, and calling an empty std::function would throw.
    if (napomena) {
        napomena(sazetak(redova, neispravnih, podrazumijevanih, po_rezultatu));
        if (posuda > 0)
            napomena("posuda sa komorama (član 13(2)): " + std::to_string(posuda) +
                     ", komora: " + std::to_string(komora) +
                     " — u broju po rezultatu svaka posuda je jednom, "
                     "sa svojom kategorijom.");
        if (dvosmislenih > 0)
            napomena(
                "dvosmislenih brojeva u redovima: " + std::to_string(dvosmislenih) +
                " — decimalni znak liste navedite opcijom --decimalni-znak (\",\" ili \".\").");
        for (const auto& linija : sazetak_sklopa(sklop)) napomena(linija);
    }
    return neispravnih > 0 ? NEKI_REDOVI_NEISPRAVNI : SVI_RAZVRSTANI;
}

int klasifikuj_csv(Izvor& izvor, FormatIzlaza format,
                   const std::function<void(std::string_view)>& pisi, std::string& greska,
                   const std::function<void(const std::string&)>& napomena, Kodiranje kodiranje) {
    // Capturing by reference works because the reader is used up before klasifikuj_redove returns.
    return klasifikuj_redove(
        [&](const std::function<void(RedUnosa &&)>& obradi, const Napomena& n) {
            return citaj_redove(izvor, obradi, n, kodiranje);
        },
        format, pisi, greska, napomena);
}

int klasifikuj_csv(std::string_view podaci, FormatIzlaza format,
                   const std::function<void(std::string_view)>& pisi, std::string& greska) {
    // The source must outlive the call below, which reads through it; encoding and notes take
    // their defaults.
    IzvorTekst izvor(podaci);
    return klasifikuj_csv(izvor, format, pisi, greska);
}

}  // namespace ovranik::cli
