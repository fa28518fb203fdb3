// vx_demofolder [--vortage | --verlauf] [--ticks n] <folder> [count] [days] (--help: its use):
// makes a program folder for a demo run of tixmain. The securities are added through the security dialog's own add run, so their
// folders, master records, rings and the settings file are exactly what the program writes
// itself. With days, the securities trade 09:00-17:00 and keep that many days of one-minute and
// 15-minute bars (a folder for timing the start of a large installation). With --vortage each
// security gets the ticks of the last three trading days: the previous close, the pivot lines
// and the day ranges come from them. With --verlauf each security has the quotes of a folder in
// use for a long time: ticks of the last days and bars in all three rings up to now, so every
// chart and indicator shows its lines at once, and the order road (bridge key, broker prices,
// trade modules) and a tester system are in place: the demo a newcomer sees.
#include "core/boxes.h"
#include "core/program_globals.h"
#include "core/qt_translations.h"
#include "core/runtime/clock.h"
#include "core/runtime/date_serial.h"
#include "core/runtime/file_system.h"
#include "core/runtime/number_guard.h"
#include "core/runtime/number_text.h"
#include "core/startup_tables.h"
#include "core/trading_calendar.h"
#include "data/quotes/last_prices.h"
#include "data/quotes/tick_ring.h"
#include "data/securities/stamm_satz.h"
#include "datawindows/securities/neu_datei_logic.h"
#include "intake/intake_globals.h"
#include "realtime/feed_link.h"
#include "data/securities/wp_satz.h"
#include "tools/demofolder/default_toolbars.h"
#include "tools/demofolder/demo_history.h"
#include "tools/demofolder/demo_levels.h"
#include "tools/demofolder/demo_trading.h"

#include <QApplication>

#include <cstdio>
#include <exception>
#include <optional>
#include <string_view>
#include <cstdlib>
#include <string>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

