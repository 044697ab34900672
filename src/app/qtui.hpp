// Loading a Qt Designer form into a window that already exists, and reaching
// the form's widgets by their object names.
#pragma once

#include <QHash>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <stdexcept>

// A form could not be opened or built, or lacks a widget its window uses;
// the message says which and why.
class GreskaForme : public std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The named widgets of a loaded form. A missing name or a widget of another
// kind is a fault of the form: GreskaForme naming the form, the widget and
// the kind. Windows look their widgets up once, right after loading.
class WidgetiForme {
public:
    void zapamti(const QString& ime, QWidget* w) { widgeti_.insert(ime, w); }
    void postavi_putanju(const QString& putanja) { putanja_ = putanja; }
    bool ima(const QString& ime) const { return widgeti_.contains(ime); }

    template <typename T>
    T* w(const QString& ime) const {
        QWidget* widget = widgeti_.value(ime);
        if (!widget) throw nema(ime, T::staticMetaObject.className());
        if (auto* t = qobject_cast<T*>(widget)) return t;
        throw pogresna_vrsta(ime, T::staticMetaObject.className(),
                             widget->metaObject()->className());
    }

    // Looks `ime` up into `cilj`, checked as above.
    template <typename T>
    void uzmi(T*& cilj, const char* ime) const {
        cilj = w<T>(QString::fromLatin1(ime));
    }

private:
    GreskaForme nema(const QString& ime, const char* vrsta) const;
    GreskaForme pogresna_vrsta(const QString& ime, const char* trazena, const char* stvarna) const;

    QHash<QString, QPointer<QWidget>> widgeti_;
    QString putanja_;
};

// Fills `instanca` from the form at `putanja` and returns it. Throws
// GreskaForme: "Ne mogu otvoriti %s — %s" or "Greška pri učitavanju %s — %s".
QWidget* ucitaj_ui(const QString& putanja, QWidget* instanca, WidgetiForme& tabela);
