/*
 * Turns the fields of the export window into export jobs and runs them one at a time from a timer.
 * Choosing a security or interval refreshes the range texts and file name in the shared
 * ExportAnsicht; the export commands check those fields, delete the old target and let ex1 copy
 * them into a queue slot. TimerTick then has exlauf hand one job to the engines behind
 * ExportDienste, and packs the results once the queue is empty. Batches nest, so datumFest_ and
 * stapelTiefe_ count levels to keep inner steps from changing the range or deleting the shared
 * file. Option sets go through the view into program-wide export options, which Schliessen partly
 * resets.
 */
#include "exchange/windows/export_logic.h"
#include "exchange/windows/self_extract.h"

#include "core/damaged_files.h"
#include "core/date_texts.h"
#include "core/number_texts.h"
#include "core/runtime/cp1252.h"
#include "core/runtime/error_step.h"
#include "core/runtime/file_system.h"
#include "core/runtime/runtime_error.h"
#include "core/runtime/write_failures.h"
#include "core/runtime/number_guard.h"
#include "core/runtime/number_text.h"
#include "core/runtime/read_report.h"
#include "core/runtime/text_file.h"
#include "core/runtime/text_trim.h"
#include "core/text_helpers.h"
#include "exchange/export_settings.h"
#include "exchange/windows/import_logic.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <utility>

