/*
 * Moves data between records and the plain control structs of the dialogs, and applies the rules
 * that do not need a window. A record is turned into a mask, the dialog lets the user change it,
 * and the matching store function writes it back, converting numbers and trimming texts on the
 * way. The commission functions do the same between one table line and its parts. Nothing is kept
 * between calls; results go into the records and masks passed in or into the return value. Arrays
 * indexed by stop kind, formula or condition start at 1 and leave slot 0 unused.
 */
#include "apps/tester/systems/editor_logic.h"

#include "apps/tester/frame/tester_model.h"
#include "apps/tester/frame/utilities.h"
#include "apps/tester/systems/formula_scan.h"
#include "core/number_fields.h"
#include "core/runtime/number_text.h"
#include "core/runtime/text_trim.h"

#include <algorithm>
#include <iterator>

namespace trev {

namespace {
// The position of a letter is the option index of the execution price, so C is 0 and B is 5.
// Reordering the letters would change the meaning of the index in both directions.
constexpr const char* kKurse = "CHLMAB";

// Accepts leading blanks, one sign and one point, then wants a digit: " -.5" and "12abc" pass, "-
// 5" and "" do not. It looks at the start of the text and leaves the range to the number field.
bool el_istZahl(const std::string& s)
{
    size_t i = s.find_first_not_of(' ');
    if (i == std::string::npos) return false;
    if (s[i] == '+' || s[i] == '-') ++i;
    if (i < s.size() && s[i] == '.') ++i;
    return i < s.size() && s[i] >= '0' && s[i] <= '9';
}

// A text of blanks becomes empty, which is how SystemUebernehmen finds out that a formula box
// holds nothing.
std::string el_rechtsOhne(std::string t)
{
    while (!t.empty() && t.back() == ' ') t.pop_back();
    return t;
}
}  // namespace

Stopmaske StopmaskeFuellen(const SystemSatz& s, int seite)
{
    Stopmaske k;
    const auto sd = static_cast<size_t>(seite);
    for (size_t art = 1; art <= 8; ++art) {
        const StopSatz& st = s.Stops[sd][art];
        k.an[art] = st.ON != 0;
        k.prozent[art] = st.PZ != 0;
        k.p1[art] = core::Str(st.P1);
        k.p2[art] = core::Str(st.P2);
    }
    const AusfuehrungSatz& a = s.Ausfuehrung[sd];
    // An empty field or a letter outside the list shows as Close (0).
    const auto p = a.Ausfuehrungskurs.empty() ? std::string::npos : std::string(kKurse).find(a.Ausfuehrungskurs[0]);
    k.kurs = p == std::string::npos ? 0 : static_cast<int>(p);
    // Stored values from 1 up show as percent, negative ones as points, so the mask gets 0 or 1
    // here and never the -1 for none chosen.
    k.slippageArt = a.SlippageInProzent >= 1 ? 1 : std::max<int>(0, a.SlippageInProzent);
    k.verzoegerung = core::Str(a.Verzoegerung);
    k.slippage = core::Str(a.Slippage);
    k.kommentar = s.StopKommentar;
    return k;
}

const char* StopTitel(std::size_t art)
{
    static const char* kTitel[] = {"", "Feste Gewinnmitnahme / Profit Target", "Money Management Stop / Max.Verlust ",
                                   "Breakeven-Stop", "Trailing Stop", "Inactivity Stop", "Tradingtime",
                                   "Overnight-STOP", "Max.Trades je Tag"};
    return art < std::size(kTitel) ? kTitel[art] : "";
}

void StopmaskeUebernehmen(const Stopmaske& k, SystemSatz& s, int seite)
{
    const auto sd = static_cast<size_t>(seite);
    // Collects the refused values of the whole side, so that melden at the end can name them in
    // one notice.
    tix::Zahleingabe e;
    for (size_t art = 1; art <= 8; ++art) {
        StopSatz& st = s.Stops[sd][art];
        st.ON = k.an[art] ? 1 : 0;
        st.PZ = k.prozent[art] ? 1 : 0;
        // One title ends in a blank, which would otherwise stand twice before "(1. Wert)".
        const std::string titel = core::RTrim(StopTitel(art));
        e.feld(titel + " (1. Wert)", k.p1[art], core::zahlbereich::Kurs, st.P1);
        e.feld(titel + " (2. Wert)", k.p2[art], core::zahlbereich::Kurs, st.P2);
    }
    AusfuehrungSatz& a = s.Ausfuehrung[sd];
    // With no option chosen (-1) a blank is stored, and StopmaskeFuellen shows that as Close
    // again.
    a.Ausfuehrungskurs = k.kurs >= 0 && k.kurs < 6 ? std::string(1, kKurse[k.kurs]) : std::string(" ");
    a.SlippageInProzent = static_cast<int16_t>(k.slippageArt >= 0 ? k.slippageArt : 2);
    // A delay or slippage that is no number keeps its previous value; one past its field is named.
    if (el_istZahl(k.verzoegerung)) e.feld("Ausführung nach Perioden", k.verzoegerung, core::zahlbereich::Int16, a.Verzoegerung);
    if (el_istZahl(k.slippage)) e.feld("Slippage", k.slippage, core::zahlbereich::Single, a.Slippage);
    s.StopKommentar = k.kommentar;
    e.melden();
}

std::string StopeditPruefen(Stopmaske& k)
{
    // An overnight stop needs the trading time. It is switched on and its end is taken from the
    // overnight time: p1 "21.45" of the overnight stop becomes p2 of the trading time.
    if (k.an[kStopOV] && !k.an[kStopTT]) {
        k.an[kStopTT] = true;
        k.p2[kStopTT] = k.p1[kStopOV];
        return "Beachten Sie bei Overnight-Stops ist auch die Tradingtime einzustellen !";
    }
    // Reached with trades per day on and the overnight stop off, since the check above has dealt
    // with an overnight stop lacking its trading time. Both corrections leave the two stops on, so
    // a second call on the corrected mask returns "".
    if (k.an[kStopTradesJeTag] && (!k.an[kStopOV] || !k.an[kStopTT])) {
        k.an[kStopOV] = k.an[kStopTT] = true;
        k.p2[kStopTT] = k.p1[kStopOV];
        return "Beachten Sie bei beschränkten Trades/Tag sind auch die Overnight-Stops mit Tradingtime einzustellen !";
    }
    return {};
}

// Splits the two forms KommissionBauen writes. "DAX/25/10:.4>2" gives symbol DAX, point value 25,
// commission 10 and minimum profit 2; "DAX/%5>2" gives commission 5 as a percentage and no point
// value. The quotient after ':' is not read back, as it is worked out anew on building. An entry
// without '/' gives empty fields.
Kommissionseintrag KommissionZerlegen(const std::string& eintrag)
{
    Kommissionseintrag e;
    const auto strich = eintrag.find('/');
    if (strich == std::string::npos) return e;
    e.symbol = eintrag.substr(0, strich);
    const std::string rest = eintrag.substr(strich + 1);
    const auto zweiter = rest.find('/');
    if (zweiter != std::string::npos) {
        e.punktwert = rest.substr(0, zweiter);
        // Relies on Val stopping at the ':' or '>' that follows the number.
        e.kommission = core::Str(core::Val(rest.substr(zweiter + 1)));
    }
    const auto prozent = rest.find('%');
    if (prozent != std::string::npos) {
        e.kommission = core::Str(core::Val(rest.substr(prozent + 1)));
        e.prozentual = true;
    }
    const auto groesser = rest.find('>');
    e.mindestgewinn = groesser == std::string::npos ? std::string("0") : rest.substr(groesser + 1);
    return e;
}

std::string KommissionBauen(const Kommissionseintrag& e)
{
    if (e.symbol.empty()) return {};
    std::string t;
    if (e.prozentual) {
        t = e.symbol + "/" + "%" + e.kommission;
    } else {
        const double punkt = core::Val(e.punktwert);
        // The number after ':' is commission divided by point value, 10 / 25 = 0.4 for example. A
        // point value of 0 gets a fixed 0 in place of the division.
        t = e.symbol + "/" + e.punktwert + "/" + e.kommission + ":" +
            (punkt != 0 ? core::Str(core::CSng(core::Val(e.kommission) / punkt)) : std::string(" 0"));
    }
    return t + ">" + core::Str(core::CSng(core::Val(e.mindestgewinn)));
}

Systemmaske SystemAnzeigen(const SystemSatz& s)
{
    Systemmaske k;
    k.formeln = s.Formeln;
    k.bedingungen = s.Bedingungen;
    k.name = s.Name;
    k.minTage = s.MinTage;
    k.chartA = s.ChartartenA;
    k.chartB = s.ChartartenB;
    k.beschreibung = s.Beschreibung;
    k.kuerzel = s.Kuerzel;
    k.logdatei = s.Logdatei;
    return k;
}

// The record is changed even when the result is false; the result just tells the caller whether to
// write it. Conditions alone do not count as content, a formula is needed.
bool SystemUebernehmen(const Systemmaske& k, SystemSatz& s, bool dateiDa)
{
    bool formel = false;
    for (size_t i = 1; i <= 12; ++i) {
        s.Formeln[i] = el_rechtsOhne(k.formeln[i]);
        formel = formel || !s.Formeln[i].empty();
    }
    s.Name = k.name;
    for (size_t i = 1; i <= 4; ++i) s.Bedingungen[i] = el_rechtsOhne(k.bedingungen[i]);
    s.MinTage = k.minTage;
    // Must follow the storing of formulas and conditions, because the scan reads them from s.
    s.Vorlauf = FormelKursfelder(s);
    s.ChartartenA = Auffuellen(k.chartA, 12);
    s.ChartartenB = Auffuellen(k.chartB, 12);
    s.Beschreibung = k.beschreibung;
    s.Kuerzel = k.kuerzel;
    s.Logdatei = k.logdatei;
    return dateiDa || formel;
}

std::string FormelVerlassen(const std::string& text)
{
    const auto a = text.find('\'');
    const std::string vorn = a == std::string::npos ? text : text.substr(0, a);
    std::string gross;
    // Bytes from 0x80 up belong to UTF-8 umlauts and are copied as they are; toupper on single
    // bytes could damage them.
    for (unsigned char c : vorn) gross += c < 0x80 ? static_cast<char>(std::toupper(c)) : static_cast<char>(c);
    return a == std::string::npos ? gross : gross + text.substr(a);
}

std::string KommentarBereinigen(const std::string& text)
{
    const auto a = text.find('\'');
    if (a == std::string::npos) return text;
    std::string rest;
    for (size_t i = a + 1; i < text.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        rest += c < 0x80 ? static_cast<char>(std::tolower(c)) : static_cast<char>(c);
    }
    // The umlaut of "VORGLÄTTUNG" as UTF-8 upper case: lower it by hand.
    for (size_t p; (p = rest.find("\xC3\x84")) != std::string::npos;) rest.replace(p, 2, "\xC3\xA4");
    static const std::pair<const char*, const char*> kWorte[] = {
        {"rsi", "RSI"}, {"o1", "O1"}, {"o2", "O2"}, {"o3", "O3"}, {"gd", "GD"},
        {"vorgl\xC3\xA4ttung", "Vorgl\xC3\xA4ttung"}, {"einheit", "Einheit"}};
    for (const auto& [alt, neu] : kWorte)
        for (size_t p = 0; (p = rest.find(alt, p)) != std::string::npos; p += std::string(neu).size())
            rest.replace(p, std::string(alt).size(), neu);
    return text.substr(0, a + 1) + rest;
}

// Kind 2, side 1 and percent 5 give "SETSTOP_BES(1,1,O9,OA)": two letters from position 4 of the
// codes, S for the side, and 1 for a percent value other than 0. Indexes out of range are clamped
// to the nearest valid one.
std::string StopoptFormel(int art, int richtung, int16_t prozent)
{
    const std::string codes = "PTMMBETRINTTOV";
    const std::string code = codes.substr(static_cast<size_t>(2 * std::clamp(art, 0, 6)), 2);
    const char seite = "LSB"[std::clamp(richtung, 0, 2)];
    return "SETSTOP_" + code + seite + "(1," + std::to_string(prozent != 0 ? 1 : 0) + ",O9,OA)";
}

void StopoptUebernehmen(const TesterModel& m, SystemSatz& s, Systemmaske& k)
{
    const std::string formel = StopoptFormel(m.StopoptArt, m.StopoptRichtung, m.StopoptProzent);
    // Side 0 goes to formula 11, sides 1 and 2 share formula 12. The mask gets the formula, the
    // record the ranges, so the caller has to keep both.
    k.formeln[m.StopoptRichtung == 0 ? 11 : 12] = formel;
    const std::string code = std::string("PTMMBETRINTTOV").substr(static_cast<size_t>(2 * std::clamp<int>(m.StopoptArt, 0, 6)), 2);
    const auto& e = m.StopoptEingabe;
    s.OptiVon[9] = core::Val(e[1]);
    s.OptiBis[9] = core::Val(e[2]);
    s.OptiSchritt[9] = core::Val(e[3]);
    s.OptiText[9] = code + "-STOP";
    // A second range is taken when its step is above 0; otherwise slot 10 keeps what it held.
    if (core::Val(e[6]) > 0) {
        s.OptiVon[10] = core::Val(e[4]);
        s.OptiBis[10] = core::Val(e[5]);
        s.OptiSchritt[10] = core::Val(e[6]);
        s.OptiText[10] = code + "-STOP";
    }
}

}  // namespace trev
