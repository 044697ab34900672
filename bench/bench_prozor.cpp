// The desktop program: from process start to the main window built (without
// the splash's waiting), and one calculate command with the grid cached.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QLineEdit>
#include <chrono>
#include <cstdio>
#include <memory>

#include "app/glavni_prozor.hpp"
#include "ped_charts/platno.hpp"

namespace {

const QString FORMA = QStringLiteral(OVRANIK_UI_DIR "/main.ui");
std::unique_ptr<GlavniProzor> prozor;

void BM_izracunaj(benchmark::State& state) {
    const WidgetiForme& f = prozor->forma();
    f.w<QLineEdit>(QStringLiteral("spinPS"))->setText(QStringLiteral("10"));
    f.w<QLineEdit>(QStringLiteral("spinV"))->setText(QStringLiteral("100"));
    prozor->izracunaj();  // samples table 2 once
    for (auto _ : state) prozor->izracunaj();
}
BENCHMARK(BM_izracunaj)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    const auto pocetak = std::chrono::steady_clock::now();
    QApplication app(argc, argv);
    QApplication::setStyle(QStringLiteral("Fusion"));
    prozor = std::make_unique<GlavniProzor>(FORMA);
    const double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - pocetak)
            .count();
    std::printf("od pokretanja do izgrađenog glavnog prozora: %.1f ms\n", ms);
    prozor->resize(1400, 900);
    prozor->show();

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    prozor.reset();
    return 0;
}
