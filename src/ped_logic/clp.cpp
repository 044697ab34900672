/*
 * Reads hazard statements as typed and derives from them the fluid group of Article 13 of
 * Directive 2014/68/EU. procitaj_h_oznake splits the text at separators, procitaj_dio splits a
 * piece at '+', and prepoznaj maps each part to a code of OZNAKE_CLP or to an error text.
 * grupa_po_clp then walks KLASE_CLANA_13 in order, with the codes, the flash point and TS, and
 * collects the reasons beside the group. It compares codes exactly, so it needs them in the
 * table's spelling, which the reading step supplies. The tables are constant and no state is kept
 * between calls.
 */
#include "ped_logic/clp.hpp"

#include <algorithm>
#include <cctype>

#include "ped_logic/jedinice.hpp"

namespace ped {

namespace {

// Hazard statements per class: CLP Annex I, Parts 2 and 3, and Annex III.
constexpr std::string_view H_EKSPLOZIVI[] = {"H200", "H201", "H202", "H203", "H204", "H205"};
// H232: pyrophoric gases are flammable gases of category 1A.
constexpr std::string_view H_ZAPALJIVI_GASOVI[] = {"H220", "H221", "H230", "H231", "H232"};
constexpr std::string_view H_OKSIDUJUCI_GASOVI[] = {"H270"};
constexpr std::string_view H_ZAPALJIVE_TECNOSTI[] = {"H224", "H225"};
// Kept apart from H224 and H225 because category 3 counts only when TS lies above the flash point;
// the other two count without a condition.
constexpr std::string_view H_ZAPALJIVE_TECNOSTI_3[] = {"H226"};
constexpr std::string_view H_ZAPALJIVE_CVRSTE[] = {"H228"};
// Serves points (vii) and (xiii): self-reactive substances and organic peroxides carry the same
// statements.
constexpr std::string_view H_SAMOREAGUJUCE[] = {"H240", "H241", "H242"};
// Serves points (viii) and (ix), because H250 does not tell a liquid from a solid.
constexpr std::string_view H_PIROFORNE[] = {"H250"};
constexpr std::string_view H_SA_VODOM[] = {"H260", "H261"};
// Serves points (xi) and (xii), liquids and solids alike.
constexpr std::string_view H_OKSIDUJUCE[] = {"H271", "H272"};
constexpr std::string_view H_ORALNA[] = {"H300"};
constexpr std::string_view H_DERMALNA[] = {"H310"};
// Category 3 (H331) belongs here, while the oral and dermal lists stop at category 2 and so leave
// out H301 and H311.
constexpr std::string_view H_INHALACIONA[] = {"H330", "H331"};
constexpr std::string_view H_STOT_SE[] = {"H370"};

}  // namespace

// CLP Annex III (physical, health and environmental statements, then the
// EUH statements of the hazard classes added by Delegated Regulation (EU)
// 2023/707) and Annex II, Parts 1 and 2, each with the hazard class and
// category of CLP Annex I or the kind of supplemental statement.
const std::array<OznakaClp, 112> OZNAKE_CLP{{
    {"H200", "nestabilni eksplozivi"},
    {"H201", "eksplozivi, podklasa 1.1"},
    {"H202", "eksplozivi, podklasa 1.2"},
    {"H203", "eksplozivi, podklasa 1.3"},
    {"H204", "eksplozivi, podklasa 1.4"},
    {"H205", "eksplozivi, podklasa 1.5"},
    {"H206", "desenzibilisani eksplozivi, kategorija 1"},
    {"H207", "desenzibilisani eksplozivi, kategorije 2 i 3"},
    {"H208", "desenzibilisani eksplozivi, kategorija 4"},
    {"H220", "zapaljivi gasovi, kategorija 1A"},
    {"H221", "zapaljivi gasovi, kategorije 1B i 2"},
    {"H222", "aerosoli, kategorija 1"},
    {"H223", "aerosoli, kategorija 2"},
    {"H224", "zapaljive tečnosti, kategorija 1"},
    {"H225", "zapaljive tečnosti, kategorija 2"},
    {"H226", "zapaljive tečnosti, kategorija 3"},
    {"H228", "zapaljive čvrste materije, kategorije 1 i 2"},
    {"H229", "aerosoli, kategorije 1 do 3"},
    {"H230", "zapaljivi gasovi, kategorija 1A, hemijski nestabilni gas A"},
    {"H231", "zapaljivi gasovi, kategorija 1A, hemijski nestabilni gas B"},
    {"H232", "zapaljivi gasovi, kategorija 1A, piroforni gas"},
    {"H240", "samoreagujuće supstance i organski peroksidi, tip A"},
    {"H241", "samoreagujuće supstance i organski peroksidi, tip B"},
    {"H242", "samoreagujuće supstance i organski peroksidi, tipovi C do F"},
    {"H250", "piroforne tečnosti i čvrste materije, kategorija 1"},
    {"H251", "samozagrijavajuće supstance, kategorija 1"},
    {"H252", "samozagrijavajuće supstance, kategorija 2"},
    {"H260", "u dodiru s vodom oslobađaju zapaljive gasove, kategorija 1"},
    {"H261", "u dodiru s vodom oslobađaju zapaljive gasove, kategorije 2 i 3"},
    {"H270", "oksidujući gasovi, kategorija 1"},
    {"H271", "oksidujuće tečnosti i čvrste materije, kategorija 1"},
    {"H272", "oksidujuće tečnosti i čvrste materije, kategorije 2 i 3"},
    {"H280", "gasovi pod pritiskom (komprimirani, ukapljeni, rastvoreni)"},
    {"H281", "gasovi pod pritiskom (pothlađeni ukapljeni)"},
    {"H290", "nagrizajuće za metale, kategorija 1"},
    {"H300", "akutna oralna toksičnost, kategorije 1 i 2"},
    {"H301", "akutna oralna toksičnost, kategorija 3"},
    {"H302", "akutna oralna toksičnost, kategorija 4"},
    {"H304", "opasnost od aspiracije, kategorija 1"},
    {"H310", "akutna dermalna toksičnost, kategorije 1 i 2"},
    {"H311", "akutna dermalna toksičnost, kategorija 3"},
    {"H312", "akutna dermalna toksičnost, kategorija 4"},
    {"H314", "nagrizanje kože, kategorija 1"},
    {"H315", "nadražaj kože, kategorija 2"},
    {"H317", "senzibilizacija kože, kategorija 1"},
    {"H318", "teško oštećenje oka, kategorija 1"},
    {"H319", "nadražaj oka, kategorija 2"},
    {"H330", "akutna inhalaciona toksičnost, kategorije 1 i 2"},
    {"H331", "akutna inhalaciona toksičnost, kategorija 3"},
    {"H332", "akutna inhalaciona toksičnost, kategorija 4"},
    {"H334", "senzibilizacija disajnih puteva, kategorija 1"},
    {"H335", "STOT jednokratna izloženost, kategorija 3 (nadražaj disajnih puteva)"},
    {"H336", "STOT jednokratna izloženost, kategorija 3 (narkotički učinak)"},
    {"H340", "mutagenost zametnih stanica, kategorija 1A i 1B"},
    {"H341", "mutagenost zametnih stanica, kategorija 2"},
    {"H350", "karcinogenost, kategorija 1A i 1B"},
    {"H350i", "karcinogenost, kategorija 1A i 1B (udisanjem)"},
    {"H351", "karcinogenost, kategorija 2"},
    {"H360", "reproduktivna toksičnost, kategorija 1A i 1B"},
    {"H360F", "reproduktivna toksičnost, kategorija 1A i 1B (plodnost)"},
    {"H360D", "reproduktivna toksičnost, kategorija 1A i 1B (plod)"},
    {"H360FD", "reproduktivna toksičnost, kategorija 1A i 1B (plodnost i plod)"},
    {"H360Fd", "reproduktivna toksičnost, kategorija 1A i 1B (plodnost; sumnja: plod)"},
    {"H360Df", "reproduktivna toksičnost, kategorija 1A i 1B (plod; sumnja: plodnost)"},
    {"H361", "reproduktivna toksičnost, kategorija 2"},
    {"H361f", "reproduktivna toksičnost, kategorija 2 (plodnost)"},
    {"H361d", "reproduktivna toksičnost, kategorija 2 (plod)"},
    {"H361fd", "reproduktivna toksičnost, kategorija 2 (plodnost i plod)"},
    {"H362", "reproduktivna toksičnost, dodatna kategorija (dojenje)"},
    {"H370", "STOT jednokratna izloženost, kategorija 1"},
    {"H371", "STOT jednokratna izloženost, kategorija 2"},
    {"H372", "STOT ponavljana izloženost, kategorija 1"},
    {"H373", "STOT ponavljana izloženost, kategorija 2"},
    {"H400", "opasno po vodenu sredinu, akutna kategorija 1"},
    {"H410", "opasno po vodenu sredinu, hronična kategorija 1"},
    {"H411", "opasno po vodenu sredinu, hronična kategorija 2"},
    {"H412", "opasno po vodenu sredinu, hronična kategorija 3"},
    {"H413", "opasno po vodenu sredinu, hronična kategorija 4"},
    {"H420", "opasno po ozonski omotač, kategorija 1"},
    {"EUH014", "dopunska: burno reaguje s vodom"},
    {"EUH018", "dopunska: zapaljive/eksplozivne smješe para i vazduha"},
    {"EUH019", "dopunska: eksplozivni peroksidi"},
    {"EUH044", "dopunska: eksplozija zagrijavanjem u zatvorenom"},
    {"EUH029", "dopunska: s vodom oslobađa otrovni gas"},
    {"EUH031", "dopunska: s kiselinama oslobađa otrovni gas"},
    {"EUH032", "dopunska: s kiselinama oslobađa vrlo otrovni gas"},
    {"EUH066", "dopunska: isušivanje ili pucanje kože"},
    {"EUH070", "dopunska: otrovno u dodiru s očima"},
    {"EUH071", "dopunska: nagrizajuće za disajne puteve"},
    {"EUH380", "endokrini poremećaji po zdravlje ljudi, kategorija 1"},
    {"EUH381", "endokrini poremećaji po zdravlje ljudi, kategorija 2"},
    {"EUH430", "endokrini poremećaji po okoliš, kategorija 1"},
    {"EUH431", "endokrini poremećaji po okoliš, kategorija 2"},
    {"EUH440", "PBT"},
    {"EUH441", "vPvB"},
    {"EUH450", "PMT"},
    {"EUH451", "vPvM"},
    {"EUH201", "dopunska za smješe: olovo"},
    {"EUH201A", "dopunska za smješe: olovo (djeca)"},
    {"EUH202", "dopunska za smješe: cijanoakrilat"},
    {"EUH203", "dopunska za smješe: hrom(VI)"},
    {"EUH204", "dopunska za smješe: izocijanati"},
    {"EUH205", "dopunska za smješe: epoksidi"},
    {"EUH206", "dopunska za smješe: aktivni hlor"},
    {"EUH207", "dopunska za smješe: kadmijum"},
    {"EUH208", "dopunska za smješe: senzibilizator"},
    {"EUH209", "dopunska za smješe: lako zapaljivo u upotrebi"},
    {"EUH209A", "dopunska za smješe: zapaljivo u upotrebi"},
    {"EUH210", "dopunska za smješe: sigurnosni list na zahtjev"},
    {"EUH211", "dopunska za smješe: respirabilne kapljice pri prskanju"},
    {"EUH212", "dopunska za smješe: respirabilna prašina pri upotrebi"},
    {"EUH401", "dopunska: uputstvo za upotrebu (sredstva za zaštitu bilja)"},
}};

// Compared as whole strings with the codes joined by '+', so an entry must use the table's
// spelling and no blanks.
const std::array<std::string_view, 12> KOMBINOVANE_OZNAKE{
    "H300+H310", "H300+H330",      "H310+H330", "H300+H310+H330", "H301+H311", "H301+H331",
    "H311+H331", "H301+H311+H331", "H302+H312", "H302+H332",      "H312+H332", "H302+H312+H332"};

// Article 13(1)(a) of Directive 2014/68/EU, points (i) to (xvii).
const std::array<KlasaOpasnosti, 17> KLASE_CLANA_13{{
    {"(i)", "nestabilni eksplozivi ili eksplozivi podklasa 1.1, 1.2, 1.3, 1.4 i 1.5", H_EKSPLOZIVI},
    {"(ii)", "zapaljivi gasovi, kategorije 1 i 2", H_ZAPALJIVI_GASOVI},
    {"(iii)", "oksidujući gasovi, kategorija 1", H_OKSIDUJUCI_GASOVI},
    {"(iv)", "zapaljive tečnosti, kategorije 1 i 2", H_ZAPALJIVE_TECNOSTI},
    {"(v)", "zapaljive tečnosti, kategorija 3, kada je TS iznad tačke paljenja",
     H_ZAPALJIVE_TECNOSTI_3, true},
    {"(vi)", "zapaljive čvrste materije, kategorije 1 i 2", H_ZAPALJIVE_CVRSTE},
    {"(vii)", "samoreagujuće supstance i smješe, tipovi A do F", H_SAMOREAGUJUCE},
    {"(viii)", "piroforne tečnosti, kategorija 1", H_PIROFORNE},
    {"(ix)", "piroforne čvrste materije, kategorija 1", H_PIROFORNE},
    {"(x)",
     "supstance i smješe koje u dodiru s vodom oslobađaju zapaljive gasove, kategorije 1, 2 i 3",
     H_SA_VODOM},
    {"(xi)", "oksidujuće tečnosti, kategorije 1, 2 i 3", H_OKSIDUJUCE},
    {"(xii)", "oksidujuće čvrste materije, kategorije 1, 2 i 3", H_OKSIDUJUCE},
    {"(xiii)", "organski peroksidi, tipovi A do F", H_SAMOREAGUJUCE},
    {"(xiv)", "akutna oralna toksičnost, kategorije 1 i 2", H_ORALNA},
    {"(xv)", "akutna dermalna toksičnost, kategorije 1 i 2", H_DERMALNA},
    {"(xvi)", "akutna inhalaciona toksičnost, kategorije 1, 2 i 3", H_INHALACIONA},
    {"(xvii)", "specifična toksičnost za ciljni organ - jednokratna izloženost, kategorija 1",
     H_STOT_SE},
}};

// Gives the reference used in the reasons, such as "član 13(1)(a)(v)"; the parentheses of the
// point come from the table.
std::string citat(const KlasaOpasnosti& k) { return "član 13(1)(a)" + std::string(k.tacka); }

namespace {

// '+' joins the parts of a combined statement and is no separator here.
bool je_razdjelnik(char c) {
    return c == ',' || c == ';' || c == '/' || c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

bool je_cifra(char c) { return c >= '0' && c <= '9'; }
bool je_slovo(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
// The cast matters: std::tolower is undefined for a negative char, which a byte of a letter such
// as "č" can be.
char malo(char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); }

bool jednako_bez_velicine(std::string_view a, std::string_view b) {
    // The sizes are compared first, because this form of std::equal takes no end for b and would
    // read past a shorter one.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                              [](char x, char y) { return malo(x) == malo(y); });
}

// Statements CLP no longer has: what to write instead.
struct UkinutaOznaka {
    // umjesto is placed inside the parentheses of the message, after "ukinuta; ", so it is written
    // without a capital or a full stop.
    std::string_view kod, umjesto;
};
// None of these codes is in OZNAKE_CLP. Without this list they would get the general "not from
// CLP" message, with no hint of what replaced them.
constexpr UkinutaOznaka UKINUTE[] = {
    {"EUH001", "desenzibilisani eksplozivi su danas H206 do H208"},
    {"EUH006", "upišite važeće H oznake iz sigurnosno-tehničkog lista"},
    {"EUH059", "opasnost po ozonski omotač je danas H420"},
};

// Puts the piece in quotes before the reason, so zasto must read on as the rest of the sentence
// and bring its own full stop.
std::string neispravna(std::string_view dio, std::string_view zasto) {
    return "\"" + std::string(dio) + "\" " + std::string(zasto);
}

// One statement as typed: "h225" -> "H225", "euh066" -> "EUH066", "H360fD"
// -> "H360fD" (the letters as typed); nothing for a piece of another form.
std::optional<std::string> oblik_oznake(std::string_view dio) {
    std::size_t i = 0;
    // Asks for more than three characters, so a bare "EUH" is refused here and, as it does not
    // begin with H, by the next test too.
    if (dio.size() > 3 && jednako_bez_velicine(dio.substr(0, 3), "EUH"))
        i = 3;
    else if (!dio.empty() && (dio[0] == 'H' || dio[0] == 'h'))
        i = 1;
    else
        return std::nullopt;
    const std::string_view ostatak = dio.substr(i);
    // Three digits and at most two letters, as in "H360FD". "H22" leaves two characters and is
    // refused; this test also keeps the begin() + 3 below within the text.
    if (ostatak.size() < 3 || ostatak.size() > 5) return std::nullopt;
    if (!std::all_of(ostatak.begin(), ostatak.begin() + 3, je_cifra)) return std::nullopt;
    if (!std::all_of(ostatak.begin() + 3, ostatak.end(), je_slovo)) return std::nullopt;
    // Only the prefix is put in capitals. The case of the trailing letters carries meaning (H360FD
    // and H360Fd are different statements), so it is left for prepoznaj to judge.
    return std::string(i == 3 ? "EUH" : "H") + std::string(ostatak);
}

// The table's code of a statement of the right form: the same letters, or
// the only code that differs in their case; else why not.
struct Prepoznata {
    // Exactly one of the two is filled. kod views the text of the constant table, not the typed
    // piece, so it outlives the input.
    std::optional<std::string_view> kod;
    std::string greska;
};
// Tries in order: the form, the withdrawn codes, an exact match, then a match that ignores case.
// The piece is quoted in errors as it was typed, not in its normalised form.
Prepoznata prepoznaj(std::string_view dio) {
    const auto oblik = oblik_oznake(dio);
    if (!oblik) return {std::nullopt, neispravna(dio, "nije oznaka opasnosti (npr. H225, H319).")};
    for (const UkinutaOznaka& u : UKINUTE)
        if (jednako_bez_velicine(*oblik, u.kod))
            return {std::nullopt,
                    neispravna(dio, "nije oznaka opasnosti iz važećeg CLP-a (ukinuta; " +
                                        std::string(u.umjesto) + ").")};
    // The exact match must come before the loose one: "H360FD" is a code of its own, yet without
    // regard to case it also matches H360Fd and would be reported as ambiguous.
    if (const OznakaClp* o = nadji_oznaku(*oblik)) return {o->kod, {}};
    std::vector<std::string_view> slicne;
    for (const OznakaClp& o : OZNAKE_CLP)
        if (jednako_bez_velicine(o.kod, *oblik)) slicne.push_back(o.kod);
    // One candidate is accepted as a slip of case: "H350I" becomes H350i and "H360df" becomes
    // H360Df.
    if (slicne.size() == 1) return {slicne[0], {}};
    // Several candidates are not guessed between. "H360fD" fits both H360FD and H360Fd, so the
    // message names them joined by " ili ".
    if (slicne.size() > 1) {
        std::string s;
        for (std::string_view k : slicne) s += (s.empty() ? "" : " ili ") + std::string(k);
        return {std::nullopt, neispravna(dio, "nije jednoznačna oznaka opasnosti (" + s + ").")};
    }
    return {std::nullopt, neispravna(dio,
                                     "nije oznaka opasnosti iz CLP-a (Uredba (EZ) br. "
                                     "1272/2008, Prilozi II i III).")};
}

// Compares exactly, with case, so "h225" in the list would not be found as "H225".
bool sadrzi(std::span<const std::string> oznake, std::string_view h) {
    return std::find(oznake.begin(), oznake.end(), h) != oznake.end();
}

// "TS = 30,0001 °C" and "30 °C": the digits that show TS against the flash point.
ParBrojeva ts_i_tacka(double ts, double tacka_paljenja) {
    // Both numbers are formatted together, so that their shown digits can be compared; the unit is
    // added afterwards.
    ParBrojeva p = fmt_para(ts, tacka_paljenja, DECIMALE_CELZIJUSA);
    return {"TS = " + p.a + " °C", p.b + " °C"};
}

// The statements of a class among those given, as "H330, H331", that no
// earlier point counted; they count for this one.
std::string nadjene(const KlasaOpasnosti& k, std::span<const std::string> oznake,
                    std::vector<std::string_view>& uracunate) {
    // The result follows the order of the class's list, not of the input. uracunate is both read
    // and extended: H250 is claimed by point (viii), so point (ix) then gets an empty text and
    // adds no second reason for the same statement.
    std::string s;
    for (std::string_view h : k.h_oznake)
        if (sadrzi(oznake, h) &&
            std::find(uracunate.begin(), uracunate.end(), h) == uracunate.end()) {
            s += (s.empty() ? "" : ", ") + std::string(h);
            uracunate.push_back(h);
        }
    return s;
}

// Desensitised explosives: a class Article 13(1)(a) does not name.
constexpr std::string_view H_DESENZIBILISANI[] = {"H206", "H207", "H208"};

// Gives an empty text when none of the three statements is present. It only words the warning; the
// group is not touched here.
std::string upozorenje_desenzibilisani(std::span<const std::string> oznake) {
    std::string h;
    for (std::string_view d : H_DESENZIBILISANI)
        if (sadrzi(oznake, d)) h += (h.empty() ? "" : ", ") + std::string(d);
    if (h.empty()) return {};
    return "Upozorenje: " + h +
           " - desenzibilisani eksplozivi: član 13(1)(a) ne navodi ovu klasu i grupa se po njoj "
           "ne određuje; bez sredstva za desenzibilizaciju (npr. isparavanjem u opremi) fluid je "
           "eksploziv iz tačke (i), grupa 1.";
}

// Point (v): whether TS lies above the flash point, and the words why.
struct Poredjenje {
    // iznad decides the group and tekst is set into the reason, so both must come from the same
    // branch.
    bool iznad;
    std::string tekst;
};
// A missing value counts as "above", the stricter outcome, and the text says so. When both are
// missing, the flash point is the one named.
Poredjenje uporedi(std::optional<double> tacka_paljenja, std::optional<double> ts) {
    if (!tacka_paljenja) return {true, "tačka paljenja nije data, uzeto je strože: TS iznad nje"};
    if (!ts) return {true, "TS nije dat, uzeto je strože: TS iznad tačke paljenja"};
    const ParBrojeva t = ts_i_tacka(*ts, *tacka_paljenja);
    // Strictly above: with TS = 55 and a flash point of 55 the result is false and point (v) does
    // not apply. The numbers are compared unrounded, whatever digits the text shows.
    if (*ts > *tacka_paljenja) return {true, t.a + " iznad tačke paljenja " + t.b};
    return {false, t.a + " nije iznad tačke paljenja " + t.b};
}

}  // namespace

// Looks for the exact spelling, case included. The pointer leads into the constant table, so the
// caller does not own it; an unknown code gives nullptr.
const OznakaClp* nadji_oznaku(std::string_view kod) {
    for (const OznakaClp& o : OZNAKE_CLP)
        if (o.kod == kod) return &o;
    return nullptr;
}

namespace {

// A piece between separators: one statement, or a combination of them.
void procitaj_dio(std::string_view dio, ProcitaneOznake& r) {
    std::vector<std::string_view> dijelovi;
    // The condition is <= so that an empty last part is kept. "H300+H310" gives parts at 0 and 5
    // and ends with i = 10; "H300+" gives "H300" and an empty part, which is then reported as no
    // statement.
    for (std::size_t i = 0; i <= dio.size();) {
        // find gives npos when no '+' is left; min turns that into the end of the piece, so i =
        // plus + 1 ends the loop.
        const std::size_t plus = std::min(dio.find('+', i), dio.size());
        dijelovi.push_back(dio.substr(i, plus - i));
        i = plus + 1;
    }
    std::string kombinacija;
    bool sve_poznate = true;
    for (std::string_view d : dijelovi) {
        const Prepoznata p = prepoznaj(d);
        if (!p.kod) {
            // A bad part does not discard the good ones beside it: those still enter r.oznake, and
            // only the check of the combination is dropped.
            r.neispravne.push_back(p.greska);
            sve_poznate = false;
            continue;
        }
        // Built from the table's codes, not the typed text, so "h300+h310" is found as
        // "H300+H310".
        kombinacija += (kombinacija.empty() ? "" : "+") + std::string(*p.kod);
        // Repeated statements are kept once, in the order of first appearance across the whole
        // text.
        if (!sadrzi(r.oznake, *p.kod)) r.oznake.emplace_back(*p.kod);
    }
    // A note, not an error: the parts are all valid and already stored. With an unknown part the
    // note is left out, since that part has its own message.
    if (dijelovi.size() > 1 && sve_poznate &&
        std::find(KOMBINOVANE_OZNAKE.begin(), KOMBINOVANE_OZNAKE.end(), kombinacija) ==
            KOMBINOVANE_OZNAKE.end())
        r.napomene.push_back(kombinacija +
                             " nije kombinovana oznaka iz Priloga III CLP-a; oznake su pročitane "
                             "pojedinačno.");
}

}  // namespace

ProcitaneOznake procitaj_h_oznake(std::string_view tekst) {
    ProcitaneOznake r;
    std::size_t i = 0;
    while (i < tekst.size() && je_razdjelnik(tekst[i])) ++i;
    // Trims separators at both ends only for the comparison below, so " nema; " still counts as
    // "nema". The loop after it works on the full text, starting from i.
    std::size_t k = tekst.size();
    while (k > i && je_razdjelnik(tekst[k - 1])) --k;
    const std::string_view cijeli = tekst.substr(i, k - i);
    // "nema" or "-" must be the whole entry. In "H225, nema" the word is read as a statement and
    // reported. A text that is empty or holds only separators does not get here as "nema": it
    // returns with empty lists.
    if (jednako_bez_velicine(cijeli, "nema") || cijeli == "-") {
        r.nema = true;
        return r;
    }
    while (i < tekst.size()) {
        if (je_razdjelnik(tekst[i])) {
            ++i;
            continue;
        }
        // The first character is no separator, so the piece has at least one character and i moves
        // forward in each round.
        std::size_t kraj = i;
        while (kraj < tekst.size() && !je_razdjelnik(tekst[kraj])) ++kraj;
        procitaj_dio(tekst.substr(i, kraj - i), r);
        i = kraj;
    }
    return r;
}

std::string spoji_oznake(std::span<const std::string> oznake) {
    std::string s;
    for (const auto& h : oznake) s += (s.empty() ? "" : ", ") + h;
    return s;
}

// Either number may be missing. The function itself only ever assigns group 1, so the closing
// branch for group 2 relies on the value GrupaPoClp starts with.
GrupaPoClp grupa_po_clp(std::span<const std::string> h_oznake, std::optional<double> tacka_paljenja,
                        std::optional<double> ts) {
    GrupaPoClp r;
    // Set when point (v) has compared two given numbers, so that the last sentence of point (a)
    // does not state the same comparison again.
    bool tacka_paljenja_recena = false;
    // Set when H226 was found but TS is not above the flash point. That reason already shows the
    // numbers, so the group 2 text leaves them out.
    bool h226_ne_vazi = false;
    // Shared by all rounds of the loop, which is what lets a statement count once, for the first
    // point that lists it.
    std::vector<std::string_view> uracunate;
    for (const KlasaOpasnosti& k : KLASE_CLANA_13) {
        const std::string h = nadjene(k, h_oznake, uracunate);
        if (h.empty()) continue;
        const std::string klasa = h + " - " + std::string(k.naziv);
        if (!k.iznad_tacke_paljenja) {
            r.grupa = 1;
            r.obrazlozenje.push_back(klasa + " (" + citat(k) + "): grupa 1.");
            continue;
        }
        // Reached for point (v) alone. H226 with a flash point of 40 and TS of 60 gives group 1;
        // with TS of 30 it adds a reason why the point does not apply, and the group stays as it
        // was.
        const Poredjenje p = uporedi(tacka_paljenja, ts);
        tacka_paljenja_recena = tacka_paljenja.has_value() && ts.has_value();
        if (p.iznad) {
            r.grupa = 1;
            r.obrazlozenje.push_back(klasa + "; " + p.tekst + " (" + citat(k) + "): grupa 1.");
        } else {
            h226_ne_vazi = true;
            r.obrazlozenje.push_back(h + " - zapaljiva tečnost, kategorija 3, ali " + p.tekst +
                                     ": " + citat(k) + " se ne primjenjuje.");
        }
    }
    // The last sentence of point (a): any fluid above its flash point.
    if (tacka_paljenja && ts && *ts > *tacka_paljenja && !tacka_paljenja_recena) {
        // Applies whatever the statements are: a fluid with none, a flash point of 60 and TS of
        // 80, is group 1. It is also added as a further reason when a class has already set the
        // group.
        r.grupa = 1;
        const ParBrojeva t = ts_i_tacka(*ts, *tacka_paljenja);
        r.obrazlozenje.push_back(t.a + " je iznad tačke paljenja " + t.b +
                                 " (član 13(1)(a), posljednja rečenica): grupa 1.");
    }
    if (r.grupa == 2) {
        std::string s = "Nijedna klasa opasnosti iz člana 13(1)(a) se ne primjenjuje (";
        s += h_oznake.empty() ? "bez H oznaka" : "H oznake: " + spoji_oznake(h_oznake);
        s += ")";
        // With both numbers given, TS cannot be above the flash point here, because point (v) or
        // the sentence above would have set group 1. The wording "nije iznad" therefore needs no
        // test of its own.
        if (tacka_paljenja && ts && !h226_ne_vazi)
            s += "; " + ts_i_tacka(*ts, *tacka_paljenja).a + " nije iznad tačke paljenja " +
                 ts_i_tacka(*ts, *tacka_paljenja).b;
        s += ": grupa 2 (član 13(1)(b)).";
        r.obrazlozenje.push_back(s);
    }
    // Comes last and leaves the group alone, so the warning stands beside either result. H206 by
    // itself gives group 2 with this text after the reason.
    if (std::string u = upozorenje_desenzibilisani(h_oznake); !u.empty()) {
        // Copied first and moved second; in the opposite order the reasons would receive a
        // moved-from string.
        r.obrazlozenje.push_back(u);
        r.napomene.push_back(std::move(u));
    }
    return r;
}

}  // namespace ped
