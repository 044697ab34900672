// Ovranik: classification of pressure equipment under Directive 2014/68/EU.
#include "pokretanje.hpp"

int main(int argc, char** argv) { return pokreni(argc, argv); }
