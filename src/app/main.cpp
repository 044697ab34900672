// Ovranik desktop program. The full form arrives with the main window; until
// then the window shows what the program is.
#include <QApplication>
#include <QLabel>
#include <QMainWindow>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setStyle("Fusion");
    QMainWindow prozor;
    prozor.setWindowTitle("Ovranik — razvrstavanje opreme pod pritiskom (PED 2014/68/EU)");
    auto* natpis = new QLabel("Ovranik v.1.0.0\nRazvrstavanje opreme pod pritiskom prema "
                              "Direktivi 2014/68/EU.");
    natpis->setAlignment(Qt::AlignCenter);
    prozor.setCentralWidget(natpis);
    prozor.resize(1400, 900);
    prozor.show();
    return QApplication::exec();
}
