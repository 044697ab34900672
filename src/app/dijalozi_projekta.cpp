/*
 * Builds two dialogs in code, without form files: one edits a project's descriptive data, the
 * other shows a read-only text and can ask what to do with invalid rows of an import. The first
 * copies the values into line edits, and podaci() reads them back into a new project, so the
 * caller's project stays untouched until the caller takes them over. The second answers through
 * its result code: accepted, rejected or PRESKOCI_NEISPRAVNE.
 */
#include "app/dijalozi_projekta.hpp"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <utility>

#include "qtekst/qtekst.hpp"

using ped::q;

DijalogPodataka::DijalogPodataka(QWidget* roditelj, const ped::projekat::Projekat& p)
    : QDialog(roditelj) {
    setObjectName(QStringLiteral("dlgPodaciProjekta"));
    setWindowTitle(QStringLiteral("Podaci o projektu"));
    auto* forma = new QFormLayout;
    // addRow makes the label the field's buddy, so the letter after "&" moves the focus to the
    // field. These letters must differ within the dialog; N, R, A, V, D, P and O are taken.
    auto polje = [&](const char* ime, const QString& natpis, const std::string& vrijednost) {
        auto* e = new QLineEdit(q(vrijednost), this);
        e->setObjectName(QString::fromLatin1(ime));
        e->setMinimumWidth(320);
        forma->addRow(natpis, e);
        return e;
    };
    naziv_ = polje("editNazivProjekta", QStringLiteral("&Naziv projekta:"), p.naziv);
    narucilac_ = polje("editNarucilac", QStringLiteral("Na&ručilac:"), p.narucilac);
    autor_ = polje("editAutor", QStringLiteral("&Autor:"), p.autor);
    revizija_ = polje("editRevizija", QStringLiteral("Re&vizija:"), p.revizija);
    datum_ = polje("editDatum", QStringLiteral("&Datum:"), p.datum);
    provjerio_ = polje("editProvjerio", QStringLiteral("&Provjerio:"), p.provjerio);
    odobrio_ = polje("editOdobrio", QStringLiteral("&Odobrio:"), p.odobrio);
    auto* dugmad = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    dugmad->button(QDialogButtonBox::Ok)->setText(QStringLiteral("U redu"));
    dugmad->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Otkaži"));
    connect(dugmad, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(dugmad, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* raspored = new QVBoxLayout(this);
    // `forma` was created without a parent; adding it here hands it over to the dialog's layout.
    raspored->addLayout(forma);
    raspored->addWidget(dugmad);
}

// Fills only the seven texts edited here. Everything else, such as `stavke`, keeps its default, so
// the caller must copy these fields into its project and not replace the project with the result.
ped::projekat::Projekat DijalogPodataka::podaci() const {
    ped::projekat::Projekat p;
    // Spaces at the ends are dropped, so a field holding only spaces comes back empty.
    auto t = [](const QLineEdit* e) { return e->text().trimmed().toStdString(); };
    p.naziv = t(naziv_);
    p.narucilac = t(narucilac_);
    p.autor = t(autor_);
    p.revizija = t(revizija_);
    p.datum = t(datum_);
    p.provjerio = t(provjerio_);
    p.odobrio = t(odobrio_);
    return p;
}

DijalogTeksta::DijalogTeksta(QWidget* roditelj, const QString& naslov, const QString& uvod,
                             const QString& tekst, bool izbor)
    : QDialog(roditelj) {
    setObjectName(QStringLiteral("dlgNapomene"));
    setWindowTitle(naslov);
    auto* raspored = new QVBoxLayout(this);
    auto* l = new QLabel(uvod, this);
    l->setObjectName(QStringLiteral("lblUvod"));
    l->setWordWrap(true);
    raspored->addWidget(l);
    auto* t = new QPlainTextEdit(tekst, this);
    t->setObjectName(QStringLiteral("txtNapomene"));
    t->setReadOnly(true);
    t->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    t->setMinimumSize(560, 240);
    // Without a text only the introduction and the buttons remain.
    t->setVisible(!tekst.isEmpty());
    raspored->addWidget(t, 1);
    auto* dugmad = new QDialogButtonBox(this);
    if (izbor) {
        // AcceptRole makes the box emit accepted, so this choice ends as QDialog::Accepted.
        QPushButton* uvezi =
            dugmad->addButton(QStringLiteral("&Uvezi i neispravne"), QDialogButtonBox::AcceptRole);
        uvezi->setObjectName(QStringLiteral("btnUveziNeispravne"));
        uvezi->setToolTip(
            QStringLiteral("Neispravni redovi postaju neispravne stavke registra, označene, za "
                           "ispravku u formi."));
        // ActionRole emits neither accepted nor rejected, hence the separate connection that ends
        // the dialog with its own code. That code must differ from Accepted and Rejected for the
        // caller to tell the three answers apart.
        QPushButton* preskoci =
            dugmad->addButton(QStringLiteral("&Preskoči neispravne"), QDialogButtonBox::ActionRole);
        preskoci->setObjectName(QStringLiteral("btnPreskociNeispravne"));
        // Without an explicit default the button box would pick its first accept button when
        // shown, and Enter would import the invalid rows.
        preskoci->setDefault(true);
        connect(preskoci, &QPushButton::clicked, this, [this] { done(PRESKOCI_NEISPRAVNE); });
        dugmad->addButton(QDialogButtonBox::Cancel)->setText(QStringLiteral("Otkaži"));
    } else {
        dugmad->addButton(QDialogButtonBox::Ok)->setText(QStringLiteral("U redu"));
    }
    connect(dugmad, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(dugmad, &QDialogButtonBox::rejected, this, &QDialog::reject);
    raspored->addWidget(dugmad);
}
