/*
 * Ranks the records of a result file and turns records and trade lists into text lines. Zeigen()
 * reads the file once in blocks, takes a key from SortWert(), drops what FilterPasst() refuses and
 * keeps the first 1000 in a sorted set of texts; then it reads just those records again for
 * ErgebnisZeile(). The record number behind "#" links a text to its record, both in the sort keys
 * and in the finished lines.
 */
#include "systems/vudi/vudi_listen.h"

#include <set>

#include "core/date_texts.h"
#include "core/number_texts.h"
#include "core/runtime/date_serial.h"
#include "core/runtime/number_text.h"
#include "core/runtime/record_file.h"
#include "core/runtime/text_trim.h"
#include "core/text_helpers.h"
#include "systems/vudi/vudi_lauf.h"

namespace vudi {

// A zero divisor gives a value that ranks far behind: 9999 for key 3, which sorts upwards, and
// -9999 for keys 4 to 6, which sort downwards. For key 3 a Gewinn of 300 over a MaxDrawdown of
// -100 gives -3; ErgebnisZeile() shows the same ratio with the sign turned.
float SortWert(const PLSatz& s, int16_t ziel)
{
    const PLErgebnis& e = s.E;
    switch (ziel) {
    case 0: return e.Gewinn;
    case 1: return static_cast<float>(e.Trades);
    case 2: return e.MaxDrawdown;
    case 3: return e.MaxDrawdown == 0 ? 9999.0f : e.Gewinn / e.MaxDrawdown;
    case 4: return e.Trades == 0 ? -9999.0f : e.Gewinn / static_cast<float>(e.Trades);
    case 5: return e.VerlustTage == 0 ? -9999.0f : static_cast<float>(e.GewinnTage) / static_cast<float>(e.VerlustTage);
    case 6:
        return e.VerlustTrades == 0 ? -9999.0f
                                    : static_cast<float>(e.GewinnTrades) / static_cast<float>(e.VerlustTrades);
    default: return e.Gewinn;
    }
}

// A threshold of exactly -1 switches the filter off, so -1 cannot serve as a real limit. A value
// equal to the threshold passes.
bool FilterPasst(float v, int16_t ziel, float schwelle)
{
    if (schwelle == -1.0f)
        return true;
    const bool kleinerGut = ziel >= 1 && ziel <= 3;
    return kleinerGut ? v <= schwelle : v >= schwelle;
}

static std::string Rechts(const std::string& t, std::size_t n) { return t.size() <= n ? t : t.substr(t.size() - n); }
static std::string Links(const std::string& t, std::size_t n) { return t.substr(0, n); }
// Cuts instead of rounding: 1.23456 becomes 12345.6, then 12345, then 1.2345.
static double Cut4(double x) { return core::Int(x * 10000.0) / 10000.0; }

std::string ErgebnisZeile(const PLSatz& s, int32_t r)
{
    const PLErgebnis& e = s.E;
    std::string z;
    // From 1000 trades on the colon gives way to a fourth digit, which keeps the column width: 7
    // gives "T:  7", 1234 gives "T1234".
    if (e.Trades > 999)
        z = "T" + Rechts("     " + tix::LStr(e.Trades), 4);
    else
        z = "T:" + Rechts("    " + tix::LStr(e.Trades), 3);
    z += " G:" + Links(core::Str(Cut4(e.Gewinn)) + "      ", 8);
    z += " DD:" + Rechts("      " + core::Str(Cut4(e.MaxDrawdown)), 6);
    if (e.MaxDrawdown != 0)
        z += " GV:" + Rechts("       " + core::Str(Cut4(-double(e.Gewinn) / e.MaxDrawdown)), 7);
    else
        z += " GV: ------";
    if (e.Trades != 0)
        z += " TG:" + Links(core::StrTrim(core::Int(double(e.Gewinn) * 10000.0 / e.Trades) / 10000.0) + "     ", 5);
    else
        z += " TG: ------";
    z += " #" + tix::LStr(r);
    return z;
}

std::vector<std::string> DetailZeilen(const PLSatz& s)
{
    std::array<float, 28> p{};
    for (int k = 1; k <= 27; ++k)
        p[k] = s.Param(k);
    std::vector<std::string> z = ParameterProtokoll(p);
    z.pop_back();  // the detail view has no closing dashes
    return z;
}

// Works for ranking lines and for the sort keys of Zeigen(), since neither has a "#" before the
// record number.
int32_t SatzNrAusZeile(const std::string& zeile)
{
    const auto p = zeile.find('#');
    if (p == std::string::npos)
        return 0;
    return static_cast<int32_t>(core::Val(zeile.substr(p + 1)));
}

std::vector<std::string> Zeigen(const std::string& resultDatei, int16_t ziel, float schwelle, int64_t* anzahl)
{
    std::vector<std::string> liste;
    std::unique_ptr<core::RecordFile> f;
    int64_t N = 0;
    try {
        f = std::make_unique<core::RecordFile>(resultDatei, kPLSatzLaenge, core::RecordFile::Mode::Read);
        N = f->count();
    } catch (...) {
        // With N at 0 neither loop below touches f, which is null if opening failed; the caller
        // gets the line for no matches.
        N = 0;
    }
    if (anzahl)
        *anzahl = N;
    std::set<std::string> sortList;
    // Reading in blocks keeps a million-record file to a few hundred system calls.
    constexpr int64_t kBlock = 4096;
    std::vector<uint8_t> puffer;
    for (int64_t a = 1; a <= N; a += kBlock) {
        const int64_t n = std::min(kBlock, N - a + 1);
        puffer.resize(static_cast<std::size_t>(n) * kPLSatzLaenge);
        f->readRun(a, puffer);
        for (int64_t i = 0; i < n; ++i) {
            const PLSatz s = LiesPLSatz(std::span<const uint8_t>(puffer).subspan(i * kPLSatzLaenge, kPLSatzLaenge));
            const float v = SortWert(s, ziel);
            if (!FilterPasst(v, ziel, schwelle))
                continue;
            // The set compares texts, so the offset keeps seven digits before the point and makes
            // text order equal number order, as long as the key stays from 1000000 to below
            // 10000000. In the downward case a Gewinn of 250 gives 8999750 and stands before 100
            // with 8999900.
            const double key = (ziel >= 1 && ziel <= 3) ? double(v) + 9000000.0 : 9000000.0 - double(v);
            // The record number keeps sets with equal values apart, which the set would otherwise
            // merge into one.
            sortList.insert(core::Str(key) + "#" + tix::LStr(static_cast<int32_t>(a + i)));
            if (sortList.size() > 1000)
                sortList.erase(std::prev(sortList.end()));
        }
    }
    for (const auto& k : sortList) {
        const int32_t r = SatzNrAusZeile(k);
        std::vector<uint8_t> b = f->read(r);
        liste.push_back(ErgebnisZeile(LiesPLSatz(b), r));
    }
    if (liste.empty())
        liste.push_back("Keine Übereinstimmungen");
    return liste;
}

std::vector<std::string> ResultCsv(const std::vector<std::string>& tradeliste)
{
    std::vector<std::string> z{"'Datum;Uhrzeit;Signal;Kurs;GV;Grund;Zone;AktionsLinie;Drawdown;Wochentag;Signalnr;Anmerkung"};
    for (const auto& l : tradeliste)
        if (l.find("unterdrückt") == std::string::npos)
            z.push_back(l);
    return z;
}

std::vector<std::string> GResultCsv(const std::vector<std::string>& tradeliste)
{
    std::vector<std::string> z{"'Datum;GV;Trades"};
    bool offen = false;
    double tag = 0;
    std::string text;
    float summe = 0;
    int32_t trades = 0;
    auto schreib = [&] { z.push_back(text + ";" + core::Str(summe) + ";" + core::form::N(trades)); };
    // Adds up consecutive lines of one date, so the list must be in date order. Fields 1, 5 and 11
    // are Datum, GV and Signalnr; the day's trade count is the Signalnr of its last line.
    for (const auto& l : tradeliste) {
        if (l.find("unterdrückt") != std::string::npos)
            continue;
        std::vector<std::string> f(101);
        int16_t n = 0;
        tix::Teile(l, f, 100, ";", n);
        const double d = tix::TTMMJJzuDatum(f[1]);
        const float gv = static_cast<float>(core::Val(f[5]));
        const int32_t nr = static_cast<int32_t>(core::Val(f[11]));
        if (offen && d == tag) {
            summe += gv;
            trades = nr;
            continue;
        }
        if (offen) {
            schreib();
            // Days without trades get a zero line, except weekday numbers 1 and 7, the weekend.
            // Between a Thursday and the next Tuesday that makes two lines, Friday and Monday.
            for (double t = tag + 1; t < d; ++t) {
                const int wd = core::Weekday(t);
                if (wd != 1 && wd != 7)
                    z.push_back(tix::TagTTMMJJ(t) + ";0;");
            }
        }
        offen = true;
        tag = d;
        text = f[1];
        summe = gv;
        trades = nr;
    }
    // A day is written when the next date turns up, so the last one is still pending here.
    if (offen)
        schreib();
    return z;
}

std::string KopieText(const std::vector<std::string>& zeilen)
{
    std::string t;
    for (std::size_t i = 0; i < zeilen.size(); ++i)
        t += (i ? "\r\n" : "") + zeilen[i];
    return t;
}

// The ratios are cut to four decimals, 7 to 3 giving 2.3333, and left out when the divisor is
// zero.
std::vector<std::string> SatzSummen(const PLSatz& s, int32_t protTrades, float protGewinn)
{
    const PLErgebnis& e = s.E;
    std::vector<std::string> z;
    z.push_back("T=" + core::Str(protTrades) + " G/V=" + tix::KursR8S(protGewinn));
    std::string t = "+- Tage" + core::Str(e.GewinnTage) + "/" + core::Str(e.VerlustTage);
    if (e.VerlustTage != 0)
        t += " V=" + core::Str(core::Int(double(e.GewinnTage) / e.VerlustTage * 10000.0) / 10000.0);
    z.push_back(t);
    t = "+- Trades" + core::Str(e.GewinnTrades) + "/" + core::Str(e.VerlustTrades);
    if (e.VerlustTrades != 0)
        t += " V=" + core::Str(core::Int(double(e.GewinnTrades) / e.VerlustTrades * 10000.0) / 10000.0);
    z.push_back(t);
    return z;
}

}  // namespace vudi
