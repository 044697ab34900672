#include "ped_report/raspored.hpp"

#include <QBuffer>
#include <QFile>
#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>
#include <QGlyphRun>
#include <QImage>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QRawFont>
#include <QRegularExpression>
#include <QTextLayout>
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <list>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <unordered_map>
#include <utility>

#include "ped_charts/fontovi.hpp"
#include "zapis/zapis.hpp"

namespace ped::izvjestaj {

namespace {

constexpr double PT_PO_MM = 72.0 / 25.4;
constexpr int DPI_PDF = 1200;
constexpr double TOLERANCIJA_PT = 0.01;  // rounding of summed heights
// Data rows of a table that is kept on one page where it fits.
constexpr std::size_t NAJVISE_CIJELIH_REDOVA = 10;

double pt(double mm) { return mm * PT_PO_MM; }

// ---- Fonts ------------------------------------------------------------------

struct Lice {
    QString porodica;
    int tezina = QFont::Normal;
    bool kurziv = false;
};

std::map<QString, Lice>& imena_fontova() {
    static std::map<QString, Lice> imena;
    return imena;
}

Lice lice(const QString& ime) {
    auto& imena = imena_fontova();
    if (auto it = imena.find(ime); it != imena.end()) return it->second;
    static const QStringList osnovni{QStringLiteral("Helvetica"), QStringLiteral("Helvetica-Bold"),
                                     QStringLiteral("Helvetica-Oblique")};
    if (const auto k = osnovni.indexOf(ime); k >= 0) {
        const QString sans = QFontInfo(QFont(QStringLiteral("sans-serif"))).family();
        return imena[ime] = {sans, k == 1 ? QFont::Bold : QFont::Normal, k == 2};
    }
    // Qt would quietly fall back to another family.
    if (!QFontDatabase::hasFamily(ime))
        throw GreskaIzvjestaja("Nepoznat font: " + ime.toStdString());
    return {ime};
}

// The weight class the face declares (OS/2 table), which tells an extra-light
// face from the regular one where Qt reports both as normal.
int tezina(const QRawFont& lice) {
    const QByteArray os2 = lice.fontTable("OS/2");
    if (os2.size() < 6) return lice.weight();
    const int klasa = (static_cast<uchar>(os2[4]) << 8) | static_cast<uchar>(os2[5]);
    return klasa >= 1 && klasa <= 1000 ? klasa : lice.weight();
}

QFont font(const QString& ime, bool podebljan, bool kurziv, double velicina_pt) {
    const Lice l = lice(ime);
    QFont f;
    f.setFamilies({l.porodica});
    f.setWeight(
        static_cast<QFont::Weight>(podebljan ? std::max<int>(l.tezina, QFont::Bold) : l.tezina));
    f.setItalic(l.kurziv || kurziv);
    f.setPointSizeF(velicina_pt);
    f.setHintingPreference(QFont::PreferNoHinting);
    f.setKerning(true);
    // Any letter spacing other than 100 % makes Qt's shaper leave out
    // ligatures (Qt 6.4 has no QFont::setFeature), so that "fi" and "fl" read
    // back and search as typed; this one is far below a device unit.
    f.setLetterSpacing(QFont::PercentageSpacing, 100 + 1e-7);
    return f;
}

// Text is laid out on a 72 dpi device, so that its units are points; the
// painter on the PDF is scaled to points as well.
QPaintDevice* mjerna_povrsina() {
    static QImage slika = [] {
        QImage s(1, 1, QImage::Format_ARGB32);
        s.setDotsPerMeterX(qRound(72 / 0.0254));
        s.setDotsPerMeterY(qRound(72 / 0.0254));
        return s;
    }();
    return &slika;
}

// ---- Inline markup ----------------------------------------------------------

struct Runovi {
    QString tekst;
    QList<QTextLayout::FormatRange> formati;
    // Every run is in the paragraph's own format: the layout needs no ranges.
    bool samo_osnovni = true;

