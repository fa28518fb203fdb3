/*
 * Turns a SystemSatz into a list of text lines and back, once for a whole system and once for a
 * stop set. The lines carry no names, only their position tells what they are, so lssLies and
 * SystemZeilen must walk the fields in the same order, and so must LiesStopdatei and StopZeilen.
 * Reading goes through Leser, which hides whether a bare reader or an account stands behind it and
 * leaves a field alone when its item is unusable. Values derived from others are set again while
 * reading. Writing first blanks the characters that would shift or break the lines after them.
 */
#include "apps/tester/systems/system_file.h"

#include "apps/tester/frame/utilities.h"
#include "apps/tester/systems/formula_scan.h"
#include "core/damaged_files.h"
#include "core/runtime/number_guard.h"
#include "core/runtime/number_text.h"
#include "core/runtime/read_report.h"
#include "core/runtime/text_file.h"

#include <cmath>
#include <type_traits>

namespace trev {

namespace {

// The item rules of the tester's readers: a missing item or one without a number where a number
// is due leaves the field as it was.
// A reader with an account puts every item through it: a text with control characters or a
// number no field can hold leaves the field as it was and is counted.
class Leser {
public:
    // Without an account b_ stays null, and each item takes the plain branch of the methods below.
    explicit Leser(core::TextReader& r) : r_(r) {}
    // The account's own reader is kept as well, so ende() works the same for both kinds of source.
    explicit Leser(core::Lesebericht& b) : r_(b.Leser()), b_(&b) {}
    void text(std::string& f)
    {
        if (b_) b_->Text(f);
        else if (auto v = r_.field()) f = *v;
    }
    void fest(std::string& f)
    {
        // The item goes into a temporary first: padding may touch the field only when the account
        // took the text. "C" arrives as C and eleven blanks, a refused item leaves the old twelve
        // characters.
        if (b_) {
            std::string t;
            if (b_->Text(t) && b_->Genommen()) f = Auffuellen(t, 12);
        } else if (auto v = r_.field()) {
            f = Auffuellen(*v, 12);
        }
    }
    template <class T>
    void zahl(T& f)
    {
        // The type of the field picks the range the account checks against. The double fields (the
        // optimisation ranges) fall into the last branch and are held to the single range too.
        if (b_) {
            if constexpr (std::is_same_v<T, int16_t>) b_->Zahl(f, core::zahlbereich::Int16);
            else if constexpr (std::is_same_v<T, int32_t>) b_->Zahl(f, core::zahlbereich::Int32);
            else b_->Zahl(f, core::zahlbereich::Single);
            return;
        }
        const auto v = r_.field();
        // Leaves before the conversion, so a text without a leading number cannot overwrite the
        // field.
        if (!v || !istZahl(*v)) return;
        const double d = core::Val(*v);
        if constexpr (std::is_same_v<T, int16_t>) f = core::CInt(d);
        else if constexpr (std::is_same_v<T, int32_t>) f = core::CLng(d);
        else f = static_cast<T>(d);
    }
    bool ende() const { return r_.eof(); }

private:
    // Looks at the start only: blanks, at most one sign, at most one point, then a digit. " -.5"
    // and "12abc" pass; "", "-" and "- 5" do not.
    static bool istZahl(const std::string& s)
    {
        size_t i = s.find_first_not_of(' ');
        if (i == std::string::npos) return false;
        if (s[i] == '+' || s[i] == '-') ++i;
        if (i < s.size() && s[i] == '.') ++i;
        return i < s.size() && s[i] >= '0' && s[i] <= '9';
    }
    core::TextReader& r_;
    core::Lesebericht* b_ = nullptr;
};

constexpr const char* kStopWas = "Stop-Einstellung des Testers";

// Four items in the order stopZeilen writes them. Reserve is in neither, so it keeps what the
// record held.
void liesStop(Leser& l, StopSatz& s)
{
    l.zahl(s.ON);
    l.zahl(s.PZ);
    l.zahl(s.P1);
    l.zahl(s.P2);
}

// Characters that would end a plain item early or break a quoted one.
std::string schlicht(std::string s)
{
    // Each character is replaced by one blank, so the length stays and a 12-character item keeps
    // its width: "A,B" becomes "A B".
    for (char& c : s)
        if (c == ',' || c == '"' || c == '\r' || c == '\n') c = ' ';
    return s;
}
std::string zitiert(std::string s)
{
    // Commas may stay here, because the quotes around the item protect them.
    for (char& c : s)
        if (c == '"' || c == '\r' || c == '\n') c = ' ';
    return core::TextWriter::Quoted(s);
}

void stopZeilen(std::vector<std::string>& z, const StopSatz& s)
{
    z.push_back(core::Str(s.ON));
    z.push_back(core::Str(s.PZ));
    z.push_back(core::Str(s.P1));
    z.push_back(core::Str(s.P2));
}

}  // namespace

// The digits after the point are minutes, and dividing by 0.6 makes them a decimal part of an
// hour: 15.45 gives 15 + 0.45 / 0.6 = 15.75 hours, and 15.75 / 24 = 0.65625 of a day.
double StundenWert(float stunden)
{
    const double h = stunden;
    const double ganz = std::floor(h);
    return (ganz + (h - ganz) / 0.6) / 24.0;
}

void LeereSystemSatz(SystemSatz& s) { s = SystemSatz{}; }

// Needs kinds 6 and 7 of that side filled beforehand, and seite must be 1 or 2. Call it again
// after changing either kind, or the derived times stay at the old values.
void SetzeStopZeiten(SystemSatz& s, int seite)
{
    auto& z = s.StopZeiten[static_cast<size_t>(seite)];
    const auto& st = s.Stops[static_cast<size_t>(seite)];
    z[kZeitStart] = static_cast<float>(StundenWert(st[kStopTT].P1));
    z[kZeitEnde] = static_cast<float>(StundenWert(st[kStopTT].P2));
    z[kZeitOvernight] = static_cast<float>(StundenWert(st[kStopOV].P1));
}

// The letters found are packed to the left, so a place in the result does not name a field:
// "101000000000" gives "CL" and ten blanks. A shorter use text is read as far as it goes.
std::string FeldbuchstabenAus(const std::string& feldnutzung)
{
    std::string b;
    for (size_t p = 0; p < 12 && p < feldnutzung.size(); ++p)
        if (feldnutzung[p] == '1') b += "CHLVMBA12345"[p];
    return Auffuellen(b, 12);
}

namespace {

// Fills the record in place. Whatever the file does not supply stays from before, so a caller that
// wants nothing carried over passes a fresh record.
void lssLies(SystemSatz& s, Leser& l)
{
    l.text(s.Name);
    l.text(s.Beschreibung);
    for (int i = 1; i <= 12; ++i) l.text(s.Formeln[static_cast<size_t>(i)]);
    for (int i = 1; i <= 4; ++i) l.text(s.Bedingungen[static_cast<size_t>(i)]);
    for (int seite = 1; seite <= 2; ++seite) {
        for (int k = 1; k <= 7; ++k) liesStop(l, s.Stops[static_cast<size_t>(seite)][static_cast<size_t>(k)]);
        // Possible at this point because kinds 6 and 7 have just been read; kinds 8 to 10 come at
        // the end of the file and do not enter the times.
        SetzeStopZeiten(s, seite);
    }
    for (int j = 1; j <= 10; ++j) {
        const auto k = static_cast<size_t>(j);
        l.zahl(s.OptiFlag[k]);
        l.zahl(s.OptiVon[k]);
        l.zahl(s.OptiBis[k]);
        l.zahl(s.OptiSchritt[k]);
    }
    for (int seite = 1; seite <= 2; ++seite) {
        AusfuehrungSatz& a = s.Ausfuehrung[static_cast<size_t>(seite)];
        l.zahl(a.Slippage);
        l.zahl(a.SlippageInProzent);
        l.zahl(a.Verzoegerung);
        l.text(a.Ausfuehrungskurs);
        // An empty price letter is replaced at once, so the record leaves here with a letter on
        // both sides.
        if (a.Ausfuehrungskurs.empty()) a.Ausfuehrungskurs = "C";
        l.zahl(a.CommissionInProzent);
        l.zahl(a.Commission);
    }
    l.text(s.MinTage);
    l.zahl(s.Vorlauf);
    // Must stand right after the 128th item: 18 texts, 56 stop items, 40 range items, 12 execution
    // items, MinTage and Vorlauf.
    if (l.ende()) {
        // An older file: no chart kinds, the rest of the record stays as it was.
        s.ChartartenA = Auffuellen("C", 12);
        s.ChartartenB = Auffuellen("1", 12);
    } else {
        l.fest(s.ChartartenA);
        l.fest(s.ChartartenB);
        for (int i = 1; i <= 10; ++i) l.text(s.OptiText[static_cast<size_t>(i)]);
        l.text(s.Kuerzel);
        l.text(s.Logdatei);
        l.zahl(s.Gueltigkeit);
        l.text(s.StopKommentar);
        for (int seite = 1; seite <= 2; ++seite)
            for (int k = 8; k <= 10; ++k) liesStop(l, s.Stops[static_cast<size_t>(seite)][static_cast<size_t>(k)]);
    }
    // Runs last and in both branches, so that the letters fit the formulas the record now holds,
    // whether read or kept.
    s.Feldbuchstaben = FeldbuchstabenAus(PruefeFormeln(s));
}

}  // namespace

void LiesSystemSatz(SystemSatz& s, core::TextReader& r)
{
    Leser l(r);
    lssLies(s, l);
}

void LiesSystemSatz(SystemSatz& s, core::Lesebericht& b)
{
    Leser l(b);
    lssLies(s, l);
}

std::vector<std::string> SystemZeilen(const SystemSatz& s)
{
    std::vector<std::string> z;
    // 128 lines up to Vorlauf, then 2 chart kinds, 10 range texts, 4 single items and 24 stop
    // items make 168.
    z.reserve(168);
    z.push_back(schlicht(s.Name));
    z.push_back(zitiert(s.Beschreibung));
    for (int i = 1; i <= 12; ++i) z.push_back(zitiert(s.Formeln[static_cast<size_t>(i)]));
    for (int i = 1; i <= 4; ++i) z.push_back(zitiert(s.Bedingungen[static_cast<size_t>(i)]));
    for (int seite = 1; seite <= 2; ++seite)
        for (int k = 1; k <= 7; ++k) stopZeilen(z, s.Stops[static_cast<size_t>(seite)][static_cast<size_t>(k)]);
    for (int j = 1; j <= 10; ++j) {
        const auto k = static_cast<size_t>(j);
        z.push_back(core::Str(s.OptiFlag[k]));
        z.push_back(core::Str(s.OptiVon[k]));
        z.push_back(core::Str(s.OptiBis[k]));
        z.push_back(core::Str(s.OptiSchritt[k]));
    }
    for (int seite = 1; seite <= 2; ++seite) {
        const AusfuehrungSatz& a = s.Ausfuehrung[static_cast<size_t>(seite)];
        z.push_back(core::Str(a.Slippage));
        z.push_back(core::Str(a.SlippageInProzent));
        z.push_back(core::Str(a.Verzoegerung));
        z.push_back(schlicht(a.Ausfuehrungskurs));
        z.push_back(core::Str(a.CommissionInProzent));
        z.push_back(core::Str(a.Commission));
    }
    z.push_back(schlicht(s.MinTage));
    z.push_back(core::Str(s.Vorlauf));
    // Padded here as well, so a record that was never read still writes twelve characters.
    z.push_back(schlicht(Auffuellen(s.ChartartenA, 12)));
    z.push_back(schlicht(Auffuellen(s.ChartartenB, 12)));
    for (int i = 1; i <= 10; ++i) z.push_back(zitiert(s.OptiText[static_cast<size_t>(i)]));
    z.push_back(zitiert(s.Kuerzel));
    z.push_back(zitiert(s.Logdatei));
    z.push_back(core::Str(s.Gueltigkeit));
    z.push_back(zitiert(s.StopKommentar));
    for (int seite = 1; seite <= 2; ++seite)
        for (int k = 8; k <= 10; ++k) stopZeilen(z, s.Stops[static_cast<size_t>(seite)][static_cast<size_t>(k)]);
    return z;
}

void SchreibSystemSatz(const SystemSatz& s, core::TextWriter& w)
{
    // Does not commit; that is left to the caller, who can put several systems into one writer.
    for (const std::string& z : SystemZeilen(s)) w.line(z);
}

std::vector<std::string> UnlesbareTexte(const SystemSatz& s)
{
    std::vector<std::string> felder;
    auto plain = [&](const std::string& t, const char* name) {
        // The same characters that schlicht blanks, as the set in quoted is that of zitiert; the
        // two places have to change together.
        if (t.find_first_of(",\"\r\n") != std::string::npos) felder.push_back(name);
    };
    auto quoted = [&](const std::string& t, const char* name) {
        if (t.find_first_of("\"\r\n") != std::string::npos) felder.push_back(name);
    };
    plain(s.Name, "Systembezeichnung");
    plain(s.MinTage, "Min.Tage");
    plain(s.ChartartenA, "Chartarten A");
    plain(s.ChartartenB, "Chartarten B");
    quoted(s.Beschreibung, "Systembeschreibung");
    // The empty first entry lines the names up with the arrays, which count from 1: index 10 is
    // IA.
    static const char* kFormelnamen[] = {"", "I1", "I2", "I3", "I4", "I5", "I6", "I7", "I8", "I9", "IA", "IB", "IC"};
    for (int i = 1; i <= 12; ++i) quoted(s.Formeln[static_cast<size_t>(i)], kFormelnamen[i]);
    static const char* kBedingungen[] = {"", "GO LONG", "EXIT LONG", "GO SHORT", "EXIT SHORT"};
    for (int i = 1; i <= 4; ++i) quoted(s.Bedingungen[static_cast<size_t>(i)], kBedingungen[i]);
    quoted(s.Kuerzel, "Systemkürzel");
    quoted(s.Logdatei, "Logdatei");
    return felder;
}

std::string StopDateiname(const std::string& name)
{
    // A point anywhere counts, also one in a folder part: "ABC" becomes "ABC.STP", "abc.stp"
    // stays.
    return name.find('.') == std::string::npos ? name + ".STP" : name;
}

bool LiesStopdatei(const std::string& name, SystemSatz& s)
{
    const std::string datei = StopDateiname(name);
    // Existiert answers -1 for a file that is there.
    if (Existiert(datei) != -1) return false;
    // Ninety items, one a line; the comment is the longest.
    core::Lesebericht bericht(datei, 90 * 256);
    // A file that exists but cannot be read is reported and also gives false, with the record
    // untouched.
    if (!bericht.Leser().ok()) {
        tix::LeseberichtMelden(bericht, kStopWas, tix::LeseFolge::WerteErsetzt);
        return false;
    }
    Leser l(bericht);
    // The order differs from the system file: price letter first, slippage last, and no
    // commission, which therefore keeps its values.
    auto seite = [&](int sd) {
        for (int k = 1; k <= 7; ++k) liesStop(l, s.Stops[static_cast<size_t>(sd)][static_cast<size_t>(k)]);
        AusfuehrungSatz& a = s.Ausfuehrung[static_cast<size_t>(sd)];
        l.text(a.Ausfuehrungskurs);
        l.zahl(a.SlippageInProzent);
        l.zahl(a.Verzoegerung);
        l.zahl(a.Slippage);
        SetzeStopZeiten(s, sd);
    };
    seite(1);
    seite(2);
    l.zahl(s.Gueltigkeit);
    l.text(s.StopKommentar);
    for (int sd = 1; sd <= 2; ++sd)
        for (int k = 8; k <= 10; ++k) liesStop(l, s.Stops[static_cast<size_t>(sd)][static_cast<size_t>(k)]);
    tix::LeseberichtMelden(bericht, kStopWas, tix::LeseFolge::WerteErsetzt);
    return true;
}

// Twice 28 stop items and 4 execution items, then 2 single items and 24 stop items: 90 lines, in
// the order LiesStopdatei expects.
std::vector<std::string> StopZeilen(const SystemSatz& s)
{
    std::vector<std::string> z;
    for (int sd = 1; sd <= 2; ++sd) {
        for (int k = 1; k <= 7; ++k) stopZeilen(z, s.Stops[static_cast<size_t>(sd)][static_cast<size_t>(k)]);
        const AusfuehrungSatz& a = s.Ausfuehrung[static_cast<size_t>(sd)];
        z.push_back(schlicht(a.Ausfuehrungskurs));
        z.push_back(core::Str(a.SlippageInProzent));
        z.push_back(core::Str(a.Verzoegerung));
        z.push_back(core::Str(a.Slippage));
    }
    z.push_back(core::Str(s.Gueltigkeit));
    z.push_back(zitiert(s.StopKommentar));
    for (int sd = 1; sd <= 2; ++sd)
        for (int k = 8; k <= 10; ++k) stopZeilen(z, s.Stops[static_cast<size_t>(sd)][static_cast<size_t>(k)]);
    return z;
}

void SchreibStopdatei(const std::string& name, const SystemSatz& s)
{
    core::WriteLines(StopDateiname(name), StopZeilen(s));
}

// Commission, Gueltigkeit and StopKommentar of the target stay as they are. The stop times are
// copied, not worked out again, so those of the source must already fit its kinds 6 and 7.
void UebernimmStops(const SystemSatz& quelle, SystemSatz& ziel)
{
    for (size_t sd = 1; sd <= 2; ++sd) {
        for (size_t k = 1; k <= 10; ++k) ziel.Stops[sd][k] = quelle.Stops[sd][k];
        const AusfuehrungSatz& a = quelle.Ausfuehrung[sd];
        AusfuehrungSatz& b = ziel.Ausfuehrung[sd];
        b.Ausfuehrungskurs = a.Ausfuehrungskurs;
        b.SlippageInProzent = a.SlippageInProzent;
        b.Verzoegerung = a.Verzoegerung;
        b.Slippage = a.Slippage;
        ziel.StopZeiten[sd] = quelle.StopZeiten[sd];
    }
}

}  // namespace trev
