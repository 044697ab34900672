/*
 * Turns a project into JSON text and back. ucitaj reads the file's bytes and procitaj checks them
 * in turn: size, syntax, version, the project's data, then the items. A fault in the structure or
 * the project's data refuses the whole file, while a wrong value inside an item becomes a message
 * in that item's neprocitano and the project still loads. Writing builds the complete text in
 * u_json before sacuvaj passes it to zapis. Numbers keep their po_vrijednosti mark both ways by
 * being a JSON number or a JSON text.
 */
#include "projekat/projekat.hpp"

#include <QByteArray>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QJsonValue>
#include <QString>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>

#include "ped_logic/detail_tekst.hpp"
#include "ped_logic/izbori.hpp"
#include "zapis/zapis.hpp"

namespace ped::projekat {

namespace {

// Larger files are refused before parsing: no real project comes close.
constexpr std::size_t NAJVECI_FAJL = 100u << 20;

// The length is passed along, so a zero character inside a JSON string does not cut the text
// short. b has to be a named value, because the pointer leads into it.
std::string u_utf8(const QString& s) {
    const QByteArray b = s.toUtf8();
    return std::string(b.constData(), static_cast<std::size_t>(b.size()));
}

// A string_view need not end in a zero, so the length is given explicitly.
QString kljuc(std::string_view k) {
    return QString::fromUtf8(k.data(), static_cast<qsizetype>(k.size()));
}

// Names the JSON kind for the messages, in the user's language.
std::string vrsta_json(const QJsonValue& v) {
    switch (v.type()) {
    case QJsonValue::Null: return "null";
    case QJsonValue::Bool: return "logička vrijednost";
    case QJsonValue::Double: return "broj";
    case QJsonValue::String: return "tekst";
    case QJsonValue::Array: return "niz";
    case QJsonValue::Object: return "objekat";
    case QJsonValue::Undefined: break;
    }
    return "nepoznato";
}

// Reads the fields of one JSON object, each into its target; a value of the
// wrong kind adds a message (and the file is refused).
class CitacObjekta {
public:
    // The object and the message list are held by reference and must outlive the reader; the place
    // name is its own copy.
    CitacObjekta(const QJsonObject& o, std::string mjesto, std::vector<std::string>& poruke)
        : o_(o), mjesto_(std::move(mjesto)), poruke_(poruke) {}

    void tekst(std::string_view k, std::string& cilj) {
        const QJsonValue v = o_.value(kljuc(k));
        // A missing key and null both leave cilj as it was, so files written before a field
        // existed can still be read.
        if (v.isUndefined() || v.isNull()) return;
        if (v.isString())
            cilj = u_utf8(v.toString());
        else
            pogresno(k, v, "tekst");
    }

private:
    // Builds, for a number under "naziv": projekat — "naziv": očekivano je tekst, a zapisano je
    // broj. The message goes to the file's list, and procitaj refuses the file when that list is
    // not empty.
    void pogresno(std::string_view k, const QJsonValue& v, std::string_view ocekivano) {
        std::string opis = vrsta_json(v);
        if (v.isString()) opis += " \"" + u_utf8(v.toString().left(40)) + "\"";
        poruke_.push_back(mjesto_ + " — \"" + std::string(k) + "\": očekivano je " +
                          std::string(ocekivano) + ", a zapisano je " + opis + ".");
    }

    const QJsonObject& o_;
    std::string mjesto_;
    std::vector<std::string>& poruke_;
};

// One item's values as text, for the one reader to check: a value of a kind
// that cannot stand for its field is a message the item fails with, never a
// default.
class CitacStavke {
public:
    // broj counts from 1 and becomes the "stavka 3" of the messages. The reader writes into s, so
    // s must outlive it.
    CitacStavke(const QJsonObject& o, std::size_t broj, Stavka& s)
        : o_(o), mjesto_("stavka " + std::to_string(broj)), s_(s) {}

    // A choice, number or unit: text, or a JSON number as its plain text.
    void tekst(std::string_view k, std::string& cilj) {
        const QJsonValue v = o_.value(kljuc(k));
        // A value not given is no fault: the field keeps what the item started with.
        if (v.isUndefined() || v.isNull()) return;
        // A text is taken exactly as written, unchecked. A finite number is turned into text, so
        // that both forms go through the same later check; anything else leaves cilj alone and
        // adds a message.
        if (v.isString())
            cilj = u_utf8(v.toString());
        else if (v.isDouble() && std::isfinite(v.toDouble()))
            cilj = broj_kao_tekst(v.toDouble());
        else
            pogresno(k, v, "tekst ili broj");
    }

