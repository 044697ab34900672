// Scales the window icon to the sizes of the hicolor icon theme, for the
// package:  ikone_paketa ULAZ.png FOLDER  writes FOLDER/<N>x<N>/apps/ovranik.png.
#include <QDir>
#include <QImage>
#include <QString>
#include <cstdio>

// Exit status is 2 for a wrong argument count, 1 for a failed read or write, 0 once every size is
// saved.
int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "Upotreba: ikone_paketa ULAZ.png FOLDER\n");
        return 2;
    }
    const QImage ikona(QString::fromLocal8Bit(argv[1]));
    if (ikona.isNull()) {
        std::fprintf(stderr, "ikone_paketa: ne mogu pročitati %s\n", argv[1]);
        return 1;
    }
    for (const int strana : {48, 128, 256}) {
        // The second arg() fills both %2 marks, so 48 gives FOLDER/48x48/apps.
        const QString folder =
            QStringLiteral("%1/%2x%2/apps").arg(QString::fromLocal8Bit(argv[2])).arg(strana);
        // An exact match keeps its pixels unresampled; otherwise a 200x100 source becomes 48x24,
        // not 48x48.
        const QImage slika =
            ikona.size() == QSize(strana, strana)
                ? ikona
                : ikona.scaled(strana, strana, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        // mkpath runs first because save does not create directories; a failure leaves earlier
        // sizes on disk.
        if (!QDir().mkpath(folder) || !slika.save(folder + QStringLiteral("/ovranik.png"))) {
            std::fprintf(stderr, "ikone_paketa: ne mogu zapisati %s\n", qPrintable(folder));
            return 1;
        }
    }
    return 0;
}
