// The feed start per feed kind: reads the ticker list the main program wrote for the adapter
// and prepares the source (buffer library keys, data-server client, b.i.s Trans lists).
#include "apps/feedadapter/hapl_adapter.h"

#include "core/btrans_ini.h"
#include "core/damaged_files.h"
#include "core/runtime/clock.h"
#include "core/runtime/cp1252.h"
#include "core/runtime/events.h"
#include "formats/hapl_meldung.h"
#include "formats/puffer_satz.h"
#include "core/runtime/error_step.h"
#include "core/runtime/file_system.h"
#include "core/runtime/number_text.h"
#include "core/runtime/read_report.h"
#include "core/runtime/record_file.h"
#include "core/runtime/runtime_error.h"
#include "core/runtime/text_file.h"

#include <algorithm>

namespace hapl {

namespace {

// The count in record 1 of a fixed-length list: the number at the start of its first 18 bytes.
int16_t fs_anzahl(const std::vector<uint8_t>& satz1)
{
    // A record shorter than 18 bytes is taken as far as it goes. The clamp comes before the
    // narrowing to 16 bits, so a negative number gives 0 and a count above kMaxWertpapiere gives
    // kMaxWertpapiere; the callers size their tables and run their loops by this value.
    const std::string text(reinterpret_cast<const char*>(satz1.data()), std::min<std::size_t>(18, satz1.size()));
    const double v = core::Val(text);
    return int16_t(std::clamp(v, 0.0, double(formats::kMaxWertpapiere)));
}

// Items of a text list (comma or line end, quotes removed), empty items skipped. An item with
// control characters is an empty ticker in its place, so the securities after it keep theirs.
std::vector<std::string> fs_eintraege(const std::string& datei)
{
    // A ticker a line for each security the main program can take.
    core::Lesebericht bericht(datei, std::size_t(formats::kMaxWertpapiere + 1) * 256);
    std::vector<std::string> r;
    for (std::string f; bericht.Text(f); f.clear()) {
        // An item the report did not take still adds an entry, because position is what ties a
        // ticker to its security. With the items A, a refused one, and C, the result is A, "", C,
        // and C stays the third security.
        if (!bericht.Genommen()) r.emplace_back();
        else if (!f.empty()) r.push_back(f);
    }
    tix::LeseberichtMelden(bericht, "Tickerliste des Kursadapters", tix::LeseFolge::WerteErsetzt);
    return r;
}

}  // namespace

// Both channels get 28 first, so a missing btrans.ini, an error while reading it, or an entry
// without a value leaves the default standing. The two are set independently: a file that gives
// just one of them changes just that one.
void Adapter::Trans_Init()
{
    TransKanal = 28;
    TransDatenKanal = 28;
    core::IgnoreErrors([&] {
        if (!core::fs::IsFile("btrans.ini")) return;
        const tix::BtransKanaele k = tix::LiesBtransIni();
        if (k.kanal) TransKanal = *k.kanal;
        if (k.datenKanal) TransDatenKanal = *k.datenKanal;
    });
}

// Fills the ticker and display lists from a text list, for the feeds whose list has no
// fixed-length records. The lists count from 1, so entry i of the file goes to place i + 1. A
// missing file still gives one security with an empty ticker.
void Adapter::listeEinlesen(const std::string& datei)
{
    std::vector<std::string> e;
    if (core::fs::IsFile(datei)) e = fs_eintraege(datei);
    else e.assign(1, std::string());  // one empty security
    // The cut comes before the cast to int16_t and before dimensioniere, so the size passed on
    // never exceeds kMaxWertpapiere.
    if (e.size() > std::size_t(formats::kMaxWertpapiere)) e.resize(std::size_t(formats::kMaxWertpapiere));
    dimensioniere(int16_t(e.size()));
    for (std::size_t i = 0; i < e.size(); ++i) Tickerliste[i + 1] = Anzeigeliste[i + 1] = e[i];
    Itemanzahl = WpAnzahl;
}

// Turns the fixed-length list into a subscription file for the collector. It reads the securities,
// gives each a bit mask from the code table, writes one item for each set bit, and then tells a
// running collector to read again or starts a new one. Without the list it logs the fact and
// leaves the tables as they were.
void Adapter::tenforeStart()
{
    namespace hm = formats::HaplMeldung;
    prot_.zeile(Zeittext() + " TENFORE");
    if (!core::fs::IsFile("qvx3_32.ten")) {
        prot_.zeile(Zeittext() + " QV3_32.TEN fehlt");
        return;
    }
    std::vector<int16_t> feedIndex;
    {
        // The inner block closes the list before the code table is read and other programs are
        // started. Record 1 holds the count, so security i stands in record i + 1.
        core::RecordFile liste("qvx3_32.ten", 36, core::RecordFile::Mode::Read);
        const int16_t n = fs_anzahl(liste.read(1));
        prot_.zeile("Lese WPKs: " + core::Str(n));
        dimensioniere(n);
        Tfc_Text.assign(std::size_t(n) + 1, {});
        Tfc_Nummer.assign(std::size_t(n) + 1, 0);
        feedIndex.assign(std::size_t(n) + 1, 0);
        for (int16_t i = 1; i <= n; ++i) {
            const std::vector<uint8_t> s = liste.read(i + 1);
            // The reader moves on with each call, so the order of the reads is the record layout:
            // 18 bytes display key, 8 ticker, 8 vendor code and 2 for the index, 36 in all.
            // Swapping two reads would shift the fields that follow.
            core::FieldReader r(s);
            Anzeigeliste[std::size_t(i)] = r.text(18);
            Tickerliste[std::size_t(i)] = r.text(8);
            // The vendor code is taken apart by its positions: it keeps its eight places.
            Tfc_Text[std::size_t(i)] = core::Cp1252ToUtf8(core::FixedField(r.text(8), 8));
            feedIndex[std::size_t(i)] = r.i16();
            prot_.zeile(Anzeigeliste[std::size_t(i)] + " " + Tfc_Text[std::size_t(i)]);
        }
        prot_.zeile("Close qvx3_32.ten");
    }
    int r = tfc.tfc_tabelle_lesen(prot_);
    if (r == 0) {
        prot_.zeile(Zeittext() + " SucheFTC");
        r = tfc.tfc_zuordnen(Tfc_Text, Tfc_Nummer);
    }
    // A result other than 0 means that qvtfc.dat is missing or that at least one code was not
    // found in it. Both lead to a run of the check program, after which table and masks are read
    // anew. A code still unknown then keeps mask 0 and gets no item below.
    if (r != 0) {
        if (core::fs::IsFile("qvtfc") && programmStarten) {
            programmStarten("qvtfc qvtfc.dat");
            warte_tick(3);
            // The wait ends when the window is gone, after 30 seconds, or when the clock value
            // falls below t0. Without that last test a clock that starts again from 0 would make
            // the difference negative and hold the loop far beyond its limit.
            const float t0 = core::clock::Timer();
            // The check program writes qvtfc.dat and closes its window when done.
            do {
                core::PumpEvents();
            } while (weg_.suche("QV TENFORECHECK") != 0 && core::clock::Timer() - t0 <= 30.0f &&
                     core::clock::Timer() >= t0);
            tfc.tfc_tabelle_lesen(prot_);
            tfc.tfc_zuordnen(Tfc_Text, Tfc_Nummer);
        } else {
            prot_.zeile("!! QVTFC.EXE nicht gefunden !!");
        }
    }
    // Row j belongs to bit j of the mask. A row gives one or two field numbers for the same item;
    // nullptr marks a row with a single field.
    static const char* const kTfcFelder[13][2] = {
        {"82", "18"}, {"82", nullptr}, {"101", nullptr}, {"16", "81"}, {"15", "80"},  {"16", "15"}, {"16", nullptr},
        {"15", nullptr}, {"75", "819"}, {"74", "821"}, {"75", "74"}, {"75", nullptr}, {"74", nullptr}};
    // Place 0 of each item table is a filler, so items count from 1 and Itemanzahl is also the
    // index of the last one. The three tables must grow together in the loop below.
    Itemanzahl = 0;
    Itemzuordnung.assign(1, 0);
    Itemart.assign(1, 0);
    Mittelkurs.assign(1, 0);
    std::string abos;
    for (int16_t i = 1; i <= WpAnzahl; ++i) {
        // Mask 5 has bits 0 and 2 set and so gives two items: a line asking for fields 82 and 18,
        // and a line asking for field 101. Both point to the same security, with 0 and 2 in
        // Itemart.
        const int16_t maske = Tfc_Nummer[std::size_t(i)];
        const std::string t = core::Utf8ToCp1252(Tfc_Text[std::size_t(i)]);
        for (int j = 0; j <= 12; ++j) {
            if ((maske & (1 << j)) == 0) continue;
            abos += t + " " + kTfcFelder[j][0] + "\t";
            if (kTfcFelder[j][1]) abos += t + " " + kTfcFelder[j][1] + "\t";
            abos += "\r\n";
            ++Itemanzahl;
            const int16_t fi = feedIndex[std::size_t(i)];
            // A feed index outside the table would let collector lines write anywhere.
            Itemzuordnung.push_back(fi > 0 && fi <= WpAnzahl ? fi : i);
            Itemart.push_back(int16_t(j));
            // The three lowest bits decide for all items of a security: mask 8 stores -1 for its
            // item, while mask 9 stores 0 for both of its items.
            Mittelkurs.push_back((maske & 7) == 0 ? int16_t(-1) : int16_t(0));
        }
    }
    // The file has to be complete before the collector is told or started, because it is the file
    // named on the collector's command line.
    core::fs::ReplaceFile("qvtenfo.dat", abos);
    KollektorHandle = weg_.suche("QV-TENFORE-DATENKOLLEKTOR");
    if (KollektorHandle != 0) {
        prot_.zeile(Zeittext() + "qvcoll32 reinit");
        // A collector that is already running is not started a second time. It gets this window's
        // handle with the message, and the link is made after a short wait.
        weg_.post(KollektorHandle, hm::WM_QVKOLLEKTOR_INIT, int32_t(EigenHandle), 0);
        warte_tick(2);
        if (kollektorLink) kollektorLink();
        return;
    }
    prot_.zeile("Starte QVCOLL32");
    if (core::fs::IsFile("qvcoll32") && programmStarten) {
        programmStarten("qvcoll32 qvtenfo.dat");
        KollektorHandle = weg_.suche("QV-TENFORE-DATENKOLLEKTOR");
        if (kollektorLink) kollektorLink();
    } else {
        prot_.zeile("Das Programm QVCOLL32.EXE fehlt !");
    }
}

// Runs the start for the current feed kind. Each part goes through schritt, which writes a runtime
// error to the protocol with the mark !INIT, so a bad list file or a missing library is logged
// there.
void Adapter::feed_init()
{
    auto schritt = [&](const std::function<void()>& fn) {
        core::StepWith(
            [&](const core::RuntimeError& e) {
                prot_.zeile(Zeittext() + " !INIT" + e.text());
                return std::string();
            },
            fn);
    };
    schritt([&] { prot_.zeile(Zeittext() + " INIT " + core::Str(WpAnzahl)); });
    switch (Feedart) {
    case kFeedBis:
        schritt([&] {
            prot_.zeile(Zeittext() + " BIS");
            if (!core::fs::IsFile("qvx3_32.dat")) {
                prot_.zeile("qvx3_32.dat fehlt!");
                return;
            }
            // The raised error is caught by the surrounding step. It comes before the tables are
            // sized, so without the library the lists stay unchanged.
            if (!bibliothek) core::raiseError(core::err::DllLaden);
            core::RecordFile liste("qvx3_32.dat", 26, core::RecordFile::Mode::Read);
            const int16_t n = fs_anzahl(liste.read(1));
            dimensioniere(n, false);
            // resize keeps the entries already present, where assign would drop them; places added
            // to Warteanzahl start at 0.
            Wartesaetze.resize(std::size_t(n) + 1);
            Warteanzahl.resize(std::size_t(n) + 1, 0);
            for (int16_t i = 1; i <= n; ++i) {
                const std::vector<uint8_t> s = liste.read(i + 1);
                // The library gets the raw bytes with their padding, 18 for the key and 8 for the
                // ticker, while the lists hold the same texts as UTF-8. The index i passed along
                // ties the library's entry to the place in the lists.
                const std::string key(reinterpret_cast<const char*>(s.data()), 18);
                const std::string ticker(reinterpret_cast<const char*>(s.data()) + 18, 8);
                Anzeigeliste[std::size_t(i)] = core::Cp1252ToUtf8(key);
                Tickerliste[std::size_t(i)] = core::Cp1252ToUtf8(ticker);
                bibliothek->wpktos(key, i);
                bibliothek->wpktos2(ticker, i);
            }
            // The count is passed on after the loop, when the keys 1 to n are already registered.
            if (MitPuffer == 0) {
                bibliothek->setzewpz(n);
                prot_.zeile("setzewpz");
            } else {
                prot_.zeile("setzewpzmitpuffer");
                bibliothek->setzewpzmitpuffer(n);
            }
        });
        break;
    case kFeedTenfore: schritt([&] { tenforeStart(); }); break;
    case kFeedSatQuote:
        schritt([&] {
            prot_.zeile(Zeittext() + " SATQUOTE");
            if (!core::fs::IsFile("qvx3_32.sat")) {
                prot_.zeile(Zeittext() + " QV3_32.SAT fehlt");
                return;
            }
            core::RecordFile liste("qvx3_32.sat", 49, core::RecordFile::Mode::Read);
            const int16_t n = fs_anzahl(liste.read(1));
            dimensioniere(n);
            Itemanzahl = n;
            std::string abos;
            for (int16_t i = 1; i <= n; ++i) {
                const std::vector<uint8_t> s = liste.read(i + 1);
                const auto* b = reinterpret_cast<const char*>(s.data());
                Anzeigeliste[std::size_t(i)] = core::FieldText(std::span<const uint8_t>(s).first(18));
                // The ticker fills bytes 26 to 46 of the 49-byte record and is padded with blanks
                // or zero bytes, which would otherwise end up inside the subscription line.
                std::string t(b + 26, 21);
                while (!t.empty() && (t.back() == ' ' || t.back() == '\0')) t.pop_back();
                // The list keeps the ticker with its prefix, while the request drops it: "F:ABC"
                // stays in Tickerliste and asks for "ABC 1,4,5,8,9,26".
                Tickerliste[std::size_t(i)] = core::Cp1252ToUtf8(t);
                // Futures ("F:" tickers) ask for other fields than the rest.
                if (t.rfind("F:", 0) == 0) abos += t.substr(2) + " 1,4,5,8,9,26\r\n";
                else abos += t + " 1,4,5,8,9,15\r\n";
            }
            prot_.zeile("Close qvx3_32.sat");
            core::fs::ReplaceFile("qvsatquo.dat", abos);
            if (kollektorStarten) kollektorStarten("qvsatquo.dat");
        });
        break;
    case kFeedDatenserver:
        schritt([&] {
            // The list is read before the client starts, so the tickers are in place when
            // datenStarten runs.
            listeEinlesen("qvombrix.dat");
            if (datenStarten) datenStarten();
        });
        break;
    case kFeedBisTrans:
        schritt([&] {
            listeEinlesen("qvbtrans.dat");
            // listeEinlesen puts the ticker into both lists; here the display texts are emptied
            // again. The list keeps its size, so indexes up to WpAnzahl stay valid.
            for (auto& a : Anzeigeliste) a.clear();
        });
        break;
    default: break;
    }
}

}  // namespace hapl