    // A number: a JSON number is a value (as a workbook's numeric cell
    // gives it, read at full precision), a text as typed.
    void broj(std::string_view k, std::string& cilj, bool& po_vrijednosti) {
        tekst(k, cilj);
        // Looks at the JSON kind again, since cilj is text in both cases: 16 sets the mark, "16"
        // does not. A number that could not be taken into an empty cilj leaves it empty and so
        // gets no mark.
        po_vrijednosti = o_.value(kljuc(k)).isDouble() && !cilj.empty();
    }

    // Takes true and false, or a text that ped::zastavica understands. A number such as 1 is
    // refused with a message instead of being read as true.
    void zastavica(std::string_view k, bool& cilj) {
        const QJsonValue v = o_.value(kljuc(k));
        if (v.isUndefined() || v.isNull()) return;
        if (v.isBool()) {
            cilj = v.toBool();
            return;
        }
        // The namespace is needed because this member has the same name. The optional result
        // separates a text read as false from one not understood, which falls through to the
        // message.
        if (v.isString())
            if (const auto b = ped::zastavica(u_utf8(v.toString()))) {
                cilj = *b;
                return;
            }
        pogresno(k, v, "true ili false");
    }

    void kategorija(std::string_view k, std::optional<Kategorija>& cilj) {
        const QJsonValue v = o_.value(kljuc(k));
        if (v.isUndefined() || v.isNull()) return;
        if (v.isString()) {
            const std::string t = u_utf8(v.toString());
            // A text that is blank after trimming counts as not given, the same as null.
            if (detail::obrezi_celiju(t).empty()) return;
            // Assigns and tests in one step: an unknown text empties cilj and goes on to the
            // message, so no category is assumed.
            if ((cilj = kategorija_iz_teksta(t))) return;
        }
        pogresno(k, v, "null ili SEP, I, II, III, IV");
    }

private:
    void pogresno(std::string_view k, const QJsonValue& v, std::string_view ocekivano) {
        // A text is quoted up to its first 40 characters, enough to recognise the value without
        // filling the message with a long one.
        std::string opis = vrsta_json(v);
        if (v.isString()) opis += " \"" + u_utf8(v.toString().left(40)) + "\"";
        // The message stays with the item and not with the file, so one bad value does not keep
        // the other items from loading.
        s_.neprocitano.push_back(mjesto_ + " — \"" + std::string(k) + "\": očekivano je " +
                                 std::string(ocekivano) + ", a zapisano je " + opis + ".");
    }

