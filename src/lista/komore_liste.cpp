#include "lista/komore_liste.hpp"

#include <algorithm>
#include <map>
#include <memory>
#include <string>

#include "ped_logic/citat.hpp"
#include "ped_logic/detail_tekst.hpp"
#include "ped_logic/izbori.hpp"
#include "ped_logic/komore.hpp"

namespace ovranik::cli {

namespace {

using ped::detail::obrezi_celiju;

std::string oznaka(const RedUnosa& r) { return std::string(obrezi_celiju(r.oznaka_projekta)); }

// "red 5" with its line in the list.
std::string red_u_poruci(const RedUnosa& r) { return "red " + std::to_string(r.red); }

// The kind a row names, by its key; an empty cell is the default vessel.
std::string vrsta(const RedUnosa& r) {
    const std::string_view t = obrezi_celiju(r.celije[ped::indeks(Kolona::vrsta_opreme)]);
    if (t.empty()) return std::string(ped::OPREMA_POSUDA);
    const auto v = ped::vrsta_opreme(t);
    return v ? std::string(ped::kljuc(*v)) : std::string(t);
}

// One vessel's rows, at their places in the waiting rows.
class Posuda {
public:
    Posuda(std::vector<RedUnosa>& redovi, std::vector<std::size_t> mjesta)
        : redovi_(redovi), mjesta_(std::move(mjesta)) {}

    void odluci() {
        const std::string& vrsta_posude = prvi().celije[ped::indeks(Kolona::vrsta_opreme)];
        std::vector<std::string> greske = sukobi();
        if (auto g = ped::greska_vrste_posude(vrsta_posude)) greske.push_back(std::move(*g));
        if (greske.empty()) greske = neispravne_komore();
        auto posuda = std::make_shared<ped::RezultatPosude>();
        if (greske.empty()) {
            std::vector<ped::RazvrstanaKomora> komore;
            for (const std::size_t m : mjesta_) {
                ped::RazvrstanaKomora k;
                k.naziv = redovi_[m].komora;
                k.provjera.ulaz = redovi_[m].ulaz;
                k.provjera.ulaz->naziv_opreme = obrezi_celiju(prvi().naziv_opreme);
                k.provjera.redovi_fluida = redovi_[m].redovi_fluida;
                k.provjera.redovi_jedinica = redovi_[m].redovi_jedinica;
                komore.push_back(std::move(k));
            }
            *posuda = ped::razvrstaj_komore(vrsta_posude, std::move(komore));
            greske = posuda->greske;
        }
        for (const std::size_t m : mjesta_) {
            RedUnosa& r = redovi_[m];
            r.posuda = posuda;
            r.prvi_red_posude = m == mjesta_.front();
            if (m != mjesta_.front()) od_prvog_reda(r);
            if (greske.empty() || !r.ulaz) continue;
            // A valid chamber of a vessel that cannot be classified fails too:
            // no category from the rest.
            r.ulaz.reset();
            for (const std::string& g : greske)
                r.greske.push_back("posuda " + ped::citat(oznaka(r)) +
                                   " se ne razvrstava (član 13(2)): " + g);
        }
    }

private:
    const RedUnosa& prvi() const { return redovi_[mjesta_.front()]; }

    // The vessel's name and kind are its first row's, on every row of it: a
    // later row that leaves them empty took no default.
    void od_prvog_reda(RedUnosa& r) const {
        if (obrezi_celiju(r.naziv_opreme).empty()) {
            r.naziv_opreme = prvi().naziv_opreme;
            r.celije[ped::indeks(Kolona::naziv_opreme)] = prvi().naziv_opreme;
        }
        std::string& vrsta_reda = r.celije[ped::indeks(Kolona::vrsta_opreme)];
        const std::string& vrsta_prvog = prvi().celije[ped::indeks(Kolona::vrsta_opreme)];
        if (!obrezi_celiju(vrsta_reda).empty() || obrezi_celiju(vrsta_prvog).empty()) return;
        vrsta_reda = vrsta_prvog;
        std::erase_if(r.napomene, [](const std::string& n) {
            return n.starts_with("vrsta_opreme — nije navedeno;");
        });
        r.podrazumijevano = std::any_of(r.napomene.begin(), r.napomene.end(), [](const auto& n) {
            return n.find(" — nije navedeno; uzeto je podrazumijevano") != std::string::npos;
        });
    }

    // A later row naming another equipment name or kind than the first.
    std::vector<std::string> sukobi() const {
        std::vector<std::string> greske;
        const RedUnosa& p = prvi();
        for (std::size_t i = 1; i < mjesta_.size(); ++i) {
            const RedUnosa& r = redovi_[mjesta_[i]];
            const std::string_view naziv = obrezi_celiju(r.naziv_opreme);
            if (!naziv.empty() && naziv != obrezi_celiju(p.naziv_opreme))
                greske.push_back("naziv opreme " + ped::citat(naziv) + " (" + red_u_poruci(r) +
                                 ") razlikuje se od " + ped::citat(obrezi_celiju(p.naziv_opreme)) +
                                 " (" + red_u_poruci(p) + ").");
            if (!obrezi_celiju(r.celije[ped::indeks(Kolona::vrsta_opreme)]).empty() &&
                vrsta(r) != vrsta(p))
                greske.push_back("vrsta opreme " + ped::citat(vrsta(r)) + " (" + red_u_poruci(r) +
                                 ") razlikuje se od " + ped::citat(vrsta(p)) + " (" +
                                 red_u_poruci(p) + ").");
        }
        return greske;
    }

    std::vector<std::string> neispravne_komore() const {
        std::vector<std::string> greske;
        for (const std::size_t m : mjesta_)
            if (!redovi_[m].ulaz)
                greske.push_back(ped::oznaka_komore(redovi_[m].komora) + " (" +
                                 red_u_poruci(redovi_[m]) + ") nije ispravna.");
        return greske;
    }

    std::vector<RedUnosa>& redovi_;
    std::vector<std::size_t> mjesta_;
};

}  // namespace

void SkupljacKomora::dodaj(RedUnosa&& red) {
    if (!cekaj_)
        obradi_(std::move(red));
    else
        cekaju_.push_back(std::move(red));
}

void SkupljacKomora::zavrsi() {
    // The vessels by label, in the order of their first rows.
    std::map<std::string, std::vector<std::size_t>> po_oznaci;
    std::vector<std::string> redoslijed;
    for (std::size_t i = 0; i < cekaju_.size(); ++i) {
        const RedUnosa& r = cekaju_[i];
        if (r.komora.empty() || oznaka(r).empty()) continue;
        auto& mjesta = po_oznaci[oznaka(r)];
        if (mjesta.empty()) redoslijed.push_back(oznaka(r));
        mjesta.push_back(i);
    }
    for (const std::string& o : redoslijed) Posuda(cekaju_, po_oznaci[o]).odluci();
    // A row of its own under a vessel's label is no chamber of it; which it
    // is, the list does not say.
    for (RedUnosa& r : cekaju_) {
        if (!r.komora.empty() || !po_oznaci.contains(oznaka(r))) continue;
        r.ulaz.reset();
        r.greske.push_back("komora — red ima oznaku projekta " + ped::citat(oznaka(r)) +
                           " posude sa komorama, a ne navodi komoru.");
    }
    for (RedUnosa& r : cekaju_) obradi_(std::move(r));
    cekaju_.clear();
}

}  // namespace ovranik::cli
