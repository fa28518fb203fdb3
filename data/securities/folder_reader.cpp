#include "data/securities/folder_reader.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

#include "core/damaged_files.h"
#include "data/zones/zone_computation.h"
#include "data/zones/zone_table.h"
#include "core/boxes.h"
#include "core/damaged_files.h"
#include "core/file_helpers.h"
#include "core/date_texts.h"
#include "core/program_exit.h"
#include "core/protocol_log.h"
#include "core/runtime/clock.h"
#include "core/runtime/cp1252.h"
#include "core/runtime/date_serial.h"
#include "core/runtime/error_step.h"
#include "core/runtime/file_system.h"
#include "core/runtime/number_guard.h"
#include "core/runtime/number_text.h"
#include "core/runtime/record_file.h"
#include "core/runtime/runtime_error.h"
#include "core/runtime/text_file.h"
#include "core/text_helpers.h"
#include "data/quotes/quote_records.h"
#include "data/securities/security_lists.h"
#include "data/securities/stamm_satz.h"
#include "data/securities/symbol_maps.h"
#include "data/securities/wp_satz.h"

namespace tix {

namespace {

bool fr_hinweisGezeigt = false;
// Folders whose last listing held no temporary file of a replacement.
std::unordered_set<std::string> fr_ohneReste;

// Byte offsets of the fields of the stored record that the reader touches itself.
namespace fr_off {
constexpr std::size_t Nickname = 2, TickKurz = 43, TickZeigerKurz = 45;
constexpr std::size_t IntervallKurz = 47, IntervallAbstand = 29;
constexpr std::size_t GDKurz = 134, GDKurzAbstand = 14, GDLang = 318, GDLangAbstand = 18;
constexpr std::size_t StartMinuten = 37, Ticker = 218, Layout = 274, Namenskuerzel = 284;
constexpr std::size_t TenforeTicker = 300, TenforeKurstyp = 308, TickKapazitaet = 310, TickZeiger = 314;
constexpr std::size_t Kapazitaeten = 408, Zeiger = 420, TenforeAlias = 432, KreisFaktor = 440;
constexpr std::size_t SkalaVon = 444, SkalaBis = 448, SatQuoteTicker = 456, LorbaneTicker = 477;
constexpr std::size_t Zonen = 503, BisTransTicker = 1799;
}  // namespace fr_off

int16_t fr_i16(std::span<const uint8_t> s, std::size_t off) { return core::FieldReader(s.subspan(off, 2)).i16(); }
int32_t fr_i32(std::span<const uint8_t> s, std::size_t off) { return core::FieldReader(s.subspan(off, 4)).i32(); }
float fr_f32(std::span<const uint8_t> s, std::size_t off) { return core::FieldReader(s.subspan(off, 4)).f32(); }
void fr_set16(std::span<uint8_t> s, std::size_t off, int16_t v) { core::FieldWriter(s.subspan(off, 2)).i16(v); }
void fr_set32(std::span<uint8_t> s, std::size_t off, int32_t v) { core::FieldWriter(s.subspan(off, 4)).i32(v); }
void fr_blanks(std::span<uint8_t> s, std::size_t off, std::size_t n) { std::fill_n(s.begin() + static_cast<std::ptrdiff_t>(off), n, uint8_t{' '}); }
std::string fr_bytes(std::span<const uint8_t> s, std::size_t off, std::size_t n)
{
    return std::string(reinterpret_cast<const char*>(s.data()) + off, n);
}
void fr_setBytes(std::span<uint8_t> s, std::size_t off, const std::string& b, std::size_t n)
{
    std::string f = b.substr(0, n);
    f.resize(n, ' ');
    std::memcpy(s.data() + off, f.data(), n);
}

std::string fr_trim(std::string s)
{
    while (!s.empty() && s.back() == ' ') s.pop_back();
    std::size_t i = 0;
    while (i < s.size() && s[i] == ' ') ++i;
    return s.substr(i);
}

void fr_schritt(const std::function<void()>& fn) { core::Step("LO ", fn); }

// Bytes past the record that the writer keeps; a file far longer is none of ours.
constexpr int64_t fr_StammRest = 64 * 1024;
constexpr int32_t fr_RingGrenze = 1 << 26;  // records of a ring no folder holds

// Why a master file cannot be what the program wrote, or empty when it can: emptied, cut within a
// record of the current layout, grown far past it, or holding a layout or ring sizes no program
// wrote.
std::string fr_stammSchaden(const std::string& datei)
{
    const int64_t laenge = core::fs::FileSize(datei);
    if (laenge < 0) return {};
    if (laenge == 0) return "sie ist leer";
    if (laenge > static_cast<int64_t>(kStammSatzBytes) + fr_StammRest)
        return "sie ist mit" + core::Str(laenge) + " Bytes weit länger als ein Stammsatz";
    // A master record begins with the security's short name: a file that cannot even hold that
    // holds nothing of a master record.
    if (laenge < static_cast<int64_t>(fr_off::Nickname + 13))
        return "sie ist mit" + core::Str(laenge) + (laenge == 1 ? " Byte" : " Bytes") + " zu kurz, um auch nur den Kurznamen zu enthalten";
    std::vector<uint8_t> satz(kStammSatzBytes, 0);
    core::RecordFile(datei, kStammSatzBytes, core::RecordFile::Mode::Read).read(1, satz);
    if (std::all_of(satz.begin(), satz.end(), [](uint8_t b) { return b == 0; })) return "sie enthält nur Nullbytes";
    if (laenge < static_cast<int64_t>(fr_off::Layout) + 2) return {};
    const int16_t layout = fr_i16(satz, fr_off::Layout);
    if (layout < 0 || layout > kStammLayout) return "sie enthält keinen Stammsatz (Version" + core::Str(layout) + ")";
    if (layout >= 504) {
        // A pointer of -1 was stored before the first tick.
        const auto ring = [&](std::size_t off, int32_t unten) {
            const int32_t v = fr_i32(satz, off);
            return v >= unten && v <= fr_RingGrenze;
        };
        bool gut = ring(fr_off::TickKapazitaet, 0) && ring(fr_off::TickZeiger, -1);
        for (std::size_t k = 0; k < 3; ++k) gut = gut && ring(fr_off::Kapazitaeten + 4 * k, 0) && ring(fr_off::Zeiger + 4 * k, -1);
        if (!gut) return "sie enthält unmögliche Ringgrößen";
    }
    return {};
}

// A file of the current layout cut within its record: what it holds is read as before (the rest
// reads as empty), and the cut file is kept aside first, as the next save makes it whole.
std::string fr_stammGekuerzt(const std::string& datei)
{
    const int64_t laenge = core::fs::FileSize(datei);
    if (laenge < static_cast<int64_t>(fr_off::Layout) + 2 || laenge >= static_cast<int64_t>(kStammSatzBytes)) return {};
    std::vector<uint8_t> satz(kStammSatzBytes, 0);
    core::RecordFile(datei, kStammSatzBytes, core::RecordFile::Mode::Read).read(1, satz);
    if (fr_i16(satz, fr_off::Layout) != kStammLayout) return {};
    return tix::GekuerztText(laenge, static_cast<int64_t>(kStammSatzBytes));
}

// A damaged master file is kept aside, so that the next save does not write over it, and the
// security loads without master data, as a folder without one does.
void fr_stammBeiseite(int16_t wp, const std::string& datei, const std::string& warum, bool schreiben)
{
    const std::string ablage = schreiben ? Beiseitelegen(datei) : std::string();
    DateiBeschaedigt(datei, "Die Stammdatei " + datei + " des Wertpapiers " + PfadTeil(OrdnerVonWP(wp), 1, 0) +
                                " ist beschädigt: " + warum + ". " +
                                (!ablage.empty() ? "Sie ist als " + ablage + " aufbewahrt; das Wertpapier"
                                                 : "Das Wertpapier") +
                                " wird ohne Stammdaten geladen und muss neu eingerichtet werden.");
}

bool fr_da(const std::string& pfad) { return core::fs::IsFile(pfad); }

// A price limit that is no price (NaN, infinite, beyond any price) is no limit: it is cleared and
// named, the record as it was copied aside before the next save writes the cleared one.
void fr_limitsPruefen(int16_t wp, const std::string& datei, LimitSatz& limit, bool schreiben)
{
    std::string falsch;
    for (auto [feld, name] : {std::pair{&limit.Zielkurs, "der Zielkurs"}, std::pair{&limit.Stopkurs, "der Stopkurs"}}) {
        const core::Zahlpruefung p = core::PruefeZahl(*feld, core::zahlbereich::Kurs);
        if (p) continue;
        falsch += (falsch.empty() ? "" : ", ") + core::Zahlhinweis(name, core::StrTrim(*feld), p.grund);
        *feld = 0;
    }
    if (falsch.empty()) return;
    const std::string kopie = schreiben ? BeiseiteKopieren(datei) : std::string();
    DateiBeschaedigt(datei, "Die Stammdatei " + datei + " des Wertpapiers " + PfadTeil(OrdnerVonWP(wp), 1, 0) + " ist beschädigt: " +
                                falsch + ". Diese Alarmgrenze ist nicht gesetzt" +
                                (!kopie.empty() ? "; die Datei ist als " + kopie + " aufbewahrt." : "."));
}


// The old bid/ask name is taken over once; the first rename of a run warns that it may take long.
void fr_bidAskName(core::fs::FolderFiles& o)
{
    const std::string& ordner = o.folder();
    const std::string alt = ordner + "/trades.bid";
    if (!o.IsFile("trades.bid")) return;
    o.Changed();
    const std::string neu = ordner + "/trades.bi2";
    if (fr_da(neu) && !core::fs::Remove(neu)) core::raiseError(core::fs::LastError());
    if (!fr_hinweisGezeigt) {
        fr_hinweisGezeigt = true;
        Hinweis("Es werden nun einmalig Dateinamen angepasst. Das kann teilweise sehr lange dauern. Klicken Sie auf OK "
                "und tun sie weiter nichts",
                0);
    }
    if (!core::fs::Rename(alt, neu)) core::raiseError(core::fs::LastError());
    Padd2("umgew." + ordner + "\\TRADES.BI2");
}

std::string fr_heuteMMTTJJJJ()
{
    const double heute = core::clock::Date();
    return ZweiStellen(static_cast<int16_t>(core::Month(heute))) + "-" + ZweiStellen(static_cast<int16_t>(core::Day(heute))) +
           "-" + core::StrTrim(static_cast<int32_t>(core::Year(heute)));
}

void fr_schreibSatz(const std::string& pfad, std::span<const uint8_t> satz)
{
    core::RecordFile f(pfad, kStammSatzBytes, core::RecordFile::Mode::ReadWrite);
    f.write(1, satz);
}

// The master record's values as the tables hold them; run-time fields stay as they are.
void fr_uebernehmen(int16_t wp, const core::fs::FolderFiles& ordner, const WPSatz& g, std::span<const uint8_t> satz)
{
    WPSatz& s = WPTabelle[static_cast<std::size_t>(wp)];
    s.Nickname = WPFeld(g.Nickname, 13);
    s.SpracheVorlage = g.SpracheVorlage;
    s.SpracheModus = g.SpracheModus;
    s.BisTicker = WPFeld(g.BisTicker, 18);
    s.Bein2 = g.Bein2;
    s.Bein1 = g.Bein1;
    s.Art = g.Art;
    if (s.Art <= 0) s.Art = g.Bein1 != 0 && g.Bein2 != 0 ? wpart::Kombination : wpart::Normal;
    if (ordner.IsFile("stop.dat")) s.Art = wpart::Eingefroren;
    s.Ticker = WPFeld(g.Ticker, 24);
    s.Bezeichnung = WPFeld(g.Bezeichnung, 20);
    s.DauerMinuten = g.DauerMinuten;
    s.StartMinuten = g.StartMinuten;
    s.Boersenplatz = g.Boersenplatz;
    s.TickKapazitaet = g.TickKapazitaet;
    s.TickZeiger = g.TickZeiger == -1 ? 0 : g.TickZeiger;
    s.OpenStattMedian = g.OpenStattMedian;
    if (g.OpenStattMedian == 0) {
        s.OpenStattMedian = 1;
        Padd2(OrdnerVonWP(wp) + "->Open umg.");
    }
    s.Kursumrechnung = g.Kursumrechnung;
    s.BidAskMerken = g.BidAskMerken;
    s.Bein3 = g.Bein3;
    s.Kursmultiplikator = g.Kursmultiplikator;
    const bool kuerzelLeer = core::FieldUnassigned(satz.subspan(fr_off::Namenskuerzel, 6));
    s.Namenskuerzel = WPFeld(kuerzelLeer ? core::Cp1252ToUtf8(core::Utf8ToCp1252(g.Ticker).substr(0, 6)) : g.Namenskuerzel, 6);
    s.SmsKursinfo = g.SmsKursinfo;
    s.SmsAlarmArten = g.SmsAlarmArten;
    s.Farbe = g.Farbe;
    std::string tenfore = core::Utf8ToCp1252(g.TenforeTicker);
    while (!tenfore.empty() && tenfore.back() == ' ') tenfore.pop_back();
    tenfore = "00000000" + tenfore;
    s.TenforeTicker = WPFeld(core::Cp1252ToUtf8(tenfore.substr(tenfore.size() - 8)), 8);
    s.LorbaneTicker = WPFeld(fr_trim(g.LorbaneTicker), 14);
    std::string trans = g.BisTransTicker;
    if (trans.empty() || trans[0] == '\0' || fr_trim(trans).empty()) trans = btrans_praefix(g.BisTicker);
    s.BisTransTicker = WPFeld(fr_trim(trans), 20);
    s.SatQuoteTicker = WPFeld(fr_trim(g.SatQuoteTicker), 21);
    s.TenforeAlias = WPFeld(fr_trim(g.TenforeAlias), 8);
    s.KreisFaktor = std::max<int16_t>(g.KreisFaktor, 1);
    s.SkalaVon = std::max<int32_t>(g.SkalaVon, 1);
    s.SkalaBis = std::max<int32_t>(g.SkalaBis, 1);
    s.TenforeKurstyp = g.TenforeKurstyp;
    s.TagesVolumen = g.TagesVolumen;
    s.GDAus = g.GDAus;
    s.Optionen = g.Optionen;
}

}  // namespace

bool StammSatzAufwerten(std::span<uint8_t> satz)
{
    const int16_t layout = fr_i16(satz, fr_off::Layout);
    if (layout >= kStammLayout) return false;
    if (layout < 502) {
        fr_set16(satz, fr_off::TenforeKurstyp, 0);
        fr_blanks(satz, fr_off::TenforeTicker, 8);
    }
    if (layout < 504) {
        for (std::size_t k = 0; k < 5; ++k) {
            const std::size_t kurz = fr_off::GDKurz + k * fr_off::GDKurzAbstand;
            const std::size_t lang = fr_off::GDLang + k * fr_off::GDLangAbstand;
            fr_set16(satz, lang, fr_i16(satz, kurz));
            fr_set32(satz, lang + 2, fr_i16(satz, kurz + 2));
            fr_set32(satz, lang + 6, fr_i16(satz, kurz + 4));
            std::memmove(satz.data() + lang + 10, satz.data() + kurz + 6, 8);
        }
        for (std::size_t k = 0; k < 3; ++k) {
            const std::size_t kurz = fr_off::IntervallKurz + k * fr_off::IntervallAbstand;
            fr_set32(satz, fr_off::Kapazitaeten + 4 * k, fr_i16(satz, kurz));
            fr_set32(satz, fr_off::Zeiger + 4 * k, fr_i16(satz, kurz + 2));
        }
    }
    if (layout < 505) fr_blanks(satz, fr_off::TenforeAlias, 8);
    if (layout < 507) {
        fr_set16(satz, fr_off::KreisFaktor, 1);
        fr_set32(satz, fr_off::SkalaVon, 10);
        fr_set32(satz, fr_off::SkalaBis, 10);
    }
    if (layout < 509) fr_blanks(satz, fr_off::SatQuoteTicker, 21);
    if (layout < 510) fr_blanks(satz, fr_off::LorbaneTicker, 14);
    if (layout < 511) fr_set16(satz, fr_off::Zonen, 0);
    fr_blanks(satz, fr_off::BisTransTicker, 20);
    fr_set16(satz, fr_off::Layout, kStammLayout);
    return true;
}

void LiesOrdner(int16_t wp)
{
    if (!WPImTabelle(wp)) core::raiseError(core::err::Index);
    const std::string ordner = OrdnerVonWP(wp);
    if (LogAufDisk) LogDirekt("LiesOrdner" + ZeitHMS(core::clock::Now()) + ordner);
    core::fs::FolderFiles dateien(ordner);
    if (dateien.MayHoldTemps())
        fr_ohneReste.erase(ordner);
    else
        fr_ohneReste.insert(ordner);
    fr_schritt([&] { fr_bidAskName(dateien); });

    if (dateien.IsFile("extern.dat")) {
        WPSatz& s = WPTabelle[static_cast<std::size_t>(wp)];
        const std::string name = "EXTERN" + (ordner.empty() ? std::string() : ordner.substr(ordner.size() - 1));
        s.Art = wpart::Extern;
        s.Ticker = WPFeld(name, 24);
        s.BisTicker = WPFeld(name, 18);
        s.Bezeichnung = WPFeld(name, 20);
        return;
    }

    std::string datei = ordner + "/stamm33.dat";
    const bool altName = !dateien.IsFile("stamm33.dat");
    if (altName) {
        datei = ordner + "/stamm32.dat";
        if (!dateien.IsFile("stamm32.dat")) return;
        // The reader now changes the folder: its later looks go to the files.
        dateien.Changed();
        fr_schritt([&] {
            const std::string stop = ordner + "/stop.dat";
            if (fr_da(stop) && lies_stopdatum(stop) == static_cast<int32_t>(core::Int(core::clock::Date())))
                core::fs::Remove(stop);
        });
    }

    // A client reads the server's folders but never writes their master records.
    const bool schreiben = ServerModus != 2;
    std::string schaden;
    fr_schritt([&] { schaden = fr_stammSchaden(datei); });
    if (!schaden.empty()) {
        fr_stammBeiseite(wp, datei, schaden, schreiben);
        return;
    }
    fr_schritt([&] {
        const std::string gekuerzt = fr_stammGekuerzt(datei);
        if (gekuerzt.empty()) return;
        const std::string kopie = schreiben ? BeiseiteKopieren(datei) : std::string();
        DateiBeschaedigt(datei, "Die Stammdatei " + datei + " des Wertpapiers " + PfadTeil(ordner, 1, 0) + " ist beschädigt: " +
                                    gekuerzt + ". Gelesen wird, was sie enthält; die fehlenden Angaben bleiben leer" +
                                    (!kopie.empty() ? ", die gekürzte Datei ist als " + kopie + " aufbewahrt." : "."));
    });
    std::vector<uint8_t> satz(kStammSatzBytes, 0);
    // A record that cannot be read is neither upgraded nor written back over the file.
    bool gelesen = false;
    // A whole record written back makes the file long enough to hold the ticker; a file that
    // holds a whole record already would only get the same bytes again.
    bool ganzGeschrieben = false;
    fr_schritt([&] {
        core::RecordFile f(datei, kStammSatzBytes, schreiben ? core::RecordFile::Mode::ReadWrite : core::RecordFile::Mode::Read);
        f.read(1, satz);
        gelesen = true;
        if (schreiben) {
            if (f.countAtOpen() < 1) f.write(1, satz);
            ganzGeschrieben = true;
        }
    });
    if (!gelesen) return;
    fr_schritt([&] { fr_set16(satz, fr_off::TenforeKurstyp, static_cast<int16_t>(std::abs(fr_i16(satz, fr_off::TenforeKurstyp)))); });
    fr_schritt([&] {
        bool fehlerhaft = fr_i32(satz, fr_off::TickKapazitaet) == 0;
        for (std::size_t k = 0; k < 3; ++k) fehlerhaft = fehlerhaft || fr_i32(satz, fr_off::Kapazitaeten + 4 * k) == 0;
        if (!fehlerhaft) return;
        Padd2("Fehlerhaftes WP" + datei);
        dateien.Changed();
        core::TextWriter stop(ordner + "/stop.dat");
        stop.line(fr_heuteMMTTJJJJ());
        stop.commit();
    });
    fr_schritt([&] {
        if (fr_i32(satz, fr_off::TickKapazitaet) != 0) return;
        fr_set32(satz, fr_off::TickKapazitaet, fr_i16(satz, fr_off::TickKurz));
        fr_set32(satz, fr_off::TickZeiger, fr_i16(satz, fr_off::TickZeigerKurz));
    });
    fr_schritt([&] {
        fr_setBytes(satz, fr_off::Ticker, OhneLeer(fr_bytes(satz, fr_off::Ticker, 24)), 24);
        const std::string nick = fr_bytes(satz, fr_off::Nickname, 13);
        if (fr_trim(nick).empty() || core::FieldUnassigned(std::span<const uint8_t>(satz).subspan(fr_off::Nickname, 13)))
            fr_setBytes(satz, fr_off::Nickname, fr_bytes(satz, fr_off::Ticker, 13), 13);
    });
    fr_schritt([&] {
        if (StammSatzAufwerten(satz) && schreiben) fr_schreibSatz(datei, satz);
    });
    if (altName) fr_schritt([&] {
        ganzGeschrieben = false;  // the size test goes to whichever file the rename leaves
        if (!core::fs::Rename(datei, ordner + "/stamm33.dat")) core::raiseError(core::fs::LastError());
    });

    WPSatz g;
    IntervallSatz iv[4];
    GDSatz gd[6];
    LimitSatz limit;
    fr_schritt([&] {
        UnpackStammSatz(satz, g, iv, gd, limit);
        // A master file that stayed too short holds no ticker; the short name stands in.
        if (ganzGeschrieben) return;
        const std::string jetzt = fr_da(ordner + "/stamm33.dat") ? ordner + "/stamm33.dat" : datei;
        if (core::fs::FileSize(jetzt) < 219) g.Ticker = g.Nickname;
    });
    fr_schritt([&] {
        const float start = fr_f32(satz, fr_off::StartMinuten);
        for (int k = 1; k <= 3; ++k) iv[k].Basis = core::Int(iv[k].Basis) + start / 1440.0;
    });
    fr_schritt([&] { BasisZoneAusRingen(g.Zeitzonen, g, iv); });
    fr_schritt([&] { fr_uebernehmen(wp, dateien, g, satz); });
    fr_schritt([&] {
        for (std::size_t k = 1; k <= 3; ++k) {
            IntervallSatz& t = IntervallTabelle[k][static_cast<std::size_t>(wp)];
            t.Kapazitaet = iv[k].Kapazitaet;
            t.Zeiger = iv[k].Zeiger;
            t.Basis = iv[k].Basis;
            t.Checkpoint = iv[k].Checkpoint;
            t.BasisWochentag = iv[k].BasisWochentag;
            t.IntervallMinuten = iv[k].IntervallMinuten;
            if (t.IntervallMinuten != 0) t.BarsJeTag = core::CInt(g.DauerMinuten / t.IntervallMinuten);
        }
    });
    fr_schritt([&] {
        for (std::size_t k = 1; k <= 5; ++k) {
            GDSatz& t = GDTabelle[k][static_cast<std::size_t>(wp)];
            t = gd[k];
            t.Menge = std::max<int16_t>(gd[k].Menge, 1);
            t.Faktor = std::max<int16_t>(gd[k].Faktor, 1);
        }
    });
    fr_schritt([&] { fr_limitsPruefen(wp, datei, limit, schreiben); });
    fr_schritt([&] {
        if (LimitTabelle.size() <= static_cast<std::size_t>(wp)) DimensioniereLimits(WPAnzahl[1] > wp ? WPAnzahl[1] : wp);
        LimitTabelle[static_cast<std::size_t>(wp)] = limit;
    });
    fr_schritt([&] { WPTabelle[static_cast<std::size_t>(wp)].Zeitzonen = g.Zeitzonen; });
    // A stored table with dated zones may still lack its base zone's session.
    fr_schritt([&] { ZoneNullFuellen(wp); });
}

std::unordered_set<std::string> NimmOrdnerOhneReste() { return std::exchange(fr_ohneReste, {}); }

void ResetFolderReader()
{
    fr_hinweisGezeigt = false;
    fr_ohneReste.clear();
}

}  // namespace tix
