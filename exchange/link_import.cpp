#include "exchange/link_import.h"

#include <QLabel>

#include <algorithm>
#include <array>
#include <cstring>
#include <vector>

#include "core/number_fields.h"
#include "core/boxes.h"
#include "core/damaged_files.h"
#include "core/file_helpers.h"
#include "core/number_texts.h"
#include "core/program_globals.h"
#include "core/runtime/clock.h"
#include "core/runtime/cp1252.h"
#include "core/runtime/error_step.h"
#include "core/runtime/events.h"
#include "core/runtime/number_guard.h"
#include "core/runtime/number_text.h"
#include "core/runtime/read_report.h"
#include "core/runtime/record_file.h"
#include "core/runtime/text_file.h"
#include "core/runtime/text_trim.h"
#include "core/text_helpers.h"
#include "core/trading_calendar.h"
#include "data/quotes/stockfolders/stock_folder.h"

namespace tix {

LinkParameterSatz LinkParameter;

namespace {

// Byte offsets in a record of aktien2.dat.
constexpr std::size_t kLiNameLaenge = 30;
constexpr std::size_t kLiLetzterTag = 106;
constexpr std::size_t kLiLetzterKurs = 122;
constexpr std::size_t kLiReihen = 165;  // six 16-bit series numbers: C O H L V I

// A text item: comment values (";" first) are passed over until the item's reads have gone
// exactly five bytes on, which is how a quoted ";" on its own line still reads as ";".
std::string li_partext(core::TextReader& r)
{
    const std::size_t start = r.position();
    std::string wert;
    for (;;) {
        const std::optional<std::string> f = r.field();
        if (!f) break;
        wert = *f;
        if (wert.empty() || wert.front() != ';' || r.position() - start == 5) break;
        wert.clear();
    }
    if (const auto p = wert.find('\''); p != std::string::npos) wert.erase(p);
    if (!wert.empty() && wert.front() == '@') wert.erase(0, 1);
    return wert;
}

std::string li_parroh(core::TextReader& r)
{
    for (;;) {
        const std::optional<std::string> f = r.field();
        if (!f) return {};
        if (f->empty() || f->front() != ';') {
            std::string wert = *f;
            if (const auto p = wert.find('\''); p != std::string::npos) wert.erase(p);
            return wert;
        }
    }
}

// A number of the parameter file through the guard; one no field can hold reads as 0.
int16_t li_parzahl(core::Lesebericht& l)
{
    return static_cast<int16_t>(l.Wert(li_parroh(l.Leser()), core::zahlbereich::Int16).value_or(0));
}

// A line of a stock price file: at most nine fields of a name, a date or a number.
constexpr std::size_t kLiZeileHoechstens = 512;
// Ten years of days for each stock a folder can hold, in lines of their longest form.
constexpr std::size_t kLiDateiHoechstens = std::size_t{32767} * 3660 * kLiZeileHoechstens;

int16_t li_i16(const std::vector<uint8_t>& b, std::size_t off)
{
    return static_cast<int16_t>(static_cast<uint16_t>(b[off]) | static_cast<uint16_t>(b[off + 1]) << 8);
}
void li_put_i16(std::vector<uint8_t>& b, std::size_t off, int16_t v)
{
    b[off] = static_cast<uint8_t>(v & 0xFF);
    b[off + 1] = static_cast<uint8_t>((v >> 8) & 0xFF);
}

// The search of one symbol in the key table or in the names of aktien2.dat.
class LiSuche {
public:
    int16_t modus = 0;
    std::vector<std::string> namen;  // [0] unused; first 20 characters of each name
    int32_t letztePos = 0;
    int32_t fenster = 5;
    int32_t letzterName = 0;

