// The chambers of a list (Article 13(2)): rows with the same project label
// and a chamber's name are one vessel, wherever they stand in the list.
#pragma once

#include <functional>
#include <vector>

#include "lista/red_unosa.hpp"

namespace ovranik::cli {

// Hands rows on in their order. A list with a chamber column waits for its
// end, when every vessel is decided: its name and kind
// come from its first row (a later row naming another fails every row of
// the vessel), a chamber that fails fails the vessel's other rows, and each
// of its rows gets the vessel's classification. A row without a chamber
// that bears a vessel's label fails.
class SkupljacKomora {
public:
    // `komore`: whether the list has a chamber column; without one rows go on at once.
    SkupljacKomora(const std::function<void(RedUnosa&&)>& obradi, bool komore)
        : obradi_(obradi), cekaj_(komore) {}
    void dodaj(RedUnosa&& red);
    // Decides the vessels and hands on the rows that waited.
    void zavrsi();

private:
    const std::function<void(RedUnosa&&)>& obradi_;
    bool cekaj_;
    std::vector<RedUnosa> cekaju_;
};

}  // namespace ovranik::cli
