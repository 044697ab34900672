// Ovranik desktop program. Until the full form arrives the window shows the
// Annex II diagram of a pressure vessel for a gas of group 2 (table 2).
#include <QApplication>
#include <QMainWindow>
#include <QTimer>

#include "platno.hpp"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setStyle("Fusion");
    QMainWindow prozor;
    prozor.setWindowTitle("Ovranik — razvrstavanje opreme pod pritiskom (PED 2014/68/EU)  v.1.0.0");
    auto* platno = new ped::charts::PlatnoDijagrama;
    prozor.setCentralWidget(platno);
    prozor.resize(1000, 780);
    prozor.show();
    QTimer::singleShot(120, platno, [platno] {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        platno->prikazi(2);
        QApplication::restoreOverrideCursor();
    });
    return QApplication::exec();
}
