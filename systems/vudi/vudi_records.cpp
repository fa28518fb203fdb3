/*
 * Converts the records between memory and fixed byte layouts, adds up results, routes numbered
 * grid parameters into the run record and builds the file names. Writer and reader of a record
 * walk its fields in the same order without tags, so a change in one needs the same change in the
 * other. The file functions open the file anew for each call and pass one whole record through
 * this pair.
 */
#include "systems/vudi/vudi_records.h"

#include "core/number_texts.h"
#include "core/runtime/file_system.h"
#include "core/runtime/number_text.h"
#include "core/runtime/record_file.h"
#include "core/text_helpers.h"

namespace vudi {

// Numbers outside 1..27 are ignored, so element 0 of P cannot be set here although it is stored
// with the rest.
void PLSatz::SetParam(int k, float v)
{
    if (k >= 1 && k <= 25)
        P[k] = v;
    else if (k == 26)
        P26 = v;
    else if (k == 27)
        P27 = v;
}

static void SchreibeErgebnis(const PLErgebnis& e, core::FieldWriter& w)
{
    w.i32(e.Trades);
    w.i32(e.TradesLong);
    w.i32(e.TradesShort);
    w.f32(e.Gewinn);
    w.f32(e.GewinnLong);
    w.f32(e.GewinnShort);
    w.f32(e.Hoechststand);
    w.f32(e.MaxDrawdown);
    w.i32(e.GewinnTrades);
    w.i32(e.VerlustTrades);
    w.i32(e.GewinnTage);
    w.i32(e.VerlustTage);
    // Written as 0 whatever the record holds, but it still takes its four bytes so that the
    // following fields keep their places.
    w.i32(0);
}

// The lengths must add up to kPLSatzLaenge: 52 bytes of results, 2 of filler, 10 for five
// integers, 104 for P, 12 for the dates, 4 + 4 + 8 + 4 for the fields up to Manuell and 30 for the
// line file make 230.
void Schreibe(const PLSatz& s, std::span<uint8_t> b)
{
    core::FieldWriter w(b);
    SchreibeErgebnis(s.E, w);
    w.i16(0);
    w.i16(s.System);
    w.i16(s.WPNr);
    w.i16(s.LinienQuelle);
    w.i16(s.KursQuelle);
    w.i16(s.Zeitraum);
    for (float v : s.P)
        w.f32(v);
    w.text(s.VonDatum, 6);
    w.text(s.BisDatum, 6);
    w.i32(s.SatzNr);
    w.i16(s.Gueltig);
    w.i16(s.Invers);
    // p26 and p27 sit behind the flags at offsets 188 and 192, apart from p1..p25; moving them
    // into P would shift the fields between.
    w.f32(s.P26);
    w.f32(s.P27);
    w.i16(s.TSFix);
    w.i16(s.Manuell);
    w.text(s.LinienDatei, 30);
}

PLSatz LiesPLSatz(std::span<const uint8_t> b)
{
    core::FieldReader r(b);
    PLSatz s;
    PLErgebnis& e = s.E;
    e.Trades = r.i32();
    e.TradesLong = r.i32();
    e.TradesShort = r.i32();
    e.Gewinn = r.f32();
    e.GewinnLong = r.f32();
    e.GewinnShort = r.f32();
    e.Hoechststand = r.f32();
    e.MaxDrawdown = r.f32();
    e.GewinnTrades = r.i32();
    e.VerlustTrades = r.i32();
    e.GewinnTage = r.i32();
    e.VerlustTage = r.i32();
    e.Unterdrueckt = r.i32();
    r.skip(2);
    s.System = r.i16();
    s.WPNr = r.i16();
    s.LinienQuelle = r.i16();
    s.KursQuelle = r.i16();
    s.Zeitraum = r.i16();
    for (float& v : s.P)
        v = r.f32();
    s.VonDatum = r.text(6);
    s.BisDatum = r.text(6);
    s.SatzNr = r.i32();
    s.Gueltig = r.i16();
    s.Invers = r.i16();
    s.P26 = r.f32();
    s.P27 = r.f32();
    s.TSFix = r.i16();
    s.Manuell = r.i16();
    s.LinienDatei = r.text(30);
    return s;
}

void Schreibe(const PLLinienSatz& s, std::span<uint8_t> b)
{
    core::FieldWriter w(b);
    w.i32(s.Tag);
    for (float v : s.Werte)
        w.f32(v);
}

PLLinienSatz LiesPLLinienSatz(std::span<const uint8_t> b)
{
    core::FieldReader r(b);
    PLLinienSatz s;
    s.Tag = r.i32();
    for (float& v : s.Werte)
        v = r.f32();
    return s;
}

// The arguments are not interchangeable: the old high and drawdown come from summe alone, those of
// the day are ignored. With a total of 50, high 80, drawdown -30 and a day of -20, the new profit
// is 30, the high stays 80 and the drawdown becomes 30 - 80 = -50.
PLErgebnis ErgebnisAddieren(const PLErgebnis& tag, const PLErgebnis& summe)
{
    PLErgebnis o;
    o.Trades = tag.Trades + summe.Trades;
    o.TradesLong = tag.TradesLong + summe.TradesLong;
    o.TradesShort = tag.TradesShort + summe.TradesShort;
    o.GewinnTrades = tag.GewinnTrades + summe.GewinnTrades;
    o.VerlustTrades = tag.VerlustTrades + summe.VerlustTrades;
    o.GewinnTage = tag.GewinnTage + summe.GewinnTage;
    o.VerlustTage = tag.VerlustTage + summe.VerlustTage;
    o.Gewinn = tag.Gewinn + summe.Gewinn;
    o.GewinnLong = tag.GewinnLong + summe.GewinnLong;
    o.GewinnShort = tag.GewinnShort + summe.GewinnShort;
    o.Hoechststand = std::max(summe.Hoechststand, o.Gewinn);
    o.MaxDrawdown = std::min(summe.MaxDrawdown, o.Gewinn - o.Hoechststand);
    o.Unterdrueckt = 0;
    return o;
}

void SetzeLaufParameter(PLLaufSatz& l, int k, float v)
{
    auto ganz = [v] { return static_cast<int16_t>(core::RoundHalfEven(v)); };
    switch (k) {
    case 1: l.GlaettungsLaenge = ganz(); break;
    case 2: l.GlaettungsTyp = ganz(); break;
    case 5: l.TrailingStop = v; break;
    case 6: l.Schwellwert = v; break;
    case 7: l.ErstesSignal = ganz(); break;
    case 8: l.LetztesSignal = ganz(); break;
    case 9: l.HandelVon = v; break;
    case 10: l.HandelBis = v; break;
    case 11: l.MittelProzent = v; break;
    case 12: l.ProzentTyp = v; break;
    case 19: l.Toleranz = v; break;
    case 20: l.Wechselpotential = v; break;
    case 21: l.FixTrades = ganz(); break;
    case 22: l.FixGM = v; break;
    case 23: l.FixProzent = ganz(); break;
    case 24: l.MaxTagesverlust = v; break;
    case 25: l.LetzterEintritt = v; break;
    case 26: l.TRSchwelle = v; break;
    case 27: l.TRWert = v; break;
    default:
        // Parameters 13..18 fill the array backwards, 13 into element 6 and 18 into element 1;
        // element 0 stays untouched. Numbers without a case, such as 3 and 4, are ignored.
        if (k >= 13 && k <= 18)
            l.HandelLinie[19 - k] = ganz();
        break;
    }
}

std::string ResultDatei(int16_t nr) { return "PL_Result" + tix::IStr(nr) + ".dat"; }
std::string TradelistenDatei(int16_t nr) { return "PL_Trades" + tix::IStr(nr) + ".txt"; }

std::string SatzDatei(int16_t nr, int k)
{
    return "PL_Satz" + tix::IStr(nr) + (k ? "_" + tix::IStr(static_cast<int16_t>(k)) : "") + ".dat";
}

std::string ParaDatei(int16_t nr, int k)
{
    return "PL_Para" + tix::IStr(nr) + (k ? "_" + tix::IStr(static_cast<int16_t>(k)) : "") + ".dat";
}

// Shared by cache and export, so the two names for the same lines differ only in folder and
// ending.
static std::string LinienStamm(int16_t nr, float art, float para)
{
    return "PL_Lines_" + tix::IStr(nr) + "_" + tix::SStr0(art) + "_" + tix::SStr0(para);
}

std::string LinienCacheDatei(int16_t nr, float art, float para) { return LinienStamm(nr, art, para) + ".rel"; }

std::string LinienExportDatei(int16_t nr, float art, float para)
{
    return "Userdata/Vudi/" + LinienStamm(nr, art, para) + ".LIN";
}

PLSatz LiesSatzAusDatei(const std::string& pfad, int64_t n)
{
    core::RecordFile f(pfad, kPLSatzLaenge, core::RecordFile::Mode::Read);
    std::vector<uint8_t> b = f.read(n);
    return LiesPLSatz(b);
}

void SchreibSatzInDatei(const std::string& pfad, int64_t n, const PLSatz& s)
{
    core::RecordFile f(pfad, kPLSatzLaenge);
    std::array<uint8_t, kPLSatzLaenge> b{};
    Schreibe(s, b);
    f.write(n, b);
}

// Any failure to open or count gives 0, so a missing file looks like an empty one; the two
// functions above let their errors through to the caller.
int64_t SatzAnzahl(const std::string& pfad)
{
    try {
        core::RecordFile f(pfad, kPLSatzLaenge, core::RecordFile::Mode::Read);
        return f.count();
    } catch (...) {
        return 0;
    }
}

}  // namespace vudi
