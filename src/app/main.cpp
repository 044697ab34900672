// Ovranik: classification of pressure equipment under Directive 2014/68/EU.
#include "app/argumenti.hpp"
#include "app/pokreni.hpp"

int main(int argc, char** argv) {
    if (const auto status = odgovori_na_argumente(argc, argv)) return *status;
    return pokreni(argc, argv);
}
