#include "core/system_dat.h"
#include "core/damaged_files.h"

#include "core/file_helpers.h"
#include "core/form_placement.h"
#include "core/program_exit.h"
#include "core/program_globals.h"
#include "core/protocol_log.h"
#include "core/settings_globals.h"
#include "core/start_files.h"
#include "core/startup_tables.h"
#include "core/toolbars.h"
#include "core/runtime/clock.h"
#include "core/runtime/date_serial.h"
#include "core/runtime/error_step.h"
#include "core/runtime/number_guard.h"
#include "core/runtime/number_text.h"
#include "core/runtime/paths.h"
#include "core/runtime/read_report.h"
#include "core/runtime/runtime_error.h"
#include "core/runtime/text_file.h"
#include "core/runtime/text_trim.h"

#include <algorithm>
#include <cctype>
#include <optional>
#include <variant>
#include <vector>

namespace tix {

std::array<std::function<void()>, folgedatei::Anzahl> SystemDatFolgedateien;
std::function<void(int16_t)> HaplTimerSetzen;
std::function<std::string()> BisPfad;

namespace {

// How a line is stored. Text is plain; Quoted may hold commas; Pfad is a quoted stored path.
enum class SysDatArt { Marker, Text, Quoted, Pfad };

using SysDatZiel = std::variant<std::monostate, int16_t*, int32_t*, float*, double*, std::string*>;

struct SysDatZeile {
    SysDatArt art = SysDatArt::Text;
    SysDatZiel ziel;
    const char* marker = "";
};

SysDatZeile sysDatMarker(const char* m) { return {SysDatArt::Marker, {}, m}; }
template <typename T>
SysDatZeile sysDatWert(T* p, SysDatArt art = SysDatArt::Text)
{
    return {art, p, ""};
}

void sysDatFont(std::vector<SysDatZeile>& t, SchriftSatz& s)
{
    t.push_back(sysDatWert(&s.Name, SysDatArt::Quoted));
    t.push_back(sysDatWert(&s.Groesse));
    t.push_back(sysDatWert(&s.Fett));
}

// Lines 1..165 in file order; index 0 is line 1.
std::vector<SysDatZeile> sysDatTabelle()
{
    std::vector<SysDatZeile> t;
    const auto q = SysDatArt::Quoted;
    t.push_back(sysDatMarker("1"));
    t.push_back(sysDatMarker("-"));
    t.push_back(sysDatMarker("-"));
    t.push_back(sysDatWert(&SystemDatZeit));
    t.push_back(sysDatWert(&SystemDatDatum));
    t.push_back(sysDatWert(&TickprotAn));
    t.push_back(sysDatWert(&TickprotStart));  // written from TickprotDatei
    for (auto* z : {&ZeichenUeber, &ZeichenUnter, &ZeichenGroesser, &ZeichenKleiner}) t.push_back(sysDatWert(z, q));
    for (auto* z : {&TonJederHandel, &WaagerechteLinien, &SenkrechteLinien}) t.push_back(sysDatWert(z));
    sysDatFont(t, Schrift1);
    sysDatFont(t, Schrift3);
    t.push_back(sysDatWert(&ProtokollAn));
    t.push_back(sysDatWert(&SystemDatReserve.z22));
    t.push_back(sysDatMarker("0"));
    t.push_back(sysDatWert(&SicherungsMinuten));
    t.push_back(sysDatMarker("0"));
    t.push_back(sysDatWert(&AktSetup));
    t.push_back(sysDatWert(&Startautomatik));
    t.push_back(sysDatMarker("0"));
    t.push_back(sysDatMarker("0"));
    sysDatFont(t, Schrift2);
    for (auto* z : {&AlarmNichtVorne, &DepotPasswortAktiv, &OhneUnfixiert, &AlleTicksMerken, &PCRServer, &US32tel,
                    &RasterLinienstil, &PFAlarme})
        t.push_back(sysDatWert(z));
    for (int n = 1; n <= 10; ++n) t.push_back(sysDatWert(&SetupNamen[n], q));
    t.push_back(sysDatWert(&EinstellChartWert));
    sysDatFont(t, Schrift4);
    t.push_back(sysDatWert(&HaplTimerMs));
    t.push_back(sysDatMarker("0"));
    for (int n = 1; n <= 5; ++n) t.push_back(sysDatWert(&SyncGruppen[n]));
    sysDatFont(t, ListenFont);
    for (int n = 1; n <= 10; ++n) t.push_back(sysDatWert(&SprachBefehle[n], q));
    t.push_back(sysDatWert(&DialogeSprechen));
    t.push_back(sysDatWert(&SystemDatReserve.z76));
    t.push_back(sysDatWert(&SystemDatReserve.z77));
    for (auto* z : {&FixFarben, &OhneKursmarker, &VerteilenLuecken, &DododeruOhneChartpar, &ImportAltTicker,
                    &VollchartFaktor1, &VollchartFaktor2, &TCPKursServerAn, &TCPTickerArt, &TCPSignalServerAn})
        t.push_back(sysDatWert(z));
    t.push_back(sysDatWert(&SystemDatReserve.z88, q));
    t.push_back(sysDatWert(&TCPKursPort));
    t.push_back(sysDatWert(&TCPSignalPort));
    t.push_back(sysDatWert(&AusfallSekunden));
    t.push_back(sysDatWert(&InfoModus));
    t.push_back(sysDatWert(&PopupSichtbar[1]));
    t.push_back(sysDatWert(&PopupSichtbar[2]));
    for (auto* z : {&MitternachtMinuten, &AlarmMinimiert, &MarkttiefeEmpfangen, &DDEServerAn, &DDETickerArt,
                    &ListenScrollbar, &KursausfallAlarm})
        t.push_back(sysDatWert(z));
    t.push_back(sysDatWert(&AusfallVonStunde));
    t.push_back(sysDatWert(&AusfallBisStunde));
    t.push_back(sysDatWert(&Atomzeit));
    t.push_back(sysDatWert(&OhneImportFrage));
    t.push_back(sysDatWert(&CaptureZielordner, SysDatArt::Pfad));
    t.push_back(sysDatWert(&CaptureIntervall));
    t.push_back(sysDatWert(&CaptureAlleAufEinmal));
    t.push_back(sysDatWert(&CaptureAuswahl));
    t.push_back(sysDatWert(&CaptureFormate));
    t.push_back(sysDatWert(&CaptureSetFocus));
    t.push_back(sysDatWert(&DauerFadenkreuz));
    for (int i = 113; i <= 133; ++i) t.push_back(sysDatMarker("-"));
    for (auto* z : {&Wertanzeige, &KeineSkalenSchattierung, &SkalaTausch, &FiboKurse}) t.push_back(sysDatWert(z));
    t.push_back(sysDatWert(&SystemDatReserve.z138));
    t.push_back(sysDatWert(&SystemDatReserve.z139));
    for (auto* z : {&AusfallNeustart, &NeustartSekunden, &OhneSchatten, &FadenkreuzSchwarz}) t.push_back(sysDatWert(z));
    t.push_back(sysDatWert(&CandleVolBreite));
    t.push_back(sysDatWert(&CandleVolMaxVolume));
    t.push_back(sysDatWert(&BidAskStattLast));
    t.push_back(sysDatWert(&MultiRefresh));
    t.push_back(sysDatWert(&TransPfad, SysDatArt::Pfad));
    t.push_back(sysDatWert(&AlarmVonStunde));
    t.push_back(sysDatWert(&AlarmBisStunde));
    t.push_back(sysDatWert(&TCPKurseSichtbar));
    t.push_back(sysDatWert(&VudiTimerAn[0]));
    t.push_back(sysDatWert(&LetzteUmstellung));
    t.push_back(sysDatWert(&InstrumentUmstellung));
    t.push_back(sysDatWert(&SystemDatReserve.z155));
    for (auto* z : {&TradeModulTimerAn, &TCPTabAusAktiv, &CaptureTimerAktiv, &LueckenFuellen, &CaptureImmerOben,
                    &CaptureFensterSperre})
        t.push_back(sysDatWert(z));
    t.push_back(sysDatWert(&CaptureSperrFenster, q));
    t.push_back(sysDatWert(&CaptureUhrzeit));
    t.push_back(sysDatWert(&VudiTimerAn[1]));
    t.push_back(sysDatWert(&RasterStopNichtAnpassen));
    return t;
}

const std::vector<SysDatZeile>& sysDatZeilen()
{
    static const std::vector<SysDatZeile> t = sysDatTabelle();
    return t;
}

}  // namespace

std::size_t SystemDatGrenze()
{
    std::size_t n = 0;
    for (const SysDatZeile& z : sysDatZeilen()) {
        if (z.art == SysDatArt::Marker) n += std::string_view(z.marker).size() + 2;
        else if (std::holds_alternative<std::string*>(z.ziel)) n += core::kTextzeileBytes;
        else n += core::kZahlzeileBytes;
    }
    return n;
}

namespace {

// ---- writing

std::string sysDatZweistellig(int v) { return std::string(1, char('0' + v / 10)) + char('0' + v % 10); }

std::string sysDatUhrzeit()
{
    const core::DateParts p = core::SplitDate(core::clock::Now());
    return sysDatZweistellig(p.hour) + ":" + sysDatZweistellig(p.minute) + ":" + sysDatZweistellig(p.second);
}

std::string sysDatDatum()
{
    const core::DateParts p = core::SplitDate(core::clock::Now());
    return sysDatZweistellig(p.month) + "-" + sysDatZweistellig(p.day) + "-" + core::StrTrim(int32_t(p.year));
}

// A double quote inside a quoted text would end the field early and shift every later line,
// so it is stored as a single quote.
std::string sysDatQuoted(std::string s)
{
    std::replace(s.begin(), s.end(), '"', '\'');
    return core::TextWriter::Quoted(s);
}

std::string sysDatText(const SysDatZeile& z, const std::string& s)
{
    switch (z.art) {
    case SysDatArt::Quoted: return sysDatQuoted(s);
    case SysDatArt::Pfad: return sysDatQuoted(core::PathToStored(s));
    default: return s;
    }
}

std::string sysDatZeileText(int nr, const SysDatZeile& z)
{
    if (z.art == SysDatArt::Marker) return z.marker;
    switch (nr) {
    case 4: return sysDatUhrzeit();
    case 5: return sysDatDatum();
    case 7: return core::Str(TickprotDatei);
    // A chosen interval of up to 300 minutes survives the restart.
    case 24: return core::Str(std::clamp<int16_t>(SicherungsMinuten, 1, 300));
    case 33: return core::Str(std::clamp<int16_t>(AlarmNichtVorne, 0, 1));
    default: break;
    }
    return std::visit(
        [&](auto p) -> std::string {
            using T = decltype(p);
            if constexpr (std::is_same_v<T, std::monostate>) return {};
            else if constexpr (std::is_same_v<T, std::string*>) return sysDatText(z, *p);
            else return core::Str(*p);
        },
        z.ziel);
}

// ---- reading

// A field that is a number text (blanks around it allowed). The writer writes every number
// line, 0 as "0": an emptied one lost its setting.
bool sysDatIstZahl(std::string_view f)
{
    std::size_t i = 0;
    const auto blank = [&] { while (i < f.size() && (f[i] == ' ' || f[i] == '\t')) ++i; };
    const auto digits = [&] {
        const std::size_t s = i;
        while (i < f.size() && std::isdigit(static_cast<unsigned char>(f[i]))) ++i;
        return i - s;
    };
    blank();
    if (i == f.size()) return false;
    if (f[i] == '+' || f[i] == '-') ++i;
    std::size_t n = digits();
    if (i < f.size() && f[i] == '.') {
        ++i;
        n += digits();
    }
    if (n == 0) return false;
    if (i < f.size() && std::string("EeDd").find(f[i]) != std::string::npos) {
        ++i;
        if (i < f.size() && (f[i] == '+' || f[i] == '-')) ++i;
        if (digits() == 0) return false;
    }
    blank();
    return i == f.size();
}

// Stores the field into the line's value; false when it cannot be taken (a text where a number
// belongs, or a number beyond the value's range).
bool sysDatNimm(const SysDatZeile& z, const std::string& f)
{
    return std::visit(
        [&](auto p) -> bool {
            using T = decltype(p);
            if constexpr (std::is_same_v<T, std::monostate>) {
                return true;
            } else if constexpr (std::is_same_v<T, std::string*>) {
                *p = z.art == SysDatArt::Pfad ? core::StoredToPath(f) : f;
                return true;
            } else {
                if (!sysDatIstZahl(f)) return false;
                try {
                    const double v = core::Val(f);
                    if constexpr (std::is_same_v<T, int16_t*>) *p = core::CInt(v);
                    else if constexpr (std::is_same_v<T, int32_t*>) *p = core::CLng(v);
                    else if constexpr (std::is_same_v<T, float*>) *p = core::CSng(v);
                    else *p = v;
                } catch (const core::RuntimeError&) {
                    return false;
                }
                return true;
            }
        },
        z.ziel);
}

void sysDatVorher(int nr)
{
    if (nr == 134) Wertanzeige = 1;
    if (nr == 144) CandleVolBreite = 3;
    if (nr == 145) CandleVolMaxVolume = 10000;
}

void sysDatSetup(std::string_view kommandozeile)
{
    if (AktSetup < 0) AktSetup = 0;
    const double n = core::Val(kommandozeile);
    if (n >= 1 && n <= 10) AktSetup = core::CInt(n - 1);
}

void sysDatStartautomatik(std::string_view kommandozeile)
{
    Startautomatik = -1;
    if (kommandozeile == "STOP" || kommandozeile.find("XY") != std::string_view::npos) Startautomatik = 0;
    if (DateiDa(Basispfad + "ZENTSTOP.DAT") == -1) Startautomatik = 0;
}

// The rules a line's value gets right after it was read.
void sysDatNachher(int nr, std::string_view kommandozeile)
{
    switch (nr) {
    case 6: TickprotAn = 0; break;
    case 21: if (DateiDa("proton.dat") != -1) ProtokollAn = 0; break;
    case 24: if (SicherungsMinuten > 300) SicherungsMinuten = 300; break;
    case 26: sysDatSetup(kommandozeile); break;
    case 27: sysDatStartautomatik(kommandozeile); break;
    case 33: AlarmNichtVorne = std::clamp<int16_t>(AlarmNichtVorne, 0, 1); break;
    case 55:
        // The lower bound is the settings dialog's: a stored 1000 ms must stay 1000 ms.
        HaplTimerMs = std::clamp<int16_t>(HaplTimerMs, 50, 20000);
        if (HaplTimerSetzen) HaplTimerSetzen(HaplTimerMs);
        break;
    case 83: if (VollchartFaktor1 == 0) VollchartFaktor1 = 1; break;
    case 84: if (VollchartFaktor2 == 0) VollchartFaktor2 = 1; break;
    case 89: if (TCPKursPort.empty()) TCPKursPort = "4001"; break;
    case 90: if (TCPSignalPort.empty()) TCPSignalPort = "4002"; break;
    case 92: InfoModus = std::clamp<int16_t>(InfoModus, 0, 2); break;
    case 95: if (MitternachtMinuten == 0) MitternachtMinuten = 5; break;
    case 102: if (AusfallVonStunde == 0) AusfallVonStunde = 8.1f; break;
    case 103: if (AusfallBisStunde == 0) AusfallBisStunde = 20; break;
    case 143: FadenkreuzSchwarz = 0; break;
    case 144: if (CandleVolBreite < 1) CandleVolBreite = 3; break;
    case 145: if (CandleVolMaxVolume < 1) CandleVolMaxVolume = 10000; break;
    case 148:
        if (BisPfad) {
            const std::string bis = BisPfad();
            if (!bis.empty()) TransPfad = bis;
        }
        break;
    default:
        // The toolbar buttons of the setups show their names.
        if (nr >= 41 && nr <= 50 && !SetupNamen[nr - 40].empty()) ToolbarTexte[nr - 30] = SetupNamen[nr - 40];
        break;
    }
}

// Lines whose reading differs from storing the field into the table's value.
bool sysDatLiesBesonders(int nr, const SysDatZeile& z, const std::string& f)
{
    if (nr == 52) {
        // The object font starts as a copy of the chart font; a stored name replaces its name.
        const std::string name = f;
        Schrift4 = Schrift2;
        if (!name.empty()) Schrift4.Name = name;
        return true;
    }
    if (nr == 91) {
        // Read as a 16-bit value; 0 keeps the outage time held.
        if (!sysDatIstZahl(f)) return false;
        try {
            const int16_t v = core::CInt(core::Val(f));
            if (v != 0) AusfallSekunden = v;
        } catch (const core::RuntimeError&) {
            return false;
        }
        return true;
    }
    return sysDatNimm(z, f);
}

}  // namespace

void SchreibSystemDat()
{
    const auto& zeilen = sysDatZeilen();
    core::TextWriter w(Basispfad + "system.dat");
    for (int i = 0; i < kSystemDatZeilen; ++i) w.line(sysDatZeileText(i + 1, zeilen[i]));
    // A failing write must not keep the follow-up files from being saved.
    try {
        w.commit();
    } catch (const core::RuntimeError& e) {
        Padd2("F:SchreibSystemDat" + e.text());
        DateiNichtGeschrieben(Basispfad + "system.dat", e.number());
    }
    for (int i = 0; i < folgedatei::Anzahl; ++i) {
        if (i == folgedatei::Makros) core::Quiet(SchreibMakros);
        else if (SystemDatFolgedateien[static_cast<std::size_t>(i)]) core::Quiet(SystemDatFolgedateien[static_cast<std::size_t>(i)]);
    }
    // Within the first three minutes after midnight the day's last prices are not yet complete.
    if (core::clock::Time() > 3.0 / 1440.0 && hooks::schreib_merkkurs) core::Quiet(hooks::schreib_merkkurs);
}

SystemDatErgebnis LiesSystemDat(std::string_view kommandozeile)
{
    SystemDatErgebnis e;
    const std::string pfad = Basispfad + "system.dat";
    if (DateiDa(pfad) != -1) return e;
    core::TextReader r = LiesBegrenzt(pfad, SystemDatGrenze(), "Einstellungen");
    if (!r.ok()) return e;
    e.vorhanden = true;

    // A line that cannot be read keeps its setting and the lines after it are read: the file is
    // kept aside as it was before the next save replaces it, and the user is told once.
    std::vector<int> falsch;
    const auto melden = [&] {
        if (falsch.empty()) return;
        const std::string ablage = BeiseiteKopieren(pfad);
        std::string zeilen;
        for (std::size_t i = 0; i < falsch.size() && i < 5; ++i) zeilen += (i == 0 ? "" : ",") + core::Str(static_cast<int32_t>(falsch[i]));
        if (falsch.size() > 5) zeilen += " ...";
        DateiBeschaedigt(pfad, "Die Einstellungsdatei " + pfad + " ist beschädigt: " +
                                   (falsch.size() == 1 ? "Zeile" : "die Zeilen") + zeilen + " von" +
                                   core::Str(static_cast<int32_t>(kSystemDatZeilen)) +
                                   (falsch.size() == 1 ? " kann" : " können") +
                                   " nicht gelesen werden. Diese Einstellungen behalten ihre Vorgaben, alle anderen sind gelesen" +
                                   (ablage.empty() ? "." : "; die Datei ist als " + ablage + " aufbewahrt."));
    };
    // Line 1 counts the pairs of lines that follow, and the program writes one pair: a line 1
    // that holds no whole count the file can have is damage of that line alone, and the file is
    // read on as the program writes it.
    const auto kopf = r.line();
    if (!kopf) {
        falsch.push_back(1);
        melden();
        return e;
    }
    const core::Zahlpruefung anzahl = core::PruefeDateizahl(*kopf, {0, double(kSystemDatZeilen), true});
    double paare = 1;
    if (anzahl && sysDatIstZahl(*kopf)) paare = *anzahl.wert;
    else falsch.push_back(1);
    const auto paareLesen = [&r](double n) {
        double i = 1;
        for (; i <= n && !r.eof(); ++i) {
            r.field();
            r.field();
        }
        return i > n;
    };
    if (!paareLesen(paare)) {
        // A count in the first line that runs past the whole file is none the writer wrote: the
        // file is read again as the program writes it.
        if (falsch.empty()) falsch.push_back(1);
        r = LiesBegrenzt(pfad, SystemDatGrenze(), "Einstellungen");
        r.line();
        if (paare == 1 || !r.ok() || !paareLesen(1)) {
            melden();
            return e;
        }
    }
    e.bisZeile = 3;
    const auto& zeilen = sysDatZeilen();
    for (int nr = 4; nr <= kSystemDatZeilen; ++nr) {
        const SysDatZeile& z = zeilen[nr - 1];
        sysDatVorher(nr);
        // One value a line: a line that cannot be read moves none of the values after it.
        // A file that stops at a line's end was written short by an older program: its remaining
        // settings keep their defaults as they always did. One that stops inside a line was cut.
        const auto zeile = r.line();
        if (!zeile) break;
        const bool gekuerzt = r.eof() && r.endsInsideLine();
        // A number line is taken whole: a comma in it ("1,5") is damage, not the number's end.
        const bool zahl = !std::holds_alternative<std::monostate>(z.ziel) && !std::holds_alternative<std::string*>(z.ziel);
        const std::string f = zahl ? *zeile : core::TextReader::FromText(*zeile).field().value_or("");
        // A line the program keeps for nothing holds its marker; anything else there is damage.
        const bool markeFalsch = z.art == SysDatArt::Marker && core::Trim(*zeile) != z.marker;
        // The line's rule runs on its default too.
        if (gekuerzt || markeFalsch || !sysDatLiesBesonders(nr, z, f)) falsch.push_back(nr);
        else e.bisZeile = int16_t(nr);
        sysDatNachher(nr, kommandozeile);
    }
    melden();
    return e;
}

void ResetSystemDatHooks()
{
    SystemDatFolgedateien.fill(nullptr);
    HaplTimerSetzen = nullptr;
    BisPfad = nullptr;
}

}  // namespace tix
