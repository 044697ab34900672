/*
 * Fills the result panel's labels and tabs from one stored calculation, and clears, greys or
 * restores them. stanje_ is the single source: prikazi and vrati replace it and then call
 * prikazi_tekstove, which reads it back, while prikazi_prazno empties it before writing the blank
 * texts. oznaci_zastarjelo repaints only the badge, the frame and the description line, so the
 * table, modules and reasoning of the outdated calculation stay readable.
 */
#include "app/kontroler_rezultata.hpp"

#include <QFrame>
#include <QLabel>
#include <QTextEdit>
#include <utility>

#include "app/dokumenti.hpp"
#include "app/forma_glavnog_prozora.hpp"
#include "qtekst/qtekst.hpp"

using ped::q;

KontrolerRezultata::KontrolerRezultata(const FormaGlavnogProzora& ui) : ui_(ui) {}

void KontrolerRezultata::oboji_traku(const QString& boja, const QString& oznaka) {
    ui_.lblZnackaKategorije->setText(oznaka);
    ui_.lblZnackaKategorije->setStyleSheet(dokumenti::stil_znacke(boja, oznaka));
    ui_.frameRezultat->setStyleSheet(dokumenti::stil_okvira(boja));
}

// True only on the change from current to outdated. With no calculation, or one already outdated,
// nothing is repainted, so it can be called on every input change.
bool KontrolerRezultata::oznaci_zastarjelo() {
    if (!stanje_.rezultat || stanje_.zastarjelo) return false;
    stanje_.zastarjelo = true;
    // The badge keeps its text on grey; the line under the name says why.
    oboji_traku(dokumenti::BOJA_ZASTARJELO, ui_.lblZnackaKategorije->text());
    ui_.lblKategorijaOpis->setText(dokumenti::OPIS_ZASTARJELO);
    return true;
}

void KontrolerRezultata::prikazi_prazno() {
    stanje_ = {};
    oboji_traku(q(ped::boja_kategorije(ped::KAT_SEP)), dokumenti::OZNAKA_PRAZNA);
    ui_.lblKategorijaNaziv->setText(dokumenti::NAZIV_PRAZAN);
    ui_.lblKategorijaOpis->setText(dokumenti::OPIS_PRAZAN);
    ui_.lblKategorijaOpis->setToolTip(QString());
    ui_.lblTabelaInfo->setText(QString());
    ui_.lblModuliKratko->setText(dokumenti::MODULI_PRAZNI);
    ui_.lblModuliKratko->setToolTip(QString());
    ui_.txtObrazlozenje->setHtml(dokumenti::prazno_obrazlozenje());
    ui_.txtModuli->setHtml(dokumenti::prazni_moduli());
    ui_.txtNapomene->setHtml(dokumenti::html_napomene(std::nullopt, {}));
}

void KontrolerRezultata::prikazi(ped::UlazniPodaci u, ped::Rezultat r, ped::Stavka s) {
    stanje_ = {std::move(u), std::move(r), std::move(s), false};
    prikazi_tekstove();
}

void KontrolerRezultata::prikazi_tekstove() {
    // Both optionals must hold a value, since they are dereferenced without a check; prikazi fills
    // them just before.
    const ped::UlazniPodaci& u = *stanje_.ulaz;
    const ped::Rezultat& r = *stanje_.rezultat;
    oboji_traku(dokumenti::akcenat(r), dokumenti::oznaka_znacke(r));
    ui_.lblKategorijaNaziv->setText(q(ped::naziv_rezultata(r)));
    // Out of scope, or an exception that replaced the modules, speaks for
    // itself; otherwise the category's short text, its long one as tooltip.
    ui_.lblKategorijaOpis->setText(q(ped::kratki_opis_rezultata(r)));
    ui_.lblKategorijaOpis->setToolTip(
        r.van_opsega_ped ? q(ped::VAN_OPSEGA_OPIS) : q(ped::opis_kategorije(r.kategorija).opis));
    ui_.lblTabelaInfo->setText(dokumenti::linija_tabele(r));
    const dokumenti::LinijaModula moduli = dokumenti::linija_modula(r);
    ui_.lblModuliKratko->setText(moduli.tekst);
    ui_.lblModuliKratko->setToolTip(moduli.opis);
    ui_.txtObrazlozenje->setHtml(dokumenti::html_obrazlozenje(u, r));
    ui_.txtModuli->setHtml(dokumenti::html_moduli(r));
    ui_.txtNapomene->setHtml(dokumenti::html_napomene(r.broj_tabele, r.primijenjeni_izuzeci));
}

void KontrolerRezultata::vrati(Stanje s) {
    if (!s.rezultat) {
        prikazi_prazno();
        return;
    }
    // oznaci_zastarjelo returns early when the flag is already up, so it is lowered for the
    // repaint and raised again afterwards. The order matters: the grey badge reuses the label's
    // text, which prikazi_tekstove has to set first.
    const bool zastarjelo = s.zastarjelo;
    s.zastarjelo = false;
    stanje_ = std::move(s);
    prikazi_tekstove();
    if (zastarjelo) oznaci_zastarjelo();
}
