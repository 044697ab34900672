#include "app/qtui.hpp"

#include <QFile>
#include <QMetaMethod>
#include <QUiLoader>

namespace {

// Whether the window offers an operation (slot, signal or invokable) of that name.
bool ima_operaciju(const QWidget* w, const QString& ime) {
    const QMetaObject* mo = w->metaObject();
    const QByteArray trazeno = ime.toUtf8();
    for (int i = 0; i < mo->methodCount(); ++i)
        if (mo->method(i).name() == trazeno) return true;
    return false;
}

// Hands the existing window out for the form's top-level widget and records
// every named child on the window's table.
class Ucitavac : public QUiLoader {
public:
    Ucitavac(QWidget* instanca, WidgetiForme& tabela) : instanca_(instanca), tabela_(tabela) {}

    QWidget* createWidget(const QString& klasa, QWidget* roditelj = nullptr,
                          const QString& ime = QString()) override;
    const QString& ime_korijena() const { return ime_korijena_; }

private:
    QWidget* instanca_;
    bool korijen_uzet_ = false;
    QString ime_korijena_;
    WidgetiForme& tabela_;
};

QWidget* Ucitavac::createWidget(const QString& klasa, QWidget* roditelj, const QString& ime) {
    if (!korijen_uzet_ && !roditelj) {
        // The form's top-level widget is the window itself, whatever its class.
        korijen_uzet_ = true;
        ime_korijena_ = ime;
        if (!ime.isEmpty()) instanca_->setObjectName(ime);
        return instanca_;
    }
    QWidget* w = QUiLoader::createWidget(klasa, roditelj, ime);
    if (w && !ime.isEmpty() && !ima_operaciju(instanca_, ime)) tabela_.zapamti(ime, w);
    return w;
}

}  // namespace

GreskaForme WidgetiForme::nema(const QString& ime, const char* vrsta) const {
    return GreskaForme(QStringLiteral("Forma %1 nema widget \"%2\" (%3).")
                           .arg(putanja_, ime, QLatin1String(vrsta))
                           .toStdString());
}

GreskaForme WidgetiForme::pogresna_vrsta(const QString& ime, const char* trazena,
                                         const char* stvarna) const {
    return GreskaForme(QStringLiteral("Forma %1: widget \"%2\" je %3, a treba %4.")
                           .arg(putanja_, ime, QLatin1String(stvarna), QLatin1String(trazena))
                           .toStdString());
}

QWidget* ucitaj_ui(const QString& putanja, QWidget* instanca, WidgetiForme& tabela) {
    Ucitavac ucitavac(instanca, tabela);
    tabela.postavi_putanju(putanja);
    const QString ime_prozora = instanca->objectName();
    QFile f(putanja);
    if (!f.open(QIODevice::ReadOnly))
        throw GreskaForme(
            QStringLiteral("Ne mogu otvoriti %1 — %2").arg(putanja, f.errorString()).toStdString());
    QWidget* w = ucitavac.load(&f, nullptr);
    f.close();
    // The form builder names the window after the form's top-level widget,
    // also when that has no name; an unnamed one leaves the window's name.
    if (ucitavac.ime_korijena().isEmpty()) instanca->setObjectName(ime_prozora);
    if (!w)
        throw GreskaForme(QStringLiteral("Greška pri učitavanju %1 — %2")
                              .arg(putanja, ucitavac.errorString())
                              .toStdString());
    return instanca;
}