namespace tix {

namespace {

// The archive a packing makes before it takes export.lzh's place.
constexpr const char* kNeuesArchiv = "exportneu.lzh";

bool EndetAuf(const std::string& text, const std::string& ende)
{
    // The length test comes first because the subtraction is unsigned and would wrap for a text
    // shorter than the ending.
    return text.size() >= ende.size() && text.compare(text.size() - ende.size(), ende.size(), ende) == 0;
}

// The part of a list entry after its first blank (whole rest or its first word).
std::string NachErstemBlank(const std::string& eintrag)
{
    const auto p = eintrag.find(' ');
    return p == std::string::npos ? std::string() : eintrag.substr(p + 1);
}

// The % operator keeps the sign of x, so a negative remainder is lifted into 0..c-1: -1 with c = 5
// gives 4. c must be positive; the callers test the ring capacity before they get here.
int32_t Modulo(int64_t x, int32_t c)
{
    const int64_t r = x % c;
    return static_cast<int32_t>(r < 0 ? r + c : r);
}

// An hour of one or two digits becomes hhmm; longer texts are cut or filled to four digits.
std::string Uhrzeit(const std::string& teil)
{
    const std::string t = core::Trim(teil);
    // "9" becomes "0900" and "17" becomes "1700". The lambda takes unsigned char because isdigit
    // is undefined for negative values, which a plain char may hold.
    if (!t.empty() && t.size() <= 2 && std::all_of(t.begin(), t.end(), [](unsigned char c) { return std::isdigit(c); }))
        return std::string(2 - t.size(), '0') + t + "00";
    // An empty part ends up here and gives "0000", so "9-" means from 0900 to 0000.
    return (t + "0000").substr(0, 4);
}

// Engine steps are trapped: a failing job or file step is logged and the caller goes on.
void Schritt(const char* name, const std::function<void()>& fn)
{
    core::Step(name, fn);
}

}  // namespace

// A dash decides the reading: "2" is two days with both times 0000, while "9-17" is 0 days from
// 0900 to 1700. A leading minus counts as that dash too, so "-3" gives the times 0000 and 0300 and
// not a negative number of days.
TageZeiten LiesTageZeiten(const std::string& text)
{
    TageZeiten t;
    const auto p = text.find('-');
    if (p == std::string::npos) {
        const double v = core::Val(text);
        // A number beyond the int16_t range becomes 0 days before CInt has to convert it.
        t.tage = (v > 32767 || v < -32768) ? 0 : core::CInt(v);
        return t;
    }
    t.start = Uhrzeit(text.substr(0, p));
    t.ende = Uhrzeit(text.substr(p + 1));
    return t;
}

// The entry reads number, ticker, folder. The name takes the ticker's first character, then its
// last five, or the whole ticker when it is shorter: DE/12345678 with interval 2 gives
// D45678_B.asc.
std::string ExportDateiname(const std::string& eintrag, int16_t intervall)
{
    std::string ticker = NachErstemBlank(eintrag);
    const auto b = ticker.find(' ');
    if (b != std::string::npos) ticker.resize(b);
    // A slash left in the ticker would act as a folder separator in the file name.
    ticker.erase(std::remove_if(ticker.begin(), ticker.end(), [](char c) { return c == '/' || c == ' '; }),
                 ticker.end());
    const std::string erstes = ticker.substr(0, 1);
    const std::string letzte = ticker.size() > 5 ? ticker.substr(ticker.size() - 5) : ticker;
    // The clamp keeps the letter within A..C: interval 0 still gives A and 9 gives C.
    const char buchstabe = static_cast<char>('A' + std::clamp<int16_t>(intervall, 1, 3) - 1);
    return erstes + letzte + "_" + buchstabe + ".asc";
}

std::string NeuerIntervallName(const std::string& basis, int16_t minuten)
{
    std::string b = Buchstabenteil(basis);
    // Without this cut an extension still present would end up in front of the new minutes.
    const auto p = b.find('.');
    if (p != std::string::npos) b.resize(p);
    return b + "_" + IStr(minuten) + ".asc";
}

std::string FeldsatzBuchstaben(int16_t index, const std::string& eigene)
{
    // Index 4 shares the default with unknown indexes, so the caller's own letters come back
    // unchanged and WaehleFeldsatz can pass text4 in for every choice.
    switch (index) {
    case 0: return "SDTCVMHLBA12345";
    case 1: return "SDTCVMHL12345";
    case 2: return "SDTCVMHL";
    case 3: return "SDTCV";
    case 5: return "SDTCOHL";
    default: return eigene;
    }
}

ExportLogik::ExportLogik(ExportAnsicht& a, ExportDienste& d, std::string ordner)
    : a_(a), d_(d), ordner_(std::move(ordner))
{
}

// An empty name stays empty, and names starting with a slash or with a colon in second place count
// as complete. Anything else is placed in ordner_: DAX_5.asc becomes ordner_/DAX_5.asc.
std::string ExportLogik::pfad(const std::string& name) const
{
    if (name.empty() || name[0] == '/' || (name.size() > 1 && name[1] == ':')) return name;
    return ordner_ + "/" + name;
}

std::string ExportLogik::packName(const std::string& name) const
{
    // The packer runs in the program folder and is given the file as it is spelt on disk.
    namespace fs = std::filesystem;
    const fs::path datei = fs::path(core::fs::Resolve(pfad(name))).lexically_normal();
    const fs::path innen = datei.lexically_relative(fs::path(core::fs::Resolve(ordner_) + "/").lexically_normal());
    // A file below the program folder is given relative to it, such as sub/a.asc. A relative path
    // that starts with ".." lies outside, so the full path is used there.
    return !innen.empty() && *innen.begin() != ".." ? innen.string() : datei.string();
}

// The order matters: exportIntervall_ is still 0 while listefuellen picks the first security, so
// zeigbereich returns early, and WaehleIntervall(1) then fills range and file name once. The
// option fields must be set before SetzeOptionen copies them.
void ExportLogik::Laden()
{
    InitAscSetups();
    exportIntervall_ = exportWP_ = 0;
    bereichVon_ = bereichBis_ = 0;
    datumFest_ = nameFest_ = 0;
    auftragAnzahl_ = auftragLaeuft_ = stapelTiefe_ = stapelGelaufen_ = exportStop_ = 0;
    a_.timerAn = false;
    a_.timerMs = 50;
    listefuellen();
    WaehleIntervall(1);
    WaehleFeldsatz(0);
    a_.text6 = TTMMJJ(d_.Heute());
    a_.zeitformat = a_.datumsformat = a_.trenner = a_.header = 0;
    SetzeOptionen();
}

// Empties the queue and marks the view as closed, which ends a wait in ex1 and the loop in
// AlleExport.
void ExportLogik::Schliessen()
{
    auftragLaeuft_ = 0;
    auftragAnzahl_ = 0;
    // The caption doubles as state: "&Stop" stands there while AlleExport runs, so the stop flag
    // is raised just for a running batch.
    if (a_.command2 == "&Stop") exportStop_ = 1;
    a_.timerAn = false;
    ExportDatumsformat = 0;
    ExportTrennzeichen = 0;
    ExportHeaderart = 0;
    // The program's own reader needs HHMMSS, and DDE and automatic exports run with these options.
    ExportZeitformat = 0;
    a_.geschlossen = true;
}

// Queues a copy of the current fields, so later changes of security or interval do not touch a
// waiting job. typ 1 makes a tick job with text10 as its target, any other value a bar job with
// text3.
void ExportLogik::ex1(int16_t typ)
{
    // Slots 1 to 50 of the 51 are used, so 50 waiting jobs are the limit. A running job blocks as
    // well: exlauf lowers auftragAnzahl_ at its end, and a job added meanwhile would be the one
    // dropped. Ereignisse lets the timer drain the queue during the wait.
    while (auftragAnzahl_ >= 50 || auftragLaeuft_ == -1) {
        d_.Ereignisse();
        // The window may close during the events just run; going on would queue a job and restart
        // the timer that Schliessen turned off.
        if (a_.geschlossen) return;
    }
    // Tested after the wait, because a stop can arrive in the events handled there.
    if (exportStop_) return;
    ++auftragAnzahl_;
    const std::string eintrag =
        a_.listIndex >= 0 && a_.listIndex < static_cast<int32_t>(a_.liste.size()) ? a_.liste[static_cast<size_t>(a_.listIndex)] : "";
    a_.text5 = NachErstemBlank(eintrag) + " " + a_.text1 + " " + a_.text2;
    Auftrag& j = auftraege_[static_cast<size_t>(auftragAnzahl_)];
    j.von = a_.text1;
    j.bis = a_.text2;
    j.datei = typ == 1 ? a_.text10 : a_.text3;
    j.buchstaben = a_.text4;
    j.kommentar = a_.text5;
    j.wp = exportWP_;
    // Interval 0 is how exlauf recognises a tick job.
    j.intervall = typ == 1 ? 0 : exportIntervall_;
    a_.timerAn = true;
}

// Runs one job per tick. The timer is off during the job and is started again, at 100 ms, while
// jobs remain.
void ExportLogik::TimerTick()
{
    a_.timerAn = false;
    exlauf();
    // A full disk ends that one job; clearing 61 lets the next ones run. Other codes stay set and
    // break the loops in ex4 and AlleExport.
    if (d_.Abbruchcode() == 61) d_.Abbruchcode() = 0;
    if (auftragAnzahl_ > 0) {
        a_.timerMs = 100;
        a_.timerAn = true;
    } else if (stapelGelaufen_ && a_.packen) {
        Packen();
    }
    exportStop_ = 0;
}

// Takes the job in the highest slot, so the job queued last runs first. With three intervals
// queued by ex4, interval 3 is exported before 2 and 1.
void ExportLogik::exlauf()
{
    if (auftragAnzahl_ <= 0) return;
    auftragLaeuft_ = -1;
    // A copy keeps the job's values steady even if the slot is filled again while the engine
    // works.
    const Auftrag j = auftraege_[static_cast<size_t>(auftragAnzahl_)];
    const int64_t frei = d_.FreieBytes(j.datei);
    // Below 500000 free bytes the job is skipped and leaves the queue. Zero or less passes, since
    // the service uses it for "enough".
    if (frei > 0 && frei < 500000) {
        d_.Hinweis("Achtung nur noch " + core::Str(frei) + " Bytes Speicher frei !");
        d_.Abbruchcode() = 61;
    } else {
        Schritt("exlauf ", [&] {
            const double von = TextZuDatumZeit(j.von);
            const double bis = TextZuDatumZeit(j.bis);
            if (j.intervall <= 0) {
                int16_t modus = 1;
                // The mode is 1, or 5 when the target's name ends in AST in either case.
                if (EndetAuf(core::Cp1252Upper(j.datei), "AST")) modus += 4;
                d_.TickExport(modus, von, bis, j.wp, j.datei);
            } else {
                // The leading 1 asks for appending, which lets several jobs share one target; that
                // is why the callers delete the old file before they queue.
                d_.KursExport(1, von, bis, j.wp, j.intervall, j.buchstaben, j.datei, j.kommentar, 0, "");
            }
        });
        if (d_.Abbruchcode() == 61) d_.Hinweis("Platte ist voll - Abbruch!");
    }
    auftragLaeuft_ = 0;
    // A stop during the job has emptied the queue already.
    if (auftragAnzahl_ > 0) --auftragAnzahl_;
}

// Deletes text3 at the outermost level only. TagesExport reaches depth 1, AlleExport 2 and ex4 3;
// a deletion at the inner levels would throw away what earlier jobs of the batch had appended.
// Each call needs its exende.
void ExportLogik::exbeginn()
{
    ++stapelTiefe_;
    if (stapelTiefe_ == 1) core::fs::Remove(pfad(a_.text3));
}

void ExportLogik::exende() { --stapelTiefe_; }

// Runs the checks from start to target and keeps the first error found, which is shown in a single
// notice. Callers must run it before they delete anything, since a rejected job should leave the
// old export in place.
bool ExportLogik::AuftragPruefen(const std::string& datei)
{
    const auto zeitpunkt = [](const char* wer, const std::string& text) -> std::string {
        if (core::Trim(text).empty()) return std::string(wer) + " fehlt";
        const std::string grund = DatumZeitTextFehler(text);
        return grund.empty() ? std::string() : std::string(wer) + " " + core::Trim(text) + " " + grund;
    };
    std::string fehler = zeitpunkt("Der Anfang", a_.text1);
    if (fehler.empty()) fehler = zeitpunkt("Das Ende", a_.text2);
    // The two texts are compared as moments only after both have proved readable. Equal start and
    // end pass.
    if (fehler.empty() && TextZuDatumZeit(a_.text2) < TextZuDatumZeit(a_.text1))
        fehler = "Das Ende " + core::Trim(a_.text2) + " liegt vor dem Anfang " + core::Trim(a_.text1);
    // This case has its own notice and returns at once, without the ending the other errors get.
    if (fehler.empty() && core::Trim(datei).empty()) {
        d_.Hinweis("Dateiname fehlt !");
        return false;
    }
    if (fehler.empty()) {
        const std::string ziel = pfad(core::Trim(datei));
        // Normalising first resolves parts such as "x/../", so the folder tested is the one the
        // file would lie in.
        const std::string ordner = std::filesystem::path(ziel).lexically_normal().parent_path().string();
        if (core::fs::IsDir(ziel)) fehler = "Die Exportdatei " + core::Trim(datei) + " ist ein Ordner";
        else if (!ordner.empty() && !core::fs::IsDir(ordner)) fehler = "Den Ordner " + ordner + " gibt es nicht";
        else if (!core::fs::CanWrite(ziel))
            fehler = "Die Exportdatei " + core::Trim(datei) + " kann nicht geschrieben werden (" +
                     core::errorText(core::fs::LastError()) + ")";
    }
    if (fehler.empty()) return true;
    d_.Hinweis(fehler + " - es wurde nichts exportiert");
    return false;
}

// The check comes before the deletion, and the deletion before the queueing, because the job
// appends to whatever it finds.
void ExportLogik::Kursexport1()
{
    if (!AuftragPruefen(a_.text3)) return;
    core::fs::Remove(pfad(a_.text3));
    ex1(0);
}

void ExportLogik::Tickexport1()
{
    if (!AuftragPruefen(a_.text10)) return;
    core::fs::Remove(pfad(a_.text10));
    ex1(1);
}

void ExportLogik::Kursexport3()
{
    if (!AuftragPruefen(a_.text3)) return;
    core::fs::Remove(pfad(a_.text3));
    ex4();
}

// Queues the current security once for each of the intervals 1 to 3. WaehleIntervall changes text3
// each time unless nameFest_ is set; with it set, the three jobs share one file.
void ExportLogik::ex4()
{
    stapelGelaufen_ = 1;
    // Raised before WaehleIntervall, since zeigbereich would otherwise replace text1 and text2
    // with the whole range of each interval. It is a count, so an enclosing batch keeps its hold
    // after the decrement.
    ++datumFest_;
    exbeginn();
    a_.command1Sichtbar = false;
    for (int16_t k = 1; k <= 3; ++k) {
        WaehleIntervall(k);
        ex1(0);
        if (k < 3 && (d_.Abbruchcode() != 0 || exportStop_)) break;
    }
    exende();
    a_.command1Sichtbar = true;
    --datumFest_;
}

// The tick counterpart of ex4: ticks have no intervals, so one job for the current security is
// enough.
void ExportLogik::ex4t()
{
    stapelGelaufen_ = 1;
    ++datumFest_;
    exbeginn();
    a_.command1Sichtbar = false;
    ex1(1);
    exende();
    a_.command1Sichtbar = true;
    --datumFest_;
}

// Goes through the whole list, with index 0 for bars in three intervals and any other index for
// ticks. Jobs run whenever ex1 has to wait for room; the rest run from the timer after this
// returns.
void ExportLogik::AlleExport(int16_t index)
{
    if (!AuftragPruefen(index == 0 ? a_.text3 : a_.text10)) return;
    core::fs::Remove(pfad(index == 0 ? a_.text3 : a_.text10));
    ++datumFest_;
    // With this caption Abbruch stops the batch but leaves the window open; the old caption must
    // come back at the end so that the button closes again.
    a_.command2 = "&Stop";
    a_.command1Sichtbar = a_.command4Sichtbar = false;
    exbeginn();
    const int32_t n = static_cast<int32_t>(a_.liste.size());
    for (int32_t i = 0; i < n; ++i) {
        WaehleWP(i);
        if (i > 0 && exportStop_) break;
        if (index == 0)
            ex4();
        else
            ex4t();
        if (d_.Abbruchcode() != 0 || a_.geschlossen) break;
    }
    exende();
    a_.command1Sichtbar = a_.command4Sichtbar = true;
    --datumFest_;
    a_.command2 = "&Abbruch";
}

// Builds the range from the start day in text6 and the days or times in text7, then exports the
// whole list into fixed file names.
void ExportLogik::TagesExport(int16_t index)
{
    if (index == 1) {
        aussortieren();
        ticksPacken_ = 1;
    }
    const TageZeiten tz = LiesTageZeiten(a_.text7);
    if (a_.text3.empty()) {
        d_.Hinweis("Dateiname fehlt !");
        return;
    }
    if (a_.text6.empty()) {
        d_.Hinweis("Datum fehlt !");
        return;
    }
    // The length is tested too, because a text with a time behind the day could be a readable
    // moment, yet the times are appended here.
    if (core::Trim(a_.text6).size() != 6 || !DatumZeitTextFehler(a_.text6).empty()) {
        d_.Hinweis("Ab Datum " + core::Trim(a_.text6) + " ist kein Tag der Form TTMMJJ - es wurde nichts exportiert");
        return;
    }
    // With "9-17" in text7 the range is the day in text6 from 0900 to 1700. With "2" both ends
    // have 0000 and text2 lies two days later; the sum is made on the date value, so it carries
    // across a month's end.
    a_.text1 = a_.text6 + tz.start;
    a_.text2 = TTMMJJ(TTMMJJzuDatum(a_.text6) + tz.tage) + tz.ende;
    // Before the batch deletes its file.
    if (!AuftragPruefen(index == 0 ? a_.text3 : a_.text10)) return;
    // Both holds are needed because WaehleWP in AlleExport calls zeigbereich, which would
    // otherwise overwrite range and file name for each security.
    datumFest_ = 1;
    nameFest_ = 1;
    exbeginn();
    AlleExport(index);
    exende();
    datumFest_ = 0;
    nameFest_ = a_.nameFestHaken ? 1 : 0;
}

// Empties the queue and raises the stop flag in either state, then closes the window if the
// caption shows that no batch is running.
void ExportLogik::Abbruch()
{
    d_.Abbruchcode() = 0;
    auftragAnzahl_ = 0;
    exportStop_ = 1;
    a_.timerAn = false;
    if (a_.command2 == "&Abbruch") Schliessen();
}

// Keeps one entry for each import ticker, the one with the most ticks between text1 and text2; on
// a tie the later entry stays. The remaining entries are rebuilt as number, ticker and folder.
void ExportLogik::aussortieren()
{
    const double von = TextZuDatumZeit(a_.text1);
    const double bis = TextZuDatumZeit(a_.text2);
    const size_t n = a_.liste.size();
    std::vector<int16_t> wp(n);
    std::vector<int32_t> ticks(n);
    std::vector<std::string> name(n);
    std::vector<char> behalten(n, 1);
    for (size_t i = 0; i < n; ++i) {
        wp[i] = static_cast<int16_t>(LValVorn(a_.liste[i]));
        ticks[i] = d_.TicksImBereich(wp[i], von, bis);
        name[i] = d_.ImportTicker(wp[i]);
    }
    for (size_t i = 0; i + 1 < n; ++i) {
        if (!behalten[i]) continue;
        // best follows the strongest entry seen, even after entry i itself has dropped out. Ticks
        // of 10, 30 and 20 under one name: 30 removes the first and becomes best, then 20 falls
        // below it, so the second stays.
        int32_t best = ticks[i];
        for (size_t j = i + 1; j < n; ++j) {
            if (name[j] != name[i] || !behalten[j]) continue;
            if (ticks[j] >= best) {
                behalten[i] = 0;
                best = ticks[j];
            } else {
                behalten[j] = 0;
            }
        }
    }
    a_.liste.clear();
    for (size_t i = 0; i < n; ++i)
        if (behalten[i]) a_.liste.push_back(IStr(wp[i]) + " " + d_.Ticker(wp[i]) + " " + d_.Ordner(wp[i]));
    if (!a_.liste.empty())
        WaehleWP(0);
    else
        a_.listIndex = -1;
    zeiginfo();
}

// Packs text3, and text10 too when a tick batch asked for it, then builds export.exe from the
// archive. Clearing packen first makes this run once, although stapelGelaufen_ stays set.
void ExportLogik::Packen()
{
    a_.packen = false;
    const bool mitTicks = std::exchange(ticksPacken_, int16_t{0}) != 0;
    // lha adds to an archive that exists: the new one is packed beside the last export, which
    // stays until the new one is whole.
    const std::string neu = pfad(kNeuesArchiv);
    // A leftover from an earlier attempt must go, or lha would add to it and carry old files
    // along.
    if (core::fs::Remove(neu)) core::Log("Datei gelöscht: " + neu);
    int ergebnis = d_.Packer({"a", kNeuesArchiv, packName(a_.text3)});
    if (ergebnis == 0 && mitTicks) ergebnis = d_.Packer({"a", kNeuesArchiv, packName(a_.text10)});
    // The exit status alone is not enough: a status of 0 without a file also counts as failure.
    if (ergebnis != 0 || !core::fs::IsFile(neu)) {
        core::fs::Remove(neu);
        // A packer that did not run has said so already.
        if (ergebnis != -1)
            d_.Hinweis("EXPORT.EXE wurde nicht erstellt: lha endete mit " + std::to_string(ergebnis) +
                       (ergebnis == 0 ? " ohne Archiv" : "") + ". Die letzte export.exe bleibt.");
        return;
    }
    // The finished archive replaces export.lzh by renaming, so the previous one stays until this
    // point.
    if (!core::fs::RenameOver(neu, pfad("export.lzh"))) {
        core::fs::Remove(neu);
        d_.Hinweis("Die Datei " + pfad("export.lzh") + " kann nicht ersetzt werden. Die letzte export.exe bleibt.");
        return;
    }
    core::Log("Datei erstellt: " + pfad("export.lzh"));
    // lha makes no self-extracting archive: export.exe is our shell stub with export.lzh behind it.
    const std::string fehler = SchreibeSelbstentpacker(pfad("export.lzh"), pfad("export.exe"));
    if (fehler.empty())
        core::Log("Datei erstellt: " + pfad("export.exe"));
    else
        d_.Hinweis(fehler);
}

// Exports the current range again for each length listed in text8, separated by commas or
// semicolons. Index 1 also imports each result under the name in text9 and deletes the file
// afterwards.
void ExportLogik::NeuesIntervall(int16_t index)
{
    a_.frame4Aktiv = false;
    std::string liste = a_.text8;
    std::replace(liste.begin(), liste.end(), ',', ';');
    std::string basis = a_.text3;
    for (const std::string& element : SemikolonTeile(liste)) {
        Schritt("NeuesIntervall ", [&] {
            const double nv = core::Val(element);
            const int16_t n = (nv > 32767 || nv < -32768) ? 0 : core::CInt(nv);
            const auto s = static_cast<int32_t>(core::RoundHalfEven(d_.IntervallMinuten(exportWP_, exportIntervall_)));
            // A length of 0 would divide by zero; it is no multiple of anything.
            const int32_t k = (n > 0 && s > 0) ? static_cast<int32_t>(core::RoundHalfEven(double(n) / s)) : 0;
            // Rounding the quotient and multiplying back tests for a multiple. From 5 minutes, 15
            // gives k = 3 and passes; 12 gives 2.4, rounded to 2, and 10 is not 12.
            if (n <= 0 || s <= 0 || k * s != n) {
                d_.Hinweis("Das neue Intervall " + core::Str(n) + " muß ein Vielfaches des alten sein !");
                // Leaves just the lambda, so the next length in the list is still tried.
                return;
            }
            const std::string datei = NeuerIntervallName(basis, n);
            basis = datei;
            a_.text3 = datei;
            const std::string name = index == 1 ? a_.text9 : std::string();
            d_.KursExport(0, TextZuDatumZeit(a_.text1), TextZuDatumZeit(a_.text2), exportWP_, exportIntervall_,
                          a_.text4, datei, a_.text5, n, name);
            if (index == 1) {
                d_.AsciiImport(datei, "CVHLM12345BA");
                core::fs::Remove(pfad(datei));
            }
        });
    }
    a_.frame4Aktiv = true;
}

// Makes a list entry current; the security number is read from the front of its text. An index
// outside the list changes nothing.
void ExportLogik::WaehleWP(int32_t index)
{
    if (index < 0 || index >= static_cast<int32_t>(a_.liste.size())) return;
    a_.listIndex = index;
    exportWP_ = static_cast<int16_t>(LValVorn(a_.liste[static_cast<size_t>(index)]));
    if (exportWP_ >= 1)
        for (int16_t k = 1; k <= 3; ++k) a_.intervallText[static_cast<size_t>(k - 1)] = core::Str(d_.IntervallMinuten(exportWP_, k));
    zeigbereich();
}

void ExportLogik::WaehleIntervall(int16_t k)
{
    exportIntervall_ = k;
    zeigbereich();
}

void ExportLogik::WaehleFeldsatz(int16_t index)
{
    a_.feldsatz = index;
    a_.text4 = FeldsatzBuchstaben(index, a_.text4);
}

// Brings range, bar, file name and import name in line with the current security and interval.
// datumFest_ protects the range and nameFest_ the file name; text9 follows in either case.
void ExportLogik::zeigbereich()
{
    if (exportIntervall_ < 1 || exportWP_ < 1) return;
    if (!datumFest_) {
        bereichVon_ = 1;
        int32_t b = 0, p = 0, c = 0;
        d_.Ring(exportWP_, exportIntervall_, b, p, c);
        // Positions count from 1 at the ring pointer p, and this is the position of the slot
        // before the present one. With c = 100, p = 31 and b = 40 it is 108 mod 100 + 1 = 9. When
        // b equals p it is the full 100.
        bereichBis_ = c > 0 ? Modulo(int64_t(b) - p + c - 1, c) + 1 : 0;
        a_.balkenMax = bereichBis_;
        a_.balkenVon = 0;
        a_.balkenBis = bereichBis_;
        a_.balkenLeer = false;
        // Must come before label1, which shows the texts written here.
        bereichzeiten();
        a_.label1 = "Max: " + a_.text1 + "-" + a_.text2;
    }
    if (!nameFest_ && a_.listIndex >= 0) a_.text3 = ExportDateiname(a_.liste[static_cast<size_t>(a_.listIndex)], exportIntervall_);
    a_.text9 = core::RTrim(d_.ImportTicker(exportWP_));
}

// Translates the positions bereichVon_ and bereichBis_ into the time texts. An interval without
// capacity leaves the old texts standing.
void ExportLogik::bereichzeiten()
{
    int32_t b = 0, p = 0, c = 0;
    d_.Ring(exportWP_, exportIntervall_, b, p, c);
    if (c <= 0) return;
    // Undoes the shift by the ring pointer: with c = 100 and p = 31, position 1 is slot 31,
    // position 9 is slot 39 and position 80 wraps to slot 10. The 64-bit sum cannot overflow.
    auto slot = [&](int32_t x) { return Modulo(int64_t(x) + c + p - 2, c) + 1; };
    a_.text1 = d_.BarZeitText(slot(bereichVon_), exportIntervall_, exportWP_);
    a_.text2 = d_.BarZeitText(slot(bereichBis_), exportIntervall_, exportWP_);
}

// A drag in either direction sets both ends. A click moves the nearer end, and the right one on a
// tie: in 10..50 a click at 20 moves the start, one at 30 the end.
void ExportLogik::BalkenMaus(int32_t drueckX, int32_t loslassX)
{
    if (loslassX < drueckX) std::swap(drueckX, loslassX);
    if (drueckX == loslassX) {
        if (std::abs(drueckX - bereichVon_) < std::abs(drueckX - bereichBis_))
            bereichVon_ = drueckX;
        else
            bereichBis_ = drueckX;
    } else {
        bereichVon_ = drueckX;
        bereichBis_ = loslassX;
    }
    a_.balkenVon = bereichVon_;
    a_.balkenBis = bereichBis_;
    a_.balkenLeer = false;
    bereichzeiten();
}

void ExportLogik::TextVerlassen(int16_t feld)
{
    std::string& t = feld == 1 ? a_.text1 : a_.text2;
    // Ten characters are day and time without seconds, so a bare day of six digits becomes that
    // day at 0000.
    if (t.size() < 10) t.append(10 - t.size(), '0');
    // A typed time need not match a bar position, so the filled box is hidden.
    a_.balkenLeer = true;
}

void ExportLogik::HakenDatumFest(bool an)
{
    a_.datumFestHaken = an;
    datumFest_ = an ? 1 : 0;
}

void ExportLogik::HakenNameFest(bool an)
{
    a_.nameFestHaken = an;
    nameFest_ = an ? 1 : 0;
}

void ExportLogik::Heute()
{
    const std::string t = TTMMJJ(d_.Heute());
    a_.text1 = t + "000000";
    a_.text2 = t + "235959";
    // Fixes the range, or the next choice of a security or interval would replace today's texts.
    HakenDatumFest(true);
}

void ExportLogik::TageGeaendert()
{
    // The two underscores guarantee two characters to cut: "2" gives "_2", an empty field "__" and
    // "9-17" gives "17".
    const std::string s = "__" + a_.text7;
    a_.text3 = a_.text6 + s.substr(s.size() - 2) + ".asc";
}

std::string ExportLogik::LetzterOrdner()
{
    if (letzterOrdner_.empty()) letzterOrdner_ = ordner_;
    return letzterOrdner_;
}

// Derives the tick file and the next start folder from the chosen name: C:\DATEN\DAX.ASC gives
// C:\DATEN\DAX.qvt and C:\DATEN. An empty result, as from a cancelled dialog, changes nothing.
void ExportLogik::DateiGewaehlt(const std::string& gewaehlt)
{
    if (gewaehlt.empty()) return;
    const std::string p = core::Cp1252Upper(gewaehlt);
    a_.text3 = p;
    const auto punkt = p.find('.');
    a_.text10 = (punkt == std::string::npos ? std::string() : p.substr(0, punkt + 1)) + "qvt";
    // In a name with a blank, the part before the first one is taken as the folder.
    const auto blank = p.find(' ');
    if (blank != std::string::npos) {
        letzterOrdner_ = p.substr(0, blank);
    } else {
        const auto s = p.find_last_of("\\/");
        // An empty folder makes LetzterOrdner fall back to ordner_.
        letzterOrdner_ = s == std::string::npos ? std::string() : p.substr(0, s);
    }
}

void ExportLogik::SetzeOptionen()
{
    ExportZeitformat = a_.zeitformat;
    ExportDatumsformat = a_.datumsformat;
    ExportTrennzeichen = a_.trenner;
    ExportHeaderart = a_.header;
    ExportKeineOptimierung = a_.keineOptimierung ? 1 : 0;
}

void ExportLogik::zeiginfo()
{
    a_.label3 = "Wertpapier: (" + IStr(static_cast<int16_t>(a_.liste.size())) + " von" + core::Str(d_.AnzahlWP()) + ")";
}

// Rebuilds the choices with DEFAULT in front and loads it, so the current options are reset; a
// caller that wants another set must load it afterwards.
void ExportLogik::InitAscSetups()
{
    a_.setups = {"DEFAULT"};
    for (const auto& n : core::fs::List(ordner_, "*.ass")) a_.setups.push_back(n);
    a_.setupIndex = 0;
    LoadAscSetup("DEFAULT");
}

// DEFAULT is built in and not read from disk. Another name gets .ASS if it lacks it, and a missing
// file leaves the options as they are.
void ExportLogik::LoadAscSetup(const std::string& name)
{
    std::string n = core::Cp1252Upper(name);
    if (!EndetAuf(n, ".ASS")) n += ".ASS";
    if (n == "DEFAULT.ASS") {
        WaehleFeldsatz(0);
        a_.zeitformat = a_.datumsformat = a_.trenner = a_.header = 0;
        a_.keineOptimierung = false;
        SetzeOptionen();
        return;
    }
    if (!core::fs::IsFile(pfad(n))) return;
    Schritt("LoadAscSetup ", [&] {
        // The field letters and five option indexes, one a line: an index no option has reads as the first.
        core::Lesebericht r(pfad(n), 1024 + 5 * 16);
        WaehleFeldsatz(4);
        std::string felder;
        r.Text(felder);
        a_.text4 = felder;
        int16_t* ziele[] = {&a_.zeitformat, &a_.datumsformat, &a_.trenner, &a_.header};
        const int16_t hoechst[] = {3, 4, 3, 2};
        // The order of reading must match the order in which SaveAscSetup writes: letters, time,
        // date, separator, header, then the optimisation flag.
        for (int i = 0; i < 4; ++i) {
            *ziele[i] = 0;
            r.Zahl(*ziele[i], core::Zahlbereich{0, double(hoechst[i]), true});
        }
        int16_t ohne = 0;
        r.Zahl(ohne, core::Zahlbereich{0, 1, true});
        a_.keineOptimierung = ohne != 0;
        LeseberichtMelden(r, "Exporteinstellungen", LeseFolge::WerteErsetzt);
        SetzeOptionen();
    });
}

void ExportLogik::SaveAscSetup(const std::string& ziel)
{
    // Selects the free field set first; index 4 keeps text4, so the letters saved are those on
    // show.
    WaehleFeldsatz(4);
    Schritt("SaveAscSetup ", [&] {
        core::TextWriter w(pfad(ziel));
        w.line(core::TextWriter::Quoted(a_.text4));
        for (int16_t v : {a_.zeitformat, a_.datumsformat, a_.trenner, a_.header, int16_t(a_.keineOptimierung ? 1 : 0)})
            w.line(core::Str(v));
        w.commit();
    });
}

void ExportLogik::SetupGespeichert(const std::string& gewaehlt)
{
    if (gewaehlt.empty()) return;
    SaveAscSetup(gewaehlt);
    // The rebuild makes the new file appear in the choices but also loads DEFAULT, so the saved
    // set is looked up by the end of its path and loaded again.
    InitAscSetups();
    for (size_t i = 0; i < a_.setups.size(); ++i) {
        if (EndetAuf(gewaehlt, a_.setups[i])) {
            a_.setupIndex = static_cast<int32_t>(i);
            LoadAscSetup(a_.setups[i]);
            break;
        }
    }
}

void ExportLogik::listefuellen()
{
    a_.liste = d_.AlleEintraege();
    a_.listIndex = -1;
    if (!a_.liste.empty()) WaehleWP(0);
    zeiginfo();
}

std::string ExportLogik::ListenHilfe()
{
    return "C=Liste erzeugen D=Zeile entfernen E=Liste einlesen F=Box neu füllen G=Liste editieren";
}

// Returning false leaves the key to the caller. After a handled key the count in label3 is
// refreshed, as the list may have changed.
bool ExportLogik::ListenTaste(char taste)
{
    switch (taste) {
    case 'C': ListeErzeugen(); break;
    case 'D': ZeileEntfernen(); break;
    case 'E': ListeEinlesen(); break;
    case 'F': listefuellen(); break;
    case 'G': ListeBearbeiten(); break;
    default: return false;
    }
    zeiginfo();
    return true;
}

// Writes folders, not numbers, so ListeEinlesen finds each security by its folder and gives it the
// number it has at that time.
void ExportLogik::ListeErzeugen()
{
    std::vector<std::string> zeilen;
    for (const auto& e : a_.liste) zeilen.push_back(d_.Ordner(static_cast<int16_t>(LValVorn(e))));
    Schritt("ListeErzeugen ", [&] { core::WriteLines(pfad("export.def"), zeilen); });
    d_.ZeigeText(pfad("export.def"));
}

void ExportLogik::ZeileEntfernen()
{
    if (a_.listIndex < 0 || a_.listIndex >= static_cast<int32_t>(a_.liste.size())) return;
    a_.liste.erase(a_.liste.begin() + a_.listIndex);
    if (a_.liste.empty()) {
        a_.listIndex = -1;
        return;
    }
    // The entry that moved up becomes current, or the new last one when the end of the list was
    // removed.
    WaehleWP(std::min<int32_t>(a_.listIndex, static_cast<int32_t>(a_.liste.size()) - 1));
}

// Replaces the list even when export.def does not exist, which leaves it empty with no selection.
void ExportLogik::ListeEinlesen()
{
    a_.liste.clear();
    a_.listIndex = -1;
    const std::string datei = pfad("export.def");
    if (core::fs::IsFile(datei)) {
        // A folder for each security the program can hold, one a line.
        core::Lesebericht r(datei, std::size_t{32767} * 262);
        const int16_t n = d_.AnzahlWP();
        std::string text;
        while (r.Text(text)) {
            if (!r.Genommen() || text.empty()) continue;
            const std::string* zeile = &text;
            for (int16_t wp = 1; wp <= n; ++wp) {
                const std::string o = d_.Ordner(wp);
                // A line may name the folder in full or relative to ordner_, with either
                // separator. The first security that matches is taken; a line without a match adds
                // nothing.
                if (o == *zeile || o == ordner_ + "\\" + *zeile || o == ordner_ + "/" + *zeile) {
                    a_.liste.push_back(IStr(wp) + " " + d_.Ticker(wp) + " " + o);
                    break;
                }
            }
        }
        LeseberichtMelden(r, "Exportliste", LeseFolge::ZeilenUebergangen);
    }
    if (!a_.liste.empty()) WaehleWP(0);
}

void ExportLogik::ListeBearbeiten() { d_.ZeigeText(pfad("export.def")); }

}  // namespace tix
