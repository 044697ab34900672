// The project's own dialogs: its data, and the notes of an import.
#pragma once

#include <QDialog>
#include <QString>

#include "projekat/projekat.hpp"

class QLineEdit;

// The dialog of the project's data: name, client, author, revision, date,
// and who checks and approves its documents.
class DijalogPodataka : public QDialog {
public:
    DijalogPodataka(QWidget* roditelj, const ped::projekat::Projekat& p);
    // The data as typed, the items left out.
    ped::projekat::Projekat podaci() const;

private:
    QLineEdit *naziv_, *narucilac_, *autor_, *revizija_, *datum_, *provjerio_, *odobrio_;
};

// A long text the user reads and closes: the notes of an import. With
// `izbor`, the failing rows are imported as failing items (Accepted) or
// skipped (PRESKOCI_NEISPRAVNE, the default button), or nothing is imported
// (Rejected: Otkaži, Escape, the dialog closed).
inline constexpr int PRESKOCI_NEISPRAVNE = 2;
class DijalogTeksta : public QDialog {
public:
    DijalogTeksta(QWidget* roditelj, const QString& naslov, const QString& uvod,
                  const QString& tekst, bool izbor = false);
};
