// The register's items and the form: a row loaded into the form, the prompt
// for the form's edits before another row, and the commands that add,
// update, duplicate and delete items.
#include <QMainWindow>

#include "app/dijalozi.hpp"
#include "app/kontroler_projekta.hpp"
#include "app/kontroler_projekta_detail.hpp"
#include "app/registar.hpp"

void KontrolerProjekta::na_izbor_stavke() {
    if (pitam_za_izmjene_) return;
    const std::optional<int> red = registar_->tekuci_red();
    if (!red) return;
    const ped::Stavka& s = registar_->model().stavka(*red);
    if (ucitana_ && ucitana_->first == *red && ucitana_->second == s) return;
    ucitana_ = {*red, s};
    veze_.ucitaj_stavku(s);
    forma_ucitane_ = veze_.stavka_iz_forme();
}

void KontrolerProjekta::na_promjenu_reda() {
    if (pitam_za_izmjene_) return;
    const std::optional<int> red = registar_->tekuci_red();
    // Another row while the form holds edits of the row loaded: asked first.
    // Not when a command moved the rows under the form, nor when the form's
    // edits went into the row now current (an item added from the form).
    const registar::RegistarModel& m = registar_->model();
    const bool pitaj =
        red && ucitana_ && forma_ucitane_ && ucitana_->first != *red &&
        ucitana_->first < m.rowCount() && m.stavka(ucitana_->first) == ucitana_->second &&
        veze_.stavka_iz_forme() != *forma_ucitane_ && veze_.stavka_iz_forme() != m.stavka(*red);
    if (pitaj) {
        const int stari = ucitana_->first;
        pitam_za_izmjene_ = true;
        const QMessageBox::StandardButton odgovor = dijalozi().pitanje(
            &prozor_, QStringLiteral("Izmjene u formi"),
            QStringLiteral("Forma sadrži izmjene stavke %1 koje nisu upisane u registar.\n\n"
                           "Ažurirati stavku izmjenama, odbaciti ih ili ostati na stavci?")
                .arg(detail::opis_stavke(registar_->model().stavka(stari), stari)),
            QMessageBox::Apply | QMessageBox::Discard | QMessageBox::Cancel,
            {{QMessageBox::Apply, QStringLiteral("Ažuriraj")},
             {QMessageBox::Discard, QStringLiteral("Odbaci")},
             {QMessageBox::Cancel, QStringLiteral("Otkaži")}});
        if (odgovor == QMessageBox::Apply) dokument_->izmijeni(stari, veze_.stavka_iz_forme());
        if (odgovor == QMessageBox::Apply || odgovor == QMessageBox::Discard) {
            ucitana_.reset();
            registar_->izaberi(*red);
        } else {
            registar_->izaberi(stari);
        }
        pitam_za_izmjene_ = false;
    }
    na_izbor_stavke();
}

void KontrolerProjekta::dodaj_stavku() {
    if (!ima_projekat() || samo_za_citanje()) return;
    dokument_->dodaj(veze_.stavka_iz_forme());
}

void KontrolerProjekta::azuriraj_stavku() {
    if (!ima_projekat() || samo_za_citanje()) return;
    const std::optional<int> red = registar_->tekuci_red();
    if (!red) {
        dijalozi().informacija(
            &prozor_, QStringLiteral("Nema izabrane stavke"),
            QStringLiteral("Izaberite stavku u registru koju forma zamjenjuje."));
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
    dokument_->dupliraj(redovi);
}

void KontrolerProjekta::obrisi_stavke() {
    if (!ima_projekat() || samo_za_citanje()) return;
    dokument_->obrisi(registar_->izabrani_redovi());
}
