#include "data/quotes/last_prices.h"
#include "core/damaged_files.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/program_exit.h"
#include "core/program_globals.h"
#include "core/protocol_log.h"
#include "core/runtime/clock.h"
#include "core/runtime/cp1252.h"
#include "core/runtime/error_step.h"
#include "core/runtime/events.h"
#include "core/runtime/file_system.h"
#include "core/runtime/number_guard.h"
#include "core/runtime/number_text.h"
#include "core/runtime/paths.h"
#include "core/runtime/read_report.h"
#include "core/runtime/record_file.h"
#include "core/runtime/runtime_error.h"
#include "core/runtime/text_file.h"
#include "core/status_label.h"
#include "data/quotes/bar_resume.h"
#include "data/quotes/bar_state.h"
#include "data/quotes/quote_records.h"
#include "data/quotes/tick_ring.h"
#include "data/securities/stamm_satz.h"
#include "data/securities/wp_satz.h"
#include "data/quotes/quote_row.h"

namespace tix {

int16_t MerkkursGesperrt = 0;

namespace hooks {
std::function<void()> schreib_muster;
}  // namespace hooks

namespace {

constexpr const char* lp_Datei = "merkkurs.da3";
constexpr int lp_GruppenZeilen = 12;
double lp_LetzterAufruf = 0;  // date-time of the last lieskursstand that ran

std::string lp_Pfad() { return Basispfad + lp_Datei; }

// The longest the file can be: its time line and a group for each of at most 32767 securities,
// every line at its longest (a float as Str writes it 13 characters, a double 22, a whole number
// 11; the ticker 24 and the folder as long as a stored path of the program, 1024).
constexpr std::size_t lp_FloatText = 13, lp_DoubleText = 22, lp_GanzText = 11, lp_CrLf = 2;
constexpr std::size_t lp_GruppeBytes =
    (24 + 1 + 2 + 1024 + lp_CrLf) + (lp_FloatText + 1 + lp_GanzText + 1 + lp_DoubleText + lp_CrLf) + 4 * (lp_FloatText + lp_CrLf) +
    3 * (lp_FloatText + 3 * (1 + lp_FloatText) + lp_CrLf) + 3 * (lp_FloatText + 6 * (1 + lp_DoubleText) + lp_CrLf);
constexpr std::size_t lp_Grenze = lp_DoubleText + lp_CrLf + std::size_t{32767} * lp_GruppeBytes;

// Folders compared as the file system sees them: separators, trailing "/" and case ignored.
std::string lp_OrdnerSchluessel(const std::string& ordner) { return OrdnerSchluessel(ordner); }

std::string lp_Trim(const std::string& s)
{
    const auto a = s.find_first_not_of(' ');
    if (a == std::string::npos) return {};
    return s.substr(a, s.find_last_not_of(' ') - a + 1);
}

const KurszeileSatz lp_LeereZeile{};
const AktBalkenSatz lp_LeererBalken{};

const KurszeileSatz& lp_Zeile(int16_t wp)
{
    return static_cast<size_t>(wp) < KurszeilenTabelle.size() ? KurszeilenTabelle[wp] : lp_LeereZeile;
}

const AktBalkenSatz& lp_Balken(int k, int16_t wp)
{
    return static_cast<size_t>(wp) < AktBalken[k].size() ? AktBalken[k][wp] : lp_LeererBalken;
}

float lp_Minuten(int k, int16_t wp)
{
    return static_cast<size_t>(wp) < IntervallTabelle[k].size() ? IntervallTabelle[k][wp].IntervallMinuten : 0.0f;
}

double lp_Ende(int k, int16_t wp)
{
    return static_cast<size_t>(wp) < NaechsteZeit[k].size() ? NaechsteZeit[k][wp] : 0.0;
}

// The time of the newest tick in slot satz: from the writer's memory, the start's read of it or
// the kept ring when they have it, from the file otherwise.
double lp_TickZeit(int16_t wp, int32_t satz)
{
    if (satz < 1) return 0;
    if (const TickSatz* t = GeschriebenerTick(wp, satz)) return t->Datum;
    if (const double t = GelesenerNeuesterTick(wp, satz); t > 0) return t;
    double zeit = 0;
    core::Quiet([&] {
        if (core::RecordFile* f = GehaltenerTickRing(wp)) {
            std::array<uint8_t, kTickSatzBytes> rec{};
            f->read(satz, rec);
            zeit = UnpackTickSatz(rec).Datum;
        } else {
            zeit = tick_zeit(wp, satz);
        }
    });
    return zeit;
}

void lp_SchreibGruppe(core::TextWriter& w, int16_t wp)
{
    const WPSatz& s = WPTabelle[wp];
    // The ticker keeps its 24 characters; the folder after it tells same-ticker securities apart.
    w.line(core::Cp1252ToUtf8(core::FixedField(s.Ticker, 24)) + "," +
           core::TextWriter::Quoted(core::PathToStored(OrdnerVonWP(wp))));
    const KurszeileSatz& z = lp_Zeile(wp);
    // Doubles keep every digit of the floats and of the times, so the state comes back exact.
    const int32_t satz = s.TickKapazitaet > 0 ? s.TickZeiger : 0;
    w.line(core::Str(z.GVol) + "," + core::Str(satz) + "," + core::Str(lp_TickZeit(wp, satz)));
    for (float v : {z.Last, z.High, z.Low, z.Open}) w.line(core::Str(v));
    for (int k = 1; k <= 3; ++k) {
        const AktBalkenSatz& b = lp_Balken(k, wp);
        w.line(core::Str(lp_Minuten(k, wp)) + "," + core::Str(static_cast<float>(b.StartGVol)) + "," + core::Str(b.High) + "," +
               core::Str(b.Low));
        std::string zeile = core::Str(b.Open);
        const double volumen = static_cast<double>(z.GVol) - b.StartGVol;
        for (const double v : {static_cast<double>(b.Open), static_cast<double>(b.High), static_cast<double>(b.Low),
                               static_cast<double>(b.Schluss), volumen, lp_Ende(k, wp)})
            zeile += "," + core::Str(v);
        w.line(zeile);
    }
}

// One security group as read back from the file.
struct lp_Gruppe {
    std::string ticker;
    std::string ordner;  // empty in files without folders
    bool mitOrdner = false;
    float gvol = 0, last = 0, high = 0, low = 0, open = 0;
    int16_t minuten[4] = {};
    float startGVol[4] = {}, bHigh[4] = {}, bLow[4] = {}, bOpen[4] = {};
    // The exact state after the old values; mitStand false in files without it (standDa false)
    // or when a value of it is no number the fields can hold (standGrund says which).
    bool mitStand = false;
    bool standDa = false;
    std::string standGrund;
    // Why the group's old values cannot be taken (a value no field can hold); empty when they can.
    std::string grund;
    BalkenStand stand;
};


std::vector<std::string> lp_Felder(const std::string& zeile)
{
    auto r = core::TextReader::FromText(zeile);
    std::vector<std::string> f;
    while (auto x = r.field()) f.push_back(*x);
    return f;
}

// Field i of a line through the number guard of the program's files; a field the line does not
// have reads as 0 (files of older programs hold fewer). A value no field can hold leaves 0 and
// notes the first such value in grund: the group is then not taken.
float lp_Zahl(const std::vector<std::string>& f, size_t i, const core::Zahlbereich& bereich, std::string& grund)
{
    if (i >= f.size()) return 0.0f;
    const core::Zahlpruefung p = core::PruefeDateizahl(f[i], bereich);
    if (!p && grund.empty()) grund = p.grund == core::kLeeresFeld ? "ein Wert fehlt" : core::Zahlhinweis("der Wert", f[i], p.grund);
    return p ? static_cast<float>(*p.wert) : 0.0f;
}

// The values after the first of a line, each through the number guard; empty when one fails,
// is empty or when the line holds another count of values (a decimal comma splits a value).
std::optional<std::vector<double>> lp_Nachwerte(const std::vector<std::string>& f, size_t anzahl,
                                                const core::Zahlbereich& bereich)
{
    if (f.size() != anzahl + 1) return std::nullopt;
    std::vector<double> r;
    for (size_t i = 1; i <= anzahl; ++i) {
        if (lp_Trim(f[i]).empty()) return std::nullopt;
        const core::Zahlpruefung p = core::PruefeZahltext(f[i], bereich);
        if (!p) return std::nullopt;
        r.push_back(*p.wert);
    }
    return r;
}

void lp_LiesStand(lp_Gruppe& g, const std::vector<std::string>& z)
{
    const auto felder = lp_Felder(z[1]);
    // Files of older programs end the line after the day volume.
    g.standDa = felder.size() > 1;
    if (!g.standDa) return;
    g.standGrund = "der neueste Tick ist keine Zahl";
    const auto werte = lp_Nachwerte(felder, 2, core::zahlbereich::Single);
    if (!werte || !core::PruefeZahl((*werte)[0], core::zahlbereich::Int32) || (*werte)[0] < 0 ||
        !core::PruefeZahl((*werte)[1], core::zahlbereich::Datum))
        return;
    g.stand.tickSatz = static_cast<int32_t>((*werte)[0]);
    g.stand.tickZeit = (*werte)[1];
    for (size_t k = 1; k <= 3; ++k) {
        g.standGrund = "Balken " + std::to_string(k) + ": ein Wert ist keine Zahl";
        const auto b = lp_Nachwerte(lp_Felder(z[5 + 2 * k]), 6, core::zahlbereich::Single);
        if (!b || !core::PruefeZahl((*b)[5], core::zahlbereich::Datum)) return;
        // Open, high, low and close are prices: within the limit of every price the program keeps.
        for (size_t i = 0; i < 4; ++i)
            if (!core::PruefeZahl((*b)[i], core::zahlbereich::Kurs)) return;
        BalkenStand::Balken& x = g.stand.balken[k];
        x.open = static_cast<float>((*b)[0]);
        x.hoch = static_cast<float>((*b)[1]);
        x.tief = static_cast<float>((*b)[2]);
        x.schluss = static_cast<float>((*b)[3]);
        x.volumen = (*b)[4];
        x.ende = (*b)[5];
    }
    g.standGrund.clear();
    g.mitStand = true;
}

lp_Gruppe lp_LiesGruppe(const std::vector<std::string>& z)
{
    lp_Gruppe g;
    const auto kopf = lp_Felder(z[0]);
    g.ticker = kopf.empty() ? std::string{} : lp_Trim(kopf[0]);
    if (kopf.size() > 1) {
        g.mitOrdner = true;
        g.ordner = core::StoredToPath(kopf[1]);
    }
    // Volumes are floats; prices stay within the valuation limit of every price the program keeps.
    const core::Zahlbereich& menge = core::zahlbereich::Single;
    const core::Zahlbereich& kurs = core::zahlbereich::Kurs;
    // Each line of old values holds a fixed count of them: another count is a comma inside a
    // value. soll 0: a line the note of the bars in progress goes on (or not, in files of older
    // programs), which counts its own values; an emptied line lost its value all the same.
    const auto werte = [&](size_t zeile, size_t soll) {
        if (!g.grund.empty()) return;
        const size_t n = lp_Felder(z[zeile]).size();
        if (n == 0) g.grund = "ein Wert fehlt";
        else if (soll != 0 && n != soll)
            g.grund = "in Zeile " + std::to_string(zeile + 1) + " des Eintrags stehen " + std::to_string(n) +
                      " Werte, erwartet " + std::to_string(soll);
    };
    for (size_t i = 1; i <= 11; ++i) werte(i, i >= 2 && i <= 5 ? 1 : i == 6 || i == 8 || i == 10 ? 4 : 0);
    g.gvol = lp_Zahl(lp_Felder(z[1]), 0, menge, g.grund);
    g.last = lp_Zahl(lp_Felder(z[2]), 0, kurs, g.grund);
    g.high = lp_Zahl(lp_Felder(z[3]), 0, kurs, g.grund);
    g.low = lp_Zahl(lp_Felder(z[4]), 0, kurs, g.grund);
    g.open = lp_Zahl(lp_Felder(z[5]), 0, kurs, g.grund);
    for (int k = 1; k <= 3; ++k) {
        const auto f = lp_Felder(z[static_cast<size_t>(4 + 2 * k)]);
        // Read back as an integer, so a length that is not whole minutes never matches.
        g.minuten[k] = static_cast<int16_t>(core::CInt(lp_Zahl(f, 0, core::zahlbereich::Int16, g.grund)));
        g.startGVol[k] = lp_Zahl(f, 1, menge, g.grund);
        g.bHigh[k] = lp_Zahl(f, 2, kurs, g.grund);
        g.bLow[k] = lp_Zahl(f, 3, kurs, g.grund);
        g.bOpen[k] = lp_Zahl(lp_Felder(z[static_cast<size_t>(5 + 2 * k)]), 0, kurs, g.grund);
    }
    lp_LiesStand(g, z);
    return g;
}

// The securities that a group may restore, by trimmed ticker, each list in table order; built
// once per read, as a folder holds thousands of groups and securities.
std::unordered_map<std::string, std::vector<int16_t>> lp_NachTicker()
{
    std::unordered_map<std::string, std::vector<int16_t>> index;
    for (int16_t wp = 1; wp <= WPAnzahl[0] && static_cast<size_t>(wp) < WPTabelle.size(); ++wp) {
        const WPSatz& s = WPTabelle[wp];
        if (s.Art != wpart::Extern) index[lp_Trim(s.Ticker)].push_back(wp);
    }
    return index;
}

bool lp_OrdnerPasst(const lp_Gruppe& g, int16_t wp)
{
    return !g.mitOrdner || lp_OrdnerSchluessel(OrdnerVonWP(wp)) == lp_OrdnerSchluessel(g.ordner);
}

// The bar values of the file belong to the bar in progress only when the file was written
// within that bar; those of an earlier bar would carry its range and volume into this one.
void lp_BalkenMischen(AktBalkenSatz& b, const lp_Gruppe& g, int j, bool frisch)
{
    // The bar keeps the larger volume: that of its stored ticks or the one the file noted.
    b.StartGVol = std::min(b.StartGVol, static_cast<double>(g.startGVol[j]));
    if (!frisch) return;
    if (b.Open == 0) b.Open = g.bOpen[j];
    if (g.bHigh[j] > b.High) b.High = g.bHigh[j];
    const float tief = g.bLow[j];
    if (tief != 0 && tief != 999999.0f && (b.Low == 0 || b.Low == 999999.0f || tief < b.Low)) b.Low = tief;
    if (b.Low == 0) b.Low = 999999.0f;
}

void lp_Stelle(const lp_Gruppe& g, int16_t wp, bool frisch, double geschrieben)
{
    if (static_cast<size_t>(wp) >= KurszeilenTabelle.size()) return;
    KurszeileSatz& z = KurszeilenTabelle[wp];
    // The day volume comes back; the bars in progress keep the volume of their ticks.
    for (int k = 1; k <= 3; ++k)
        if (static_cast<size_t>(wp) < AktBalken[k].size()) AktBalken[k][wp].StartGVol += static_cast<double>(g.gvol) - z.GVol;
    z.GVol = g.gvol;
    z.Last = g.last;
    z.High = g.high;
    z.Low = g.low;
    z.Open = g.open;
    for (int j = 1; j <= 3; ++j) {
        for (int k = 1; k <= 3; ++k) {
            if (static_cast<size_t>(wp) >= AktBalken[k].size()) continue;
            if (lp_Minuten(k, wp) != static_cast<float>(g.minuten[j])) continue;
            // A bar the exact state notes (or a note refused) is the resumption's: the old values
            // would add an ended bar's range and volume to the one in progress. Otherwise the
            // moment of the values is that of the newest tick, not the file's write time, which
            // an end that ran past a bar's end puts into the next bar.
            if (g.standDa && (!g.mitStand || g.stand.balken[static_cast<size_t>(j)].ende > 0)) continue;
            const double moment = g.mitStand && g.stand.tickZeit > 0 ? g.stand.tickZeit : geschrieben;
            if (ImLaufendenBalken(moment, static_cast<int16_t>(k), wp)) lp_BalkenMischen(AktBalken[k][wp], g, j, frisch);
            if (Entwicklermodus[0])
                Padd2("lies Altumsatz " + g.ticker + core::StrTrim(static_cast<int32_t>(k)) + core::Str(g.startGVol[j]));
        }
    }
}

}  // namespace

void schreib_merkkurs()
{
    if (MerkkursGesperrt) return;
    core::Step("schreib_merkkurs ", [] {
        core::TextWriter w(lp_Pfad());
        w.line(core::Str(core::clock::Now()));
        for (int16_t wp = 1; wp <= WPAnzahl[0] && static_cast<size_t>(wp) < WPTabelle.size(); ++wp)
            lp_SchreibGruppe(w, wp);
        try {
            w.commit();
        } catch (const core::RuntimeError& e) {
            DateiNichtGeschrieben(lp_Pfad(), e.number());
            throw;
        }
    });
}

namespace {

// The groups the last read took apart, in file order with the lines each came from: the start
// reads the file twice (the last prices, then the bars in progress), and a group standing in the
// same place with the same lines reads the same again.
struct lp_GelesenSatz {
    std::string zeilen;
    lp_Gruppe gruppe;
};
std::vector<lp_GelesenSatz> lp_Gelesen;

// Each security group of the open file after its time line, read through fn; the count of
// groups that could not be read, each also in the file's account.
int lp_JeGruppe(core::Lesebericht& bericht, const std::function<void(const lp_Gruppe&)>& fn)
{
    core::TextReader& datei = bericht.Leser();
    int fehler = 0;
    std::vector<lp_GelesenSatz> gelesen;
    gelesen.reserve(lp_Gelesen.size());
    std::vector<std::string> gruppe;
    gruppe.reserve(lp_GruppenZeilen);
    for (bool weiter = true; weiter;) {
        gruppe.clear();
        while (gruppe.size() < static_cast<size_t>(lp_GruppenZeilen)) {
            std::optional<std::string> z = datei.line();
            if (!z) break;
            gruppe.push_back(std::move(*z));
        }
        if (gruppe.empty()) break;
        const bool ganz = gruppe.size() == static_cast<size_t>(lp_GruppenZeilen);
        const int falsch = 0 != core::Step("lieskursstand ", [&] {
            if (!ganz) {
                weiter = false;
                core::raiseError(62);  // input past end of file
            }
            std::string zeilen;
            for (const std::string& z : gruppe) zeilen.append(z).push_back('\n');
            const std::size_t n = gelesen.size();
            if (n < lp_Gelesen.size() && lp_Gelesen[n].zeilen == zeilen)
                gelesen.push_back(std::move(lp_Gelesen[n]));
            else
                gelesen.push_back({std::move(zeilen), lp_LiesGruppe(gruppe)});
            // A group with a value no field can hold restores nothing: the security keeps what
            // its own ticks and bars give.
            if (gelesen.back().gruppe.grund.empty()) fn(gelesen.back().gruppe);
        });
        // A value no field can hold is damage of the file whether or not the group belongs to a
        // security of this folder; a refused note of the bars in progress keeps the last prices.
        const lp_Gruppe* g = falsch || !ganz ? nullptr : &gelesen.back().gruppe;
        const std::string grund = !g                            ? std::string()
                                  : !g->grund.empty()           ? g->grund
                                  : g->standDa && !g->mitStand ? "der Stand der laufenden Balken: " + g->standGrund
                                                                : std::string();
        fehler += falsch || !grund.empty();
        if (!ganz) bericht.Vorzeitig();
        else if (falsch) bericht.Falsch("der Eintrag dieses Wertpapiers kann nicht gelesen werden");
        // The last group of a file cut inside its last line is the cut, which the account names.
        else if (!grund.empty() && !(datei.eof() && datei.endsInsideLine()))
            bericht.Falsch("der Eintrag von " + gelesen.back().gruppe.ticker + ": " + grund);
        else bericht.Gelesen();
    }
    lp_Gelesen = std::move(gelesen);
    return fehler;
}

// The file opened for reading through its account with its time line read; nothing when it is
// missing or too large (named then). A time line that is no date is no file of the program's
// (one byte, NULs, junk): it counts in the account and in fehler.
std::unique_ptr<core::Lesebericht> lp_Oeffne(double& t, int& fehler)
{
    if (!core::fs::IsFile(lp_Pfad())) return nullptr;
    auto bericht = std::make_unique<core::Lesebericht>(lp_Pfad(), lp_Grenze);
    if (bericht->Leser().tooLarge()) {
        LeseberichtMelden(*bericht, "letzte Kurse", LeseFolge::ZeilenUebergangen);
        return nullptr;
    }
    const std::optional<std::string> kopf = bericht->Leser().line();
    const std::optional<double> zeit = kopf ? bericht->Wert(*kopf, core::zahlbereich::Datum) : std::nullopt;
    if (!kopf) bericht->Vorzeitig();
    if (zeit) t = *zeit;
    else ++fehler;
    return bericht;
}

}  // namespace

namespace {
void lp_LiesBalkenstand();
}  // namespace

void lies_balkenstand()
{
    VergissBalkenStaende();
    lp_LiesBalkenstand();
    // The state kept as the bars formed, where it is newer than the end's note (a kill).
    LiesBalkenStandDatei();
}

namespace {
void lp_LiesBalkenstand()
{
    double t = 0;
    int fehler = 0;
    const auto datei = lp_Oeffne(t, fehler);
    if (!datei || fehler != 0) return;
    const auto nachTicker = lp_NachTicker();
    // The damage of the file is named once, by lieskursstand.
    lp_JeGruppe(*datei, [&](const lp_Gruppe& g) {
        if (!g.standDa) return;
        const auto treffer = nachTicker.find(g.ticker);
        if (treffer == nachTicker.end()) return;
        for (const int16_t wp : treffer->second) {
            if (!lp_OrdnerPasst(g, wp)) continue;
            std::string grund = g.standGrund;
            if (!g.mitStand || !PruefeBalkenStand(g.stand, grund)) {
                VerwirfBalkenStand(wp, lp_Pfad(), grund);
                continue;
            }
            BalkenStand stand = g.stand;
            stand.datei = lp_Pfad();
            // A bar goes to the interval of its length; one whose length changed is not noted.
            for (int k = 1; k <= 3; ++k) {
                stand.balken[static_cast<size_t>(k)] = {};
                for (int j = 1; j <= 3; ++j)
                    if (lp_Minuten(k, wp) == static_cast<float>(g.minuten[j]))
                        stand.balken[static_cast<size_t>(k)] = g.stand.balken[static_cast<size_t>(j)];
            }
            MerkeBalkenStand(wp, stand);
        }
    });
}
}  // namespace

void lieskursstand()
{
    const uint32_t start = core::clock::TickCount();
    const double jetzt = core::clock::Now();
    if (Datenquelle != 1 && Datenquelle != 2 && Datenquelle != 4 && lp_LetzterAufruf != 0 &&
        jetzt - lp_LetzterAufruf < 3.0 / 1440.0) {
        Padd2("kein 2.LKS");
        return;
    }
    lp_LetzterAufruf = jetzt;
    double t = 0;
    int fehler = 0;
    const auto datei = lp_Oeffne(t, fehler);
    if (!datei) return;
    // A file whose time line is no date holds no group of the program's either.
    if (fehler != 0) {
        LeseberichtMelden(*datei, "letzte Kurse", LeseFolge::ZeilenUebergangen);
        return;
    }
    const double alter = jetzt - t;
    const bool restorable = core::Int(t) == core::Int(jetzt) && t - core::Int(t) > 0.1;
    const auto nachTicker = restorable ? lp_NachTicker() : std::unordered_map<std::string, std::vector<int16_t>>{};
    fehler += lp_JeGruppe(*datei, [&](const lp_Gruppe& g) {
        if (!restorable) return;
        const auto treffer = nachTicker.find(g.ticker);
        if (treffer == nachTicker.end()) return;
        for (const int16_t wp : treffer->second)
            if (lp_OrdnerPasst(g, wp)) lp_Stelle(g, wp, alter < 1.0 / 24.0, t);
    });
    // Named once a run, and kept aside as it was before the end's save replaces it.
    LeseberichtMelden(*datei, "letzte Kurse", LeseFolge::ZeilenUebergangen);
    Padd2("LKS Z:" + core::Str(static_cast<int32_t>(core::clock::TickCount() - start)));
}

void SichereAlleOrdner()
{
    SetzeAnzeige(L_Uhrzeit, "Sichere Ordner");
    Padd2("SAO Start");
    const uint32_t start = core::clock::TickCount();
    // All records wait and are flushed together at the end instead of one each.
    StammSicherungenGesammelt([] {
        for (int16_t wp = 1; wp <= WPAnzahl[0]; ++wp) {
            core::PumpEvents();
            // One master record that cannot be written must not stop the others.
            core::Step("SichereAlleOrdner " + core::StrTrim(static_cast<int32_t>(wp)) + " ", [wp] { schreib_ordner(wp); });
        }
    });
    core::PumpEvents();
    core::Step("save_spreads ", [] {
        if (hooks::save_spreads) hooks::save_spreads();
    });
    core::Step("schreib_muster ", [] {
        if (hooks::schreib_muster) hooks::schreib_muster();
    });
    core::PumpEvents();
    Padd2("SAO Ende" + core::Str(static_cast<int32_t>(core::clock::TickCount() - start)));
}

void RegistriereKursspeicherHooks()
{
    hooks::schreib_merkkurs = [] { schreib_merkkurs(); };
    hooks::SichereAlleOrdner = [] {
        // The exit saves the master records: the rings kept open by the intake close first.
        SchliesseTickRinge();
        SichereAlleOrdner();
    };
}

void ResetLastPrices()
{
    MerkkursGesperrt = 0;
    lp_LetzterAufruf = 0;
}

}  // namespace tix