    // `izvor` tells the markup that gave f (0 the paragraph itself), so that
    // runs of one source join without comparing formats.
    void dodaj(QStringView s, const QTextCharFormat& f, std::size_t izvor = 0) {
        if (!formati.isEmpty() && izvor_ == izvor)
            formati.back().length += static_cast<int>(s.size());
        else
            formati.push_back({static_cast<int>(tekst.size()), static_cast<int>(s.size()), f});
        izvor_ = izvor;
        samo_osnovni = samo_osnovni && izvor == 0;
        tekst += s;
    }

private:
    std::size_t izvor_ = 0;
};

QTextCharFormat format_teksta(const QFont& f, const QColor& boja) {
    QTextCharFormat cf;
    cf.setFont(f);
    cf.setForeground(boja);
    return cf;
}

[[noreturn]] void greska_oznaka(const QString& tekst, const QString& sta) {
    throw GreskaIzvjestaja(QStringLiteral("%1 u tekstu \"%2\"").arg(sta, tekst).toStdString());
}

QString entitet(const QString& ime) {
    if (ime == u"amp") return QStringLiteral("&");
    if (ime == u"lt") return QStringLiteral("<");
    if (ime == u"gt") return QStringLiteral(">");
    if (ime == u"nbsp") return QString(QChar(0x00A0));
    return {};
}

bool jeste_razmak(QChar c) { return c == u' ' || c == u'\n' || c == u'\t' || c == u'\r'; }

// The markup of a Paragraf as text runs; <br/> becomes U+2028, which breaks
// the line but keeps one paragraph.
Runovi procitaj_oznake(const QString& t, const QTextCharFormat& osnovni) {
    Runovi r;
    struct Oznaka {
        QString ime;
        QTextCharFormat format;
        std::size_t izvor;
    };
    std::vector<Oznaka> stog{{QString(), osnovni, 0}};
    std::size_t oznaka = 0;  // tags opened so far
    auto dodaj = [&](QStringView s) { r.dodaj(s, stog.back().format, stog.back().izvor); };
    bool razmak = false;  // a blank waits for the next character
    auto znak = [&](QStringView s) {
        if (razmak && !r.tekst.isEmpty() && !r.tekst.endsWith(QChar::LineSeparator)) dodaj(u" ");
        razmak = false;
        dodaj(s);
    };
    static const QRegularExpression atribut(QStringLiteral(R"re((\w+)\s*=\s*"([^"]*)")re"));

    for (qsizetype i = 0; i < t.size();) {
        const QChar c = t[i];
        if (c == u'<') {
            const qsizetype kraj = t.indexOf(u'>', i);
            if (kraj < 0) greska_oznaka(t, QStringLiteral("Nezatvoreno \"<\""));
            const QString tag = t.mid(i + 1, kraj - i - 1).simplified();
            i = kraj + 1;
            const QString ime = tag.section(u' ', 0, 0);
            if (ime == u"br/" || ime == u"br") {
                razmak = false;
                dodaj(QString(QChar::LineSeparator));
            } else if (ime.startsWith(u'/')) {
                if (stog.size() == 1 || stog.back().ime != ime.mid(1))
                    greska_oznaka(t, "Neočekivano <" + tag + ">");
                stog.pop_back();
            } else {
                QTextCharFormat f = stog.back().format;
                if (ime == u"b" && tag == ime) {
                    f.setFontWeight(QFont::Bold);
                } else if (ime == u"i" && tag == ime) {
                    f.setFontItalic(true);
                } else if (ime == u"font") {
                    auto it = atribut.globalMatch(tag.mid(ime.size()));
                    while (it.hasNext()) {
                        const auto m = it.next();
                        bool ok = false;
                        const double velicina = m.captured(2).toDouble(&ok);
                        const QColor boja(m.captured(2));
                        if (m.captured(1) == u"size" && ok && velicina > 0)
                            f.setFontPointSize(velicina);
                        else if (m.captured(1) == u"color" && boja.isValid())
                            f.setForeground(boja);
                        else
                            greska_oznaka(t, "Neispravno <" + tag + ">");
                    }
                } else {
                    greska_oznaka(t, "Nepoznata oznaka <" + tag + ">");
                }
                stog.push_back({ime, f, ++oznaka});
            }
        } else if (c == u'&') {
            const qsizetype kraj = t.indexOf(u';', i);
            const QString z = kraj < 0 ? QString() : entitet(t.mid(i + 1, kraj - i - 1));
            if (z.isEmpty()) greska_oznaka(t, QStringLiteral("Neizbjegnuto \"&\""));
            znak(z);
            i = kraj + 1;
        } else if (jeste_razmak(c)) {
            razmak = true;
            ++i;
        } else {
            // A run of ordinary characters goes in at once.
            qsizetype kraj = i + 1;
            while (kraj < t.size() && t[kraj] != u'<' && t[kraj] != u'&' && !jeste_razmak(t[kraj]))
                ++kraj;
            znak(QStringView(t).sliced(i, kraj - i));
            i = kraj;
        }
    }
    if (stog.size() > 1) greska_oznaka(t, "Nezatvoreno <" + stog.back().ime + ">");
    return r;
}

// ---- Laid-out text ----------------------------------------------------------

Qt::Alignment qt_poravnanje(Poravnanje p) {
    return p == Poravnanje::lijevo   ? Qt::AlignLeft
           : p == Poravnanje::centar ? Qt::AlignHCenter
                                     : Qt::AlignRight;
}

// A glyph of laid-out text kept without its layout, at its place in points.
struct Glif {
    quint16 indeks;
    float x, y;
};

// Glyphs of one face and colour drawn one after another, written as one
// text object: the PDF then names face, colour and place once for a row of
// cells rather than for each of them.
class Snop {
public:
    explicit Snop(QPainter& p) : p_(p) {}
    Snop(const Snop&) = delete;
    Snop& operator=(const Snop&) = delete;

    // The run's glyphs, moved by `pomak`.
    void dodaj(const QGlyphRun& g, const QColor& boja, QPointF pomak) {
        if (!glifovi_.isEmpty() && (boja != boja_ || g.rawFont() != font_)) isprazni();
        font_ = g.rawFont();
        boja_ = boja;
        glifovi_ += g.glyphIndexes();
        for (const QPointF& t : g.positions()) pozicije_.push_back(t + pomak);
    }
    // Glyphs [od, do_) of `font`, moved by `pomak`.
    void dodaj(const QRawFont& font, const QColor& boja, const Glif* od, const Glif* do_,
               QPointF pomak) {
        if (!glifovi_.isEmpty() && (boja != boja_ || font != font_)) isprazni();
        font_ = font;
        boja_ = boja;
        for (const Glif* g = od; g != do_; ++g) {
            glifovi_.push_back(g->indeks);
            pozicije_.push_back(QPointF(g->x, g->y) + pomak);
        }
    }
    // Draws what was gathered; before anything else is drawn.
    void isprazni() {
        if (glifovi_.isEmpty()) return;
        {
            // Gone before the lists are cleared, which then keep their room.
            QGlyphRun g;
            g.setRawFont(font_);
            g.setGlyphIndexes(glifovi_);
            g.setPositions(pozicije_);
            if (p_.pen().color() != boja_) p_.setPen(boja_);
            p_.drawGlyphRun(QPointF(), g);
        }
        glifovi_.clear();
        pozicije_.clear();
    }
    QPainter& slikar() { return p_; }

private:
    QPainter& p_;
    QRawFont font_;
    QColor boja_;
    QList<quint32> glifovi_;
    QList<QPointF> pozicije_;
};

// Lines broken within a width, one every `prored` points; each line's glyphs
// are centred in its line box. A word wider than the line is broken too,
// unless `cijele_rijeci`.
class Redovi {
public:
    Redovi(const Runovi& r, const QFont& f, Poravnanje por, double sirina, double uvlaka,
           double prored, bool cijele_rijeci = false)
        : layout_(std::make_unique<QTextLayout>(r.tekst, f, mjerna_povrsina())), prored_(prored) {
        QTextOption o(qt_poravnanje(por));
        o.setWrapMode(cijele_rijeci ? QTextOption::WordWrap
                                    : QTextOption::WrapAtWordBoundaryOrAnywhere);
        o.setUseDesignMetrics(true);
        layout_->setTextOption(o);
        // Keep the shaped glyphs past endLayout(): drawing a line or taking
        // its glyph runs would otherwise shape the text all over again.
        layout_->setCacheEnabled(true);
        // Text in the layout's own font and one colour needs no format
        // ranges, which cost more than the layout itself: it is drawn in the
        // pen's colour.
        if (!r.samo_osnovni)
            layout_->setFormats(r.formati);
        else if (!r.formati.isEmpty())
            boja_ = r.formati.front().format.foreground().color();
        layout_->beginLayout();
        for (QTextLine l = layout_->createLine(); l.isValid(); l = layout_->createLine()) {
            l.setLineWidth(std::max(1.0, sirina - uvlaka));
            l.setPosition({uvlaka, broj_ * prored + (prored - l.ascent() - l.descent()) / 2});
            ++broj_;
        }
        layout_->endLayout();
    }

    int broj() const { return broj_; }
    double prored() const { return prored_; }
    double visina() const { return broj_ * prored_; }
    // Line `k` with its line box's top left at `gore_lijevo`.
    // Leaves the pen in the text's colour: cells of one colour in a row
    // then change the PDF's state once.
    void nacrtaj(QPainter& p, int k, QPointF gore_lijevo) const {
        if (!layout_) {
            Snop s(p);
            nacrtaj_sazete(s, k, gore_lijevo);
            s.isprazni();
            return;
        }
        if (boja_ && p.pen().color() != *boja_) p.setPen(*boja_);
        layout_->lineAt(k).draw(&p, gore_lijevo - QPointF(0, k * prored_));
    }
    // The same into a bundle, where the text has one colour.
    void nacrtaj(Snop& s, int k, QPointF gore_lijevo) const {
        if (!layout_) {
            nacrtaj_sazete(s, k, gore_lijevo);
            return;
        }
        if (!boja_) {
            s.isprazni();
            nacrtaj(s.slikar(), k, gore_lijevo);
            return;
        }
        // A text repeated in many cells is drawn from one layout: its glyph
        // runs are taken once.
        if (glifovi_.empty()) glifovi_.resize(static_cast<std::size_t>(broj_));
        auto& linija = glifovi_[static_cast<std::size_t>(k)];
        if (!linija) linija = layout_->lineAt(k).glyphRuns();
        for (const QGlyphRun& g : *linija)
            s.dodaj(g, *boja_, gore_lijevo - QPointF(0, k * prored_));
    }

    // Keeps a text of one colour as its glyphs only, a dozen bytes each,
    // and drops its layout: a table's cells are drawn from them into a
    // bundle. A glyph that does not fit the small form keeps the layout.
    void sazmi() {
        if (!layout_ || !boja_) return;
        auto tacno = [](double v) { return static_cast<double>(static_cast<float>(v)) == v; };
        std::vector<QList<QGlyphRun>> runovi;
        std::size_t glifova = 0, nizova = 0;
        for (int k = 0; k < broj_; ++k) {
            runovi.push_back(layout_->lineAt(k).glyphRuns());
            nizova += static_cast<std::size_t>(runovi.back().size());
            for (const QGlyphRun& g : runovi.back())
                glifova += static_cast<std::size_t>(g.glyphIndexes().size());
        }
        std::vector<Glif> glifovi;
        std::vector<Niz> nizovi;
        std::vector<std::uint32_t> linije;
        glifovi.reserve(glifova);
        nizovi.reserve(nizova);
        linije.reserve(runovi.size() + 1);
        for (const QList<QGlyphRun>& linija : runovi) {
            linije.push_back(static_cast<std::uint32_t>(nizovi.size()));
            for (const QGlyphRun& g : linija) {
                const QList<quint32> indeksi = g.glyphIndexes();
                const QList<QPointF> mjesta = g.positions();
                for (qsizetype i = 0; i < indeksi.size(); ++i) {
                    const QPointF t = mjesta.at(i);
                    if (indeksi.at(i) > 0xffff || !tacno(t.x()) || !tacno(t.y())) return;
                    glifovi.push_back({static_cast<quint16>(indeksi.at(i)),
                                       static_cast<float>(t.x()), static_cast<float>(t.y())});
                }
                nizovi.push_back({g.rawFont(), static_cast<std::uint32_t>(glifovi.size())});
            }
        }
        linije.push_back(static_cast<std::uint32_t>(nizovi.size()));
        sazeti_ = std::move(glifovi);
        nizovi_ = std::move(nizovi);
        linije_ = std::move(linije);
        layout_.reset();
        glifovi_.clear();
    }

    // Counted among the lines kept for drawing.
    mutable bool sacuvan = false;

    // About what the lines take in memory.
    std::size_t bajtova() const {
        return sizeof(Redovi) + sazeti_.capacity() * sizeof(Glif) +
               nizovi_.capacity() * sizeof(Niz) + linije_.capacity() * sizeof(std::uint32_t) +
               (layout_ ? 2048 + 128 * static_cast<std::size_t>(layout_->text().size()) : 0);
    }

private:
    // Glyphs of one face, up to `kraj` in sazeti_.
    struct Niz {
        QRawFont font;
        std::uint32_t kraj;
    };

    void nacrtaj_sazete(Snop& s, int k, QPointF gore_lijevo) const {
        const QPointF pomak = gore_lijevo - QPointF(0, k * prored_);
        const auto prvi = linije_[static_cast<std::size_t>(k)];
        std::uint32_t od = prvi == 0 ? 0 : nizovi_[prvi - 1].kraj;
        for (auto n = prvi; n < linije_[static_cast<std::size_t>(k) + 1]; ++n) {
            s.dodaj(nizovi_[n].font, *boja_, sazeti_.data() + od, sazeti_.data() + nizovi_[n].kraj,
                    pomak);
            od = nizovi_[n].kraj;
        }
    }

    std::unique_ptr<QTextLayout> layout_;  // none once kept as glyphs
    std::optional<QColor> boja_;           // the text's colour when it has no format ranges
    mutable std::vector<std::optional<QList<QGlyphRun>>> glifovi_;  // by line, once drawn
    std::vector<Glif> sazeti_;
    std::vector<Niz> nizovi_;
    std::vector<std::uint32_t> linije_;  // each line's first Niz, then their number
    double prored_;
    int broj_ = 0;
};

// ---- Lines judged without a layout ------------------------------------------

// Room left on a line for what shaping may add to the sum of a text's
// advances: the overhang of its last glyph past its advance (up to a fifth of
// the size in the oblique face) and rounding; kerning in these faces only
// narrows. Generous, so that a text judged to fit surely does.
constexpr double ZALIHA_EM = 0.3, ZALIHA_PT = 2;

// Whether the face is drawn slanted (the head table's macStyle), as opposed
// to a face Qt slants itself.
bool kurzivno_lice(const QRawFont& lice) {
    const QByteArray head = lice.fontTable("head");
    return head.size() >= 46 && (static_cast<uchar>(head[45]) & 0x02) != 0;
}

std::optional<QRawFont> lice_fonta(const QFont& f) {
    // As the layout has it on its 72 dpi device, in the pixel size Qt
    // rounds the point size to there.
    const QRawFont lice = QRawFont::fromFont(QFont(f, mjerna_povrsina()));
    // A face Qt would make bolder or slant has other advances than its own.
    if (!lice.isValid() || tezina(lice) != f.weight() || kurzivno_lice(lice) != f.italic())
        return std::nullopt;
    return lice;
}

// Whether `tekst` in `lice` surely stands on one line of `sirina` points,
// judged from the face's own advances without shaping it. Text the face
// lacks a glyph for, marks, controls and line breaks are left to the layout.
bool sigurno_jedan_red(const std::optional<QRawFont>& lice, const QString& tekst, double sirina) {
    if (!lice || tekst.isEmpty()) return false;
    for (const QChar c : tekst) {
        switch (c.category()) {
        case QChar::Mark_NonSpacing:
        case QChar::Mark_SpacingCombining:
        case QChar::Mark_Enclosing:
        case QChar::Separator_Line:
        case QChar::Separator_Paragraph:
        case QChar::Other_Control:
        case QChar::Other_Format:
        case QChar::Other_Surrogate:
        case QChar::Other_PrivateUse:
        case QChar::Other_NotAssigned: return false;
        default: break;
        }
    }
    const QList<quint32> glifovi = lice->glyphIndexesForString(tekst);
    if (glifovi.size() != tekst.size() || glifovi.contains(0)) return false;
    double zbir = 0;
    for (const QPointF& a : lice->advancesForGlyphIndexes(glifovi, QRawFont::UseDesignMetrics))
        zbir += a.x();
    return zbir + ZALIHA_EM * lice->pixelSize() + ZALIHA_PT <= sirina;
}

// ---- Text kept for one document ---------------------------------------------

// What the text of a style costs to prepare, kept while one document is
// written: the font and format of each style, and the laid-out lines of the
// table cells. A register repeats its kinds, units and categories row after
// row, and lays out each row once to measure it and again to draw it.
class Slog {
public:
    struct Izgled {
        QFont font;
        QTextCharFormat format;  // the font in the style's colour
        // The face itself, sized in points, when it is the very face the
        // layout draws with (not one Qt would make bolder or slanted).
        std::optional<QRawFont> lice;
    };

    const Izgled& izgled(const QString& ime, bool podebljan, bool kurziv, double velicina_pt,
                         const QColor& boja) {
        KljucIzgleda k{ime, podebljan, kurziv, velicina_pt, boja.rgba64()};
        // A table asks for one style cell after cell.
        if (zadnji_ && zadnji_->first == k) return zadnji_->second;
        auto it = izgledi_.find(k);
        if (it == izgledi_.end()) {
            // Resolved for the layouts' device, so that every layout shares
            // the font's data and the face Qt found for it.
            const QFont f(font(ime, podebljan, kurziv, velicina_pt), mjerna_povrsina());
            it = izgledi_.emplace(std::move(k), Izgled{f, format_teksta(f, boja), lice_fonta(f)})
                     .first;
        }
        zadnji_ = &*it;
        return it->second;
    }

    // Lines that differ in nothing but what the key names.
    struct KljucRedova {
        QString tekst, font;
        bool podebljan, kurziv, cijele_rijeci;
        double velicina_pt, prored_pt, sirina, uvlaka_pt;
        quint64 boja;
        Poravnanje poravnanje;
        bool operator==(const KljucRedova&) const = default;
    };

    // The lines for `k`, made by `napravi` unless they are among the last
    // ones used; with `bez_pravljenja` nothing is made (a null answer).
    template <typename Fn>
    std::shared_ptr<const Redovi> redovi(KljucRedova k, Fn napravi, bool bez_pravljenja = false) {
        Upis u{std::move(k), 0};
        u.hes = qHashMulti(0, u.k.tekst, u.k.font, u.k.sirina, u.k.velicina_pt, u.k.boja);
        // Most of a register's texts (labels, names, row numbers) come once:
        // a text is kept from its second time on, so that the unique ones
        // neither push the repeated ones out nor fill the table, and a text
        // not asked for lately is not looked for. (A text whose slot another
        // took since is laid out once more.)
        std::size_t& vidjen = vidjeni_[u.hes % vidjeni_.size()];
        const bool vidjen_prije = vidjen == u.hes;
        if (const auto it = vidjen_prije ? mjesta_.find(u) : mjesta_.end(); it != mjesta_.end()) {
            upotrijebljeni_.splice(upotrijebljeni_.begin(), upotrijebljeni_, it->second);
            return it->second->second;
        }
        if (bez_pravljenja) return nullptr;
        auto r = std::make_shared<const Redovi>(napravi());
        if (!vidjen_prije) {
            vidjen = u.hes;
            return r;
        }
        upotrijebljeni_.emplace_front(u, r);
        mjesta_.emplace(std::move(u), upotrijebljeni_.begin());
        if (upotrijebljeni_.size() > NAJVISE_REDOVA) {
            mjesta_.erase(upotrijebljeni_.back().first);
            upotrijebljeni_.pop_back();
        }
        return r;
    }

    // Lines a table keeps from measuring a row to drawing it, every table of
    // the document within one bound; a row beyond it is laid out again when
    // its page is drawn. Each lines counted once, however many rows share them.
    bool moze_cuvati() const { return sacuvano_ < NAJVISE_SACUVANIH_BAJTOVA; }
    void sacuvaj(const std::shared_ptr<const Redovi>& r) {
        sacuvano_ += sizeof(r);
        if (!std::exchange(r->sacuvan, true)) sacuvano_ += r->bajtova();
    }

private:
    // Enough for the repeated texts of a few hundred rows, a few megabytes.
    static constexpr std::size_t NAJVISE_REDOVA = 4096;
    // Some 15,000 rows of a register.
    static constexpr std::size_t NAJVISE_SACUVANIH_BAJTOVA = std::size_t{16} << 20;

    using KljucIzgleda = std::tuple<QString, bool, bool, double, quint64>;
    // A key with its hash, worked out once: the map compares hashes before
    // texts and never hashes a key again while it walks a bucket.
    struct Upis {
        KljucRedova k;
        std::size_t hes;
        bool operator==(const Upis& o) const { return hes == o.hes && k == o.k; }
    };
    struct Hes {
        std::size_t operator()(const Upis& u) const noexcept { return u.hes; }
    };
    using Upotrijebljeni = std::list<std::pair<Upis, std::shared_ptr<const Redovi>>>;

    std::map<KljucIzgleda, Izgled> izgledi_;
    const std::pair<const KljucIzgleda, Izgled>* zadnji_ = nullptr;
    std::size_t sacuvano_ = 0;
    Upotrijebljeni upotrijebljeni_;  // the last used first
    std::unordered_map<Upis, Upotrijebljeni::iterator, Hes> mjesta_;
    // The hashes of texts asked for lately, one a slot.
    std::vector<std::size_t> vidjeni_ = std::vector<std::size_t>(std::size_t{1} << 16);
};

// Whether the runs of a paragraph surely stand on one line: text of the
// paragraph's own format only, judged as sigurno_jedan_red does.
bool jedan_red(const Runovi& r, const Slog::Izgled& i, double sirina) {
    return r.samo_osnovni && sigurno_jedan_red(i.lice, r.tekst, sirina);
}

Redovi redovi_paragrafa(const Paragraf& par, double sirina, Slog& slog) {
    const StilParagrafa& s = par.stil;
    const Slog::Izgled& i = slog.izgled(s.font, s.podebljan, s.kurziv, s.velicina_pt, s.boja);
    return {procitaj_oznake(par.tekst, i.format),
            i.font,
            s.poravnanje,
            sirina,
            s.uvlaka_pt,
            s.prored_pt};
}

QImage ucitaj(const Slika& s) {
    if (!s.pikseli.isNull()) return s.pikseli;
    QImage slika;
    if (!s.podaci.isEmpty() ? !slika.loadFromData(s.podaci) : !slika.load(s.putanja))
        throw GreskaIzvjestaja(
            "Slika se ne može učitati: " +
            (s.podaci.isEmpty() ? s.putanja : QStringLiteral("(podaci)")).toStdString());
    return slika;
}

// ---- Flow -------------------------------------------------------------------

// The running position on the pages, in points from the page's top left.
// The first pass only counts the pages (no writer), the second draws them.
struct Tok {
    QPainter& p;
    QPdfWriter* pisac;
    std::function<void(int)> zavrsi_stranu;
    double lijevo, sirina, gore, dolje;
    double y = gore;
    int strana = 1;

    bool crta() const { return pisac != nullptr; }
    bool na_vrhu() const { return y <= gore + TOLERANCIJA_PT; }
    bool stane(double h) const { return y + h <= dolje + TOLERANCIJA_PT; }
    void nova_strana() {
        if (pisac) {
            zavrsi_stranu(strana);
            if (!pisac->newPage()) throw GreskaIzvjestaja("Nova strana se ne može započeti");
        }
        ++strana;
        y = gore;
    }
};

class Element {
public:
    virtual ~Element() = default;
    virtual double visina() const = 0;
    // What must stand on one page for the element to begin there: a
    // paragraph's first line, a table's header and first row, or a short
    // table whole when a page of `strana` points holds it.
    virtual double visina_pocetka(double strana) const {
        (void)strana;
        return visina();
    }
    virtual void postavi(Tok& tok) const = 0;
};

using Elementi = std::vector<std::unique_ptr<Element>>;

class ElParagraf : public Element {
public:
    ElParagraf(const Paragraf& par, double sirina, Slog& slog)
        : redovi_(redovi_paragrafa(par, sirina, slog)),
          prije_(par.stil.prije_pt),
          poslije_(par.stil.poslije_pt) {}

    double visina() const override { return prije_ + redovi_.visina() + poslije_; }
    double visina_pocetka(double) const override {
        return prije_ + (redovi_.broj() > 0 ? redovi_.prored() : poslije_);
    }
    void postavi(Tok& tok) const override {
        tok.y += prije_;
        for (int k = 0; k < redovi_.broj(); ++k) {
            if (!tok.stane(redovi_.prored()) && !tok.na_vrhu()) tok.nova_strana();
            if (tok.crta()) redovi_.nacrtaj(tok.p, k, {tok.lijevo, tok.y});
            tok.y += redovi_.prored();
        }
        tok.y += poslije_;
    }

private:
    Redovi redovi_;
    double prije_, poslije_;
};

class ElRazmak : public Element {
public:
    explicit ElRazmak(double h) : h_(h) {}
    double visina() const override { return h_; }
    void postavi(Tok& tok) const override {
        if (tok.stane(h_))
            tok.y += h_;
        else if (!tok.na_vrhu())
            tok.nova_strana();
    }

private:
    double h_;
};

// In the flow an image is centred between the margins.
class ElSlika : public Element {
public:
    explicit ElSlika(const Slika& s)
        : slika_(s.crtez ? QImage() : ucitaj(s)),
          crtez_(s.crtez),
          w_(pt(s.sirina_mm)),
          h_(pt(s.visina_mm)) {}
    double visina() const override { return h_; }
    void postavi(Tok& tok) const override {
        if (!tok.stane(h_) && !tok.na_vrhu()) tok.nova_strana();
        if (tok.crta()) {
            const QRectF okvir(tok.lijevo + (tok.sirina - w_) / 2, tok.y, w_, h_);
            if (crtez_) {
                tok.p.save();
                crtez_(tok.p, okvir);
                tok.p.restore();
            } else {
                tok.p.drawImage(okvir, slika_);
            }
        }
        tok.y += h_;
    }

private:
    QImage slika_;
    std::function<void(QPainter&, const QRectF&)> crtez_;
    double w_, h_;
};

// ---- Tables -----------------------------------------------------------------

struct StilCelije {
    QString font = QStringLiteral("Helvetica");
    bool podebljan = false;
    double velicina_pt = 10;
    QColor boja{Qt::black};
    std::optional<QColor> pozadina;
    std::optional<Crta> linija_ispod;
    double gore = 3, dolje = 3, lijevo = 6, desno = 6;
    Poravnanje poravnanje = Poravnanje::lijevo;
    Vertikalno vertikalno = Vertikalno::vrh;
};

// An opseg with its negative ends resolved and clipped to the table.
struct Pravougaonik {
    int c0, r0, c1, r1;
    bool prazan() const { return c0 > c1 || r0 > r1; }
    bool sadrzi(int c, int r) const { return c >= c0 && c <= c1 && r >= r0 && r <= r1; }
};

Pravougaonik razrijesi(const Opseg& o, int kolona, int redova) {
    auto ind = [](int i, int n) { return i < 0 ? n + i : i; };
    return {std::max(0, ind(o.c0, kolona)), std::max(0, ind(o.r0, redova)),
            std::min(kolona - 1, ind(o.c1, kolona)), std::min(redova - 1, ind(o.r1, redova))};
}

// An item of a cell: lines of text or an image.
struct Komad {
    std::shared_ptr<const Redovi> redovi{};
    QImage slika{};
    double sirina = 0, visina = 0, prije = 0, poslije = 0;
};

struct PripremljenaCelija {
    StilCelije stil;
    std::vector<Komad> komadi;
    double visina = 0;  // of the content

    // Each line of text and each image with its top and its bottom, the
    // content starting at y.
    template <typename Fn>
    void za_svaki_okvir(double y, Fn fn) const {
        for (std::size_t k = 0; k < komadi.size(); ++k) {
            const Komad& m = komadi[k];
            if (k > 0) y += m.prije;
            if (m.redovi) {
                for (int red = 0; red < m.redovi->broj(); ++red) {
                    const double vrh = y + red * m.redovi->prored();
                    fn(m, red, vrh, vrh + m.redovi->prored());
                }
            } else {
                fn(m, -1, y, y + m.visina);
            }
            y += m.visina + m.poslije;
        }
    }

    // The content from y, only the lines and images whose top lies in
    // [od, do_): the part of a row split across pages drawn on one of them.
    void nacrtaj(Snop& snop, double x, double y, double sirina,
                 double od = -std::numeric_limits<double>::infinity(),
                 double do_ = std::numeric_limits<double>::infinity()) const {
        za_svaki_okvir(y, [&](const Komad& m, int red, double vrh, double) {
            if (vrh < od - TOLERANCIJA_PT || vrh >= do_ - TOLERANCIJA_PT) return;
            if (red >= 0) {
                m.redovi->nacrtaj(snop, red, {x, vrh});
                return;
            }
            const double dx = stil.poravnanje == Poravnanje::lijevo   ? 0
                              : stil.poravnanje == Poravnanje::centar ? (sirina - m.sirina) / 2
                                                                      : sirina - m.sirina;
            snop.isprazni();
            snop.slikar().drawImage(QRectF(x + dx, vrh, m.sirina, m.visina), m.slika);
        });
    }
};

class ElTabela : public Element {
public:
    ElTabela(const Tabela& t, Slog& slog)
        : t_(t),
          slog_(&slog),
          zaglavlje_(static_cast<std::size_t>(std::max(0, t.ponovljeni_redovi))) {
        const int kolona = static_cast<int>(t.kolone_mm.size());
        const std::size_t redova = t.redovi.size() + (t.izvor ? t.redova_izvora : 0);
        x_.push_back(0);
        for (double mm : t.kolone_mm) x_.push_back(x_.back() + pt(mm));
        for (const StilOpsega& s : t.stilovi)
            opsezi_.push_back(razrijesi(s.opseg, kolona, static_cast<int>(redova)));

        // Rows from the source are measured here and made again when their
        // page is drawn, so that a long table holds its heights and, within
        // the document's bound, the lines of their texts; a row beyond that
        // is laid out again when drawn, and its one-line texts are measured
        // without laying them out.
        celije_.resize(redova);
        sacuvani_.resize(redova);
        h_.reserve(redova);
        for (std::size_t r = 0; r < redova; ++r) {
            double h = 0;
            for (const PripremljenaCelija& cel : celije_reda(r, iz_izvora(r)))
                h = std::max(h, cel.stil.gore + cel.visina + cel.stil.dolje);
            h_.push_back(h);
            if (iz_izvora(r)) std::vector<PripremljenaCelija>().swap(celije_[r]);
        }
        for (std::size_t k = 0; k < t.stilovi.size(); ++k) {
            if (t.stilovi[k].okvir) okviri_.push_back({opsezi_[k], *t.stilovi[k].okvir});
            if (t.stilovi[k].mreza) mreze_.push_back({opsezi_[k], *t.stilovi[k].mreza});
        }
        t_.redovi.shrink_to_fit();
    }

    double visina() const override {
        double h = 0;
        for (double v : h_) h += v;
        return h;
    }
    double visina_pocetka(double strana) const override {
        // A table of a few rows is read as one: it moves to the next page
        // whole rather than leave its first rows alone.
        if (h_.size() <= zaglavlje_ + NAJVISE_CIJELIH_REDOVA && visina() <= strana) return visina();
        double h = 0;
        for (std::size_t r = 0; r < std::min(zaglavlje_ + 1, h_.size()); ++r) h += h_[r];
        return h;
    }

    // The header rows never end a page: they stand with the next row, and
    // are repeated at the top of each page the table continues on. A row
    // taller than the room under the header on a fresh page is split across
    // pages between its lines of text.
    void postavi(Tok& tok) const override {
        const std::size_t zaglavlje = std::min(zaglavlje_, h_.size());
        double hz = 0;
        for (std::size_t z = 0; z < zaglavlje; ++z) hz += h_[z];
        if (!tok.stane(visina_pocetka(tok.dolje - tok.gore)) && !tok.na_vrhu() &&
            !dijeli_odmah(tok, zaglavlje, hz))
            tok.nova_strana();
        RedoviStrane strana;
        auto dodaj = [&](std::size_t r, double od, double h) {
            strana.push_back({r, tok.y, od, h});
            tok.y += h;
        };
        auto nova_strana = [&] {
            if (tok.crta()) nacrtaj(tok.p, tok.lijevo, strana);
            strana.clear();
            tok.nova_strana();
            for (std::size_t z = 0; z < zaglavlje; ++z) dodaj(z, 0, h_[z]);
        };
        for (std::size_t r = 0; r < zaglavlje; ++r) dodaj(r, 0, h_[r]);
        for (std::size_t r = zaglavlje; r < h_.size(); ++r) {
            const bool ima_redova = strana.size() > zaglavlje;
            if (!tok.stane(h_[r]) && ima_redova && !dijeli_odmah(tok, r, 0)) nova_strana();
            double od = 0;
            while (!tok.stane(h_[r] - od)) {
                const double slobodno = tok.dolje - tok.y;
                // At least a point a page, so that a page full of header
                // still moves on.
                const double rez =
                    std::max(od + 1, presjek(r, od, od + slobodno).value_or(od + slobodno));
                dodaj(r, od, rez - od);
                od = rez;
                nova_strana();
            }
            dodaj(r, od, h_[r] - od);
        }
        if (tok.crta()) nacrtaj(tok.p, tok.lijevo, strana);
    }

private:
    struct Linije {
        Pravougaonik opseg;
        Crta crta;
    };
    // A row, or the part of it from `od` down `h` points, drawn with its top
    // at y on a page.
    struct DioReda {
        std::size_t red;
        double y, od, h;
        bool cio(double visina) const { return od <= 0 && h >= visina - TOLERANCIJA_PT; }
    };
    // The rows of one page in drawing order, one below the other.
    using RedoviStrane = std::vector<DioReda>;

    // The top of the content of cell c in row r, from the row's top. A row
    // split across pages has every cell at the top, so that its short cells
    // stand at its beginning.
    double vrh_sadrzaja(std::size_t r, std::size_t c, bool dijeljen) const {
        const PripremljenaCelija& cel = celije_reda(r)[c];
        const StilCelije& s = cel.stil;
        const double slobodno = h_[r] - s.gore - s.dolje - cel.visina;
        return s.gore + (s.vertikalno == Vertikalno::sredina && !dijeljen ? slobodno / 2 : 0);
    }

    // Row r, which could not stand on a fresh page under the header either,
    // is split from where it would begin when its first lines fit there, the
    // rows above still taking `iznad` points: no page is left part empty for
    // it, and a heading kept with a table is not left alone.
    bool dijeli_odmah(const Tok& tok, std::size_t r, double iznad) const {
        if (r >= h_.size()) return false;
        double hz = 0;
        for (std::size_t z = 0; z < std::min(zaglavlje_, h_.size()); ++z) hz += h_[z];
        if (h_[r] <= tok.dolje - tok.gore - hz + TOLERANCIJA_PT) return false;
        const double slobodno = tok.dolje - tok.y - iznad;
        const auto rez = slobodno > 0 ? presjek(r, 0, slobodno) : std::nullopt;
        if (!rez) return false;
        const auto okviri = okviri_reda(r);
        return std::any_of(okviri.begin(), okviri.end(),
                           [&](const auto& o) { return o.second <= *rez + TOLERANCIJA_PT; });
    }

    // The lines of text and images of row r, each from its top to its bottom
    // measured from the row's top.
    std::vector<std::pair<double, double>> okviri_reda(std::size_t r) const {
        std::vector<std::pair<double, double>> okviri;
        const auto& celije = celije_reda(r);
        for (std::size_t c = 0; c < celije.size(); ++c)
            celije[c].za_svaki_okvir(
                vrh_sadrzaja(r, c, true),
                [&](const Komad&, int, double vrh, double dno) { okviri.emplace_back(vrh, dno); });
        return okviri;
    }

    // Where row r, shown from `od`, is cut at most at `granica` (both from
    // the row's top): the lowest point there that cuts no line of text and
    // no image in any of its cells, or nothing when there is none.
    std::optional<double> presjek(std::size_t r, double od, double granica) const {
        const auto okviri = okviri_reda(r);
        auto cijeli = [&](double y) {
            return std::none_of(okviri.begin(), okviri.end(), [&](const auto& o) {
                return o.first < y - TOLERANCIJA_PT && o.second > y + TOLERANCIJA_PT;
            });
        };
        if (cijeli(granica)) return granica;
        double najbolji = od;
        for (const auto& [vrh, dno] : okviri)
            if (vrh > najbolji && vrh <= granica && cijeli(vrh)) najbolji = vrh;
        if (najbolji > od + TOLERANCIJA_PT) return najbolji;
        return std::nullopt;
    }

    bool iz_izvora(std::size_t r) const { return r >= t_.redovi.size(); }

    // Each run [c0, c1) of neighbouring cells for which `vrijednost` gives
    // one and the same value, when it gives one.
    template <typename Vrijednost, typename Crtaj>
    static void po_nizovima(const std::vector<PripremljenaCelija>& celije, Vrijednost vrijednost,
                            Crtaj crtaj) {
        std::size_t c0 = 0;
        for (std::size_t c = 1; c <= celije.size(); ++c) {
            if (c < celije.size() && vrijednost(celije[c]) == vrijednost(celije[c0])) continue;
            if (const auto v = vrijednost(celije[c0])) crtaj(c0, c, *v);
            c0 = c;
        }
    }

    // The cells of row r, made when first needed; with samo_visina only as
    // far as their heights need (to be dropped after measuring).
    const std::vector<PripremljenaCelija>& celije_reda(std::size_t r,
                                                       bool samo_visina = false) const {
        auto& celije = celije_[r];
        if (!celije.empty() || t_.kolone_mm.empty()) return celije;
        const std::vector<Celija> izvor =
            iz_izvora(r) ? t_.izvor(r - t_.redovi.size()) : std::vector<Celija>{};
        const std::vector<Celija>& red = iz_izvora(r) ? izvor : t_.redovi[r];
        if (red.size() != t_.kolone_mm.size())
            throw GreskaIzvjestaja("Red " + std::to_string(r) + " tabele nema " +
                                   std::to_string(t_.kolone_mm.size()) + " ćelija");
        // Measuring a source row within the bound lays out its texts as
        // drawing does and keeps their lines; drawing takes them back in the
        // same order.
        const bool cuva = samo_visina && iz_izvora(r) && slog_->moze_cuvati();
        citanje_ = {&sacuvani_[r], 0};
        for (std::size_t c = 0; c < red.size(); ++c)
            celije.push_back(pripremi(t_, red[c], static_cast<int>(c), static_cast<int>(r),
                                      samo_visina && !cuva));
        citanje_ = {};
        if (cuva)
            for (const PripremljenaCelija& cel : celije)
                for (const Komad& m : cel.komadi)
                    if (m.redovi) {
                        slog_->sacuvaj(m.redovi);
                        sacuvani_[r].push_back(m.redovi);
                    }
        return celije;
    }

    // The lines of a cell's text: kept from measuring its row, else from
    // the document's recent ones or made by `napravi`.
    template <typename Fn>
    std::shared_ptr<const Redovi> redovi(Slog::KljucRedova k, Fn napravi) const {
        if (citanje_.redovi && citanje_.sljedeci < citanje_.redovi->size())
            return (*citanje_.redovi)[citanje_.sljedeci++];
        return slog_->redovi(std::move(k), napravi);
    }

    PripremljenaCelija pripremi(const Tabela& t, const Celija& celija, int c, int r,
                                bool samo_visina) const {
        PripremljenaCelija cel;
        StilCelije& s = cel.stil;
        for (std::size_t k = 0; k < t.stilovi.size(); ++k) {
            if (!opsezi_[k].sadrzi(c, r)) continue;
            const StilOpsega& o = t.stilovi[k];
            if (o.font) s.font = *o.font;
            if (o.podebljan) s.podebljan = *o.podebljan;
            if (o.velicina_pt) s.velicina_pt = *o.velicina_pt;
            if (o.boja) s.boja = *o.boja;
            if (o.pozadina) s.pozadina = *o.pozadina;
            if (!o.naizmjenicne_pozadine.empty())
                s.pozadina = o.naizmjenicne_pozadine[static_cast<std::size_t>(r - opsezi_[k].r0) %
                                                     o.naizmjenicne_pozadine.size()];
            if (o.linija_ispod) s.linija_ispod = *o.linija_ispod;
            if (o.gore_pt) s.gore = *o.gore_pt;
            if (o.dolje_pt) s.dolje = *o.dolje_pt;
            if (o.lijevo_pt) s.lijevo = *o.lijevo_pt;
            if (o.desno_pt) s.desno = *o.desno_pt;
            if (o.poravnanje) s.poravnanje = *o.poravnanje;
            if (o.vertikalno) s.vertikalno = *o.vertikalno;
        }
        if (celija.pozadina) s.pozadina = *celija.pozadina;

        const double sirina = x_[c + 1] - x_[c] - s.lijevo - s.desno;
        auto paragraf = [&](const Paragraf& p) {
            const StilParagrafa& ps = p.stil;
            const Slog::KljucRedova k{p.tekst,      ps.font,          ps.podebljan, ps.kurziv,
                                      false,        ps.velicina_pt,   ps.prored_pt, sirina,
                                      ps.uvlaka_pt, ps.boja.rgba64(), ps.poravnanje};
            auto napravi = [&] {
                Redovi r = redovi_paragrafa(p, sirina, *slog_);
                r.sazmi();
                return r;
            };
            Komad m{nullptr, {}, 0, 0, ps.prije_pt, ps.poslije_pt};
            // Measuring, a text laid out before is taken as it is, a new one
            // that surely stands on one line is not laid out.
            if (samo_visina) m.redovi = slog_->redovi(k, napravi, true);
            if (samo_visina && !m.redovi) {
                const Slog::Izgled& i =
                    slog_->izgled(ps.font, ps.podebljan, ps.kurziv, ps.velicina_pt, ps.boja);
                if (jedan_red(procitaj_oznake(p.tekst, i.format), i, sirina - ps.uvlaka_pt)) {
                    m.visina = ps.prored_pt;
                    return m;
                }
            }
            if (!m.redovi) m.redovi = redovi(k, napravi);
            m.visina = m.redovi->visina();
            return m;
        };
        const auto& sadrzaj = celija.sadrzaj;
        const double prored = 1.2 * s.velicina_pt;  // of plain text
        if (const auto* tekst = std::get_if<QString>(&sadrzaj);
            tekst && samo_visina &&
            sigurno_jedan_red(slog_->izgled(s.font, s.podebljan, false, s.velicina_pt, s.boja).lice,
                              *tekst, sirina)) {
            cel.komadi.push_back({nullptr, {}, 0, prored});
        } else if (tekst) {
            Komad m{redovi({*tekst, s.font, s.podebljan, false, true, s.velicina_pt, prored, sirina,
                            0, s.boja.rgba64(), s.poravnanje},
                           [&] {
                               const Slog::Izgled& i =
                                   slog_->izgled(s.font, s.podebljan, false, s.velicina_pt, s.boja);
                               Runovi runovi;
                               runovi.dodaj(QString(*tekst).replace(u'\n', QChar::LineSeparator),
                                            i.format);
                               Redovi r(runovi, i.font, s.poravnanje, sirina, 0, prored, true);
                               r.sazmi();
                               return r;
                           })};
            m.visina = m.redovi->visina();
            cel.komadi.push_back(std::move(m));
        } else if (const auto* p = std::get_if<Paragraf>(&sadrzaj)) {
            cel.komadi.push_back(paragraf(*p));
        } else {
            for (const Stavka& st : std::get<std::vector<Stavka>>(sadrzaj)) {
                if (const auto* sl = std::get_if<Slika>(&st); sl && sl->crtez)
                    throw GreskaIzvjestaja("Crtež u ćeliji tabele nije podržan.");
                else if (sl)
                    cel.komadi.push_back(
                        {nullptr, ucitaj(*sl), pt(sl->sirina_mm), pt(sl->visina_mm)});
                else
                    cel.komadi.push_back(paragraf(std::get<Paragraf>(st)));
            }
        }
        for (std::size_t k = 0; k < cel.komadi.size(); ++k)
            cel.visina += cel.komadi[k].visina + (k > 0 ? cel.komadi[k].prije : 0) +
                          (k + 1 < cel.komadi.size() ? cel.komadi[k].poslije : 0);
        return cel;
    }

    void nacrtaj(QPainter& p, double x0, const RedoviStrane& strana) const {
        if (strana.empty()) return;
        auto olovka = [&](const Crta& c) {
            p.setPen(QPen(c.boja, c.sirina_pt, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
        };
        p.save();
        // Per row its backgrounds, its text, then the lines under its cells;
        // neighbouring cells of one background or line share one rectangle
        // or stroke, which looks the same and keeps the page small.
        for (const DioReda& d : strana) {
            const auto& celije = celije_reda(d.red);
            const bool cio = d.cio(h_[d.red]);
            po_nizovima(
                celije, [](const PripremljenaCelija& c) { return c.stil.pozadina; },
                [&](std::size_t c0, std::size_t c1, const QColor& boja) {
                    p.fillRect(QRectF(x0 + x_[c0], d.y, x_[c1] - x_[c0], d.h), boja);
                });
            Snop snop(p);
            for (std::size_t c = 0; c < celije.size(); ++c) {
                const StilCelije& s = celije[c].stil;
                const double x = x0 + x_[c] + s.lijevo, w = x_[c + 1] - x_[c] - s.lijevo - s.desno;
                const double y = d.y - d.od + vrh_sadrzaja(d.red, c, !cio);
                if (cio)
                    celije[c].nacrtaj(snop, x, y, w);
                else
                    celije[c].nacrtaj(snop, x, y, w, d.y, d.y + d.h);
            }
            snop.isprazni();
            // The line under a split row closes its last part only.
            if (d.od + d.h >= h_[d.red] - TOLERANCIJA_PT)
                po_nizovima(
                    celije, [](const PripremljenaCelija& c) { return c.stil.linija_ispod; },
                    [&](std::size_t c0, std::size_t c1, const Crta& crta) {
                        olovka(crta);
                        const double y = d.y + d.h;
                        p.drawLine(QPointF(x0 + x_[c0], y), QPointF(x0 + x_[c1], y));
                    });
        }
        // A range's part on this page: its rows among those drawn.
        auto vidljivo = [&](const Pravougaonik& o) {
            RedoviStrane r;
            if (o.prazan()) return r;
            for (const DioReda& d : strana)
                if (static_cast<int>(d.red) >= o.r0 && static_cast<int>(d.red) <= o.r1)
                    r.push_back(d);
            return r;
        };
        for (const Linije& m : mreze_) {
            const RedoviStrane v = vidljivo(m.opseg);
            if (v.empty()) continue;
            olovka(m.crta);
            const double vrh = v.front().y, dno = v.back().y + v.back().h;
            for (int c = m.opseg.c0 + 1; c <= m.opseg.c1; ++c)
                p.drawLine(QPointF(x0 + x_[c], vrh), QPointF(x0 + x_[c], dno));
            for (std::size_t k = 1; k < v.size(); ++k)
                p.drawLine(QPointF(x0 + x_[m.opseg.c0], v[k].y),
                           QPointF(x0 + x_[m.opseg.c1 + 1], v[k].y));
        }
        for (const Linije& o : okviri_) {
            const RedoviStrane v = vidljivo(o.opseg);
            if (v.empty()) continue;
            olovka(o.crta);
            p.setBrush(Qt::NoBrush);
            p.drawRect(QRectF(QPointF(x0 + x_[o.opseg.c0], v.front().y),
                              QPointF(x0 + x_[o.opseg.c1 + 1], v.back().y + v.back().h)));
        }
        p.restore();
        for (const DioReda& d : strana)
            if (iz_izvora(d.red)) {
                std::vector<PripremljenaCelija>().swap(celije_[d.red]);
                std::vector<std::shared_ptr<const Redovi>>().swap(sacuvani_[d.red]);
            }
    }

    std::vector<double> x_;  // column edges, points from the table's left
    std::vector<double> h_;  // row heights
    std::vector<Pravougaonik> opsezi_;
    Tabela t_;
    Slog* slog_;
    mutable std::vector<std::vector<PripremljenaCelija>> celije_;
    // Of source rows measured within the bound, till their page is drawn.
    mutable std::vector<std::vector<std::shared_ptr<const Redovi>>> sacuvani_;
    struct Citanje {
        const std::vector<std::shared_ptr<const Redovi>>* redovi = nullptr;
        std::size_t sljedeci = 0;
    };
    mutable Citanje citanje_;  // the kept lines of the row being made
    std::vector<Linije> okviri_, mreze_;
    std::size_t zaglavlje_;
};

// ---- Groups -----------------------------------------------------------------

std::unique_ptr<Element> pripremi(const Blok& b, double sirina, Slog& slog);

class ElGrupa : public Element {
public:
    ElGrupa(const Grupa& g, double sirina, Slog& slog) : samo_uvod_(g.samo_uvod) {
        for (const Blok& b : g.blokovi) dijelovi_.push_back(pripremi(b, sirina, slog));
    }
    double visina() const override {
        double h = 0;
        for (const auto& d : dijelovi_) h += d->visina();
        return h;
    }
    double visina_pocetka(double strana) const override {
        if (!samo_uvod_ || dijelovi_.empty()) return visina();
        double h = dijelovi_.back()->visina_pocetka(strana);
        for (std::size_t k = 0; k + 1 < dijelovi_.size(); ++k) h += dijelovi_[k]->visina();
        return h;
    }
    void postavi(Tok& tok) const override {
        const double h = visina_pocetka(tok.dolje - tok.gore);
        if (!tok.stane(h) && !tok.na_vrhu() && h <= tok.dolje - tok.gore) tok.nova_strana();
        for (const auto& d : dijelovi_) d->postavi(tok);
    }

private:
    Elementi dijelovi_;
    bool samo_uvod_;
};

std::unique_ptr<Element> pripremi(const Blok& b, double sirina, Slog& slog) {
    return std::visit(
        [&](const auto& x) -> std::unique_ptr<Element> {
            using T = std::decay_t<decltype(x)>;
            if constexpr (std::is_same_v<T, Paragraf>)
                return std::make_unique<ElParagraf>(x, sirina, slog);
            if constexpr (std::is_same_v<T, Razmak>) return std::make_unique<ElRazmak>(pt(x.mm));
            if constexpr (std::is_same_v<T, Tabela>) return std::make_unique<ElTabela>(x, slog);
            if constexpr (std::is_same_v<T, Slika>) return std::make_unique<ElSlika>(x);
            if constexpr (std::is_same_v<T, Grupa>)
                return std::make_unique<ElGrupa>(x, sirina, slog);
        },
        b.sadrzaj);
}

// The PDF with /Author added to its Info dictionary, which Qt 6.4's writer
// leaves out. Every offset after the insertion moves by its length in the
// cross-reference table and at startxref; a file of another shape than Qt's
// (one table, Info as a direct dictionary) is returned as it was.
QByteArray s_autorom(const QByteArray& pdf, const QString& autor) {
    static const QRegularExpression trailer(QStringLiteral(
        R"(trailer\s*<<[^>]*/Info (\d+) 0 R[^>]*>>\s*startxref\s+(\d+)\s+%%EOF\s*$)"));
    const auto m = trailer.match(QString::fromLatin1(pdf.right(300)));
    if (autor.isEmpty() || !m.hasMatch()) return pdf;
    const int info = m.captured(1).toInt();
    const qsizetype xref = m.captured(2).toLongLong();
    static const QRegularExpression zaglavlje(QStringLiteral(R"(^xref\n0 (\d+)\s*\n)"));
    const auto z = zaglavlje.match(QString::fromLatin1(pdf.mid(xref, 40)));
    if (!z.hasMatch()) return pdf;
    const int objekata = z.captured(1).toInt();
    const qsizetype unosi = xref + z.capturedLength(0);
    constexpr int UNOS = 20;  // "oooooooooo ggggg n \n"
    if (info <= 0 || info >= objekata || unosi + qsizetype(objekata) * UNOS > pdf.size())
        return pdf;
    const qsizetype objekat = pdf.mid(unosi + qsizetype(info) * UNOS, 10).toLongLong();
    const QByteArray pocetak = QByteArray::number(info) + " 0 obj\n<<";
    if (pdf.mid(objekat, pocetak.size()) != pocetak) return pdf;

    QByteArray hex = "FEFF";
    for (const QChar c : autor) hex += QByteArray::number(c.unicode(), 16).rightJustified(4, '0');
    const QByteArray umetak = "\n/Author <" + hex.toUpper() + ">";
    const qsizetype mjesto = objekat + pocetak.size();
    // Built in one buffer: a long report's PDF is megabytes.
    const QByteArrayView izvor(pdf);
    QByteArray r;
    r.reserve(pdf.size() + umetak.size() + 64);
    r.append(izvor.first(mjesto)).append(umetak).append(izvor.sliced(mjesto, xref - mjesto));
    QByteArray tabela = pdf.mid(xref, unosi - xref);
    for (int k = 0; k < objekata; ++k) {
        QByteArray unos = pdf.mid(unosi + qsizetype(k) * UNOS, UNOS);
        const qsizetype pomak = unos.left(10).toLongLong();
        if (unos.at(17) == 'n' && pomak > mjesto)
            unos.replace(0, 10, QByteArray::number(pomak + umetak.size()).rightJustified(10, '0'));
        tabela += unos;
    }
    r.append(tabela).append(izvor.sliced(unosi + qsizetype(objekata) * UNOS));
    const qsizetype kraj = r.lastIndexOf("startxref");
    r.truncate(kraj);
    r += "startxref\n" + QByteArray::number(xref + umetak.size()) + "\n%%EOF\n";
    return r;
}

// XMP carries the author as dc:creator as well.
QByteArray xmp(const QString& naslov, const QString& autor) {
    static const char* const obrazac = R"(<?xpacket begin="%1" id="W5M0MpCehiHzreSzNTczkc9d"?>
<x:xmpmeta xmlns:x="adobe:ns:meta/">
 <rdf:RDF xmlns:rdf="http://www.w3.org/1999/02/22-rdf-syntax-ns#">
  <rdf:Description rdf:about="" xmlns:dc="http://purl.org/dc/elements/1.1/">
   <dc:title><rdf:Alt><rdf:li xml:lang="x-default">%2</rdf:li></rdf:Alt></dc:title>
   <dc:creator><rdf:Seq><rdf:li>%3</rdf:li></rdf:Seq></dc:creator>
  </rdf:Description>
 </rdf:RDF>
</x:xmpmeta>
<?xpacket end="w"?>)";
    return QString::fromUtf8(obrazac)
        .arg(QChar(0xFEFF))
        .arg(naslov.toHtmlEscaped(), autor.toHtmlEscaped())
        .toUtf8();
}

}  // namespace

int detail::redova(const Paragraf& p, double sirina_pt, bool brzo) {
    Slog slog;
    const StilParagrafa& s = p.stil;
    const Slog::Izgled& i = slog.izgled(s.font, s.podebljan, s.kurziv, s.velicina_pt, s.boja);
    if (brzo && jedan_red(procitaj_oznake(p.tekst, i.format), i, sirina_pt - s.uvlaka_pt)) return 1;
    return redovi_paragrafa(p, sirina_pt, slog).broj();
}

std::optional<QString> registruj_font(const QString& putanja, const QString& ime) {
    // The diagrams may have registered the same file.
    const std::optional<QString> porodica = charts::registruj_lice(putanja);
    if (!porodica) return std::nullopt;
    if (!ime.isEmpty()) {
        const QRawFont lice(putanja, 10.0);
        imena_fontova()[ime] = {*porodica, tezina(lice), lice.style() != QFont::StyleNormal};
    }
    return porodica;
}

Pokrivenost pokrivenost(const QString& ime, const QString& tekst) {
    const QRawFont lice = QRawFont::fromFont(font(ime, false, false, 10));
    Pokrivenost p{lice.familyName(), {}};
    for (const char32_t c : tekst.toUcs4()) {
        const QString znak = QString::fromUcs4(&c, 1);
        if (!lice.supportsCharacter(c) && !p.nedostaju.contains(znak)) p.nedostaju += znak;
    }
    return p;
}

void Strana::linija(double x1, double y1, double x2, double y2, const Crta& crta) {
    p_.save();
    p_.setPen(QPen(crta.boja, crta.sirina_pt, Qt::SolidLine, Qt::FlatCap));
    p_.drawLine(QPointF(pt(x1), visina_pt_ - pt(y1)), QPointF(pt(x2), visina_pt_ - pt(y2)));
    p_.restore();
}

void Strana::tekst_lijevo(double x, double y, const QString& t, const QString& f,
                          double velicina_pt, const QColor& boja) {
    tekst(x, y, t, f, velicina_pt, boja, false);
}

void Strana::tekst_desno(double x, double y, const QString& t, const QString& f, double velicina_pt,
                         const QColor& boja) {
    tekst(x, y, t, f, velicina_pt, boja, true);
}

// The last few one-line texts of the page edges, laid out with their glyphs.
class Strana::Tekstovi {
public:
    const QTextLayout& layout(const QString& t, const QString& ime, double velicina_pt) {
        for (const auto& u : upisi_)
            if (u.tekst == t && u.font == ime && u.velicina_pt == velicina_pt) return *u.layout;
        // Each page numbers itself: old entries go.
        if (upisi_.size() >= NAJVISE) upisi_.erase(upisi_.begin());
        auto l = std::make_unique<QTextLayout>(t, font(ime, false, false, velicina_pt),
                                               mjerna_povrsina());
        QTextOption o;
        o.setWrapMode(QTextOption::NoWrap);
        o.setUseDesignMetrics(true);
        l->setTextOption(o);
        l->setCacheEnabled(true);
        l->beginLayout();
        l->createLine();
        l->endLayout();
        upisi_.push_back({t, ime, velicina_pt, std::move(l)});
        return *upisi_.back().layout;
    }

private:
    static constexpr std::size_t NAJVISE = 16;
    struct Upis {
        QString tekst, font;
        double velicina_pt;
        std::unique_ptr<QTextLayout> layout;
    };
    std::vector<Upis> upisi_;
};

void Strana::tekst(double x, double y, const QString& t, const QString& ime, double velicina_pt,
                   const QColor& boja, bool desno) {
    Tekstovi vlastiti;
    const QTextLayout& l = (tekstovi_ ? *tekstovi_ : vlastiti).layout(t, ime, velicina_pt);
    if (l.lineCount() == 0) return;
    const QTextLine red = l.lineAt(0);
    const double sirina = red.naturalTextWidth();
    p_.save();
    p_.setPen(boja);
    red.draw(&p_, QPointF(pt(x) - (desno ? sirina : 0), visina_pt_ - pt(y) - red.ascent()));
    p_.restore();
}

double Dokument::sirina_teksta_mm() const {
    return A4_SIRINA_MM - margine_.lijevo_mm - margine_.desno_mm;
}

QByteArray Dokument::pdf() const {
    QByteArray bajtovi;
    QBuffer bafer(&bajtovi);
    bafer.open(QIODevice::WriteOnly);
    {
        QPdfWriter pisac(&bafer);
        pisac.setPageSize(QPageSize(QPageSize::A4));
        pisac.setPageOrientation(QPageLayout::Portrait);
        pisac.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
        pisac.setResolution(DPI_PDF);
        pisac.setTitle(naslov_);
        pisac.setCreator(program_.isEmpty() ? autor_ : program_);
        pisac.setDocumentXmpMetadata(xmp(naslov_, autor_));

        const double sirina = pt(sirina_teksta_mm());
        Slog slog;
        Elementi elementi;
        for (const Blok& b : blokovi_) elementi.push_back(pripremi(b, sirina, slog));

        QPainter p;
        if (!p.begin(&pisac)) throw GreskaIzvjestaja("PDF se ne može započeti");
        // Lossless: Qt would otherwise store an image as JPEG when that is smaller.
        p.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing |
                         QPainter::SmoothPixmapTransform | QPainter::LosslessImageRendering);
        p.scale(DPI_PDF / 72.0, DPI_PDF / 72.0);  // points from here on
        const double visina = pt(A4_VISINA_MM);
        int ukupno = 0;
        Strana::Tekstovi tekstovi;
        auto tok = [&](QPdfWriter* pisac) {
            return Tok{p,
                       pisac,
                       [&](int broj) {
                           if (!podnozje_) return;
                           p.save();
                           Strana s(p, broj, ukupno, visina, &tekstovi);
                           podnozje_(s);
                           p.restore();
                       },
                       pt(margine_.lijevo_mm),
                       sirina,
                       pt(margine_.gore_mm),
                       visina - pt(margine_.dolje_mm)};
        };
        // Count the pages first, so that every footer can name their number.
        Tok brojanje = tok(nullptr);
        for (const auto& e : elementi) e->postavi(brojanje);
        ukupno = brojanje.strana;
        Tok crtanje = tok(&pisac);
        for (const auto& e : elementi) e->postavi(crtanje);
        crtanje.zavrsi_stranu(crtanje.strana);
        if (!p.end()) throw GreskaIzvjestaja("PDF se ne može završiti");
    }
    return s_autorom(bajtovi, autor_);
}

void Dokument::napisi(const QString& putanja) const { sacuvaj(putanja, pdf()); }

void Dokument::sacuvaj(const QString& putanja, const QByteArray& bajtovi) {
    try {
        zapis::sacuvaj(
            QFile::encodeName(putanja).toStdString(),
            std::string_view(bajtovi.constData(), static_cast<std::size_t>(bajtovi.size())));
    } catch (const zapis::GreskaZapisa& g) {
        throw GreskaIzvjestaja(g.what());
    }
}

}  // namespace ped::izvjestaj
