// The register's items and the form: a row loaded into the form, the prompt
// for the form's edits before another row, and the commands that add,
// update, duplicate and delete items.
#include <QMainWindow>
#include <set>
#include <string>
#include <utility>

#include "app/dijalozi.hpp"
#include "app/kontroler_projekta.hpp"
#include "app/kontroler_projekta_detail.hpp"
#include "app/registar.hpp"
#include "projekat/dokument.hpp"
#include "qtekst/qtekst.hpp"

bool KontrolerProjekta::forma_izmijenjena() const {
    return forma_ucitane_ && veze_.stavka_iz_forme() != *forma_ucitane_;
}

std::optional<int> KontrolerProjekta::vezani_red() const {
    const registar::RegistarModel& m = registar_->model();
    if (!ucitana_ || ucitana_->first >= m.rowCount() ||
        m.stavka(ucitana_->first) != ucitana_->second)
        return std::nullopt;
    return ucitana_->first;
}

void KontrolerProjekta::vezi_formu(std::optional<int> red) {
    if (red)
        ucitana_ = {*red, registar_->model().stavka(*red)};
    else
        ucitana_.reset();
    forma_ucitane_ = veze_.stavka_iz_forme();
}

void KontrolerProjekta::nova_stavka_u_formi() {
    pitam_za_izmjene_ = true;
    registar_->izaberi(0, 0);
    pitam_za_izmjene_ = false;
    vezi_formu(std::nullopt);
}

void KontrolerProjekta::na_izbor_stavke() {
    if (pitam_za_izmjene_) return;
    const std::optional<int> red = registar_->tekuci_red();
    if (!red) {
        ucitana_.reset();
        return;
    }
    const ped::Stavka& s = registar_->model().stavka(*red);
    if (ucitana_ && ucitana_->first == *red && ucitana_->second == s) return;
    // The form's own item (just added or updated) binds it, calculated;
    // edits of another stay in the form, unbound, never replaced by a command.
    if (veze_.stavka_iz_forme() != s && forma_izmijenjena()) {
        ucitana_.reset();
        veze_.status(QStringLiteral("Forma zadržava svoje izmjene: nova stavka, nije učitana ") +
                     detail::opis_stavke(s, *red) + QLatin1Char('.'));
        return;
    }
    veze_.ucitaj_stavku(s);
    vezi_formu(*red);
}

void KontrolerProjekta::na_promjenu_reda() {
    // Rows the document inserted or removed move the current row: the
    // document selects what it changed afterwards (za_prikaz).
    if (pitam_za_izmjene_ || bira_dokument_ || registar_->mijenja_se()) return;
    const std::optional<int> red = registar_->tekuci_red();
    // A deselect: what the form holds becomes a new item.
    if (!red) {
        ucitana_.reset();
        return;
    }
    const ped::Stavka& izabrana = registar_->model().stavka(*red);
    if (ucitana_ && ucitana_->first == *red && ucitana_->second == izabrana) return;
    if (forma_izmijenjena() && veze_.stavka_iz_forme() != izabrana) {
        pitam_za_izmjene_ = true;
        const bool dalje = odluci_o_formi(*red);
        pitam_za_izmjene_ = false;
        if (!dalje) return;
    }
    const ped::Stavka& s = registar_->model().stavka(*red);
    veze_.ucitaj_stavku(s);
    vezi_formu(*red);
}

namespace {

// The item's own name on a button: "Ažuriraj V-104".
QString ime_za_dugme(const ped::Stavka& s, int red) {
    const std::string& ime = !s.oznaka_projekta.empty() ? s.oznaka_projekta : s.naziv_opreme;
    return ime.empty() ? QStringLiteral("stavku %1").arg(red + 1) : ped::q(ime);
}

// The label with the first of -2, -3, … that no item has.
std::string slobodna_oznaka(const std::string& oznaka, const std::set<std::string>& zauzete) {
    for (int n = 2;; ++n) {
        std::string kandidat = oznaka + '-' + std::to_string(n);
        if (!zauzete.count(kandidat)) return kandidat;
    }
}

}  // namespace

