/*
 * Shows the bars of the loaded quote file as text lines, takes edits back into the price model and
 * the file, and cuts a range of records out of the file. The page begins at ErsteZeile; paging,
 * the direct jump and the error search only move that value, so ZeigeSeite has to run afterwards
 * to produce the lines. Choosing a bar first stores the pending edit of the previous one: boxes to
 * model, then model to file record. The removal works on the file alone and leaves the bars in the
 * model as they are.
 */
#include "apps/tester/quotes/record_editor.h"

#include "apps/tester/frame/tester_model.h"
#include "apps/tester/frame/utilities.h"
#include "apps/tester/quotes/file_rewrite.h"
#include "core/boxes.h"
#include "core/runtime/error_step.h"
#include "core/runtime/file_system.h"
#include "core/runtime/number_text.h"
#include "core/runtime/record_file.h"

#include <QApplication>

#include <algorithm>
#include <cmath>

namespace trev {

namespace {

constexpr const char* kFehlt = "-------";

std::string re_spalte(float v) { return Auffuellen(core::Str(v), 7); }

// The record length and the record of bar i in the file of the loaded kind; 0 for kinds without.
int re_laenge(int16_t typ) { return typ == kTypBar ? 60 : typ == kTypTic ? 16 : typ == kTypT ? 24 : typ == kTypB ? 32 : 0; }

// Maps bar i to its record number, past one header record in a bar file and four in a tick file.
// With ErsterSatz 1, bar 1 is record 2 of a bar file but record 5 of a tick file.
int64_t re_satz(const KursModell& k, int32_t i)
{
    return k.Dateityp == kTypBar ? int64_t{i} + k.ErsterSatz : int64_t{i} + k.ErsterSatz + 3;
}

// Bar files count as fully loaded; for the other kinds the field's letter must be in
// GeladeneFelder. The store and write steps ask here so that a field the model does not hold
// cannot replace the value in the file.
bool re_geladen(const KursModell& k, char buchstabe)
{
    return k.Dateityp == kTypBar || k.GeladeneFelder.find(buchstabe) != std::string::npos;
}

}  // namespace

Kurseditor::Kurseditor(TesterModel& m) : m_(m) { BisText = core::StrTrim(m.kurse.AnzahlBars); }

std::string Kurseditor::SatzZeile(int32_t i) const
{
    const KursModell& k = m_.kurse;
    std::string z = Auffuellen(core::StrTrim(i), 7) + " " + k.BarZeitText(i);
    auto feld = [&](int f) { return re_spalte(k.feld(i, f)); };
    switch (k.Dateityp) {
    case kTypTic:
        // Placeholders keep the later values in their usual columns: close, two gaps, volume and
        // eight gaps make twelve.
        z += feld(1) + kFehlt + kFehlt + feld(4);
        for (int n = 0; n < 8; ++n) z += kFehlt;
        break;
    case kTypT:
        z += feld(1) + feld(2) + feld(3) + feld(4) + feld(5).substr(0, 6) + "*";
        for (int n = 0; n < 7; ++n) z += kFehlt;
        break;
    case kTypB:
        for (int f = 1; f <= 7; ++f) z += feld(f);
        for (int n = 0; n < 6; ++n) z += kFehlt;
        break;
    default:
        for (int f = 1; f <= 12; ++f) z += feld(f);
    }
    return z;
}

std::vector<std::string> Kurseditor::ZeigeSeite()
{
    LetzteZeile = std::min(m_.kurse.AnzahlBars, ErsteZeile + Seitenzeilen - 1);
    std::vector<std::string> seite;
    for (int32_t i = ErsteZeile; i <= LetzteZeile; ++i) seite.push_back(SatzZeile(i));
    return seite;
}

void Kurseditor::Blaettern(int k)
{
    // Codes 1 and 4 move by twenty steps, 400 bars at the default step of 20. Code 5 goes to the
    // last page: 45 bars give 45 - 20 + 1 = 26. An unknown code changes nothing.
    int32_t neu = ErsteZeile;
    switch (k) {
    case 0: neu = 1; break;
    case 1: neu = ErsteZeile - 20 * Seitenschritt; break;
    case 2: neu = ErsteZeile - Seitenschritt; break;
    case 3: neu = ErsteZeile + Seitenschritt; break;
    case 4: neu = ErsteZeile + 20 * Seitenschritt; break;
    case 5: neu = m_.kurse.AnzahlBars - Seitenschritt + 1; break;
    default: break;
    }
    ErsteZeile = std::max(1, neu);
}

void Kurseditor::ErsteZeileSetzen(const std::string& text)
{
    int32_t v = 1;
    // v keeps 1 if the conversion fails. The upper limit is the start of the last full page, so
    // with 45 bars the text "40" gives 26. The lower limit is applied last and wins when there are
    // fewer bars than a page holds.
    core::Quiet([&] { v = core::CLng(core::Val(text)); });
    ErsteZeile = std::max(1, std::min(v, m_.kurse.AnzahlBars - Seitenschritt + 1));
}

void Kurseditor::speichereBoxen()
{
    const int32_t b = BearbeiteterSatz;
    KursModell& k = m_.kurse;
    auto wert = [&](int f) {
        float v = 0;
        core::Quiet([&] { v = core::CSng(core::Val(Wertboxen[static_cast<size_t>(f)])); });
        return v;
    };
    switch (k.Dateityp) {
    case kTypBar:
        // Time text and time value change together so that both describe the same moment. Each
        // array is checked by its own size before bar b is written.
        if (static_cast<size_t>(b) < k.ZeitTexte.size()) k.ZeitTexte[static_cast<size_t>(b)] = Zeitbox;
        if (static_cast<size_t>(b) < k.BarZeiten.size()) k.BarZeiten[static_cast<size_t>(b)] = ZeitWert(Zeitbox);
        for (int f = 1; f <= 12; ++f) k.setzeFeld(b, f, wert(f));
        break;
    case kTypTic:
        k.setzeFeld(b, 1, wert(1));
        if (re_geladen(k, 'V')) k.setzeFeld(b, 4, wert(4));
        break;
    case kTypT:
    case kTypB:
        for (int f = 1; f <= 4; ++f) {
            if (re_geladen(k, kFeldBuchstaben[f - 1])) k.setzeFeld(b, f, wert(f));
        }
        break;
    default: return;  // ASC files keep everything
    }
    SchreibKurssatz(b);
}

void Kurseditor::Waehle(int zeile)
{
    // This must come before BearbeiteterSatz changes, because the boxes still hold the old bar and
    // are stored under that number. 0 means that no bar has been chosen yet.
    if (Geaendert == 1 && BearbeiteterSatz != 0) speichereBoxen();
    BearbeiteterSatz = ErsteZeile + zeile;
    VonText = core::Str(BearbeiteterSatz);
    // Keeps the removal range valid: choosing bar 30 while BisText is 12 raises it to 30, since
    // EntferneSaetze refuses an end before the start.
    if (core::Val(BisText) < BearbeiteterSatz) BisText = VonText;
    const KursModell& k = m_.kurse;
    Zeitbox = k.BarZeitText(BearbeiteterSatz);
    Wertboxen.fill(std::string());
    auto zeige = [&](int f) { Wertboxen[static_cast<size_t>(f)] = core::Str(k.feld(BearbeiteterSatz, f)); };
    switch (k.Dateityp) {
    case kTypTic: zeige(1), zeige(4); break;
    case kTypT: for (int f = 1; f <= 4; ++f) zeige(f); break;
    case kTypB: for (int f : {1, 2, 3, 4, 6, 7}) zeige(f); break;
    default: for (int f = 1; f <= 12; ++f) zeige(f);
    }
    Geaendert = 0;
}

void Kurseditor::SchreibKurssatz(int32_t i)
{
    const KursModell& k = m_.kurse;
    const int laenge = re_laenge(k.Dateityp);
    if (laenge == 0) return;
    core::RecordFile datei(k.KursdateiName, static_cast<std::size_t>(laenge));
    const int64_t nr = re_satz(k, i);
    // Fields that were not loaded keep the file's values.
    std::vector<uint8_t> satz = datei.read(nr);
    // Reader and writer run over the same record and must stay in step. Each old value is read as
    // an argument before the writer reaches its four bytes, and the skips move the reader past the
    // time that only the writer handles.
    core::FieldReader alt(satz);
    core::FieldWriter w(satz);
    auto feld = [&](int f, float datei) {
        w.f32(re_geladen(k, kFeldBuchstaben[f - 1]) ? k.feld(i, f) : datei);
    };
    const double datum = static_cast<size_t>(i) < k.BarZeiten.size() ? k.BarZeiten[static_cast<size_t>(i)] : 0.0;
    if (k.Dateityp == kTypBar) {
        w.text(k.BarZeitText(i), 12);
        alt.skip(12);
        for (int f = 1; f <= 12; ++f) feld(f, alt.f32());
    } else if (k.Dateityp == kTypTic) {
        feld(1, alt.f32());
        feld(4, alt.f32());
        w.f64(datum);
    } else {
        // Four prices of 4 bytes and the 8-byte time make the 24 bytes of kTypT; two more floats,
        // fields 6 and 7, make the 32 of kTypB.
        for (int f = 1; f <= 4; ++f) feld(f, alt.f32());
        w.f64(datum);
        alt.skip(8);
        if (k.Dateityp == kTypB) {
            feld(6, alt.f32());
            feld(7, alt.f32());
        }
    }
    datei.write(nr, satz);
}

int32_t Kurseditor::SucheFehlerhafteSaetze()
{
    const KursModell& k = m_.kurse;
    for (int32_t i = 1; i <= k.AnzahlBars; ++i) {
        for (int f = 1; f <= 3; ++f) {
            const float v = k.feld(i, f);
            // NaN needs its own test because both comparisons are false for it. The hit becomes
            // the first line of the page.
            if (std::isnan(v) || v < 0 || v > 9999999) {
                Meldung("Fehler gefunden!");
                ErsteZeile = i;
                return i;
            }
        }
    }
    Meldung("kein Fehler gefunden");
    return 0;
}

bool Kurseditor::EntferneSaetze()
{
    const KursModell& k = m_.kurse;
    int32_t von = 0, bis = 0;
    core::Quiet([&] {
        von = core::CLng(core::Val(VonText));
        bis = core::CLng(core::Val(BisText));
    });
    if (bis < von || (k.Dateityp != kTypBar && k.Dateityp != kTypTic && k.Dateityp != kTypT)) {
        QApplication::beep();
        return false;
    }
    // re_satz assumes one file record for each bar, which does not hold once several records are
    // compressed into one bar.
    if (k.Kompressionsfaktor > 1) {
        Meldung("Keine Komprimierten Daten !");
        return false;
    }
    if (tix::Frage("Sollen die Daten wirklich gelöscht werden ") != tix::kAntwortJa) return false;
    SanduhrAn();
    const int laenge = re_laenge(k.Dateityp);
    const int kopf = k.Dateityp == kTypBar ? 1 : 4;
    // The header records stay whatever the range says.
    const int64_t erster = std::max<int64_t>(kopf + 1, re_satz(k, von));
    const int64_t letzter = re_satz(k, bis);
    // The count includes the header records, as the copy loop starts at record 1. A partial record
    // at the end is rounded half to even: 6030 / 60 = 100.5 gives 100.
    const int64_t n = static_cast<int64_t>(core::RoundHalfEven(static_cast<double>(core::fs::FileSize(k.KursdateiName)) / laenge));
    bool ok = false;
    core::Quiet([&] {
        Umschreibung neu(k.KursdateiName);
        {
            core::RecordFile quelle(k.KursdateiName, static_cast<std::size_t>(laenge), core::RecordFile::Mode::Read);
            core::RecordFile ziel(neu.temp(), static_cast<std::size_t>(laenge));
            int64_t nr = 0;
            for (int64_t r = 1; r <= n; ++r) {
                // Skipped records do not advance nr, so the kept ones close up: without records 3
                // to 5, record 6 becomes record 3.
                if (r >= erster && r <= letzter) continue;
                ziel.write(++nr, quelle.read(r));
            }
        }
        // The block above has closed both files by now. If a step before this fails, ok stays
        // false.
        ok = neu.fertig();
    });
    m_.Timer1Auftrag = 2;
    SanduhrAus();
    return ok;
}

}  // namespace trev