    const QJsonObject& o_;
    std::string mjesto_;
    Stavka& s_;
};

// Version 1 wrote PS in bar and TS in °C and no units; version 2 the values
// as typed with their units; version 3 the fluid's data too.
Stavka procitaj_stavku(const QJsonObject& o, std::size_t broj) {
    Stavka s;
    // The reader holds a reference to s, so each call below fills the item that is returned.
    CitacStavke c(o, broj, s);
    c.tekst("vrsta_opreme", s.vrsta_opreme);
    c.tekst("faza_fluida", s.faza_fluida);
    c.tekst("grupa_fluida", s.grupa_fluida);
    // Each of the four numbers has its own mark in po_vrijednosti, found by its field;
    // dodaj_stavku uses the same index when writing.
    c.broj("ps", s.ps, s.po_vrijednosti[indeks(Polje::PS)]);
    c.broj("v", s.v, s.po_vrijednosti[indeks(Polje::V)]);
    c.broj("dn", s.dn, s.po_vrijednosti[indeks(Polje::DN)]);
    c.broj("ts", s.ts, s.po_vrijednosti[indeks(Polje::TS)]);
    c.tekst("osnov_pribora", s.osnov_pribora);
    c.kategorija("sig_pribor_kat_opreme", s.sig_pribor_kat_opreme);
    c.zastavica("nestabilni_gas", s.nestabilni_gas);
    c.zastavica("prenosni_aparat", s.prenosni_aparat);
    c.zastavica("ekspres_lonac", s.ekspres_lonac);
    c.zastavica("topla_voda", s.topla_voda);
    c.tekst("naziv_opreme", s.naziv_opreme);
    c.tekst("oznaka_projekta", s.oznaka_projekta);
    // No version number is looked at here: where a file has no units, these fields simply keep
    // their starting value.
    c.tekst("ps_jedinica", s.ps_jedinica);
    c.tekst("ts_jedinica", s.ts_jedinica);
    c.tekst("fluid", s.fluid);
    c.tekst("h_oznake", s.h_oznake);
    c.tekst("tacka_paljenja", s.tacka_paljenja);
    c.tekst("tacka_paljenja_jedinica", s.tacka_paljenja_jedinica);
    return s;
}

// The form of each refusal: no project and a single message. Callers test the missing project, and
// an open document then stays unchanged.
Ucitano odbijeno(std::string poruka) { return {std::nullopt, {std::move(poruka)}}; }

// ---------------------------------------------------------------------------
// Writing
// ---------------------------------------------------------------------------

void dodaj_tekst(std::string& izlaz, std::string_view tekst) {
    // Invalid UTF-8 becomes U+FFFD, so that every file written reads back.
    const QByteArray ispravno =
        QString::fromUtf8(tekst.data(), static_cast<qsizetype>(tekst.size())).toUtf8();
    // Gets a view into ispravno, which therefore has to live until the call is done.
    ped::detail::dodaj_json_tekst(
        izlaz, std::string_view(ispravno.constData(), static_cast<std::size_t>(ispravno.size())));
}

void dodaj_polje(std::string& izlaz, std::string_view k, std::string_view tekst,
                 bool prvo = false) {
    // The separator goes before the field, so the last one leaves no trailing comma, which JSON
    // forbids. The first field of an object, or a caller that separates lines itself, passes prvo.
    if (!prvo) izlaz += ", ";
    dodaj_tekst(izlaz, k);
    izlaz += ": ";
    dodaj_tekst(izlaz, tekst);
}

// A number given as a value is written as a JSON number, which reads back as
// a value; any other as the text typed.
void dodaj_broj(std::string& izlaz, std::string_view k, std::string_view tekst,
                bool po_vrijednosti) {
    // The text is parsed even when marked as a value: one that does not read as a number is
    // written as text, so it is kept and the JSON stays valid. Marked, "16" is written as 16;
    // unmarked, as "16".
    const Broj b = procitaj_broj(tekst);
    if (!po_vrijednosti || !b.je_broj()) {
        dodaj_polje(izlaz, k, tekst);
        return;
    }
    izlaz += ", ";
    dodaj_tekst(izlaz, k);
    izlaz += ": " + broj_kao_tekst(b.vrijednost);
}

void dodaj_zastavicu(std::string& izlaz, std::string_view k, bool b) {
    // The key is written without escaping, so it must be a plain name with no quotes or
    // backslashes.
    izlaz += ", \"" + std::string(k) + "\": " + (b ? "true" : "false");
}

// The keys in the order of POLJA_STAVKE.
void dodaj_stavku(std::string& izlaz, const Stavka& s) {
    izlaz += "{";
    // The one field without a comma before it; it has to stay first, or the flag must move with
    // it.
    dodaj_polje(izlaz, "vrsta_opreme", s.vrsta_opreme, true);
    dodaj_polje(izlaz, "faza_fluida", s.faza_fluida);
    dodaj_polje(izlaz, "grupa_fluida", s.grupa_fluida);
    dodaj_broj(izlaz, "ps", s.ps, s.po_vrijednosti[indeks(Polje::PS)]);
    dodaj_broj(izlaz, "v", s.v, s.po_vrijednosti[indeks(Polje::V)]);
    dodaj_broj(izlaz, "dn", s.dn, s.po_vrijednosti[indeks(Polje::DN)]);
    dodaj_broj(izlaz, "ts", s.ts, s.po_vrijednosti[indeks(Polje::TS)]);
    dodaj_polje(izlaz, "osnov_pribora", s.osnov_pribora);
    // No category is written as null, which the reader takes as not given.
    if (s.sig_pribor_kat_opreme)
        dodaj_polje(izlaz, "sig_pribor_kat_opreme", kod(*s.sig_pribor_kat_opreme));
    else
        izlaz += ", \"sig_pribor_kat_opreme\": null";
    dodaj_zastavicu(izlaz, "nestabilni_gas", s.nestabilni_gas);
    dodaj_zastavicu(izlaz, "prenosni_aparat", s.prenosni_aparat);
    dodaj_zastavicu(izlaz, "ekspres_lonac", s.ekspres_lonac);
    dodaj_zastavicu(izlaz, "topla_voda", s.topla_voda);
    dodaj_polje(izlaz, "naziv_opreme", s.naziv_opreme);
    dodaj_polje(izlaz, "oznaka_projekta", s.oznaka_projekta);
    dodaj_polje(izlaz, "ps_jedinica", s.ps_jedinica);
    dodaj_polje(izlaz, "ts_jedinica", s.ts_jedinica);
    dodaj_polje(izlaz, "fluid", s.fluid);
    dodaj_polje(izlaz, "h_oznake", s.h_oznake);
    dodaj_polje(izlaz, "tacka_paljenja", s.tacka_paljenja);
    // Only where given: the files of items in °C stay as they were.
    if (!s.tacka_paljenja_jedinica.empty())
        dodaj_polje(izlaz, "tacka_paljenja_jedinica", s.tacka_paljenja_jedinica);
    izlaz += "}";
}

}  // namespace

Ucitano procitaj(std::string_view bajtovi) {
    // Checked before parsing, so that an oversized file costs no parse. Exactly 100 MiB is still
    // accepted.
    if (bajtovi.size() > NAJVECI_FAJL)
        return odbijeno("Projekat je prevelik (više od 100 MB) i nije učitan.");
    // fromRawData wraps the bytes without copying them, so bajtovi must stay valid while they are
    // parsed.
    QJsonParseError greska{};
    const QJsonDocument dok = QJsonDocument::fromJson(
        QByteArray::fromRawData(bajtovi.data(), static_cast<qsizetype>(bajtovi.size())), &greska);
    if (greska.error != QJsonParseError::NoError)
        return odbijeno("Fajl nije ispravan JSON (greška kod bajta " +
                        std::to_string(greska.offset) + ") i nije učitan kao projekat.");
    if (!dok.isObject()) return odbijeno("Fajl nije projekat Ovranika: JSON nije objekat.");
    const QJsonObject o = dok.object();

    const QJsonValue verzija = o.value("verzija");
    if (verzija.isUndefined())
        return odbijeno("Fajl nije projekat Ovranika: nedostaje broj verzije (\"verzija\").");
    // Anything but a number gives -1. 2.5 differs from its floor, 2, and 0 is below 1, so both are
    // refused. The value stays a double, so a huge version is compared and printed without
    // overflowing an integer.
    const double v = verzija.toDouble(-1);
    if (!verzija.isDouble() || v != std::floor(v) || v < 1)
        return odbijeno("Fajl nije projekat Ovranika: neispravan broj verzije (\"verzija\").");
    // Keys this reader does not know are passed over without a message, so a newer file would lose
    // them at the next save; it is refused instead.
    if (v > VERZIJA)
        return odbijeno("Projekat je sačuvan novijom verzijom programa (verzija formata " +
                        broj_kao_tekst(v) + "); ova verzija programa čita verziju " +
                        std::to_string(VERZIJA) + ". Otvorite ga novijom verzijom Ovranika.");

    Ucitano rez{Projekat{}, {}};
    // Refers to the project inside rez, so what is filled in through p is what gets returned.
    Projekat& p = *rez.projekat;
    CitacObjekta c(o, "projekat", rez.poruke);
    // All of the project's data are read before the list of messages is looked at, so the user
    // sees each fault at once and not one per attempt.
    c.tekst("naziv", p.naziv);
    c.tekst("narucilac", p.narucilac);
    c.tekst("autor", p.autor);
    c.tekst("revizija", p.revizija);
    c.tekst("datum", p.datum);
    c.tekst("provjerio", p.provjerio);
    c.tekst("odobrio", p.odobrio);

    // A fault of the file's structure refuses it: a project read in part
    // would lose its items or data at the next save.
    const auto odbij_strukturu = [&](std::string poruka) {
        // An empty poruka means that the messages collected so far are the whole reason.
        if (!poruka.empty()) rez.poruke.push_back(std::move(poruka));
        // The messages are joined into one, so a refusal has the same form as the others from
        // odbijeno.
        std::string sve;
        for (const std::string& p : rez.poruke) sve += (sve.empty() ? "" : " ") + p;
        return odbijeno(sve + " Projekat nije učitan.");
    };
    if (!rez.poruke.empty()) return odbij_strukturu({});
    const QJsonValue stavke = o.value("stavke");
    // A project without items is valid: a missing or null list gives an empty project, not an
    // error.
    if (stavke.isUndefined() || stavke.isNull()) return rez;
    if (!stavke.isArray())
        return odbij_strukturu("projekat — \"stavke\": očekivan je niz, a zapisano je " +
                               vrsta_json(stavke) + ".");
    const QJsonArray niz = stavke.toArray();
    p.stavke.reserve(static_cast<std::size_t>(niz.size()));
    std::size_t broj = 0;
    for (const QJsonValue& s : niz) {
        // Raised before use, so that items are counted from 1 as in the messages.
        ++broj;
        // An element that is no object has no fields to keep, so the whole file is refused, unlike
        // an object with a wrong value in it.
        if (!s.isObject())
            return odbij_strukturu("stavka " + std::to_string(broj) +
                                   " — očekivan je objekat, a zapisano je " + vrsta_json(s) + ".");
        p.stavke.push_back(procitaj_stavku(s.toObject(), broj));
    }
    return rez;
}

Ucitano ucitaj(const std::string& putanja) {
    std::FILE* f = std::fopen(putanja.c_str(), "rb");
    if (!f) return odbijeno("Ne mogu otvoriti \"" + putanja + "\": " + std::strerror(errno) + ".");
    std::string sadrzaj;
    char buf[1 << 16];
    std::size_t n;
    // Stops soon after the limit is passed, so a huge file is not read whole. The limit is 1600
    // full buffers of 65536 bytes; at exactly that size one more read is still added, so a larger
    // file exceeds the limit and procitaj refuses it.
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0 && sadrzaj.size() <= NAJVECI_FAJL)
        sadrzaj.append(buf, n);
    // fread gives 0 both at the end and on an error, and ferror tells them apart; without it a
    // file read in part would be parsed as if complete.
    const bool uspjeh = !std::ferror(f);
    // Kept now because fclose may change errno before the message is made.
    const int kod_greske = errno;
    std::fclose(f);
    if (!uspjeh)
        return odbijeno("Ne mogu pročitati \"" + putanja + "\": " + std::strerror(kod_greske) +
                        ".");
    return procitaj(sadrzaj);
}

