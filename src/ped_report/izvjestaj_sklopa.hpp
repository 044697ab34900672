// The PDF report of an assembly (Article 14(6)): the categories that govern
// the assessment of its integration and of its protection against exceeding
// the allowable limits, their reasoning, every item that reaches them, and
// the register of its items.
#pragma once

#include <QByteArray>
#include <QString>
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ped_logic/ped_logic.hpp"
#include "ped_report/izvjestaj.hpp"

namespace ped::izvjestaj {

// One row of a list or item of a project.
struct StavkaRegistra {
    std::size_t red = 0;  // its place in the list, from 1
    std::string oznaka_projekta, naziv_opreme;
    std::string vrsta_opreme;  // the key; as typed for a row that failed its checks
    // A classified item has both; a failing one neither, but its messages.
    std::optional<UlazniPodaci> ulaz;
    std::optional<Rezultat> rezultat;
    std::vector<std::string> greske;
};

// The assembly report built item by item, for lists of any length: each item
// is kept only as its register row (a few hundred bytes), and the register
// is laid out page by page, so that memory stays flat in the number of items.
class IzvjestajSklopa {
public:
    // `naziv`: of the project, else of the list's file.
    explicit IzvjestajSklopa(std::string naziv, std::optional<PodaciProjekta> projekat = {});
    ~IzvjestajSklopa();
    IzvjestajSklopa(const IzvjestajSklopa&) = delete;
    IzvjestajSklopa& operator=(const IzvjestajSklopa&) = delete;

    void dodaj(const StavkaRegistra& s);

    // The report as PDF data: header, info table, the two categories of
    // Article 14(6) with their reasoning (items cited by label and row),
    // every item that reaches a governing category, and the register of
    // every item with PS, V or DN and fluid, failing ones marked with their
    // messages. Throws GreskaIzvjestaja.
    QByteArray pdf() const;

private:
    struct Podaci;
    std::unique_ptr<Podaci> d_;
};

struct Sklop {
    std::string naziv;  // of the project, else of the list's file
    std::vector<StavkaRegistra> stavke;
};

// IzvjestajSklopa of every item of `sklop`, as PDF data. Throws GreskaIzvjestaja.
QByteArray izvjestaj_sklopa_pdf(const Sklop& sklop);

// Writes izvjestaj_sklopa_pdf(sklop) to putanja_pdf with the one safe writer
// and returns the path; throws GreskaIzvjestaja, leaving an existing file as
// it was.
QString napravi_izvjestaj_sklopa(const QString& putanja_pdf, const Sklop& sklop);

}  // namespace ped::izvjestaj
