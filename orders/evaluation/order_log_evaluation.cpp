#include "orders/evaluation/order_log_evaluation.h"

#include "orders/form/order_protocol.h"

#include "core/damaged_files.h"
#include "core/number_texts.h"
#include "core/runtime/file_system.h"
#include "core/runtime/number_guard.h"
#include "core/runtime/number_text.h"
#include "core/runtime/text_file.h"

#include <cmath>
#include <filesystem>
#include <set>
#include <system_error>

namespace tix {

namespace {

bool olEnth(std::string_view s, std::string_view t) { return s.find(t) != std::string_view::npos; }
bool olZiffer(char c) { return c >= '0' && c <= '9'; }

// The text after the first blank (the whole line without one).
std::string_view olText(std::string_view z)
{
    const auto p = z.find(' ');
    return p == std::string_view::npos ? z : z.substr(p + 1);
}

bool olBeginnt(std::string_view s, std::string_view t) { return s.substr(0, t.size()) == t; }

// MM-DD-YYYY from DD-MM-YYYY.
std::string olUsTag(const std::string& tag)
{
    if (tag.size() < 6) return tag;
    return tag.substr(3, 3) + tag.substr(0, 3) + tag.substr(6);
}

void olSchreib(const std::string& pfad, const std::vector<std::string>& zeilen, const std::string* erste = nullptr)
{
    try {
        core::TextWriter w(pfad);
        if (erste) w.line(*erste);
        for (const auto& z : zeilen) w.line(z);
        w.commit();
    } catch (...) {
        // The evaluation goes on without the file.
    }
}

int32_t olId(double v) { return OrderIdAus(v); }

// The number guard on one value a later step reads; a text without a number stays allowed where
// the steps read it as 0 (module lines, order numbers of messages without one).
bool olZahl(std::string_view name, std::string_view text, const core::Zahlbereich& b, bool ohneZahlNull, std::string& warum)
{
    if (ohneZahlNull && !core::BeginntMitZahl(text)) return true;
    const core::Zahlpruefung p = core::PruefeZahltext(text, b);
    if (p) return true;
    warum = core::Zahlhinweis(name, text, p.grund);
    return false;
}

// Why a taken line cannot be evaluated: a number one of the later steps reads from it that is no
// number or lies beyond what an order can have. Empty when the line is sound.
std::string olZahlenFehler(const std::string& z)
{
    namespace zb = core::zahlbereich;
    const core::Zahlbereich menge{-32768, 32767};
    std::string warum;
    const std::string_view t = olText(z);
    if (olBeginnt(t, "Mo ") && !olZahl("Modulnummer", t.substr(3), zb::Int32, true, warum)) return warum;
    if (olBeginnt(t, "Mo") && !olBeginnt(t, "Mo ") && !olZahl("Modulnummer", t.substr(2), zb::Int32, true, warum)) return warum;
    if (olEnth(z, "Neue Order"))
        if (const auto l = z.find("L="); l != std::string::npos)
            if (const auto e = z.find(';', l + 2); e != std::string::npos)
                if (!olZahl("Signalkurs", std::string_view(z).substr(l + 2, e - l - 2), zb::Kurs, false, warum)) return warum;
    const bool aus = olEnth(z, ":") && olEnth(z, "OUT:");
    const bool status = !aus && olEnth(z, ":") && olEnth(z, "IN:") && olEnth(z, "ORDERSTATUS");
    if (!aus && !status && !olEnth(z, "PLACEORDER")) return {};
    auto f = AuswertungSplit(z);
    f.resize(21);
    f.insert(f.begin(), std::string());
    if (!olZahl("Auftragsnummer", f[2], zb::Int32, true, warum)) return warum;
    if (aus && !(olZahl("Menge", f[4], menge, false, warum) && olZahl("Limit", f[13], zb::Kurs, false, warum))) return warum;
    if (status && !olZahl("Ausführungskurs", f[6], zb::Kurs, false, warum)) return warum;
    return {};
}

}  // namespace

bool IstDatumszeile(std::string_view z)
{
    for (std::size_t i = 0; i + 10 <= z.size(); ++i) {
        const char* p = z.data() + i;
        if (!(olZiffer(p[0]) && olZiffer(p[1]) && p[2] == '-' && olZiffer(p[3]) && olZiffer(p[4]) && p[5] == '-' &&
              olZiffer(p[6]) && olZiffer(p[7]) && olZiffer(p[8]) && olZiffer(p[9])))
            continue;
        const int mm = (p[0] - '0') * 10 + (p[1] - '0');
        const int dd = (p[3] - '0') * 10 + (p[4] - '0');
        if (mm >= 1 && mm <= 12 && dd >= 1 && dd <= 31) return true;
    }
    return false;
}

std::vector<std::string> AuswertungSplit(std::string_view text)
{
    std::vector<std::string> f;
    std::size_t a = 0;
    while (f.size() < 20) {
        const auto p = text.find(';', a);
        if (p == std::string_view::npos) {
            f.emplace_back(text.substr(a));
            break;
        }
        f.emplace_back(text.substr(a, p - a));
        a = p + 1;
    }
    return f;
}

void ProtokollQuelle::indizieren(core::TextReader& r)
{
    zeilen_.clear();
    datum_.clear();
    while (auto z = r.line()) {
        if (IstDatumszeile(*z)) datum_.push_back(zeilen_.size());
        zeilen_.push_back(std::move(*z));
    }
}

ProtokollQuelle ProtokollQuelle::ausText(std::string text)
{
    ProtokollQuelle q;
    auto r = core::TextReader::FromText(std::move(text));
    q.indizieren(r);
    return q;
}

bool ProtokollQuelle::laden(const std::string& pfad)
{
    const std::string echt = core::fs::Resolve(pfad);
    std::error_code ec;
    const int64_t groesse = core::fs::IsFile(echt) ? core::fs::FileSize(echt) : -1;
    const auto t = std::filesystem::last_write_time(echt, ec);
    const int64_t zeit = ec ? 0 : int64_t(t.time_since_epoch().count());
    if (groesse < 0) {
        pfad_.clear();
        groesse_ = -1;
        zeilen_.clear();
        datum_.clear();
        return false;
    }
    if (pfad == pfad_ && groesse == groesse_ && zeit == zeit_) return true;
    // Read while it grows, so a last line still being written is no damage.
    core::TextReader r = LiesBegrenzt(echt, ProtokollGrenze(echt), "Orderprotokoll");
    if (!r.ok()) return false;
    indizieren(r);
    pfad_ = pfad;
    groesse_ = groesse;
    zeit_ = zeit;
    return true;
}

const std::array<const char*, 8>& Statusnamen()
{
    static const std::array<const char*, 8> n{"?", "sub", "fil", "fil s", "cld", "cld s", "cld f", "cld sf"};
    return n;
}

const char* OrderLogAuswertung::Kopfzeile()
{
    return "-|Modul Nr|KontraktZahl|Instrument|Order|OrderDatum|Long/Short|SignalKurs|LimitTyp|LimitKurs|AusfDatum|"
           "AusfKurs|Folge|Ausführungen|Status|Slippage|Ges.Position|Je Kontrakt";
}

void OrderLogAuswertung::Tagesfilter(const std::string& datei, const std::string& tag)
{
    eigene_.laden(datei);
    Tagesfilter(eigene_, tag);
}

void OrderLogAuswertung::Tagesfilter(ProtokollQuelle& quelle, const std::string& tag)
{
    List2.clear();
    Uebersprungen.clear();
    const std::string us = olUsTag(tag);
    const auto& zeilen = quelle.zeilen();
    const auto& datum = quelle.datumszeilen();
    // Only the blocks after a date line of the day can hold taken lines.
    for (std::size_t d = 0; d < datum.size(); ++d) {
        if (!olEnth(zeilen[datum[d]], us)) continue;
        const std::size_t bis = d + 1 < datum.size() ? datum[d + 1] : zeilen.size();
        for (std::size_t i = datum[d]; i < bis; ++i) {
            const std::string& z = zeilen[i];
            const std::string_view t = olText(z);
            const bool mo = olBeginnt(t, "Mo");
            if (!(olEnth(z, "OUT:") || olEnth(z, "IN:") || olEnth(z, "Neue Order:") || olEnth(z, "Zeitablauf") || mo))
                continue;
            if (olEnth(z, "IN:HB")) continue;
            if (!(olEnth(z, "ERRMSG") || olEnth(z, "PLACEORDER") || olEnth(z, "Zeitablauf") || olEnth(z, "CANCELORDER") ||
                  olEnth(z, "ORDERSTATUS") || olEnth(z, "Neue Order:") || mo))
                continue;
            // A number no order can have would turn the table into INF and NAN: the line is left out.
            if (std::string warum = olZahlenFehler(z); !warum.empty()) {
                Uebersprungen.push_back({i + 1, z, std::move(warum)});
                continue;
            }
            List2.push_back(z);
        }
    }
}

void OrderLogAuswertung::Command4()
{
    ModulVonOrder.clear();
    SignalquelleVonModul.clear();
    SignalkursVonModul.clear();
    SignalkursVonOrder.clear();
    int32_t modul = 0;
    for (const std::string& z : List2) {
        const std::string_view t = olText(z);
        if (olBeginnt(t, "Mo ")) modul = int32_t(core::Val(t.substr(3)));
        else if (olBeginnt(t, "Mo")) modul = int32_t(core::Val(t.substr(2)));
        if (olEnth(z, "Neue Order") && modul > 0) {
            if (const auto q = z.find("Q="); q != std::string::npos)
                if (const auto e = z.find(';', q + 2); e != std::string::npos)
                    SignalquelleVonModul[modul] = z.substr(q + 2, e - q - 2);
            if (const auto l = z.find("L="); l != std::string::npos)
                if (const auto e = z.find(';', l + 2); e != std::string::npos)
                    SignalkursVonModul[modul] = float(core::Val(std::string_view(z).substr(l + 2, e - l - 2)));
        }
        if (z.find("PLACEORDER") != std::string::npos) {
            // An order placed before any module line has no module; the next lines still count.
            const int32_t nr = PlaceOrderId(z);
            if (modul <= 0 || nr == 0) continue;
            ModulVonOrder[nr] = modul;
            const auto s = SignalkursVonModul.find(modul);
            SignalkursVonOrder[nr] = s == SignalkursVonModul.end() ? 0.0f : s->second;
        }
    }
}

void OrderLogAuswertung::Command5(const std::string& tag)
{
    List5.clear();
    std::map<int32_t, std::vector<const std::string*>> jeModul;
    for (const std::string& z : List2) {
        if (!(olEnth(z, ">OUT") || olEnth(z, "< IN"))) continue;
        const auto a = z.find(';');
        if (a == std::string::npos) continue;
        const auto b = z.find(';', a + 1);
        const int32_t nr = olId(core::Val(std::string_view(z).substr(a + 1, b == std::string::npos ? std::string::npos : b - a - 1)));
        if (nr == 0) continue;
        const auto m = ModulVonOrder.find(nr);
        if (m == ModulVonOrder.end() || m->second <= 0) continue;
        jeModul[m->second].push_back(&z);
    }
    for (const auto& [m, zeilen] : jeModul) {
        const std::string quelle = SignalquelleVonModul.count(m) ? SignalquelleVonModul[m] : std::string();
        List5.push_back("Modul " + core::Str(m) + "=" + quelle);
        for (const std::string* z : zeilen)
            if (!olEnth(*z, "Submitted; 0;") && !olEnth(*z, "CANCELORDER") && !olEnth(*z, "Submit; 0;")) List5.push_back(*z);
        List5.push_back("Ende Modul " + core::Str(m) + "=" + quelle);
    }
    if (!List5.empty()) olSchreib(tag + ".rep", List5);
}

namespace {

constexpr int32_t olRgb(int r, int g, int b) { return (r << 16) | (g << 8) | b; }

float olSlippage(const AuswertungsOrder& o)
{
    if (!(o.StatusBits & 2)) return 0;
    if (o.LimitTyp != "LMT" && o.LimitTyp != "STP" && o.LimitTyp != "MKT") return 0;
    if (o.SignalKurs == 0) return 0;
    float s = o.LongShort == "BUY" ? o.AusfKurs - o.SignalKurs : o.SignalKurs - o.AusfKurs;
    if (s != 0) s = float(std::floor(double(s) * 10000 + 0.1) / 10000);
    return s;
}

float olRund5(double v) { return float(std::floor(v * 100000 + 0.1) / 100000); }

}  // namespace

void OrderLogAuswertung::Command7(const std::string& tag, int anzeige, int leerzeilen)
{
    Orders.clear();
    int32_t modul = 0;
    std::set<int32_t> module;
    for (const std::string& z : List5) {
        if (olBeginnt(z, "Modul")) {
            modul = int32_t(core::Val(std::string_view(z).substr(5)));
            continue;
        }
        if (!olEnth(z, ":")) continue;
        const bool aus = olEnth(z, "OUT:");
        const bool status = !aus && olEnth(z, "IN:") && olEnth(z, "ORDERSTATUS");
        if (!aus && !status) continue;
        auto f = AuswertungSplit(z);
        f.resize(21);
        f.insert(f.begin(), std::string());  // field k at index k
        const std::string zeit = f[1].substr(0, f[1].find(' ')).substr(0, 8);
        const int32_t nr = olId(core::Val(f[2]));
        if (nr == 0) continue;
        AuswertungsOrder& o = Orders[nr];
        if (aus) {
            o.ModulNr = modul;
            o.OrderZeit = zeit;
            o.Instrument = f[5] + " " + f[7];
            o.LongShort = f[3];
            o.KontraktZahl = int16_t(core::Val(f[4]));
            o.LimitKurs = float(core::Val(f[13]));
            o.LimitTyp = f[12];
            const auto s = SignalkursVonOrder.find(nr);
            o.SignalKurs = s == SignalkursVonOrder.end() ? 0.0f : s->second;
        } else {
            const float kurs = float(core::Val(f[6]));
            if (o.Ausfuehrungen > 1 && kurs != o.AusfKurs) o.FolgeWechsel = 1;
            o.ModulNr = modul;
            o.AusfZeit = zeit;
            o.AusfKurs = kurs;
            o.Folge += f[6] + "/";
            ++o.Ausfuehrungen;
            if (olEnth(z, "ubmitt")) o.StatusBits |= 1;
            if (olEnth(z, "illed")) o.StatusBits |= 2;
            if (olEnth(z, "ancel")) o.StatusBits |= 4;
        }
        if (modul > 0) module.insert(modul);
    }

    // The orders of each module in number order.
    std::map<int32_t, std::vector<std::pair<int32_t, const AuswertungsOrder*>>> folge;
    for (const auto& [nr, o] : Orders)
        if (o.ModulNr > 0 && !o.OrderZeit.empty()) folge[o.ModulNr].emplace_back(nr, &o);

    // The running position, value and slippage of each module after each of its orders, which
    // both the evaluation lines and the grid show.
    struct Schritt {
        int32_t nr;
        const AuswertungsOrder* o;
        float s;
        int32_t pos;
        float wert;
    };
    std::map<int32_t, std::vector<Schritt>> schritte;
    for (const auto& [k, orders] : folge) {
        float wert = 0;
        int32_t pos = 0;
        for (const auto& [i, o] : orders) {
            if (o->StatusBits & 2) {
                const bool kauf = o->LongShort == "BUY";
                pos += kauf ? o->KontraktZahl : -o->KontraktZahl;
                wert += (kauf ? -1.0f : 1.0f) * float(o->KontraktZahl) * o->AusfKurs;
            }
            schritte[k].push_back({i, o, olSlippage(*o), pos, wert});
        }
    }

    // Pass 1: the evaluation lines.
    List6.assign(1, "'Auswertung" + tag);
    for (const auto& [k, reihe] : schritte) {
        float summe = 0;
        List6.push_back("'Modul" + core::Str(k));
        for (const Schritt& x : reihe) {
            const AuswertungsOrder* o = x.o;
            summe += float(o->KontraktZahl) * x.s;
            List6.push_back("M" + core::StrTrim(k) + ";O" + core::StrTrim(x.nr) + ";" + o->OrderZeit + ";" + o->LongShort +
                            ";" + core::Str(o->KontraktZahl) + ";" + o->Instrument + ";" + LandesZahl(o->SignalKurs) + ";" +
                            o->LimitTyp + ";" + core::Str(o->LimitKurs) + ";" + o->AusfZeit + ";" +
                            LandesZahl(o->AusfKurs) + ";" + core::Str(o->Ausfuehrungen) + "x;" +
                            Statusnamen()[o->StatusBits & 7] + ";" + core::Str(x.s) + ";" + core::Str(x.pos) + "/" +
                            core::Str(x.wert));
        }
        List6.push_back("'Slippage:" + core::Str(summe));
    }
    if (List6.size() > 1) {
        const std::string kopf =
            "'Modul;Order;OrderZeit;L/S;Zahl;Instr;SigKurs;LimitTyp;Limit;AusfZeit;AusfKurs;Ausführungen;Status;Slippage;Position";
        olSchreib(tag + ".exc", List6, &kopf);
    }

    // Pass 2: the grid.
    if (!GitterBereit && VorErstemGitter) VorErstemGitter();
    Gitter.clear();
    if (NachGitterkopf) NachGitterkopf();
    const int32_t grau = olRgb(128, 128, 128);
    for (const auto& [k, reihe] : schritte) {
        for (const Schritt& x : reihe) {
            const AuswertungsOrder* o = x.o;
            const int32_t i = x.nr;
            const float s = x.s;
            const int32_t pos = x.pos;
            const float wert = x.wert;
            const bool gefuellt = o->StatusBits & 2;
            const std::string name = Statusnamen()[o->StatusBits & 7];
            const bool cld = olEnth(name, "cld");
            if (cld && anzeige == 1) continue;
            GitterZeile r;
            r.zellen = {" ",
                        "M" + core::StrTrim(k),
                        core::Str(o->KontraktZahl),
                        o->Instrument,
                        "O" + core::StrTrim(i),
                        o->OrderZeit,
                        o->LongShort,
                        LandesZahl(o->SignalKurs),
                        o->LimitTyp,
                        core::Str(o->LimitKurs),
                        o->AusfZeit,
                        LandesZahl(o->AusfKurs),
                        o->FolgeWechsel == 1 ? o->Folge : std::string(),
                        core::Str(o->Ausfuehrungen) + "x",
                        name,
                        core::Str(s),
                        "",
                        ""};
            bool gv = false;
            if (pos != 0) {
                r.zellen[16] = gefuellt ? core::Str(pos) + " Kontrakte" : "-";
                r.zellen[17] = " ";
            } else if (gefuellt) {
                r.zellen[16] = "G/V=" + core::Str(olRund5(wert));
                // An order without contracts has no value per contract; "." marks it as for missing figures.
                r.zellen[17] = o->KontraktZahl != 0 ? "je" + core::Str(olRund5(double(wert) / o->KontraktZahl)) : ".";
                gv = true;
            } else {
                r.zellen[16] = r.zellen[17] = ".";
            }
            if (o->LongShort == "BUY") r.farben[6] = cld ? olRgb(224, 255, 224) : olRgb(0, 255, 0);
            else r.farben[6] = cld ? olRgb(255, 224, 224) : olRgb(255, 0, 0);
            if (s > 0) r.farben[15] = olRgb(255, 192, 192);
            else if (s < 0) r.farben[15] = olRgb(192, 255, 192);
            if (gv && wert != 0) r.farben[16] = r.farben[17] = wert < 0 ? olRgb(255, 192, 192) : olRgb(192, 255, 192);
            Gitter.push_back(std::move(r));
            if (leerzeilen > 0) {
                GitterZeile t;
                t.zellen[0] = " ";
                t.trenner = true;
                t.hoehe = leerzeilen == 1 ? 40 : 0;
                for (int c = 1; c < kSpalten; ++c) t.farben[c] = grau;
                Gitter.push_back(std::move(t));
            }
        }
        // The grid's current row index counts the header row.
        if (leerzeilen > 0 && Gitter.size() > 2) Gitter.back().hoehe = 120;
    }
    GitterBereit = true;
}

void OrderLogAuswertung::EinTag(ProtokollQuelle& quelle, const std::string& tag, int anzeige, int leerzeilen)
{
    Tagesfilter(quelle, tag);
    Command4();
    Command5(tag);
    Command7(tag, anzeige, leerzeilen);
}

}  // namespace tix
