#include "exchange/minute_generator.h"

#include <algorithm>
#include <vector>

#include "core/file_helpers.h"
#include "core/list_control.h"
#include "core/number_texts.h"
#include "core/program_globals.h"
#include "core/protocol_log.h"
#include "core/runtime/cp1252.h"
#include "core/runtime/date_serial.h"
#include "core/runtime/error_step.h"
#include "core/runtime/number_text.h"
#include "core/runtime/runtime_error.h"
#include "core/runtime/text_trim.h"
#include "data/quotes/quote_records.h"
#include "data/securities/wp_satz.h"
#include "exchange/ascii_import.h"
#include "exchange/bar_export.h"
#include "exchange/tick_import.h"

namespace tix {

// May stay empty or return null; minutenimport then uses the object from ImportOhneFenster.
std::function<ImportFensterSteuerung*()> ImportFensterHolen;

VerborgenesImportFenster& ImportOhneFenster()
{
    static VerborgenesImportFenster fenster;
    return fenster;
}

// Works through text1 as a list separated by ";" and skips empty parts. After the last part ab is
// set to one past the length, which ends the loop; a text ending in ";" gives one more, empty
// part.
void VerborgenesImportFenster::Command2_Click()
{
    ImportAbbruch = 0;
    std::size_t ab = 0;
    while (ab <= text1.size()) {
        const std::size_t ende = text1.find(';', ab);
        const std::string datei = text1.substr(ab, ende == std::string::npos ? std::string::npos : ende - ab);
        ab = ende == std::string::npos ? text1.size() + 1 : ende + 1;
        if (datei.empty()) continue;
        const std::size_t punkt = datei.find('.');
        if (punkt != std::string::npos && core::Cp1252Upper(datei.substr(punkt + 1)) == "QVT") {
            PlainList protokoll, namen;
            TickImport(datei, 180.0 / 86400.0, protokoll, namen, 0);
        } else {
            float faktor = 0;
            AsciiImport(datei, "CVHLM12345BA", nullptr, 0, 0, 0, faktor);
        }
    }
}

namespace {

// A whole number of minutes as the lists hold it: with its sign blank.
std::string mg_zahl(int32_t v) { return core::Str(v); }

// An empty list gives no parts at all, where the loop alone would produce one part from the empty
// text.
std::vector<int32_t> mg_teile(const std::string& liste)
{
    std::vector<int32_t> teile;
    if (liste.empty()) return teile;
    std::size_t ab = 0;
    for (;;) {
        const std::size_t ende = liste.find(';', ab);
        teile.push_back(core::CLng(core::Val(liste.substr(ab, ende == std::string::npos ? std::string::npos : ende - ab))));
        if (ende == std::string::npos) break;
        ab = ende + 1;
    }
    return teile;
}

// The ticker by which the generator groups securities, as stored (blank-padded).
std::string mg_ticker(const WPSatz& w)
{
    // The ticker is padded to a fixed width, so equal tickers compare equal as whole strings when
    // they serve as keys in minutenimport.
    return Datenquelle == 0 ? pad_rechts(w.Ticker, 24).substr(0, 24) : pad_rechts(w.LorbaneTicker, 14).substr(0, 14);
}

// Places the Import window beside the calling window and runs its import of text1.
void mg_importieren(ImportFensterSteuerung& imp, const MinutenFenster& fenster, const std::string& text1)
{
    imp.Sichtbar(false);
    if (imp.Normalzustand()) imp.Platzieren(fenster.Oben, fenster.Links + fenster.Breite);
    imp.Sichtbar(true);
    // The text has to be set before the click, because the import takes its file names from it.
    imp.SetzeText1(text1);
    imp.Command2_Click();
}

}  // namespace

// Sorts a list of bar lengths by number and removes duplicates. The last character is cut off as
// the closing ";", so " 5; 1; 5;" becomes " 1; 5". It must run once per list: a second pass would
// cut a digit from the last length.
std::string Minutenliste(const std::string& liste)
{
    const std::string ohne = liste.empty() ? liste : liste.substr(0, liste.size() - 1);
    std::vector<std::string> teile;
    std::size_t ab = 0;
    for (;;) {
        const std::size_t ende = ohne.find(';', ab);
        if (teile.size() == 101) break;
        teile.push_back(ohne.substr(ab, ende == std::string::npos ? std::string::npos : ende - ab));
        if (ende == std::string::npos) break;
        ab = ende + 1;
    }
    // Sorting by value puts 5 before 10, which a text comparison would not, and brings equal
    // lengths together for the duplicate check below. There is at least one part even for an empty
    // list, so front() is valid.
    std::stable_sort(teile.begin(), teile.end(),
                     [](const std::string& a, const std::string& b) { return core::Val(a) < core::Val(b); });
    std::string ergebnis = teile.front();
    for (std::size_t i = 1; i < teile.size(); ++i)
        if (teile[i] != teile[i - 1]) ergebnis += ";" + teile[i];
    return ergebnis;
}

void minutenimport(const std::string& datei, const MinutenFenster& fenster)
{
    int fehler = 0;
    // Every step goes on after a failure; the first 99 failures of a call are logged.
    const auto schritt = [&](const std::function<void()>& fn) {
        try {
            fn();
        } catch (const core::RuntimeError& e) {
            // When errors are to be shown, the exception passes on and ends the whole call;
            // otherwise only the current step is lost.
            if (core::FehlerZeigen != 0) throw;
            if (++fehler < 100) Padd2("F:minutenimport" + e.text());
        }
    };
    const std::size_t trenner = datei.find_last_of("\\/");
    const std::string name = trenner == std::string::npos ? datei : datei.substr(trenner + 1);
    // The name begins with the date as YYYYMMDD, and a number after "_" gives the days covered.
    // For 20240305_5, von is 5 March and bis is 9 March 23:59, one minute before the sixth day.
    // Without "_" the file covers one day.
    int32_t tage = 1;
    const std::size_t strich = name.find('_');
    if (strich != std::string::npos) {
        tage = core::CLng(core::Val(name.substr(strich + 1)));
        if (tage < 0) tage = 1;
    }
    const auto zahl = [&](std::size_t ab, std::size_t n) {
        return static_cast<int>(core::CLng(core::Val(ab < name.size() ? name.substr(ab, n) : std::string())));
    };
    double von = 0;
    schritt([&] { von = core::DateSerial(zahl(0, 4), zahl(4, 2), zahl(6, 2)); });
    double bis = von + tage - 1.0 / 1440.0;

    // The bar lengths of every ticker, sorted.
    const int16_t anzahl = static_cast<int16_t>(std::min<std::size_t>(static_cast<std::size_t>(std::max<int16_t>(WPAnzahl[0], 0)),
                                                                       WPTabelle.empty() ? 0 : WPTabelle.size() - 1));
    std::vector<std::pair<std::string, std::string>> tabelle;
    // Finds the list of a ticker or appends an empty one. Appending can move the table's entries,
    // so a returned reference must not be kept across a call with another ticker.
    const auto eintrag = [&](const std::string& ticker) -> std::string& {
        for (auto& [t, l] : tabelle)
            if (t == ticker) return l;
        tabelle.push_back({ticker, {}});
        return tabelle.back().second;
    };
    const auto laenge = [](int16_t wp, int16_t k) {
        return core::CLng(IntervallTabelle[static_cast<std::size_t>(k)][static_cast<std::size_t>(wp)].IntervallMinuten);
    };
    for (int16_t wp = 1; wp <= anzahl; ++wp) {
        schritt([&] {
            // Securities with the same ticker add to the same list, so a length wanted by one can
            // later be built from the bars of another.
            std::string& liste = eintrag(mg_ticker(WPTabelle[static_cast<std::size_t>(wp)]));
            for (int16_t k = 1; k <= 3; ++k) liste += mg_zahl(laenge(wp, k)) + ";";
        });
    }
    // Runs after all securities are gathered, since Minutenliste expects the closing ";" that the
    // loop above leaves.
    for (auto& [t, l] : tabelle) schritt([&] { l = Minutenliste(l); });

    ImportFensterSteuerung* imp = ImportFensterHolen ? ImportFensterHolen() : nullptr;
    if (!imp) imp = &ImportOhneFenster();
    schritt([&] { mg_importieren(*imp, fenster, datei); });

    // The work file of an earlier call is no part of this one.
    schritt([] { killif("minutes.asc"); });
    // Stays 0 until an export has returned, then is 1, so that the exports of all securities
    // collect in one work file.
    int16_t anhaengen = 0;
    for (int16_t wp = 1; wp <= anzahl; ++wp) {
        const std::string ticker = mg_ticker(WPTabelle[static_cast<std::size_t>(wp)]);
        if (core::Trim(ticker).empty()) continue;
        for (int16_t k = 1; k <= 3; ++k) {
            schritt([&] {
                const auto& importiert = AsciiImportiert[static_cast<std::size_t>(k)];
                if (static_cast<std::size_t>(wp) >= importiert.size() || importiert[static_cast<std::size_t>(wp)] == 0) return;
                const int32_t m = laenge(wp, k);
                std::string& liste = eintrag(ticker);
                std::vector<int32_t> rest;
                // With m = 5 and the list " 1; 5; 15; 60", 5 is dropped as already imported, 15
                // and 60 are built from the 5-minute bars, and 1 stays in rest for another series
                // of this ticker. The test m > 0 also guards the remainder against division by
                // zero.
                for (const int32_t v : mg_teile(liste)) {
                    if (v == m) continue;
                    // A length of 0 has no multiples.
                    if (v != 0 && m > 0 && v % m == 0) {
                        Padd2(ticker + "erzeuge " + ticker + " M=" + core::Str(v) + " aus" + core::Str(m));
                        // Declared anew for each export, so a change the call makes to them cannot
                        // reach the next one.
                        double b = bis;
                        std::string buchstaben = "SDTCVMHL";
                        int16_t ergebnis = 0;
                        KursExport(anhaengen, von, b, wp, k, buchstaben, "minutes.asc", fenster.Picture1, "Minutengenerator",
                                   fenster.Label1, ergebnis, static_cast<int16_t>(v), "");
                        anhaengen = 1;
                        continue;
                    }
                    rest.push_back(v);
                }
                // The list is replaced only after the loop: an export that throws leaves it as it
                // was, and a later series of the same ticker can still try those lengths.
                liste.clear();
                for (std::size_t i = 0; i < rest.size(); ++i) liste += (i ? ";" : "") + mg_zahl(rest[i]);
            });
        }
    }
    // Only a file this call wrote is imported: an old one would bring back bars of another run.
    if (DateiDa("minutes.asc") != 0) schritt([&] { mg_importieren(*imp, fenster, "minutes.asc"); });
}

}  // namespace tix