namespace {

// The demo feed serves one record per entry of the ticker list, so each demo security
// needs a b.i.s ticker of its own; the dialog derives it from the ticker and the exchange.
constexpr int16_t df_xetra = 2;  // exchange list index of "XETRA"
constexpr int df_hoechstzahl = 10000;

using demo::df_kurs;
using demo::DfKurs;

// qvdemo.dat, which the demo server reads at its start: the count, then the opening price and
// the step of each feed entry, one number a line. The feed serves its entries in the order of
// the program's ticker list (sorted, so DEMO10 comes before DEMO2): entry j gets the price of
// the security the list leads it back to, else that security's history would meet another's.
// preisNr: per security number the index of its price level (df_kurs).
std::string df_demokurse(int anzahl, const std::vector<int>& preisNr)
{
    tix::schreib_tickerlisten();
    std::string text = core::StrTrim(int32_t(anzahl)) + "\r\n";
    for (int j = 1; j <= anzahl; ++j) {
        const size_t wp = j < int(tix::FeedIndexWP.size()) ? size_t(std::abs(tix::FeedIndexWP[size_t(j)])) : 0;
        const DfKurs k = df_kurs(wp >= 1 && wp < preisNr.size() ? preisNr[wp] : j - 1);
        text += core::StrTrim(k.kurs) + "\r\n" + core::StrTrim(k.schritt) + "\r\n";
    }
    return text;
}

// The earlier trading days' ticks of security wp around its opening price: four a day between
// 10:00 and 16:00, oldest day first, each day a little up or down from the one before.
void df_fruehereTage(int16_t wp, double kurs)
{
    constexpr int tage = 3;
    std::vector<double> tageDaten;
    for (double d = core::clock::Date() - 1; static_cast<int>(tageDaten.size()) < tage; d -= 1)
        if (const int w = core::Weekday(d); w != 1 && w != 7) tageDaten.insert(tageDaten.begin(), d);
    std::vector<tix::TickSatz> ticks;
    for (size_t t = 0; t < tageDaten.size(); ++t) {
        const double basis = kurs * (1.0 + 0.01 * (static_cast<double>(t) - 1.0));
        const double stufen[] = {0.0, 0.012, -0.009, 0.004};
        for (int i = 0; i < 4; ++i)
            ticks.push_back({static_cast<float>(basis * (1.0 + stufen[i])), 100.0f, tageDaten[t] + (10.0 + 2.0 * i) / 24.0});
    }
    tix::schreib_trade2block(wp, static_cast<int16_t>(ticks.size()), ticks);
    tix::schreib_ordner(wp);
}

// A whole number of the command line inside [min, max]; a blank text, one that is no number
// and one outside the range give none.
std::optional<int> df_ganzzahl(const std::string& text, int min, int max)
{
    if (text.find_first_not_of(" \t") == std::string::npos) return std::nullopt;
    const core::Zahlpruefung z = core::PruefeZahltext(text, {double(min), double(max), true});
    if (!z) return std::nullopt;
    return static_cast<int>(*z.wert);
}

int df_fehler(const std::string& text)
{
    std::fprintf(stderr, "vx_demofolder: %s\n", text.c_str());
    return 1;
}

constexpr const char* df_aufruf =
    "Aufruf: vx_demofolder [--vortage | --verlauf] [--ticks Ringgröße] <Ordner> [Anzahl] [Tage]\n"
    "Legt einen Programmordner für eine Demo von tixmain an, mit den Wertpapieren DEMO1 bis DEMO<Anzahl>\n"
    "(ohne Anzahl drei); danach startet \"cd <Ordner> && tixmain DEMO\" die Demo.\n"
    "  --vortage        jedes Wertpapier mit den Ticks der letzten drei Handelstage\n"
    "  --verlauf        die Kurse eines lange benutzten Ordners (Ticks der letzten Tage, Minuten-,\n"
    "                   15-Minuten- und Tagesbalken bis jetzt), dazu Orderbrücke, Trademodule und\n"
    "                   ein Handelssystem für den Tester\n"
    "  --ticks N        ein Tickring für N Ticks (1 bis 15000000)\n"
    "  Anzahl           1 bis 10000 Wertpapiere\n"
    "  Tage             Handel 09:00-17:00 mit so vielen Tagen Minuten- und 15-Minuten-Balken (1 bis 1000)\n"
    "  --help, -h       diese Hilfe\n";

// The new rings hold only zero bytes: their blocks are given back to the file system as holes
// (the file reads the same), so thousands of year-long rings fit on a small disk.
void df_loecherStanzen(const std::string& datei)
{
    const int fd = ::open(datei.c_str(), O_RDWR);
    if (fd < 0) return;
    const off_t laenge = ::lseek(fd, 0, SEEK_END);
    if (laenge > 0) ::fallocate(fd, FALLOC_FL_PUNCH_HOLE | FALLOC_FL_KEEP_SIZE, 0, laenge);
    ::close(fd);
}

// One security through the dialog in add mode: without days a whole-day session, so quotes of
// any time of day land in a bar, five days of one-minute bars in ring 1 and a small tick ring
// (with history one that holds the ticks of those five days).
bool df_hinzufuegen(const std::string& ticker, int tage, bool verlauf, const std::string& ticks)
{
    tix::AendernNr = 0;
    tix::NeuDateiLogik d;
    d.Form_Load();
    d.Combo1 = df_xetra;
    d.Eingabe(tix::Feld::Text2, ticker);
    d.Verlassen(tix::Feld::Text2);
    // DDE clients and the quote server name a security by its alias ticker by default.
    d.Eingabe(tix::Feld::Text15, ticker);
    d.Eingabe(tix::Feld::Text5, tage > 0 ? "9" : "0");
    d.Eingabe(tix::Feld::Text6, tage > 0 ? "8" : "24");
    d.Eingabe(tix::Feld::Text19, "1");
    d.Verlassen(tix::Feld::Text19);
    const std::string ring12 = std::to_string(tage);
    d.Eingabe(tix::Feld::Text8, tage > 0 ? ring12 : "5");
    d.Eingabe(tix::Feld::Text20, "15");
    d.Verlassen(tix::Feld::Text20);
    d.Eingabe(tix::Feld::Text9, tage > 0 ? ring12 : "20");
    d.Eingabe(tix::Feld::Text21, "1440");
    d.Verlassen(tix::Feld::Text21);
    d.Eingabe(tix::Feld::Text10, "250");
    d.Eingabe(tix::Feld::Text7, !ticks.empty() ? ticks : verlauf ? "40000" : "20000");
    d.Command1_Click();
    const bool ok = d.erfolg != 0;
    d.Form_Unload();
    if (ok && tage > 0)
        for (const char* ring : {"/kurs1.rel", "/kurs2.rel", "/kurs3.rel", "/trades.re2"}) df_loecherStanzen(ticker + ring);
    return ok && core::fs::IsFile(ticker + "/stamm33.dat");
}

struct DfAufruf {
    bool vortage = false, verlauf = false;
    bool ticksGegeben = false;        // without --ticks: the usual ring
    std::string ticks;
    std::vector<std::string> werte;   // folder, count, days
};

// A word that is an option and not a (negative) number.
bool df_istOption(const std::string& a) { return a.size() > 1 && a[0] == '-' && !(a[1] >= '0' && a[1] <= '9'); }

// The options before the folder, then the folder, count and days; what is wrong, else empty.
std::string df_lies(int argc, char** argv, DfAufruf& aufruf)
{
    int i = 1;
    for (; i < argc && df_istOption(argv[i]); ++i) {
        const std::string a = argv[i];
        if (a == "--vortage" || a == "--verlauf") {
            if (aufruf.vortage || aufruf.verlauf) return "--vortage und --verlauf schließen einander aus";
            (a == "--vortage" ? aufruf.vortage : aufruf.verlauf) = true;
        } else if (a == "--ticks") {
            if (i + 1 >= argc || df_istOption(argv[i + 1])) return "--ticks ohne Ringgröße";
            aufruf.ticks = argv[++i];
            aufruf.ticksGegeben = true;
        } else {
            return "unbekannte Option " + a;
        }
    }
    for (; i < argc; ++i) {
        if (df_istOption(argv[i])) return std::string("Option ") + argv[i] + " nach dem Ordner";
        aufruf.werte.emplace_back(argv[i]);
    }
    if (aufruf.werte.empty()) return "kein Ordner angegeben";
    if (aufruf.werte.size() > 3) return "zu viele Angaben";
    return {};
}

}  // namespace

