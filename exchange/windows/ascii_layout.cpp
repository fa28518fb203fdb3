/*
 * Reads a layout description and uses it to cut quote records into ticks. LiesLayoutDatei opens
 * the file, LiesLayout turns its entries into flags and field numbers indexed by key code, and
 * AsciiSatzParser::Parse picks ticker, price, volume and time out of a record by column or by
 * field number. The codes tie these steps together, so the order of the key table governs da, feld
 * and the target list in Parse. The parser refers to the layout without copying it, so the layout
 * has to outlive the parser.
 */
#include "exchange/windows/ascii_layout.h"

#include "core/damaged_files.h"
#include "core/number_fields.h"
#include "core/runtime/date_serial.h"
#include "core/runtime/number_guard.h"
#include "core/runtime/number_text.h"
#include "core/runtime/read_report.h"
#include "core/runtime/text_file.h"

#include <algorithm>
#include <cmath>

namespace tix {

namespace {

// Rounds half to even and then clamps, so 2.5 gives 2 and 40000 gives 32767 instead of a wrapped
// int16_t.
int16_t Ganz(double v)
{
    const double r = core::RoundHalfEven(v);
    return static_cast<int16_t>(std::clamp(r, -32768.0, 32767.0));
}

// start counts from 1, and a length past the end is cut short: start 5 and length 4 on ABCDEF give
// EF. The check on start comes first because substr throws when its offset lies beyond the text.
std::string Teil(const std::string& s, int16_t start, int16_t laenge)
{
    if (start < 1 || laenge <= 0 || static_cast<size_t>(start) > s.size()) return {};
    return s.substr(static_cast<size_t>(start - 1), static_cast<size_t>(laenge));
}

// Two-digit years 0..29 are 2000..2029, 30..99 1930..1999; larger years stand as they are.
double Zeitpunkt(int jahr, int monat, int tag, int stunde, int minute, int sekunde)
{
    if (jahr >= 0 && jahr <= 29)
        jahr += 2000;
    else if (jahr >= 30 && jahr <= 99)
        jahr += 1900;
    return core::DateSerial(jahr, monat, tag) + core::TimeSerial(stunde, minute, sekunde);
}

// A key of at most 16 characters and two positions, one a line.
constexpr std::size_t kEintragBytes = 16 + 2 * 8 + 6;
constexpr core::Zahlbereich kEintraege{0, 32767, true};

}  // namespace

int SchluesselCode(const std::string& s)
{
    // The place in this table plus 1 is the code, so LAST is 8. Moving a name would shift the
    // meaning of da, feld and the targets in Parse.
    static const char* namen[] = {"TICKER", "YEAR",   "MONTH", "DAY",       "HOUR", "MINUTE",
                                  "SECOND", "LAST",   "VOLUME", "HEADLINES", "DATE", "TIME"};
    for (int i = 0; i < 12; ++i)
        if (s == namen[i]) return i + 1;
    return 0;
}

std::pair<int16_t, int16_t> AsciiLayout::Position(int k) const
{
    // k is taken as a place in the file, so Position(8) returns the numbers of the eighth entry
    // whatever key it holds.
    if (k < 1 || static_cast<size_t>(k) > eintraege.size()) return {0, 0};
    return {eintraege[static_cast<size_t>(k - 1)].a, eintraege[static_cast<size_t>(k - 1)].b};
}

AsciiLayout LiesLayout(core::Lesebericht& r)
{
    AsciiLayout l;
    int16_t n = 0;
    r.Zahl(n, kEintraege);
    int16_t naechstesFeld = 1;
    for (int16_t i = 0; i < n; ++i) {
        AsciiLayout::Eintrag e;
        if (!r.Text(e.schluessel)) {
            r.Vorzeitig();
            break;
        }
        r.Zahl(e.a, core::zahlbereich::Int16);
        r.Zahl(e.b, core::zahlbereich::Int16);
        l.eintraege.push_back(e);
        if (e.schluessel == "UNFIXED") l.unfixed = true;
        const int c = SchluesselCode(e.schluessel);
        if (c >= 1 && c <= 10) l.da[static_cast<size_t>(c)] = true;
        // Keys that stand for a field of a delimited record get the next number; UNFIXED,
        // HEADLINES and unknown keys use none up. The order UNFIXED, TICKER, DATE, TIME, LAST,
        // VOLUME thus gives TICKER 1, DATE 2 and so on to VOLUME 5.
        if ((c >= 1 && c <= 9) || c == 11 || c == 12) l.feld[static_cast<size_t>(c)] = naechstesFeld++;
    }
    return l;
}

std::optional<AsciiLayout> LiesLayoutDatei(const std::string& pfad)
{
    // The count of entries, then a key and two positions for each.
    core::Lesebericht r(pfad, GrenzeNachAnzahl(pfad, kEintragBytes, 16));
    if (!r.Leser().ok()) {
        LeseberichtMelden(r, "Importformat", LeseFolge::WerteErsetzt);
        return std::nullopt;
    }
    AsciiLayout l = LiesLayout(r);
    LeseberichtMelden(r, "Importformat", LeseFolge::WerteErsetzt);
    return l;
}

void UeberspringeKopf(const AsciiLayout& l, core::TextReader& r)
{
    if (!l.da[10]) return;
    // Both ends count, so 1 and 3 drop three items. The int counter lets the loop end even when
    // bis is 32767.
    const auto [von, bis] = l.Position(10);
    for (int i = von; i <= bis; ++i)
        if (!r.field()) break;
}

AsciiTick AsciiSatzParser::Parse(const std::string& satz, const std::string& festerTicker, core::Lesebericht* bericht)
{
    AsciiTick t;
    if (!l_.unfixed) {
        auto wert = [&](int c) { return Teil(satz, l_.Position(c).first, l_.Position(c).second); };
        if (l_.da[1]) ticker_ = festerTicker.empty() ? wert(1) : festerTicker;
        if (l_.da[8]) kurs_ = wert(8);
        if (l_.da[9]) volumen_ = wert(9);
        // Indexed by key code; the first two stay null because the loop starts at code 2.
        int16_t* ziele[] = {nullptr, nullptr, &jahr_, &monat_, &tag_, &stunde_, &minute_, &sekunde_};
        for (int c = 2; c <= 7; ++c)
            if (l_.da[static_cast<size_t>(c)]) *ziele[c] = Ganz(core::Val(wert(c)));
    } else {
        size_t start = 0;
        // start may equal the size, so a closing ";" yields one more, empty field. Fields the
        // record does not reach keep the text of the record before, as felder_ belongs to the
        // parser.
        for (size_t n = 1; n <= 10 && start <= satz.size(); ++n) {
            const size_t p = satz.find(';', start);
            std::string f = satz.substr(start, p == std::string::npos ? std::string::npos : p - start);
            std::replace(f.begin(), f.end(), ',', '.');
            felder_[n] = std::move(f);
            if (p == std::string::npos) break;
            start = p + 1;
        }
        auto feld = [&](int c) { return felder_[static_cast<size_t>(l_.feld[static_cast<size_t>(c)])]; };
        // Field number 0 marks an absent key, and this empty text is what feld() then returns for
        // it.
        felder_[0].clear();
        if (l_.da[1]) ticker_ = festerTicker.empty() ? feld(1) : festerTicker;
        if (l_.da[8]) kurs_ = feld(8);
        if (l_.da[9]) volumen_ = feld(9);
        const std::string d = feld(11), z = feld(12);
        auto zwei = [](const std::string& s, size_t i) { return Ganz(core::Val(s.substr(i, 2))); };
        // Two digits each for day, month and year: 150324 gives 15, 3 and 24, which Zeitpunkt
        // turns into 2024. A text of another length sets the three to 0.
        if (d.size() == 6) {
            tag_ = zwei(d, 0);
            monat_ = zwei(d, 2);
            jahr_ = zwei(d, 4);
        } else {
            tag_ = monat_ = jahr_ = 0;
        }
        if (z.size() == 6) {
            stunde_ = zwei(z, 0);
            minute_ = zwei(z, 2);
            sekunde_ = zwei(z, 4);
        } else {
            stunde_ = minute_ = sekunde_ = 0;
        }
    }
    t.ticker = ticker_;
    if (bericht) {
        // After a refused price the volume is not put to the account any more. Either refusal
        // clears gut, and the refused value reads as 0.
        const auto kurs = bericht->Wert(kurs_, core::zahlbereich::Kurs);
        const auto volumen = kurs ? bericht->Wert(volumen_, core::zahlbereich::Single) : std::nullopt;
        t.gut = kurs && volumen;
        t.kurs = static_cast<float>(kurs.value_or(0));
        t.volumen = static_cast<float>(volumen.value_or(0));
    } else {
        // Without an account a value the guard refuses reads as 0, as a text without a number.
        t.kurs = static_cast<float>(ZahlSonstNull(kurs_, core::zahlbereich::Kurs));
        t.volumen = static_cast<float>(ZahlSonstNull(volumen_, core::zahlbereich::Single));
    }
    t.datum = Zeitpunkt(jahr_, monat_, tag_, stunde_, minute_, sekunde_);
    return t;
}

std::vector<std::string> StandardLayoutZeilen()
{
    // The first line has to equal the number of entries after it, UNFIXED included.
    return {"6", "UNFIXED , 0, 0", "TICKER , 0, 0", "DATE , 0, 0", "TIME , 0, 0", "LAST , 0, 0", "VOLUME , 0, 0"};
}

}  // namespace tix
