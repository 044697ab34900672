/*
 * Works out, before a watched line edit handles a key, what text the key would make, asks the
 * field's own validator about it and calls javi_ when the answer is Invalid.
 */
#include "app/odbijeni_znak.hpp"

#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QValidator>
#include <utility>

StrazarZnakova::StrazarZnakova(Javi javi, QObject* roditelj)
    : QObject(roditelj), javi_(std::move(javi)) {}

void StrazarZnakova::cuvaj(QLineEdit* polje) { polje->installEventFilter(this); }

bool StrazarZnakova::eventFilter(QObject* objekat, QEvent* dogadjaj) {
    auto* polje = qobject_cast<QLineEdit*>(objekat);
    if (!polje || dogadjaj->type() != QEvent::KeyPress || !polje->validator() ||
        polje->isReadOnly())
        return false;
    const auto* tipka = static_cast<QKeyEvent*>(dogadjaj);
    const QString znak = tipka->text();
    // Shortcuts and keys that type nothing are not the validator's business.
    if (znak.isEmpty() || !znak.front().isPrint() ||
        tipka->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return false;
    // The text the key would make: typed over the selection, else at the cursor.
    QString tekst = polje->text();
    int pozicija = polje->cursorPosition();
    if (polje->hasSelectedText()) {
        // With "23" selected in "1234", typing x leaves "14", then gives "1x4" with the cursor at
        // 2.
        pozicija = polje->selectionStart();
        tekst.remove(pozicija, polje->selectedText().size());
    }
    tekst.insert(pozicija, znak);
    pozicija += static_cast<int>(znak.size());
    // validate may alter both arguments, which are local copies here. Intermediate is not
    // reported, and returning false lets the field handle the key as usual.
    if (polje->validator()->validate(tekst, pozicija) == QValidator::Invalid) javi_(polje, znak);
    return false;
}