    // key: 0 none, -1 not found by the bisection, else the record in aktien2.dat.
    int32_t sucheTabelle(const std::string& symbol, const std::string& such, float wert);
    int32_t sucheName(std::string& symbol);
};

// The ordered key table is ordered by the number a symbol begins with; a symbol without one, or
// with one no single value holds, orders as 0 instead of stopping the import.
float li_symbolwert(const std::string& symbol)
{
    return static_cast<float>(ZahlSonstNull(symbol, core::zahlbereich::Single));
}

int32_t LiSuche::sucheTabelle(const std::string& symbol, const std::string& such, float wert)
{
    const int32_t n = std::min<int32_t>(LinkKeyAnzahl, static_cast<int32_t>(LinkKeys.size()) - 1);
    auto text = [&](int32_t i) -> const std::string& { return LinkKeys[static_cast<std::size_t>(i)].Text; };
    auto nummer = [&](int32_t i) -> int32_t { return LinkKeys[static_cast<std::size_t>(i)].Nummer; };
    // Consecutive lines of one stock, or of stocks in table order, meet near the last hit.
    if (letztePos < n - fenster)
        for (int32_t i = std::max<int32_t>(letztePos, 0); i <= letztePos + fenster; ++i)
            if (text(i) == such) {
                letztePos = i;
                return nummer(i);
            }
    const bool geordnet = LinkKeyKopf.Ordnung1 == 0 && LinkKeyKopf.Ordnung2 == 2;
    if (geordnet && n > 5) {
        int32_t lo = 1, hi = n, mid = n / 2;
        for (;;) {
            letztePos = mid;
            if (text(mid) == such) return nummer(mid);
            if (lo >= mid) return -1;
            const float w = li_symbolwert(text(mid));
            if (w > wert) {
                hi = mid;
                mid = (lo + hi) / 2;
            } else if (w < wert) {
                lo = mid;
                mid = (lo + hi) / 2;
                if (mid == lo) ++mid;
                // A code above every entry has no entry left to look at.
                if (mid > n) return -1;
            } else {
                fenster = 25;
                auto gleich = [&](int32_t i) { return li_symbolwert(text(i)) == wert; };
                for (int32_t i = mid + 1; i <= hi - 1 && gleich(i); ++i)
                    if (text(i) == such) return nummer(i);
                for (int32_t i = mid; i >= 1 && gleich(i); --i)
                    if (text(i) == such) return nummer(i);
                for (int32_t i = hi; i <= n && gleich(i); ++i)
                    if (text(i) == such) return nummer(i);
                return -1;
            }
        }
    }
    const std::string kurz = symbol.substr(0, 8);
    for (int32_t i = 1; i <= n; ++i) {
        std::string t = text(i);
        t.erase(t.find_last_not_of(' ') + 1);
        if (t == kurz) return nummer(i);
    }
    return 0;
}

int32_t LiSuche::sucheName(std::string& symbol)
{
    symbol = pad_links(symbol, 20);
    const int32_t n = static_cast<int32_t>(namen.size()) - 1;
    for (int32_t i = letzterName + 1; i <= n; ++i)
        if (namen[static_cast<std::size_t>(i)] == symbol) return letzterName = i;
    for (int32_t i = 1; i <= std::min(letzterName, n); ++i)
        if (namen[static_cast<std::size_t>(i)] == symbol) return letzterName = i;
    return 0;
}

// The pairs (series, value) of one day into KURS.DAT; a day outside the series is skipped, as
// it would land in the neighbouring series.
void li_schreibwerte(const std::vector<std::pair<int16_t, float>>& paare, int32_t tag)
{
    const int64_t n = OrdnerKopf.Tage;
    if (tag < 1 || tag > n) return;
    core::RecordFile* kurs = KursDateiSicht4();
    if (!kurs) return;
    for (const auto& [reihe, wert] : paare) {
        if (reihe < 1 || wert == 0) continue;
        std::array<uint8_t, 4> b{};
        std::memcpy(b.data(), &wert, 4);
        core::Quiet([&] { kurs->write(n * (reihe - 1) + tag, b); });
    }
}

}  // namespace

void lies_linkparameter(const std::string& typ)
{
    LinkParameter = {};
    const std::string pfad = Basispfad + typ + ".par";
    if (DateiDa(pfad) != -1) {
        Hinweis("Es gibt keine Parameterdatei " + typ + ".par", 0);
        return;
    }
    // Eight values, each a line of at most 256 characters, among as many comment lines again.
    core::Lesebericht l(pfad, 16 * 256);
    core::TextReader& r = l.Leser();
    LinkParameter.Beschreibung = li_partext(r);
    LinkParameter.Felder = li_partext(r);
    LinkParameter.Trenner = li_partext(r);
    LinkParameter.Reserve = li_parzahl(l);
    LinkParameter.KeyModus = li_parzahl(l);
    LinkParameter.Datumsfolge = li_parzahl(l);
    LinkParameter.KommaAlsBlank = li_parzahl(l);
    const std::string reserve2 = li_partext(r);
    LinkParameter.Reserve2 = static_cast<float>(l.Wert(reserve2, core::zahlbereich::Single).value_or(0));
    LeseberichtMelden(l, "Parameter der Dateiform " + typ, LeseFolge::WerteErsetzt);
}

void link_datum(int16_t folge, std::string& datum)
{
    datum = core::Trim(datum);
    if (datum.find('/') != std::string::npos) {
        if (datum.size() >= 2 && datum[1] == '/') datum.insert(0, "0");
        if (datum.size() >= 5 && datum[4] == '/') datum.insert(3, "0");
        datum = Entferne(datum, "/");
    }
    auto teil = [&](std::size_t von, std::size_t n) { return von < datum.size() ? datum.substr(von, n) : std::string(); };
    const std::string letzte = datum.size() >= 2 ? datum.substr(datum.size() - 2) : datum;
    if (folge == 1) datum = teil(2, 2) + teil(0, 2) + letzte;
    else if (folge == 2) datum = letzte + teil(2, 2) + teil(0, 2);
}

void LinkImport(const std::string& pfad, QLabel* anzeige, int16_t flag)
{
    (void)flag;
    const uint32_t beginn = core::clock::TickCount();
    const int16_t punkt = LetztePos(pfad, ".");
    const std::string typ = punkt > 0 ? pfad.substr(static_cast<std::size_t>(punkt)) : pfad;
    if (DateiDa(Basispfad + typ + ".par") != -1) {
        Hinweis("Die Dateiform " + typ + " (Datei:" + pfad + ") kann von der vorliegenden Programmversion nicht eingelesen werden!", 0);
        return;
    }
    lies_linkparameter(typ);
    const LinkParameterSatz par = LinkParameter;
    if (par.Felder.empty()) return;
    if (core::Quiet(kursdat_oeffnen) != 0) return;
    auto zeige = [&](const std::string& text) {
        if (anzeige) anzeige->setText(QString::fromStdString(text));
    };

    LiSuche suche;
    suche.modus = par.KeyModus;
    if (LinkKeyModus != par.KeyModus || par.KeyModus == 3) LinkKeysGeladen = 0;
    if (par.KeyModus != 3) {
        if (LinkKeysGeladen == 0) core::Quiet([&] { lies_keydatei("\\ALLE.KEY", par.KeyModus); });
    } else {
        suche.namen.assign(1, {});
        for (int32_t i = 1; i <= OrdnerKopf.Anzahl; ++i) {
            std::string name;
            core::Quiet([&] { name = lies_aktien2satz(i).Name; });
            suche.namen.push_back(pad_rechts(name, 30).substr(0, 20));
        }
    }

    const int16_t grenze = static_cast<int16_t>(std::min<std::size_t>(par.Felder.size(), 32767));
    const bool mitY = par.Felder.find('Y') != std::string::npos;
    // The field of each letter (1..9), 0 when the letters do not name it within the array.
    auto feldNr = [&](char c) -> int {
        const auto p = par.Felder.find(c);
        return p == std::string::npos || p >= 9 ? 0 : static_cast<int>(p) + 1;
    };
    const int fS = feldNr('S'), fD = feldNr('D'), fC = feldNr('C'), fO = feldNr('O'), fH = feldNr('H'),
              fL = feldNr('L'), fV = feldNr('V'), fY = feldNr('Y'), fI = feldNr('I');

    std::vector<std::string> felder(10);
    std::string symbol, such, datum, letztesDatum;
    float symbolWert = 0;
    int32_t key = 0;
    bool ausDateiname = false;
    int32_t tag = 0;

    // The user's file: a line that cannot be read is named once and passed over.
    core::Lesebericht datei(pfad, kLiDateiHoechstens, core::Lesebericht::Einteilung::Zeilen);
    for (std::string zeile; datei.Zeile(zeile); zeile.clear()) {
        core::PumpEvents();
        if (!datei.Genommen()) continue;
        if (zeile.size() > kLiZeileHoechstens) {
            datei.Falsch("die Zeile ist länger, als eine Kurszeile sein kann");
            continue;
        }
        if (zeile.empty() || zeile.front() == '\'') continue;
        if (par.KommaAlsBlank == 1) std::replace_if(zeile.begin(), zeile.end(), [](char c) { return c == ',' || c == ';'; }, ' ');
        float C = 0, O = 0, H = 0, L = 0, V = 0, I = 0, Y = 0;
        int16_t anzahl = 0;
        Zerlege(zeile, felder, grenze, par.Trenner, anzahl);
        auto feld = [&](int f) -> const std::string& { return felder[static_cast<std::size_t>(f)]; };
        bool falsch = false;
        auto zahl = [&](int f, float leer) {
            if (feld(f).empty()) return leer;
            const auto w = datei.Wert(feld(f), core::zahlbereich::Kurs);
            falsch = falsch || !w;
            return static_cast<float>(w.value_or(0));
        };
        if (fS) {
            symbol = feld(fS);
            such = pad_rechts(symbol, 8);
            symbolWert = li_symbolwert(symbol);
        }
        if (fD) datum = feld(fD);
        if (fC) C = zahl(fC, 0);
        if (fO) O = zahl(fO, C);
        if (fH) H = zahl(fH, O);
        if (fL) L = zahl(fL, H);
        if (fV) V = zahl(fV, 0);
        if (fY) Y = zahl(fY, 0);
        if (fI) I = zahl(fI, 0);
        if (falsch) continue;
        core::PumpEvents();

        if (symbol.empty() && key == 0) {
            const std::size_t schnitt = pfad.find_last_of("\\/");
            std::string basis = schnitt == std::string::npos ? pfad : pfad.substr(schnitt + 1);
            basis = basis.substr(0, basis.find('.'));
            symbol = basis;
            such = pad_links(basis, 8);
            symbolWert = li_symbolwert(basis);
            ausDateiname = true;
        }
        if ((!symbol.empty() || key == 0) && (!ausDateiname || key == 0)) {
            if (suche.modus >= 3) key = suche.sucheName(symbol);
            else key = suche.sucheTabelle(symbol, such, symbolWert);
            if (ausDateiname && key < 1) break;
        }

        if (!datum.empty() && datum != letztesDatum) {
            if (datum != "+" || tag < 1) {
                letztesDatum = datum;
                std::string d = datum;
                link_datum(par.Datumsfolge, d);
                tag = core::CInt(DatStrInTag(d));
            } else {
                ++tag;
            }
        }
        if (datum.empty() || tag < 1 || key < 1) continue;

        core::RecordFile* aktien = Aktien2Sicht();
        std::vector<uint8_t> satz;
        if (!aktien || core::Quiet([&] { satz = aktien->read(key); }) != 0 || satz.size() < Aktien2Satz::kLaenge) continue;
        zeige(core::FieldText(std::span<const uint8_t>(satz).first(kLiNameLaenge)));
        const std::array<float, 6> werte{C, O, H, L, V, I};
        std::vector<std::pair<int16_t, float>> paare;
        for (std::size_t i = 0; i < werte.size(); ++i) {
            const int16_t reihe = li_i16(satz, kLiReihen + 2 * i);
            if (werte[i] == 0 || reihe < 1) continue;
            paare.emplace_back(reihe, werte[i]);
            // The record keeps its newest close; a day outside the series is no day of it.
            if (i == 0 && li_i16(satz, kLiLetzterTag) < tag && tag <= OrdnerKopf.Tage) {
                li_put_i16(satz, kLiLetzterTag, static_cast<int16_t>(tag));
                std::memcpy(satz.data() + kLiLetzterKurs, &C, 4);
                core::Quiet([&] { aktien->write(key, satz); });
            }
        }
        if (!paare.empty()) {
            core::PumpEvents();
            li_schreibwerte(paare, tag);
        }
        const int16_t schluss = li_i16(satz, kLiReihen);
        if (mitY && Y != 0 && schluss > 0) li_schreibwerte({{schluss, Y}}, tag - 1);
    }
    LeseberichtMelden(datei, "Kursdatei zum Einlinken", LeseFolge::ZeilenUebergangen);
    kursdat_schliessen();
    zeige("Zeit: " + std::to_string(core::clock::TickCount() - beginn));
}

}  // namespace tix
