#include "bench/setup/reference_chart.h"

#include "core/date_texts.h"
#include "core/number_texts.h"
#include "core/runtime/clock.h"
#include "core/runtime/date_serial.h"
#include "core/runtime/number_text.h"
#include "data/quotes/quote_records.h"

#include <QFile>
#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QLinearGradient>
#include <QLineF>
#include <QPainter>
#include <QPen>
#include <QStaticText>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

namespace bench_chart {

namespace {

// The window's look: margins in twips (15 to a dot), the panes' shares of the height in percent,
// the colours and the font of its texts.
constexpr double kTwipsJeZoll = 1440.0, kPunkteJeZoll = 96.0;
constexpr float kRandOben = 600;   // the left margin, one margin unit
constexpr float kRandLinks = 540;  // the date axis band at the bottom
constexpr int kRandExtern = 0;     // no band above the chart
constexpr float kKursOben = 0, kKursHoehe = 70, kVolumenOben = 70, kVolumenHoehe = 30;
constexpr double kSchrift = 8.25;
const char* const kSchriftName = "MS Sans Serif";
const QColor kSchwarz(0, 0, 0), kWeiss(255, 255, 255), kRot(255, 0, 0), kBlau(0, 0, 255), kGelb(255, 255, 128);

struct Balken {
    float schluss = 0, volumen = 0, hoch = 0, tief = 0;  // the record's first four fields, as stored
};

// User units to dots: x from the left edge, y from the top, as the window scales its picture.
struct Massstab {
    double links = 0, oben = 0, breite = 1, hoehe = 1;
    int w = 1, h = 1;
    void setze(double x1, double y1, double x2, double y2)
    {
        links = x1;
        oben = y1;
        breite = x2 - x1;
        hoehe = y2 - y1;
    }
    double x(double v) const { return (v - links) * w / breite; }
    double y(double v) const { return (v - oben) * h / hoehe; }
};

// One font with its measures and its texts laid out once: the labels repeat from picture to
// picture.
struct Schrift {
    QFont font;
    QFontMetricsF masse;
    std::unordered_map<std::string, QStaticText> texte;
    std::unordered_map<std::string, double> breiten;

    Schrift(double groesse, QPaintDevice* geraet) : font(QString::fromLatin1(kSchriftName)), masse(font)
    {
        font.setPointSizeF(groesse);
        masse = QFontMetricsF(font, geraet);
    }
    const QStaticText& gesetzt(const std::string& t)
    {
        auto it = texte.find(t);
        if (it != texte.end()) return it->second;
        QStaticText s(QString::fromStdString(t));
        s.setTextFormat(Qt::PlainText);
        s.setPerformanceHint(QStaticText::AggressiveCaching);
        s.prepare(QTransform(), font);
        return texte.emplace(t, std::move(s)).first->second;
    }
    double breite(const std::string& t)
    {
        auto it = breiten.find(t);
        if (it != breiten.end()) return it->second;
        return breiten.emplace(t, masse.horizontalAdvance(QString::fromStdString(t))).first->second;
    }
};

// The painter with the lines of one colour gathered into one drawLines call, a current position
// for texts written one after another, and the fonts in use.
struct Maler {
    QPainter p;
    QImage& bild;
    Massstab m;
    double cx = 0, cy = 0;
    double groesse = kSchrift;
    std::map<double, std::unique_ptr<Schrift>> schriften;
    std::vector<QLineF> linien;
    QColor linienfarbe;
    bool stift = false;

