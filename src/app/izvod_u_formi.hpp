// The Fluid group's derivation in the window: a fluid field completed from
// the table of fluids, the hazard statements and an optional flash point;
// under them the derived state and group with their reasons, updated while
// typing, and the state and group buttons following them.
#pragma once

#include <QObject>
#include <optional>
#include <string>

#include "ped_logic/izvod_fluida.hpp"

class QComboBox;
class QLabel;
class QLineEdit;
class QRadioButton;

class IzvodUFormi : public QObject {
public:
    struct Widgeti {
        QLineEdit* fluid;
        QLineEdit* h_oznake;
        QLineEdit* tacka_paljenja;  // °C, the form's numeric field
        QLabel* izvod;
        QRadioButton *gas, *tecnost, *grupa1, *grupa2;
        QLineEdit* ts;
        QComboBox* jedinica_ts;  // its items carry the unit's key
    };

    IzvodUFormi(const Widgeti& w, QObject* roditelj);

    // The three fields as typed, blanks at both ends dropped. A flash point
    // that is no number is left out here; the item's reader names it.
    ped::PodaciFluida podaci() const;
    // The fields' texts, the flash point as typed.
    struct Tekstovi {
        QString fluid, h_oznake, tacka_paljenja;
    };
    Tekstovi tekstovi() const;
    // The texts and the state and group the engineer chose (absent: not
    // chosen, as after a reset or for an item that does not give them), then
    // derives again.
    void postavi(const Tekstovi& t, std::optional<std::string> faza = std::nullopt,
                 std::optional<int> grupa = std::nullopt);

    // Derives again and shows it; the buttons follow the decision of the one
    // reader: what was derived, or what the engineer chose where that is
    // stricter (a button clicked is a choice), never lower.
    void osvjezi();

private:
    Widgeti w_;
    std::optional<std::string> unesena_faza_;
    std::optional<int> unesena_grupa_;
};