int main(int argc, char** argv)
{
    // Asked for its use, or given an option it does not know, one without its value or one after
    // the folder, it says how to call it and makes no folder: a folder named like an option is
    // never what was meant.
    DfAufruf aufruf;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--help" || a == "-h") {
            std::fputs(df_aufruf, stdout);
            return 0;
        }
    }
    if (const std::string fehler = df_lies(argc, argv, aufruf); !fehler.empty()) {
        std::fprintf(stderr, "vx_demofolder: %s\n%s", fehler.c_str(), df_aufruf);
        return 2;
    }
    // The dialog's rules run without a screen.
    if (std::getenv("QT_QPA_PLATFORM") == nullptr) ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    tix::DeutscheQtTexte(app);
    // VX_JETZT (a date value) makes the folder as at that time, the clock running on from
    // there: a test gets the same rings whatever the time of day it runs at.
    if (const char* jetzt = std::getenv("VX_JETZT"); jetzt != nullptr) {
        const core::Zahlpruefung z = core::PruefeZahltext(jetzt, {1, core::zahlbereich::Datum.max});
        if (!z || std::string_view(jetzt).find_first_not_of(" \t") == std::string_view::npos)
            return df_fehler(std::string("VX_JETZT \"") + jetzt + "\" ist kein Datumswert");
        core::clock::SetOffsetSeconds((*z.wert - core::clock::Now()) * 86400.0);
    }
    // The demo runs on trading days: made at a weekend, the folder is as at the Friday before,
    // as tixmain DEMO then runs.
    tix::UhrAufLetztenHandelstag();
    const bool vortage = aufruf.vortage;
    const bool verlauf = aufruf.verlauf;
    // A tick ring of another size: a run at full speed fills the usual one within seconds.
    // Every value given goes through the number guard: an empty one is refused like any other,
    // never taken for the default.
    std::string ticks;
    if (aufruf.ticksGegeben) {
        const std::optional<int> n = df_ganzzahl(aufruf.ticks, 1, 15000000);
        if (!n) return df_fehler("Ticks müssen zwischen 1 und 15000000 liegen");
        ticks = std::to_string(*n);
    }
    const std::string ordner = aufruf.werte[0];
    if (ordner.empty()) return df_fehler("kein Ordner angegeben");
    int anzahl = 3;
    int tage = 0;
    if (aufruf.werte.size() == 3) {
        const std::optional<int> n = df_ganzzahl(aufruf.werte[2], 1, 1000);
        if (!n) return df_fehler("Tage müssen zwischen 1 und 1000 liegen");
        tage = *n;
    }
    if (aufruf.werte.size() >= 2) {
        const std::optional<int> n = df_ganzzahl(aufruf.werte[1], 1, df_hoechstzahl);
        if (!n) return df_fehler("Anzahl muss zwischen 1 und " + std::to_string(df_hoechstzahl) + " liegen");
        anzahl = *n;
    }
    if (!core::fs::MakeDirs(ordner) || !core::fs::ChangeFolder(ordner))
        return df_fehler("Ordner " + ordner + " kann nicht angelegt werden");
    // An existing program folder keeps its securities and settings.
    if (core::fs::IsFile("system.dat")) return df_fehler(ordner + " enthält bereits system.dat");

    // Notices and questions of the dialog go to the terminal; a question is answered Yes.
    tix::SetHinweisHook([](const std::string& t) { std::fprintf(stderr, "vx_demofolder: %s\n", t.c_str()); });
    tix::SetFrageHook([](const std::string& t, int32_t, int16_t) {
        std::fprintf(stderr, "vx_demofolder: %s -> Ja\n", t.c_str());
        return tix::kAntwortJa;
    });
    tix::SetzeProgrammordner();
    tix::RegistriereKursspeicherHooks();
    tix::MainInit();
    tix::Datenquelle = 0;
    tix::DimensioniereWPTabellen(static_cast<int16_t>(anzahl + 10));

    std::vector<int> preisNr;
    for (int i = 1; i <= anzahl; ++i) {
        const std::string ticker = "DEMO" + std::to_string(i);
        if (!df_hinzufuegen(ticker, tage, verlauf, ticks)) return df_fehler("Wertpapier " + ticker + " wurde nicht angelegt");
        const DfKurs k = df_kurs(i - 1);
        preisNr.resize(size_t(tix::WPAnzahl[0]) + 1, 0);
        preisNr[size_t(tix::WPAnzahl[0])] = i - 1;
        if (vortage) df_fruehereTage(tix::WPAnzahl[0], k.kurs);
        if (verlauf) demo::SchreibeVerlauf(tix::WPAnzahl[0], k.kurs, k.schritt, static_cast<uint32_t>(i));
    }
    core::fs::ReplaceFile("qvdemo.dat", df_demokurse(anzahl, preisNr));
    if (verlauf) {
        std::vector<demo::DemoKurs> kurse;
        for (int i = 1; i <= anzahl; ++i) kurse.push_back({"DEMO" + std::to_string(i), df_kurs(i - 1).kurs});
        try {
            demo::SchreibeDemoHandel(kurse);
            demo::SchreibeDemoSystem();
        } catch (const std::exception& e) {
            return df_fehler(std::string("Demo-Handel nicht angelegt: ") + e.what());
        }
    }
    // A new user sees the two toolbars of a fresh installation.
    demo::SchreibeStandardToolbars();
    // The protocol window opens at start, so the demo shows what the program does.
    if (!core::fs::IsFile("proton.dat")) core::fs::ReplaceFile("proton.dat", "");
    std::printf("%s: %d Wertpapiere\n", ordner.c_str(), static_cast<int>(tix::WPAnzahl[0]));
    return 0;
}
