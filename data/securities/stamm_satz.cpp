#include "data/securities/stamm_satz.h"

#include <algorithm>
#include <functional>
#include <optional>
#include <string>

#include "data/zones/zone_table.h"
#include "core/damaged_files.h"
#include "core/program_exit.h"
#include "core/protocol_log.h"
#include "core/runtime/error_step.h"
#include "core/runtime/events.h"
#include "core/runtime/file_system.h"
#include "core/runtime/number_text.h"
#include "core/runtime/record_file.h"
#include "core/runtime/runtime_error.h"
#include "data/quotes/quote_records.h"
#include "data/securities/wp_satz.h"
#include "data/quotes/quote_row.h"

namespace tix {

std::vector<LimitSatz> LimitTabelle(1);
int16_t AlteVersionenSichern = 0;

void DimensioniereLimits(int16_t bound)
{
    LimitTabelle.resize(static_cast<size_t>(bound < 0 ? 0 : bound) + 1);
}

void ResetLimits() { LimitTabelle.assign(1, LimitSatz{}); }

namespace stamm {

constexpr int32_t kKurzGrenze = 32000;
constexpr std::size_t kStammRestMax = 64 * 1024;

// The 16-bit copies kept for readers of the older layouts.
int16_t kurz(int32_t v)
{
    return static_cast<int16_t>(std::clamp<int32_t>(v, INT16_MIN, kKurzGrenze));
}

// An empty memory text was never assigned and stays NUL on disk, as a fresh record's fields do.
void text(core::FieldWriter& w, const std::string& s, std::size_t n)
{
    if (s.empty())
        w.skip(n);
    else
        w.text(s, n);
}

// Error trapping is off with either switch set.
int schritt(const std::string& label, const std::function<void()>& fn)
{
    if (core::FehlerZeigen2) {
        fn();
        return 0;
    }
    return core::Step(label, fn);
}

// The record replaces the file whole, so a failed write keeps the previous record; bytes past
// record 1 (never written by the program) are kept.
void schreibeDatei(const std::string& pfad, const std::vector<uint8_t>& satz)
{
    std::string bytes(satz.begin(), satz.end());
    // Read whole at once; only a file that cannot be read is asked for its size. The start saves
    // every record several times (after each ring's roll, then all together): a record that
    // nobody changed since it was last read here is compared with the bytes kept from then.
    static core::fs::KeptReads gelesen;
    // A file grown far past its record holds nothing the program wrote: only the record stays.
    if (core::fs::FileSize(pfad) > static_cast<int64_t>(kStammSatzBytes + kStammRestMax)) {
        Padd2("F:schreib_ordner " + pfad + " weit länger als ein Stammsatz - nur der Satz bleibt");
        core::fs::ReplaceFile(pfad, bytes);
        return;
    }
    const std::optional<std::string> alt = gelesen.Read(pfad);
    if (alt && alt->size() > kStammSatzBytes) bytes.append(alt->substr(kStammSatzBytes));
    if (!alt) {
        const int fehler = core::fs::LastError();
        if (core::fs::FileSize(pfad) > static_cast<int64_t>(kStammSatzBytes))
            core::raiseError(fehler ? fehler : core::err::PfadZugriff);
    }
    // A file that already holds these bytes stays as it is: the start saves every security
    // after the roll, and a synced rewrite of an unchanged file costs a disk flush each.
    if (alt && *alt == bytes) return;
    core::fs::ReplaceFile(pfad, bytes);
}

}  // namespace stamm

std::vector<uint8_t> PackStammSatz(const WPSatz& s, const IntervallSatz iv[4], const GDSatz gd[6],
                                   const LimitSatz& limit, float tagesVolumen)
{
    std::vector<uint8_t> satz(kStammSatzBytes, 0);
    core::FieldWriter w(satz);

    // Identity, session and tick ring in short form.
    w.i16(s.Art);
    stamm::text(w, s.Nickname, 13);
    stamm::text(w, s.Bezeichnung, 20);
    w.i16(s.DauerMinuten);
    w.f32(static_cast<float>(s.StartMinuten));
    w.i16(s.Boersenplatz);
    w.i16(stamm::kurz(s.TickKapazitaet));
    w.i16(stamm::kurz(s.TickZeiger));

    // Bar rings in short form; bars per day and the reserved bytes stay 0.
    for (int k = 1; k <= 3; ++k) {
        w.i16(stamm::kurz(iv[k].Kapazitaet));
        w.i16(stamm::kurz(iv[k].Zeiger));
        w.f64(iv[k].Basis);
        w.f64(iv[k].Checkpoint);
        w.i16(iv[k].BasisWochentag);
        w.i16(core::CInt(iv[k].IntervallMinuten));
        w.skip(2 + 3);
    }

    // Moving averages in short form, two legs, the averages' lengths.
    for (int k = 1; k <= 5; ++k) {
        w.i16(gd[k].Menge);
        w.i16(stamm::kurz(gd[k].Ticks));
        w.i16(stamm::kurz(gd[k].Start));
        w.f32(gd[k].Volumen);
        w.f32(gd[k].Umsatz);
    }
    w.i16(s.Bein1);
    w.i16(s.Bein2);
    for (int k = 1; k <= 5; ++k) w.i16(gd[k].Faktor);

    // Tickers, alarm limits, layout and display options.
    stamm::text(w, s.Ticker, 24);
    w.i16(s.OpenStattMedian);
    w.i16(s.Kursumrechnung);
    stamm::text(w, s.BisTicker, 18);
    w.f32(limit.Zielkurs);
    w.f32(limit.Stopkurs);
    w.i16(limit.AlarmAn);
    w.i16(kStammLayout);
    w.i16(s.BidAskMerken);
    w.i16(s.Bein3);
    w.f32(s.Kursmultiplikator);
    stamm::text(w, s.Namenskuerzel, 6);
    w.i16(s.SmsKursinfo);
    w.i32(s.SmsAlarmArten);
    w.i32(s.Farbe);
    stamm::text(w, s.TenforeTicker, 8);
    w.i16(s.TenforeKurstyp);

    // Full 32-bit ring values and the averages in long form.
    w.i32(s.TickKapazitaet);
    w.i32(s.TickZeiger);
    for (int k = 1; k <= 5; ++k) {
        w.i16(gd[k].Menge);
        w.i32(gd[k].Ticks);
        w.i32(gd[k].Start);
        w.f32(gd[k].Volumen);
        w.f32(gd[k].Umsatz);
    }
    for (int k = 1; k <= 3; ++k) w.i32(iv[k].Kapazitaet);
    for (int k = 1; k <= 3; ++k) w.i32(iv[k].Zeiger);

    // Further feed tickers and options.
    stamm::text(w, s.TenforeAlias, 8);
    w.i16(s.KreisFaktor);
    w.skip(2);
    w.i32(s.SkalaVon);
    w.i32(s.SkalaBis);
    w.i16(s.SpracheModus);
    w.i16(s.SpracheVorlage);
    stamm::text(w, s.SatQuoteTicker, 21);
    stamm::text(w, s.LorbaneTicker, 14);
    w.f32(tagesVolumen);
    w.i16(s.GDAus);
    w.skip(2);
    w.i32(s.Optionen);

    SchreibeZonen(w, s.Zeitzonen);
    stamm::text(w, s.BisTransTicker, 20);
    return satz;
}

std::vector<uint8_t> PackStammSatz(int16_t wp)
{
    const auto n = static_cast<size_t>(wp);
    const WPSatz& s = WPTabelle.at(n);
    IntervallSatz iv[4];
    GDSatz gd[6];
    for (int k = 1; k <= 3; ++k) iv[k] = IntervallTabelle[static_cast<size_t>(k)].at(n);
    for (int k = 1; k <= 5; ++k) gd[k] = GDTabelle[static_cast<size_t>(k)].at(n);
    // Limits and quote rows not yet dimensioned for this number have held nothing.
    const LimitSatz limit = n < LimitTabelle.size() ? LimitTabelle[n] : LimitSatz{};
    const float gvol = n < KurszeilenTabelle.size() ? KurszeilenTabelle[n].GVol : 0.0f;
    return PackStammSatz(s, iv, gd, limit, gvol != 0 ? gvol : s.TagesVolumen);
}

int16_t UnpackStammSatz(std::span<const uint8_t> bytes, WPSatz& s, IntervallSatz iv[4], GDSatz gd[6],
                        LimitSatz& limit)
{
    std::vector<uint8_t> satz(kStammSatzBytes, 0);
    std::copy_n(bytes.begin(), std::min(bytes.size(), kStammSatzBytes), satz.begin());
    core::FieldReader r(satz);

    s.Art = r.i16();
    s.Nickname = r.text(13);
    s.Bezeichnung = r.text(20);
    s.DauerMinuten = r.i16();
    s.StartMinuten = core::CInt(r.f32());
    s.Boersenplatz = r.i16();
    r.skip(4);  // short tick capacity and pointer

    for (int k = 1; k <= 3; ++k) {
        r.skip(4);  // short capacity and pointer
        iv[k].Basis = r.f64();
        iv[k].Checkpoint = r.f64();
        iv[k].BasisWochentag = r.i16();
        iv[k].IntervallMinuten = r.i16();
        iv[k].BarsJeTag = r.i16();
        r.skip(3);
    }
    r.skip(5 * 14);  // short forms of the averages
    s.Bein1 = r.i16();
    s.Bein2 = r.i16();
    for (int k = 1; k <= 5; ++k) gd[k].Faktor = r.i16();

    s.Ticker = r.text(24);
    s.OpenStattMedian = r.i16();
    s.Kursumrechnung = r.i16();
    s.BisTicker = r.text(18);
    limit.Zielkurs = r.f32();
    limit.Stopkurs = r.f32();
    limit.AlarmAn = r.i16();
    const int16_t layout = r.i16();
    s.BidAskMerken = r.i16();
    s.Bein3 = r.i16();
    s.Kursmultiplikator = r.f32();
    s.Namenskuerzel = r.text(6);
    s.SmsKursinfo = r.i16();
    s.SmsAlarmArten = r.i32();
    s.Farbe = r.i32();
    s.TenforeTicker = r.text(8);
    s.TenforeKurstyp = r.i16();

    s.TickKapazitaet = r.i32();
    s.TickZeiger = r.i32();
    for (int k = 1; k <= 5; ++k) {
        gd[k].Menge = r.i16();
        gd[k].Ticks = r.i32();
        gd[k].Start = r.i32();
        gd[k].Volumen = r.f32();
        gd[k].Umsatz = r.f32();
    }
    for (int k = 1; k <= 3; ++k) iv[k].Kapazitaet = r.i32();
    for (int k = 1; k <= 3; ++k) iv[k].Zeiger = r.i32();

    s.TenforeAlias = r.text(8);
    s.KreisFaktor = r.i16();
    r.skip(2);
    s.SkalaVon = r.i32();
    s.SkalaBis = r.i32();
    s.SpracheModus = r.i16();
    s.SpracheVorlage = r.i16();
    s.SatQuoteTicker = r.text(21);
    s.LorbaneTicker = r.text(14);
    s.TagesVolumen = r.f32();
    s.GDAus = r.i16();
    r.skip(2);
    s.Optionen = r.i32();

    s.Zeitzonen = LiesZonen(r);
    s.BisTransTicker = r.text(20);
    return layout;
}

namespace {

// Inside a run of StammSicherungenGesammelt that asks for it, a save only notes its security: each
// noted one is written once, as it stands at the run's end, however often the run saved it (the
// roll saves after each ring).
int ssGesammeltTiefe = 0;
std::vector<int16_t> ssVorgemerkt;
std::vector<bool> ssIstVorgemerkt;

void ssSchreibOrdner(int16_t wp);

}  // namespace

void schreib_ordner(int16_t wp)
{
    if (ServerModus == 2) return;
    if (ssGesammeltTiefe > 0 && wp >= 0) {
        const auto i = static_cast<std::size_t>(wp);
        if (i >= ssIstVorgemerkt.size()) ssIstVorgemerkt.resize(i + 1, false);
        if (!ssIstVorgemerkt[i]) ssVorgemerkt.push_back(wp);
        ssIstVorgemerkt[i] = true;
        return;
    }
    ssSchreibOrdner(wp);
}

namespace {

void ssSchreibOrdner(int16_t wp)
{
    const std::string ordner = OrdnerVonWP(wp);
    const std::string label = "schreib_ordner" + ordner + " ";
    std::vector<uint8_t> satz;
    bool altesFormat = true;  // every bar ring fits the 16-bit copies of stamm.dat
    // Nothing is written from a record that could not be built completely.
    if (stamm::schritt(label, [&] {
            satz = PackStammSatz(wp);
            for (int k = 1; k <= 3; ++k)
                if (IntervallTabelle[static_cast<size_t>(k)][static_cast<size_t>(wp)].Kapazitaet > stamm::kKurzGrenze)
                    altesFormat = false;
        }) != 0)
        return;

    core::PumpEvents();
    stamm::schritt(label, [&] {
        // Without a folder the path would point at the root of the file system.
        if (ordner.empty()) core::raiseError(core::err::PfadNichtGefunden);
        try {
            stamm::schreibeDatei(ordner + "/stamm33.dat", satz);
        } catch (const core::RuntimeError& e) {
            DateiNichtGeschrieben(ordner + "/stamm33.dat", e.number());
            throw;
        }
    });

    if (!AlteVersionenSichern) return;
    if (!altesFormat) {
        Padd2("Keine Alte Version generierbar: " + ordner);
        return;
    }
    stamm::schritt(label, [&] {
        if (ordner.empty()) core::raiseError(core::err::PfadNichtGefunden);
        stamm::schreibeDatei(ordner + "/stamm.dat", satz);
    });
}

// The noted saves of the outermost run, in the order they were first asked for.
void ssVorgemerkteSchreiben()
{
    std::vector<int16_t> offen;
    offen.swap(ssVorgemerkt);
    ssIstVorgemerkt.clear();
    for (const int16_t wp : offen) ssSchreibOrdner(wp);
}

}  // namespace

void StammSicherungenGesammelt(const std::function<void()>& lauf, bool jeWertpapierEinmal)
{
    std::vector<std::pair<std::string, int>> fehler;
    {
        core::fs::DeferredReplaces warten;
        {
            // The noted saves are written also when the run ends by an error.
            struct Sammeln {
                bool offen;
                explicit Sammeln(bool an) : offen(an)
                {
                    if (an) ++ssGesammeltTiefe;
                }
                void ende()
                {
                    if (!offen) return;
                    offen = false;
                    if (--ssGesammeltTiefe == 0) ssVorgemerkteSchreiben();
                }
                ~Sammeln()
                {
                    if (offen) core::IgnoreErrors([this] { ende(); });
                }
            } sammeln(jeWertpapierEinmal);
            lauf();
            sammeln.ende();
        }
        fehler = warten.Commit();
    }
    for (const auto& [datei, nummer] : fehler) {
        DateiNichtGeschrieben(datei, nummer);
        stamm::schritt("schreib_ordner" + datei.substr(0, datei.find_last_of('/')) + " ", [n = nummer] { core::raiseError(n); });
    }
}

}  // namespace tix
