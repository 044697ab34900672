#include "app/tocak.hpp"

#include <QAbstractSpinBox>
#include <QComboBox>
#include <QEvent>
#include <QWidget>

namespace {

// Ignored, a wheel event travels on to the parents: the form's scroll area.
class StrazarTocka : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() != QEvent::Wheel) return false;
        const auto* w = qobject_cast<QWidget*>(o);
        if (!w || w->hasFocus()) return false;
        e->ignore();
        return true;
    }
};

}  // namespace

void tocak_samo_uz_fokus(QWidget* korijen) {
    auto* strazar = new StrazarTocka(korijen);
    for (QWidget* w : korijen->findChildren<QWidget*>()) {
        if (!qobject_cast<QComboBox*>(w) && !qobject_cast<QAbstractSpinBox*>(w)) continue;
        // Qt::WheelFocus would give the field focus at the first turn of the wheel.
        w->setFocusPolicy(Qt::StrongFocus);
        w->installEventFilter(strazar);
    }
}