    explicit Maler(QImage& b) : p(&b), bild(b)
    {
        m.w = b.width();
        m.h = b.height();
    }
    Schrift& schrift()
    {
        auto& s = schriften[groesse];
        if (!s) s = std::make_unique<Schrift>(groesse, &bild);
        return *s;
    }
    void fertig()
    {
        if (!linien.empty()) p.drawLines(linien.data(), static_cast<int>(linien.size()));
        linien.clear();
    }
    void linie(double x1, double y1, double x2, double y2, const QColor& farbe)
    {
        if (!stift || farbe != linienfarbe) {
            fertig();
            QPen pen(farbe, 0, Qt::SolidLine, Qt::FlatCap, Qt::RoundJoin);
            p.setPen(pen);
            linienfarbe = farbe;
            stift = true;
        }
        linien.emplace_back(m.x(x1), m.y(y1), m.x(x2), m.y(y2));
        cx = x2;
        cy = y2;
    }
    double textbreite(const std::string& t) { return std::fabs(schrift().breite(t) * m.breite / m.w); }
    double texthoehe() { return std::fabs(schrift().masse.height() * m.hoehe / m.h); }
    // The height with the sign of the y axis, as the window's axes measure it.
    double texthoehe_gerichtet() { return m.hoehe < 0 ? -texthoehe() : texthoehe(); }
    // A text with its top left at the current position; then the next line or the text's end.
    void text(const std::string& t, const QColor& farbe, bool neueZeile = true)
    {
        fertig();
        stift = false;
        Schrift& s = schrift();
        p.setFont(s.font);
        p.setPen(farbe);
        p.drawStaticText(QPointF(m.x(cx), m.y(cy)), s.gesetzt(t));
        if (neueZeile) {
            cx = m.links;
            cy += m.hoehe < 0 ? -texthoehe() : texthoehe();
        } else {
            cx += m.breite < 0 ? -textbreite(t) : textbreite(t);
        }
    }
    void punkt(double x, double y, const QColor& farbe)
    {
        fertig();
        stift = false;
        QPen pen(farbe, 0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
        p.setPen(pen);
        p.drawPoint(QPointF(m.x(x), m.y(y)));
        cx = x;
        cy = y;
    }
    void kasten(double x1, double y1, double x2, double y2, const QColor& farbe)
    {
        fertig();
        stift = false;
        const auto dot = [](double v) { return static_cast<int>(std::floor(v + 0.5)); };
        p.fillRect(QRect(QPoint(dot(m.x(x1)), dot(m.y(y1))), QPoint(dot(m.x(x2)), dot(m.y(y2)))).normalized(), farbe);
        cx = x2;
        cy = y2;
    }
};

// The ring's time grid: trading days Monday to Friday with one session each.
struct Zeitraster {
    double basis = 0;
    int basisWochentag = 0;
    int start = 0, dauer = 0;
    double minuten = 1;
    int32_t kapazitaet = 0;
    int16_t status0 = 0;     // 0 in the session, 1 before its start, 2 after its end
    bool wochenende = false;

    // The end of the bar in relative slot s.
    double zeit(int32_t s) const
    {
        const double m = std::nearbyint(minuten * s);
        double d = std::floor(m / dauer);
        double w = std::floor(d / 5);
        d -= 5 * w;
        double minute = std::nearbyint(m - d * dauer - 5 * w * dauer);
        if (minute == 0) {
            d -= 1;
            if (d < 0) {
                d = 4;
                w -= 1;
            }
            minute = dauer;
        }
        double t = basis + 7 * w + d + minute / 1440.0;
        if (core::Weekday(t) % 7 < basisWochentag % 7) t += 2;
        return t;
    }
    // The slot whose bar holds the time: the session's first bar before its start, its last one
    // after its end, Monday's first one on a weekend.
    int32_t slot(double t)
    {
        double tag = std::floor(t);
        double minute = std::floor((t - tag) * 1440 + 0.995);
        wochenende = false;
        const int wt = core::Weekday(tag);
        if (wt == 7 || wt == 1) {
            tag += wt == 7 ? 2 : 1;
            minute = start;
            wochenende = true;
        }
        const double dd = tag - std::floor(basis);
        const double wk = std::floor(dd / 7);
        double dw = dd - 7 * wk;
        if (core::Weekday(tag) < basisWochentag) dw -= 2;
        const double tage = 5 * wk + dw;
        status0 = 0;
        if (minute > start + dauer) {
            status0 = 2;
            minute = start + dauer;
        }
        if (minute <= start) {
            status0 = 1;
            minute = std::nearbyint(start + minuten);
        }
        const float q = static_cast<float>(minute - start) / static_cast<float>(minuten);
        double r = std::floor(static_cast<double>(q) + tage * (dauer / minuten) + 0.99983);
        if (r > kapazitaet) r = kapazitaet;
        return static_cast<int32_t>(r);
    }
};

double tag_von(double t) { return std::floor(t); }

// The label of a value axis.
std::string beschriftung(double v, double rund) { return core::Str(std::floor(v * 10000 + rund) / 10000); }

// The label step of a value axis: 1, 2.5 or 5 times a power of ten from the smallest span of
// labels that keeps them apart.
float schrittweite(float spanne, float tief, float hoch)
{
    struct Stufe {
        float von, bis, schritt;
    };
    static constexpr Stufe kStufen[] = {
        {0.0f, 0.00199999f, 0.001f}, {0.002f, 0.0199999f, 0.01f}, {0.02f, 0.0499999f, 0.025f},
        {0.05f, 0.0999999f, 0.05f},  {0.1f, 0.199999f, 0.1f},     {0.2f, 0.499999f, 0.25f},
        {0.5f, 0.999999f, 0.5f},     {1.0f, 1.999999f, 1.0f},     {2.0f, 4.999999f, 2.5f},
        {5.0f, 9.999999f, 5.0f},     {10.0f, 19.99999f, 10.0f},   {20.0f, 49.99999f, 25.0f},
        {50.0f, 99.9999f, 50.0f},    {100.0f, 199.999f, 100.0f},  {200.0f, 499.999f, 250.0f},
        {500.0f, 999.999f, 500.0f},  {1000.0f, 1999.999f, 1000.0f}, {2000.0f, 4999.999f, 2500.0f},
        {5000.0f, 9999.99f, 5000.0f}, {10000.0f, 19999.99f, 10000.0f}, {20000.0f, 50000.0f, 25000.0f},
        {50000.0f, 99999.99f, 50000.0f}, {100000.0f, 199999.98f, 100000.0f}, {200000.0f, 500000.0f, 250000.0f},
        {500000.0f, 1000000.0f, 500000.0f}, {1000000.0f, 2000000.0f, 1000000.0f},
        {2000000.0f, 5000000.0f, 2500000.0f}, {5000000.0f, 10000000.0f, 5000000.0f},
    };
    for (const Stufe& s : kStufen)
        if (spanne >= s.von && spanne <= s.bis) return s.schritt;
    return (hoch - tief) / 20.0f;
}

}  // namespace

struct Referenzchart::Lauf {
    Ring ring;
    std::vector<Balken> balken;  // position p at index p (0 unused)
    std::vector<char> roh;
    float kursVon = 0, kursBis = 0, volumenVon = 0, volumenBis = 0;
    std::unique_ptr<QImage> linkerRand, untererRand;