std::string u_json(const Projekat& p) {
    std::string s = "{\n  \"verzija\": " + std::to_string(VERZIJA) + ",\n";
    // Pointers save copying the texts; they stay valid because p outlives the table. The order
    // here is the order in the file.
    const std::pair<std::string_view, const std::string*> zaglavlje[]{
        {"naziv", &p.naziv},       {"narucilac", &p.narucilac}, {"autor", &p.autor},
        {"revizija", &p.revizija}, {"datum", &p.datum},         {"provjerio", &p.provjerio},
        {"odobrio", &p.odobrio},
    };
    for (const auto& [k, v] : zaglavlje) {
        s += "  ";
        // Passed as first each time, because the loop writes the separators itself. The comma
        // after the last line is right too, since "stavke" always follows.
        dodaj_polje(s, k, *v, true);
        s += ",\n";
    }
    s += "  \"stavke\": [";
    for (std::size_t i = 0; i < p.stavke.size(); ++i) {
        // One item to a line, with the comma before all but the first.
        s += i == 0 ? "\n    " : ",\n    ";
        dodaj_stavku(s, p.stavke[i]);
    }
    // An empty list closes on the same line as "[]"; otherwise the bracket gets a line of its own.
    s += p.stavke.empty() ? "]\n}\n" : "\n  ]\n}\n";
    return s;
}

// The text is complete before zapis::sacuvaj is called. What that throws passes through to the
// caller, and the document relies on it to keep its unsaved state.
void sacuvaj(const std::string& putanja, const Projekat& p) { zapis::sacuvaj(putanja, u_json(p)); }

}  // namespace ped::projekat