bool KontrolerProjekta::odluci_o_formi(int cilj) {
    const std::optional<int> vezani = vezani_red();
    const registar::RegistarModel& m = registar_->model();
    QMessageBox::StandardButtons dugmad =
        QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel;
    std::vector<std::pair<QMessageBox::StandardButton, QString>> natpisi;
    QString tekst;
    if (vezani) {
        dugmad |= QMessageBox::Apply;
        natpisi.emplace_back(QMessageBox::Apply, QStringLiteral("Ažuriraj ") +
                                                     ime_za_dugme(m.stavka(*vezani), *vezani));
        tekst = QStringLiteral(
                    "Izmjene u formi nisu upisane u registar (%1).\n\n"
                    "Ažurirati tu stavku, dodati formu kao novu stavku, odbaciti "
                    "izmjene ili ostati u formi?")
                    .arg(detail::opis_stavke(m.stavka(*vezani), *vezani));
    } else {
        tekst = QStringLiteral(
            "Forma sadrži novu stavku koja nije upisana u registar.\n\n"
            "Dodati je kao novu stavku, odbaciti je ili ostati u formi?");
    }
    natpisi.emplace_back(QMessageBox::Save, QStringLiteral("Dodaj kao novu stavku"));
    natpisi.emplace_back(QMessageBox::Discard, QStringLiteral("Odbaci"));
    natpisi.emplace_back(QMessageBox::Cancel, QStringLiteral("Otkaži"));
    // Enter keeps everything as it is.
    const QMessageBox::StandardButton odgovor = dijalozi().pitanje(
        &prozor_, QStringLiteral("Izmjene u formi"), tekst, dugmad, natpisi, QMessageBox::Cancel);
    switch (odgovor) {
    case QMessageBox::Apply: dokument_->izmijeni(*vezani, veze_.stavka_iz_forme()); break;
    case QMessageBox::Save: dokument_->dodaj(veze_.stavka_iz_forme()); break;
    case QMessageBox::Discard: break;
    default:
        // The selection goes back to the form's own row, or to none.
        registar_->izaberi(vezani.value_or(0), vezani ? 1 : 0);
        return false;
    }
    // The document selected its own row: the row the user chose, again.
    registar_->izaberi(cilj);
    return true;
}

void KontrolerProjekta::dodaj_stavku() {
    if (!ima_projekat() || samo_za_citanje()) return;
    dokument_->dodaj(veze_.stavka_iz_forme());
}

void KontrolerProjekta::azuriraj_stavku() {
    if (!ima_projekat() || samo_za_citanje()) return;
    const std::optional<int> red = vezani_red();
    if (!red) {
        dijalozi().informacija(
            &prozor_, QStringLiteral("Forma nije vezana za stavku"),
            QStringLiteral("Forma sadrži novu stavku: dodajte je u registar (Dodaj), ili "
                           "izaberite stavku u registru koju forma zamjenjuje."));
        return;
    }
    if (!dokument_->izmijeni(*red, veze_.stavka_iz_forme()))
        veze_.status(QStringLiteral("Stavka je već jednaka formi."));
}

void KontrolerProjekta::dupliraj_stavke() {
    if (!ima_projekat() || samo_za_citanje()) return;
    const std::vector<int> redovi = registar_->izabrani_redovi();
    if (redovi.empty()) {
        dijalozi().informacija(
            &prozor_, QStringLiteral("Nema izabranih stavki"),
            QStringLiteral("Izaberite stavke u registru koje želite duplirati."));
        return;
    }
    // Each copy under a label no item has: "V-201" becomes "V-201-2".
    const registar::RegistarModel& m = registar_->model();
    std::set<std::string> zauzete;
    for (int r = 0; r < m.rowCount(); ++r) zauzete.insert(m.stavka(r).oznaka_projekta);
    std::vector<ped::Stavka> kopije;
    for (int r : redovi) {
        ped::Stavka kopija = m.stavka(r);
        if (!kopija.oznaka_projekta.empty()) {
            kopija.oznaka_projekta = slobodna_oznaka(kopija.oznaka_projekta, zauzete);
            zauzete.insert(kopija.oznaka_projekta);
        }
        kopije.push_back(std::move(kopija));
    }
    dokument_->umetni(redovi.back() + 1, std::move(kopije), QStringLiteral("dupliranje"));
}

void KontrolerProjekta::obrisi_stavke() {
    if (!ima_projekat() || samo_za_citanje()) return;
    dokument_->obrisi(registar_->izabrani_redovi());
}