    explicit Lauf(const Ring& r) : ring(r), kursVon(r.kursVon), kursBis(r.kursBis), volumenVon(r.volumenVon), volumenBis(r.volumenBis) {}

    void lesen();
    void verteilen();
    void bereiche();
    void zeichnen(QImage& bild);
    void raender(Maler& z);
    void datumsachse(Maler& z, double& sitzungsmarke);
    void wertachse(Maler& z, double q, double r, float dichte, float tief, float hoch, const QColor& farbe, bool kursmarke,
                   float oben, float hoehe);
};

// The bars shown, one read (two where the ring wraps) into one buffer.
void Referenzchart::Lauf::lesen()
{
    const int32_t n = ring.anzahl;
    balken.assign(static_cast<std::size_t>(n) + 1, Balken{});
    QFile datei(ring.datei);
    if (!datei.open(QIODevice::ReadOnly)) return;
    for (int32_t gelesen = 0; gelesen < n;) {
        const int32_t satz = (ring.zeiger + ring.ersterSlot + gelesen - 2) % ring.kapazitaet;
        const int32_t stueck = std::min(n - gelesen, ring.kapazitaet - satz);
        roh.resize(static_cast<std::size_t>(stueck) * tix::kKursSatzBytes);
        datei.seek(static_cast<qint64>(satz) * static_cast<qint64>(tix::kKursSatzBytes));
        const qint64 da = datei.read(roh.data(), static_cast<qint64>(roh.size()));
        for (int32_t i = 0; i < stueck && (i + 1) * static_cast<qint64>(tix::kKursSatzBytes) <= da; ++i)
            std::memcpy(&balken[static_cast<std::size_t>(gelesen + i + 1)], roh.data() + i * tix::kKursSatzBytes, sizeof(Balken));
        gelesen += stueck;
    }
    verteilen();
    // The bar in progress stands at the slot of now, after a session's end at the next one.
    Zeitraster raster{ring.basis, ring.basisWochentag, ring.startMinuten, ring.dauerMinuten, ring.intervallMinuten, ring.kapazitaet};
    const int32_t p = raster.slot(core::clock::Now()) - ring.ersterSlot + 1;
    const auto schluss = [&](int32_t i) { return i >= 1 && i <= n ? balken[static_cast<std::size_t>(i)].schluss : 0.0f; };
    int32_t b = p;
    if (p - 2 >= 0 && schluss(p - 1) == 0 && schluss(p - 2) != 0) b = p - 1;
    if (raster.status0 == 2) b = p + 1;
    if (b >= 1 && b <= n) balken[static_cast<std::size_t>(b)] = {ring.letzterKurs, ring.liveVolumen, ring.liveHoch, ring.liveTief};
    if (p == b + 1 && p >= 1 && p <= n) balken[static_cast<std::size_t>(p)].schluss = ring.letzterKurs;
}

// With the window's setting to spread the bars over time gaps, the priced bars of every past day
// stand evenly over the day's positions; a day without gaps stays as it is.
void Referenzchart::Lauf::verteilen()
{
    const double heute = std::floor(core::clock::Now());
    Zeitraster raster{ring.basis, ring.basisWochentag, ring.startMinuten, ring.dauerMinuten, ring.intervallMinuten, ring.kapazitaet};
    const int32_t n = ring.anzahl;
    std::vector<Balken> tag;
    for (int32_t start = 1; start <= n;) {
        const double datum = std::floor(raster.zeit(ring.ersterSlot + start - 1));
        if (datum >= heute) break;
        int32_t ende = start;
        while (ende < n && std::floor(raster.zeit(ring.ersterSlot + ende)) == datum) ++ende;
        tag.clear();
        for (int32_t i = start; i <= ende; ++i)
            if (balken[static_cast<std::size_t>(i)].schluss != 0) tag.push_back(balken[static_cast<std::size_t>(i)]);
        if (static_cast<int32_t>(tag.size()) < ende - start + 1 && !tag.empty()) {
            for (int32_t i = start; i <= ende; ++i) balken[static_cast<std::size_t>(i)] = Balken{};
            const std::size_t zahl = tag.size();
            const float schritt = zahl > 1 ? static_cast<float>(ende + 1 - start + 1) / static_cast<float>(zahl) : 0.0f;
            for (std::size_t o = 0; o < zahl; ++o) {
                const auto p = static_cast<int32_t>(std::floor(static_cast<double>(schritt * static_cast<float>(o)) + start));
                if (p <= n) balken[static_cast<std::size_t>(p)] = tag[o];
            }
        }
        start = ende + 1;
    }
}

// The ranges follow the bars as the window's do: a range that holds the bars with a twentieth to
// spare stays, a range with much room on both sides shrinks, else it is set anew.
void Referenzchart::Lauf::bereiche()
{
    const auto minmax = [&](float Balken::*feld, float& tief, float& hoch) {
        float mn = 999999, mx = -999999;
        for (std::size_t i = 1; i < balken.size(); ++i) {
            const float v = balken[i].*feld;
            if (v == 0) continue;
            mx = std::max(mx, v);
            mn = std::min(mn, v);
        }
        if (mn == 999999 && mx == -999999) {
            tief = hoch = 0;
            return;
        }
        if (mn == mx) mx = mx + 1;
        const float m = 0.05f * (hoch - tief);
        if (!(tief + m <= mn && hoch - m >= mx)) {
            tief = mn - 0.15f * (mx - mn);
            hoch = mx + 0.15f * (mx - mn);
            return;
        }
        const float oben = (hoch - mx) / (hoch - tief), unten = (mn - tief) / (hoch - tief);
        if (oben > 0.22f && unten > 0.22f) {
            tief = mn - 0.1f * (mx - mn);
            hoch = mx + 0.1f * (mx - mn);
        } else if (oben > 0.22f) {
            hoch = tief + 1.1f * (mx - tief);
        } else if (unten > 0.22f) {
            tief = mn - 0.15f * (mx - mn);
            hoch = mx + 0.15f * (mx - mn);
        }
    };
    minmax(&Balken::hoch, kursVon, kursBis);
    const float hoch = kursBis;
    minmax(&Balken::tief, kursVon, kursBis);
    kursBis = hoch;
    if (kursVon == 0 || hoch == 0) {
        minmax(&Balken::schluss, kursVon, kursBis);
    } else {
        float tl = 0, th = 0;
        minmax(&Balken::schluss, tl, th);
        if (tl != 0 && tl < kursVon) kursVon = tl;
        if (th != 0 && th > kursBis) kursBis = th;
    }
    if (kursVon < 0) kursVon = kursBis / 50;
    minmax(&Balken::volumen, volumenVon, volumenBis);
    if (volumenVon > 0 && volumenVon < 3) volumenVon = 0;
    if (volumenVon <= 0) volumenVon = 0;
}

// The value-axis strip at the left and the date-axis band: gradients from white, made once. The
// window's strips leave the picture's top row and the row of the date axis's line.
void Referenzchart::Lauf::raender(Maler& z)
{
    const int w = z.bild.width(), h = z.bild.height();
    const int links = static_cast<int>(std::lround(kRandOben / 15));
    const int band = static_cast<int>(std::lround(kRandLinks / 15));
    const QRect linkerStreifen(0, 1, links + 1, h - 1), untererStreifen(links, h - band + 1, w - links, band - 1);
    const auto streifen = [&](QRect r, QColor a, QColor b, int bis) {
        auto bild = std::make_unique<QImage>(r.right() + 1, r.bottom() + 1, QImage::Format_RGB32);
        QLinearGradient verlauf(QPointF(r.left(), 0), QPointF(bis, 0));
        verlauf.setColorAt(0, a);
        verlauf.setColorAt(1, b);
        QPainter q(bild.get());
        q.fillRect(r, QBrush(verlauf));
        return bild;
    };
    if (!linkerRand) linkerRand = streifen(linkerStreifen, kWeiss, kGelb, links);
    if (!untererRand) untererRand = streifen(untererStreifen, kGelb, kWeiss, w);
    z.p.drawImage(linkerStreifen.topLeft(), *linkerRand, linkerStreifen);
    z.p.drawImage(untererStreifen.topLeft(), *untererRand, untererStreifen);
}

// The date axis: its line, the hour marks and labels with a line and the date at every session
// end, or the week marks with a line and the date at every month's first trading day.
void Referenzchart::Lauf::datumsachse(Maler& z, double& sitzungsmarke)
{
    const int32_t n = ring.anzahl;
    const float xvon = 1, xbis = static_cast<float>(n);
    const auto u = static_cast<float>(kRandOben * static_cast<double>(n) / (z.m.w * kTwipsJeZoll / kPunkteJeZoll - kRandOben));
    const double xL = xvon - u, xR = xbis + 1;
    const double hoehe = z.m.h * kTwipsJeZoll / kPunkteJeZoll;
    const double T = hoehe * 100 / kRandLinks, B = (hoehe - kRandExtern) * 100 / kRandLinks;
    z.m.setze(xL, T, xR, 0);
    z.groesse = kSchrift;
    const double hX = z.texthoehe_gerichtet();

    // The window notes its setting to spread the bars of a day over its gaps.
    z.punkt(xbis, 80, kSchwarz);
    z.text(" <->", kSchwarz);
    const double hL = z.textbreite("12:00") / 2;
    z.linie(xvon, 100, xbis + 1, 100, kSchwarz);

    Zeitraster raster{ring.basis, ring.basisWochentag, ring.startMinuten, ring.dauerMinuten, ring.intervallMinuten, ring.kapazitaet};
    const int32_t erster = ring.ersterSlot;
    const double tFirst = raster.zeit(erster), tLast = raster.zeit(erster + n - 1);
    const auto w31 = static_cast<int16_t>(z.textbreite("31"));
    if (tLast == tFirst) return;
    const double tage = tLast - tFirst;
    const double D = (z.m.w * kTwipsJeZoll / kPunkteJeZoll - kRandOben) / tage;
    const bool schmal = 2 * hL > z.m.breite / tage;

    if (D <= 70) {
        // Weeks and months.
        double d = 0;
        if (D > 15) {
            d = tag_von(tFirst) + 1;
            while (core::Weekday(d) != 2) d += 1;
        } else {
            d = tag_von(tFirst) - core::Day(tFirst) + 1;
        }
        int vorMonat = 0;
        do {
            const int32_t bar = raster.slot(d);
            double x = static_cast<float>(bar - erster + 1);
            if (D > 10) z.linie(x, 100, x, 80, kBlau);
            int monat = core::Month(d);
            if (monat != vorMonat) {
                double d2 = d;
                if (D > 15 && vorMonat != 0) {
                    while (core::Month(d2 - 1) == monat) d2 -= 1;
                    while (core::Weekday(d2) == 1 || core::Weekday(d2) == 7) d2 += 1;
                    monat = core::Month(d2);
                    x += d2 - d;
                }
                if (vorMonat != 0 && D >= 15) {
                    const std::string text = monat == 1 ? tix::DatumSlash(d2).substr(3, 5) : tix::DatumZeitKurz(d2).substr(0, 5);
                    z.linie(x, B, x, 100, kBlau);
                    z.cy = 80;
                    z.text(text, kSchwarz);
                } else if (vorMonat != 0) {
                    if (monat == 1) {
                        z.linie(x, 100, x, B, kBlau);
                        z.text(" " + tix::IStr(static_cast<int16_t>(core::Year(d2))), kSchwarz);
                    }
                    z.linie(x, 100, x, 70, kBlau);
                    if (!(monat % 2 == 0 && D <= 5)) z.text(tix::IStr(static_cast<int16_t>(monat)), kSchwarz);
                }
                vorMonat = monat;
            }
            if (D >= 15) d += 7;
            else d = tag_von(d + 31) - core::Day(d + 31) + 1;
        } while (tag_von(tLast) > d);
        return;
    }
    if (D <= 250) {
        // Days: a mark each, a letter where there is room, the date on Mondays.
        static const char* const kBuchstaben = "MDMDF";
        for (double d = tag_von(tFirst) + 1; d <= tag_von(tLast); d += 1) {
            const int wt = core::Weekday(d) - 1;
            if (wt == 0 || wt == 6) continue;
            const double x = static_cast<float>(raster.slot(d) - erster + 1);
            z.linie(x, 100, x, 80, kBlau);
            if (D > 100) z.text(std::string(1, kBuchstaben[wt - 1]), kSchwarz);
            if (wt == 1) {
                z.linie(x, 100, x, B, kBlau);
                z.text(tix::DatumZeitKurz(d).substr(0, 5), kSchwarz);
            }
        }
        return;
    }

    // Hours: the first bar's date at the top, then hour by hour through the sessions.
    z.cx = xvon;
    z.cy = B;
    z.text(tix::IStr(static_cast<int16_t>(core::Day(tFirst))) + "." + tix::IStr(static_cast<int16_t>(core::Month(tFirst))), kSchwarz, false);
    auto datumEnde = static_cast<int16_t>(std::nearbyint(z.cx));
    auto h = static_cast<int16_t>(std::floor((tFirst - tag_von(tFirst)) * 24));
    const int16_t schrittH = D > 500 ? 1 : 2;
    const bool stuendlich = schrittH == 1;
    double t = 0;
    float ersteStundeX = 0, letzterTickX = 0, stundeEnde = -10000, stundeEndeNeu = 0, xs = 0;
    std::array<float, 16> sitzungX{};
    bool pauseOffen = false, datumAus = false;
    int16_t st0 = 0;
    const auto naechsterStart = [&] {
        if (ring.startMinuten > 10) t = tag_von(t - 0.1) + 1 + ring.startMinuten / 1440.0 - 1 / 24.0 / 6;
        else t = tag_von(t);
        if (core::Weekday(t) == 7) t += 2;
        if (core::Weekday(t) == 1) t += 1;
        h = static_cast<int16_t>(std::nearbyint((t - tag_von(tFirst)) * 24));
    };
    const auto datum = [&] {
        if (datumAus) return;
        z.text(tix::IStr(static_cast<int16_t>(core::Day(t))), kSchwarz, false);
        if (!schmal) z.text("." + tix::IStr(static_cast<int16_t>(core::Month(t))), kSchwarz);
    };
    do {
        h = static_cast<int16_t>(h + schrittH);
        t = tag_von(tFirst) + h / 24.0;
        const int32_t r = raster.slot(t);
        if (raster.wochenende) naechsterStart();
        if (raster.status0 != 0) {
            st0 = raster.status0;
            if (!pauseOffen) {
                // The session's end: a line and, at the next hour, the new day's date.
                const double tagDavor = st0 == 1 ? tag_von(t - 1) : tag_von(t - 0.1);
                double te = tagDavor + ring.startMinuten / 1440.0 + ring.dauerMinuten / 1440.0;
                if (st0 != 1 && te == tag_von(te)) te -= 0.001;
                const int32_t be = raster.slot(te);
                xs = static_cast<float>(be - erster + 2);
                if (xs - sitzungX[1] >= w31) {
                    z.linie(xs, 100, xs, B, kBlau);
                    for (std::size_t i = 15; i > 1; --i) sitzungX[i] = sitzungX[i - 1];
                    sitzungX[1] = xs;
                    datumAus = false;
                } else {
                    datumAus = true;
                }
                if (be - erster > xbis) break;
                if (t - tag_von(t) < 0.95) t += 1.0 / 24;
                if (st0 == 1 && t - tag_von(t) < 1.0 / 24 - 1.0 / 1440) t = tag_von(t) - 0.05;
                if (st0 != 1) naechsterStart();
            }
            pauseOffen = true;
            continue;
        }
        const auto x = static_cast<float>(r - erster + 2);
        if (ersteStundeX == 0) ersteStundeX = x;
        if (xvon < x && x < xbis) {
            if (stuendlich && x - letzterTickX > w31 / 4) {
                z.linie(x, 100, x, 80, kSchwarz);
                letzterTickX = x;
            }
            if (x - hL > stundeEnde) {
                if (stuendlich) {
                    z.cx = x - hL;
                    z.cy = 80;
                    z.text(" " + tix::IStr(static_cast<int16_t>(h % 24)) + ":00", kSchwarz, false);
                    stundeEndeNeu = static_cast<float>(z.cx);
                }
                stundeEnde = stundeEndeNeu;
            }
        }
        if (pauseOffen) {
            z.cx = xs;
            z.cy = xs >= datumEnde ? z.m.oben : z.m.oben - hX;
            datum();
            if (schrittH == 2) {
                z.cx = xs;
                z.cy = 80;
                datum();
            }
            datumEnde = static_cast<int16_t>(std::nearbyint(z.cx));
            pauseOffen = false;
        }
    } while (t <= tLast);
    if (pauseOffen) {
        z.text(tix::IStr(static_cast<int16_t>(core::Day(t))), kSchwarz, false);
        if (!schmal) z.text("." + tix::IStr(static_cast<int16_t>(core::Month(t))), kSchwarz);
    }
    for (float x : sitzungX)
        if (x > 0 && x >= n - 2) sitzungsmarke = std::max(sitzungsmarke, static_cast<double>(x));
    // Marks every five and fifteen minutes where the bars are wide enough.
    if (!(ersteStundeX > 0 && xvon <= ersteStundeX && ersteStundeX <= xbis)) return;
    const double s5 = 5 / ring.intervallMinuten;
    const double px = z.m.w / z.m.breite / ring.intervallMinuten;
    const auto marken = [&](double abstand, double unten) {
        for (double x = ersteStundeX; x <= xbis; x += abstand) z.linie(x, unten, x, 100, kSchwarz);
        for (double x = ersteStundeX; x >= xvon; x -= abstand) z.linie(x, unten, x, 100, kSchwarz);
    };
    if (px > 1) marken(s5, 95);
    if (px > 0.3) marken(3 * s5, 90);
}

// A value axis: ticks and labels at a step that keeps the labels apart, in a font that fits the
// strip, half-step ticks, the axis line and, on the price axis, the last price in a box; a label
// only where it is read whole: inside its pane where another pane adjoins (the pane's top and
// height in percent), clear of the box.
void Referenzchart::Lauf::wertachse(Maler& z, double q, double r, float dichte, float tief, float hoch, const QColor& farbe,
                                    bool kursmarke, float oben, float hoehe)
{
    const double w = r - q;
    z.groesse = kSchrift;
    const double th = z.texthoehe_gerichtet();
    const double zh = std::fabs(1.4 * th);
    const double mindest = ((tief - hoch) * zh / z.m.hoehe) / dichte;
    const float aus = schrittweite(static_cast<float>(mindest), tief, hoch);
    double schritt = aus;
    if (aus != 0 && static_cast<float>(mindest / aus) > 1.2f) schritt = 2.0 * aus;
    schritt = std::floor(schritt * 100000 + 0.1) / 100000;
    const float letzter = static_cast<float>(core::Val(core::Str(ring.letzterKurs)));
    std::vector<std::string> texte;
    if (schritt > 0)
        for (double v = std::floor(tief / schritt) * schritt + schritt; v <= hoch; v += schritt) texte.push_back(beschriftung(v, 0.01));
    if (kursmarke) texte.push_back(beschriftung(letzter, 0.1));
    // The font shrinks by half points until the widest label fits the strip.
    const double platz = (r - 0.1 * w) - q;
    const auto breitester = [&] {
        double b = 0;
        for (const auto& t : texte) b = std::max(b, z.textbreite(t));
        return b;
    };
    while (z.groesse > 5 && breitester() > platz) z.groesse = std::max(5.0, z.groesse - 0.5);
    const bool markeGezeigt = kursmarke && !(letzter < tief || letzter > hoch);
    const bool nachbarOben = oben > 0.5f, nachbarUnten = oben + hoehe < 99.5f;
    const auto lesbar = [&](double v) {
        const double a = v + zh / 4, b = a + th, eps = 0.05 * std::fabs(th);
        if (nachbarOben && std::max(a, b) > std::max(tief, hoch) + eps) return false;
        if (nachbarUnten && std::min(a, b) < std::min(tief, hoch) - eps) return false;
        return !markeGezeigt || std::max(a, b) < letzter - std::fabs(th) / 2 || std::min(a, b) > letzter + std::fabs(th) / 2;
    };
    std::size_t k = 0;
    if (schritt > 0)
        for (double v = std::floor(tief / schritt) * schritt + schritt; v <= hoch; v += schritt) {
            z.linie(r - 0.1 * w, v, r, v, farbe);
            const std::string& text = texte[k++];
            if (!lesbar(v)) continue;
            z.cx = q;
            z.cy = v + zh / 4;
            z.text(text, farbe);
        }
    if (aus > 0)
        for (double v = std::floor(tief / aus) * aus + aus; v <= hoch - aus; v += aus) z.linie(r - 0.05 * w, v, r, v, farbe);
    z.linie(r - 0.02 * w, tief, r - 0.02 * w, hoch, farbe);
    if (kursmarke && !(letzter < tief || letzter > hoch)) {
        z.kasten(q - w / 20, letzter + th / 2, r, letzter - th / 2, kSchwarz);
        z.cx = q;
        z.cy = letzter - z.texthoehe_gerichtet() / 2;
        z.text(texte.back(), kWeiss);
    }
    z.groesse = kSchrift;
}

void Referenzchart::Lauf::zeichnen(QImage& bild)
{
    lesen();
    bereiche();
    bild.fill(kWeiss);
    Maler z(bild);
    const int32_t n = ring.anzahl;
    raender(z);
    double sitzungsmarke = 0;
    datumsachse(z, sitzungsmarke);

    // A pane's scale: its range in its share of the height, the margins for the date axis below,
    // one margin unit left of the first bar.
    const double u = kRandOben * (n + 0.0) / (z.m.w * kTwipsJeZoll / kPunkteJeZoll - kRandOben);
    struct Feld {
        float unten = 0, dichte = 1;
    };
    const auto feld = [&](float a, float b, float oben, float hoehe) {
        float y1 = a - (b - a) / hoehe * (100 - oben - hoehe);
        float y2 = b + (b - a) / hoehe * oben;
        const double nenner = z.m.h * kTwipsJeZoll / kPunkteJeZoll - kRandExtern - kRandLinks - 5;
        const auto r1 = static_cast<float>((y2 - y1) * (kRandLinks + 5) / nenner);
        Feld f;
        f.unten = y1;
        y1 -= r1;
        const auto r2 = static_cast<float>((y2 - y1) * (kRandExtern + 5) / nenner);
        y2 += r2;
        z.m.setze(1 - u, y2, n + 1, y1);
        f.dichte = static_cast<float>((b - a) / (y2 - y1));
        return f;
    };
    const auto q = static_cast<float>(1 - u);
    const auto kursachse = [&] {
        const Feld f = feld(kursVon, kursBis, kKursOben, kKursHoehe);
        wertachse(z, q, 1, f.dichte, kursVon, kursBis, kSchwarz, true, kKursOben, kKursHoehe);
        return f;
    };
    kursachse();
    // The session line at the newest bar runs through the whole height.
    if (sitzungsmarke > 0) z.linie(sitzungsmarke, z.m.oben, sitzungsmarke, z.m.oben + z.m.hoehe, kBlau);

    const Feld v = feld(volumenVon, volumenBis, kVolumenOben, kVolumenHoehe);
    wertachse(z, q, 1, v.dichte, volumenVon, volumenBis, kRot, false, kVolumenOben, kVolumenHoehe);
    const auto vOben = static_cast<float>(z.m.oben - 0.01 * z.m.hoehe);
    for (int32_t i = 1; i <= n; ++i) {
        const float w = balken[static_cast<std::size_t>(i)].volumen;
        if (w < vOben && w > v.unten) z.linie(i + 0.5, volumenVon, i + 0.5, w, kRot);
    }

    // The price axis again over the volume pane's, then the bars: a close tick and the
    // high-low line.
    const Feld k = kursachse();
    const auto oben = static_cast<float>(z.m.oben - z.m.hoehe * 0.01);
    for (int32_t i = 1; i <= n; ++i) {
        const Balken& b = balken[static_cast<std::size_t>(i)];
        if (b.schluss == 0) continue;
        if (b.schluss > k.unten && b.schluss < oben) z.linie(i, b.schluss, i + 0.8, b.schluss, kSchwarz);
        if (b.hoch > k.unten && b.tief > k.unten && b.hoch < oben && b.tief < oben) z.linie(i + 0.0, b.hoch, i + 0.0, b.tief, kSchwarz);
    }
    const float letzter = balken[static_cast<std::size_t>(n)].schluss;
    if (letzter > 0) z.linie(n, letzter, n + 0.8, letzter, kSchwarz);
    z.fertig();
}

Referenzchart::Referenzchart(const Ring& ring) : lauf_(std::make_unique<Lauf>(ring)) {}
Referenzchart::~Referenzchart() = default;

void Referenzchart::Zeichnen(QImage& bild) { lauf_->zeichnen(bild); }

}  // namespace bench_chart
