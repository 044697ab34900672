// Builds a ZIP archive in memory from named parts, for hand-made workbooks.
#pragma once

#include <zip.h>

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace ped::lista::test {

using Dijelovi = std::vector<std::pair<std::string, std::string>>;

inline std::string zip_bajtovi(const Dijelovi& dijelovi) {
    zip_error_t greska;
    zip_error_init(&greska);
    // The buffer source starts empty and grows; libzip writes the finished archive into it when
    // the archive is closed.
    zip_source_t* izvor = zip_source_buffer_create(nullptr, 0, 0, &greska);
    zip_t* z = zip_open_from_source(izvor, ZIP_TRUNCATE, &greska);
    if (!z) throw std::runtime_error("zip_open_from_source");
    // Closing the archive drops its reference to izvor, so this extra one keeps the bytes readable
    // afterwards; zip_source_free gives it back.
    zip_source_keep(izvor);
    for (const auto& [ime, sadrzaj] : dijelovi) {
        // The final 0 leaves the bytes owned by dijelovi, which must live until zip_close has read
        // them.
        zip_source_t* s = zip_source_buffer(z, sadrzaj.data(), sadrzaj.size(), 0);
        if (!s || zip_file_add(z, ime.c_str(), s, ZIP_FL_OVERWRITE) < 0)
            throw std::runtime_error("zip_file_add");
    }
    if (zip_close(z) != 0) throw std::runtime_error("zip_close");
    zip_stat_t st;
    zip_source_stat(izvor, &st);
    std::string bajtovi(st.size, '\0');
    zip_source_open(izvor);
    zip_source_read(izvor, bajtovi.data(), bajtovi.size());
    zip_source_close(izvor);
    zip_source_free(izvor);
    zip_error_fini(&greska);
    return bajtovi;
}

}  // namespace ped::lista::test
