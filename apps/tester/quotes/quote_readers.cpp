/*
 * Fills the price model from bar files, LKO files, tick files of three record lengths and
 * semicolon-separated ASCII exports. Each reader works out how many records there are, sizes the
 * matrices, stores bars from index 1 and sets the column tables through which a field is later
 * looked up. Binary files start with header records, so record numbers are shifted against bar
 * numbers. Bar and tick loads can merge several records into one bar by a compression factor. An
 * uncompressed bar load that meets bad records has the file itself rewritten under the same
 * filter, and an ASCII load leaves a bar-format copy beside its source.
 */
#include "apps/tester/quotes/quote_readers.h"

#include "apps/tester/frame/tester_model.h"
#include "apps/tester/quotes/file_rewrite.h"
#include "apps/tester/frame/utilities.h"
#include "core/number_fields.h"
#include "core/runtime/error_step.h"
#include "core/boxes.h"
#include "core/damaged_files.h"
#include "core/file_helpers.h"
#include "core/input_boxes.h"
#include "core/runtime/clock.h"
#include "core/runtime/file_system.h"
#include "core/runtime/number_guard.h"
#include "core/runtime/number_text.h"
#include "core/runtime/read_report.h"
#include "core/runtime/record_file.h"
#include "core/runtime/runtime_error.h"
#include "core/runtime/text_file.h"
#include "formats/tick_satz.h"

#include <algorithm>
#include <array>
#include <memory>
#include <cmath>
#include <vector>

namespace trev {

namespace {

constexpr int kBlockSaetze = 100;
constexpr const char* kCrLf = "\r\n";

std::string qr_zahl(int64_t v) { return core::StrTrim(static_cast<double>(v)); }

// Rounds to a 32-bit whole number; a value CLng refuses with a run-time error comes back as 0,
// which the caller has to bring into its own range.
int32_t qr_runde(double v)
{
    try {
        return core::CLng(v);
    } catch (const core::RuntimeError&) {
        return 0;
    }
}

// A refused factor is named and the proposal 1 stays.
int32_t qr_kompression(const std::string& antwort)
{
    int32_t c = 1;
    tix::ZahlFeld("Kompressionsfaktor", antwort, core::zahlbereich::Int32, c);
    // The lower limit matters because the loaders divide by the factor and step their loops by it:
    // an answer of 0 or -5 becomes 1.
    return std::max<int32_t>(1, c);
}

// Tells whether the progress bar is due. The test for 0 comes first because short loads round
// their step to 0 and the remainder would then divide by zero: 40 records give 39 / 100, rounded
// to 0, and the bar moves at every record.
bool qr_vielfaches(int64_t zaehler, int64_t schritt) { return schritt == 0 || zaehler % schritt == 0; }

// The compression factor a bar load asks for.
int32_t qr_barKompression(TesterModel& m, int64_t n)
{
    // A factor set by the macro goes before the user's setting. The second test keeps a running
    // macro from stopping at an input box: without a factor of its own it loads uncompressed.
    if (m.MakroKompression != 0) return std::max<int32_t>(1, m.MakroKompression);
    if (m.einst.KompressionVerwenden == 0 || m.MakroLaeuft()) return 1;
    const std::string a = tix::EingabeBox("Kompressionsfaktor für " + qr_zahl(n) + " Daten", "Kompression", "1");
    return qr_kompression(a);
}

// Spreads the twelve values of a record over two matrices of six columns: fields 1 to 6 go to
// KursMatrix, fields 7 to 12 to columns 1 to 6 of KursMatrix2. Feld itself counts from 0, so field
// 7 is Feld[6] and lands in column 1.
void qr_barZuModell(KursModell& k, int32_t bar, const formats::BarSatz60& s)
{
    for (int f = 1; f <= 6; ++f) k.KursMatrix.at(bar, f) = s.Feld[static_cast<size_t>(f - 1)];
    for (int f = 7; f <= 12; ++f) k.KursMatrix2.at(bar, f - 6) = s.Feld[static_cast<size_t>(f - 1)];
}

}  // namespace

// For datei_ one record is a whole block of 100 bar records, so reading bars in sequence touches
// the file once per hundred. roh_ holds the block's bytes and saetze_ the same records unpacked.
Barleser::Barleser(const std::string& pfad)
    : datei_(std::make_unique<core::RecordFile>(pfad, formats::kBarSatz60Bytes * kBlockSaetze, core::RecordFile::Mode::Read)),
      roh_(formats::kBarSatz60Bytes * kBlockSaetze), saetze_(kBlockSaetze)
{
}

Barleser::~Barleser() = default;

// Record numbers count from 1 and include the header. Record 100 is slot 99 of block 1, record 101
// slot 0 of block 2. The reference points into the block buffer, so a call that needs another
// block overwrites what it refers to; copy the record if it must outlive that.
const formats::BarSatz60& Barleser::satz(int64_t r)
{
    const int64_t block = (r - 1) / kBlockSaetze + 1;
    if (block != block_) {
        datei_->read(block, roh_);
        for (int i = 0; i < kBlockSaetze; ++i)
            saetze_[static_cast<size_t>(i)] = formats::UnpackBarSatz60(std::span<const uint8_t>(roh_).subspan(
                static_cast<size_t>(i) * formats::kBarSatz60Bytes, formats::kBarSatz60Bytes));
        block_ = block;
    }
    return saetze_[static_cast<size_t>((r - 1) % kBlockSaetze)];
}

std::vector<uint8_t> Barleser::roh(int64_t r)
{
    // Called for its effect alone: it brings the block holding record r into roh_, from which the
    // bytes are then copied out.
    satz(r);
    const auto* anfang = roh_.data() + static_cast<size_t>((r - 1) % kBlockSaetze) * formats::kBarSatz60Bytes;
    return std::vector<uint8_t>(anfang, anfang + formats::kBarSatz60Bytes);
}

// Compares with the time of the last kept record, not of the last record seen. A zero price leaves
// letzteZeit_ as it is, so a good record with the same time can still follow: 09:00 at 100, 09:01
// at 0, 09:01 at 101 gives Behalten, KursNull, Behalten. One filter object must therefore see the
// records of one pass in file order.
Fehlkursfilter::Urteil Fehlkursfilter::pruefe(const formats::BarSatz60& satz)
{
    if (satz.Zeit == letzteZeit_) return DoppelteZeit;
    if (satz.Feld[0] == 0) return KursNull;
    letzteZeit_ = satz.Zeit;
    return Behalten;
}

// Number of data records behind the header: 6060 bytes at 60 a record and one header record give
// 101 - 1 = 100. A file shorter than its header gives a negative number, which is why the callers
// limit the result to 0.
int64_t DatenSaetze(int64_t laenge, int satzLaenge, int kopfSaetze)
{
    if (laenge < 0) laenge = 0;
    return static_cast<int64_t>(core::RoundHalfEven(static_cast<double>(laenge) / satzLaenge - kopfSaetze));
}

void LiesBarDatei(TesterModel& m, const std::string& pfad)
{
    KursModell& k = m.kurse;
    k.ZeitenNumerisch = 1;
    tix::MausWarten();
    k.Felderliste = " C H L V M B AG1G2G3G4G5";
    const int64_t n = std::max<int64_t>(0, DatenSaetze(core::fs::FileSize(pfad), 60, 1));
    int64_t erster = 1, letzter = n;

    const int32_t c = qr_barKompression(m, n);
    k.Kompressionsfaktor = c;

    // At most ten million bars after compression: a macro takes the newest, the user is asked.
    if (static_cast<double>(n) / c > kMaxBars) {
        if (m.MakroLaeuft()) {
            // With 25,000,000 records and factor 2 the start is 25,000,000 - 20,000,000 + 1 =
            // 5,000,001, which leaves the newest 20,000,000 records for ten million bars.
            erster = n - static_cast<int64_t>(c) * kMaxBars + 1;
        } else {
            const std::string meldung = "Maximal verarbeitbar sind nach Kompression " + qr_zahl(kMaxBars) +
                                        " Daten am Stück. In der Datei sind " + qr_zahl(n) + " Daten.";
            Meldung(meldung);
            const std::string vorgabe =
                core::StrTrim(std::max(1.0, static_cast<double>(n) / c - kMaxBars + 1));
            int64_t antwort = 0;
            while (antwort < 1) {
                const std::string a = tix::EingabeBox(
                    meldung + kCrLf + "Ab welchem Datensatz sollen die Daten gelesen werden?", "Daten lesen", vorgabe);
                // A cancelled box takes the proposal, so the question can always be left.
                // A refused start is named and asked again.
                int32_t ab = 0;
                tix::ZahlFeld("Ab Datensatz", a.empty() ? vorgabe : a, core::zahlbereich::Int32, ab);
                antwort = ab;
            }
            m.einst.Multitasking = 1;
            erster = antwort;
            // At factor 1 this spans ten million records counting both ends. A start beyond the
            // file is accepted too: letzter then lies before erster, the loops below do not run,
            // and the limits to 0 on the capacity and bar count catch the negative length.
            letzter = std::min<int64_t>(erster + static_cast<int64_t>(c) * 9999999, n);
        }
    }

    tix::MausWarten();
    Fortschrittsbild& bild = m.fortschrittsbild();
    bild.zeigen(static_cast<double>(std::max<int64_t>(1, letzter - erster + 1)));

    // The extra 1 makes room for a last group that is not full: 210 records at factor 100 form
    // three groups, and 2.1 + 1 rounds to 3. The store loops still check against this value before
    // they write.
    const int32_t kapazitaet = std::max<int32_t>(
        0, static_cast<int32_t>(core::RoundHalfEven(static_cast<double>(letzter - erster + 1) / c + 1)));
    for (int f = 1; f <= 6; ++f) {
        k.KursSpalte[static_cast<size_t>(f)] = static_cast<int16_t>(f);
        k.KursSpalte2[static_cast<size_t>(f)] = static_cast<int16_t>(f);
    }
    k.KursMatrix.dimensioniere(kapazitaet, 6);
    k.KursMatrix2.dimensioniere(kapazitaet, 6);
    // One element more than the capacity, because bars are indexed from 1 and slot 0 stays unused.
    k.ZeitTexte.assign(static_cast<size_t>(kapazitaet) + 1, std::string());
    k.BarZeiten.assign(static_cast<size_t>(kapazitaet) + 1, 0.0);
    k.AnzahlBars = 0;

    const uint32_t start = core::clock::TickCount();
    int32_t gespeichert = 0;
    core::Quiet([&] {
        {
            core::RecordFile kopf(pfad, formats::kBarSatz60Bytes, core::RecordFile::Mode::Read);
            const auto roh = kopf.read(1);
            core::FieldReader r(roh);
            k.KursdateiKopf = r.text(formats::kBarKopfBytes);
        }
        Barleser leser(pfad);
        if (c == 1) {
            Fehlkursfilter filter;
            int64_t schlecht = 0;
            const int64_t schritt = static_cast<int64_t>(core::RoundHalfEven((letzter - erster) / 100.0));
            for (int64_t d = erster; d <= letzter; ++d) {
                if (qr_vielfaches(d - erster + 1, schritt)) bild.balken(static_cast<double>(d - erster + 1), 255);
                // d numbers the bars from 1 without the header, hence the shift by one. s refers
                // into the reader's block and is used up before the next call.
                const formats::BarSatz60& s = leser.satz(d + 1);
                switch (filter.pruefe(s)) {
                case Fehlkursfilter::DoppelteZeit: ++schlecht; break;
                case Fehlkursfilter::KursNull:
                    ++schlecht;
                    // schlecht also counts repeated times, so the log stops mentioning zero prices
                    // after ten bad records of both kinds together, which keeps a badly damaged
                    // file from flooding it.
                    if (schlecht <= 10) m.protokoll("Fehlkurs entfernt..");
                    break;
                case Fehlkursfilter::Behalten:
                    if (gespeichert >= kapazitaet) break;
                    ++gespeichert;
                    k.ZeitTexte[static_cast<size_t>(gespeichert)] = s.Zeit;
                    k.BarZeiten[static_cast<size_t>(gespeichert)] = ZeitWertSchnell(s.Zeit);
                    qr_barZuModell(k, gespeichert, s);
                    break;
                }
            }
            // Shortens the range by the records left out, so that the bar count computed after the
            // loop matches the bars stored: 1000 records with 3 bad ones give 997.
            letzter -= schlecht;
            if (schlecht > 0) Dateikorrektur(m, pfad);
        } else {
            const int64_t schritt = static_cast<int64_t>(core::RoundHalfEven(letzter / 100.0));
            for (int64_t i = erster; i <= letzter; i += c) {
                if (qr_vielfaches(i, schritt)) bild.balken(static_cast<double>(i - erster + 1), 255);
                // A group becomes one bar: highest high, lowest low and summed volume, with time,
                // close and the remaining fields from its last record. Closes 10, 12, 11 with
                // highs 11, 13, 12, lows 9, 10, 8 and volumes 5, 7, 6 give close 11, high 13, low
                // 8, volume 18. The start values lie far outside so that the first record replaces
                // them.
                float hoch = -999999.0f, tief = 999999.0f, volumen = 0;
                formats::BarSatz60 letzte;
                for (int64_t j = i; j < i + c && j <= letzter; ++j) {
                    letzte = leser.satz(j + 1);
                    hoch = std::max(hoch, letzte.Feld[1]);
                    tief = std::min(tief, letzte.Feld[2]);
                    volumen += letzte.Feld[3];
                }
                if (gespeichert >= kapazitaet) break;
                ++gespeichert;
                k.ZeitTexte[static_cast<size_t>(gespeichert)] = letzte.Zeit;
                k.BarZeiten[static_cast<size_t>(gespeichert)] = ZeitWertSchnell(letzte.Zeit);
                letzte.Feld[1] = hoch;
                letzte.Feld[2] = tief;
                letzte.Feld[3] = volumen;
                qr_barZuModell(k, gespeichert, letzte);
            }
        }
    });

    bild.verbergen();
    k.AnzahlBars = std::max<int32_t>(
        0, static_cast<int32_t>(core::RoundHalfEven(static_cast<double>(letzter - erster + 1) / c)));
    tix::MausNormal();
    k.ErsterSatz = static_cast<int32_t>(erster);
    m.protokoll("LK" + qr_zahl(static_cast<int64_t>(core::clock::TickCount() - start)));
}

// Copies the whole file, not just the range that was loaded, to a temporary one and leaves out
// what Fehlkursfilter rejects. The header record is carried over byte for byte; kept records are
// packed again and written without gaps.
void Dateikorrektur(TesterModel& m, const std::string& pfad)
{
    m.protokoll("Dateikorrektur bei " + pfad);
    Fortschrittsbild& bild = m.fortschrittsbild();
    Umschreibung neu(pfad);
    const int64_t n = std::max<int64_t>(0, DatenSaetze(core::fs::FileSize(pfad), 60, 1));
    {
        core::RecordFile ziel(neu.temp(), formats::kBarSatz60Bytes);
        core::RecordFile kopf(pfad, formats::kBarSatz60Bytes, core::RecordFile::Mode::Read);
        ziel.write(1, kopf.read(1));
        Barleser leser(pfad);
        Fehlkursfilter filter;
        std::vector<uint8_t> roh(formats::kBarSatz60Bytes);
        // Starts at 1 because the header already occupies record 1; the first kept bar goes to
        // record 2.
        int64_t geschrieben = 1;
        for (int64_t d = 1; d <= n; ++d) {
            const formats::BarSatz60& s = leser.satz(d + 1);
            if (filter.pruefe(s) == Fehlkursfilter::Behalten) {
                formats::PackBarSatz60(s, roh);
                ziel.write(++geschrieben, roh);
            }
            if (d % 1000 == 0) bild.balken(static_cast<double>(d), 0xFF0000);
        }
    }
    // Stands outside the inner block so that the objects holding both files open are destroyed
    // first. An error while copying skips this call.
    neu.fertig();
}

void LiesLKO(TesterModel& m, const std::string& pfad)
{
    KursModell& k = m.kurse;
    k.ZeitenNumerisch = 0;
    m.einst.TageslinienAnzeigen = 0;
    tix::MausWarten();
    k.Felderliste = " C H L V I";
    core::RecordFile datei(pfad, 32, core::RecordFile::Mode::Read);
    int64_t n = std::max<int64_t>(0, DatenSaetze(core::fs::FileSize(pfad), 32, 1));
    // The loop below starts at the first record, so an oversized file loses its newest bars,
    // unlike a bar file loaded by a macro, which keeps them.
    if (n > kMaxBars) {
        Meldung("Maximal verarbeitbar sind " + qr_zahl(kMaxBars) + " Daten am Stück. In der Datei sind jedoch " +
                qr_zahl(n) + " Die Daten werden daher hinten abgeschnitten..");
        n = kMaxBars;
    }
    const auto bars = static_cast<int32_t>(n);
    k.AnzahlBars = bars;
    for (int f = 1; f <= 6; ++f) {
        // Column 0 marks a field this format does not have. Five values are stored, so field 6 and
        // all fields of the second matrix, which is emptied, get 0.
        k.KursSpalte[static_cast<size_t>(f)] = static_cast<int16_t>(f <= 5 ? f : 0);
        k.KursSpalte2[static_cast<size_t>(f)] = 0;
    }
    k.KursMatrix.dimensioniere(bars, 5);
    k.KursMatrix2.leeren();
    k.ZeitTexte.assign(static_cast<size_t>(bars) + 3, std::string());
    {
        const auto kopf = datei.read(1);
        core::FieldReader r(kopf);
        r.skip(6);
        k.KursdateiKopf = r.text(12);
    }
    std::vector<uint8_t> roh(32);
    for (int32_t d = 1; d <= bars; ++d) {
        datei.read(d + 1, roh);
        core::FieldReader r(roh);
        // A record is 12 characters of time followed by five 4-byte floats, 12 + 20 = 32 bytes, so
        // the text must be taken first for the values to line up.
        k.ZeitTexte[static_cast<size_t>(d)] = r.text(12);
        for (int s = 1; s <= 5; ++s) k.KursMatrix.at(d, s) = r.f32();
    }
    tix::MausNormal();
    k.ErsterSatz = 1;
}

std::string TickFeldsatz(const std::string& quellfelder)
{
    // The order of the sets decides, since the first one FelderVorhanden accepts is taken. It also
    // sets the memory needed: qr_spalten gives "C" one column but "CHLVM" five. When none is
    // accepted the result is empty, which qr_spalten treats like "C".
    for (const char* satz : {"C", "CHLM", "CV", "CHLVM", "CHLVMBA"}) {
        if (FelderVorhanden(quellfelder, satz)) return satz;
    }
    return {};
}

namespace {

// One tick record of any of the three kinds, as the reader uses it.
struct qr_Tick {
    float c = 0, h = 0, l = 0, v = 0, b = 0, a = 0;
    double datum = 0;
};

// Brings the three record lengths to one form. A 16-byte record has a single price, which serves
// as close, high and low. A 32-byte record is read twice, its first 24 bytes as the shorter kind
// and the whole for bid and ask; for the other kinds these two stay 0.
qr_Tick qr_tick(std::span<const uint8_t> roh, int laenge)
{
    qr_Tick t;
    if (laenge == 16) {
        const formats::TickSatz s = formats::UnpackTickSatz(roh);
        t.c = t.h = t.l = s.Kurs;
        t.v = s.Volumen;
        t.datum = s.Datum;
    } else {
        const formats::TickBlockSatz s = formats::UnpackTickBlockSatz(roh.first(24));
        t.c = s.Kurs;
        t.h = s.Hoch;
        t.l = s.Tief;
        t.v = s.Volumen;
        t.datum = s.Datum;
        if (laenge == 32) {
            const formats::TickBlockBidAskSatz b = formats::UnpackTickBlockBidAskSatz(roh);
            t.b = b.Bid;
            t.a = b.Ask;
        }
    }
    return t;
}

// Columns of each field set for C H L V M B (0 = not stored).
struct qr_Satzspalten {
    std::array<int16_t, 7> speichern{};  // column a field is stored in, by field 1..6
    std::array<int16_t, 7> lesen{};      // KursSpalte
    int spalten = 1;
    bool ask = false;
};

// lesen points a field that is not stored at column 1, so asking for it yields the close instead
// of reaching outside the matrix, while speichern has 0 there and nothing is written. With "CV"
// the volume sits in column 2, and a request for the high reads column 1.
qr_Satzspalten qr_spalten(const std::string& satz)
{
    qr_Satzspalten s;
    s.lesen = {0, 1, 1, 1, 1, 1, 1};
    s.speichern = {0, 1, 0, 0, 0, 0, 0};
    if (satz == "CHLM") {
        s.lesen = {0, 1, 2, 3, 1, 4, 1};
        s.speichern = {0, 1, 2, 3, 0, 4, 0};
        s.spalten = 4;
    } else if (satz == "CV") {
        s.lesen = {0, 1, 1, 1, 2, 1, 1};
        s.speichern = {0, 1, 0, 0, 2, 0, 0};
        s.spalten = 2;
    } else if (satz == "CHLVM") {
        s.lesen = {0, 1, 2, 3, 4, 5, 1};
        s.speichern = {0, 1, 2, 3, 4, 5, 0};
        s.spalten = 5;
    } else if (satz == "CHLVMBA") {
        s.lesen = {0, 1, 2, 3, 4, 5, 6};
        s.speichern = {0, 1, 2, 3, 4, 5, 6};
        s.spalten = 7;
        s.ask = true;
    }
    return s;
}

}  // namespace

// Reads records of laenge bytes (16, 24 or 32) behind four header records. The system's fields
// decide which columns are kept, and the compression factor and record limit are settled before
// memory is reserved. The bar count is set last, after the loop has come through; a run-time error
// ends up as text in the progress box instead of reaching the caller.
void LiesTickDatei(TesterModel& m, const std::string& pfad, int laenge)
{
    KursModell& k = m.kurse;
    k.ZeitenNumerisch = 1;
    tix::MausWarten();
    Fortschrittsbild& bild = m.fortschrittsbild();
    try {
        // Opening it first makes a missing file fail before anything changes.
        { core::RecordFile datei(pfad, static_cast<std::size_t>(laenge), core::RecordFile::Mode::Read); }
        const int64_t n = std::max<int64_t>(0, DatenSaetze(core::fs::FileSize(pfad), laenge, 4));
        const bool bidAsk = laenge == 32;
        k.Felderliste = bidAsk ? " C H L V M B A" : " C H L V M";
        k.Dateifelder = bidAsk ? "CHLVMBA" : "CHLVM";
        int64_t start = 1, ende = n;
        // Narrows the full field list LadeKursdatei set beforehand. Its check for values that are
        // no finite number skips fields not named here, which otherwise would be looked up in the
        // close column.
        k.GeladeneFelder = TickFeldsatz(m.AktSystem.Feldbuchstaben);
        const qr_Satzspalten sp = qr_spalten(k.GeladeneFelder);

        int32_t c = 1;
        if (m.MakroKompression > 1) c = m.MakroKompression;
        else if (m.einst.KompressionVerwenden <= 1 || m.MakroLaeuft()) c = 1;
        else {
            const std::string a =
                tix::EingabeBox("Kompressionsfaktor für " + qr_zahl(n) + " Daten", "Kompression", "1");
            c = qr_kompression(a);
        }
        k.Kompressionsfaktor = c;

        if (static_cast<double>(n) / c > kTickFrage) {
            // The earliest start at which the compressed records still fit into kMaxBars bars; 1
            // when the whole file fits.
            const int64_t fenster = std::max<int64_t>(1, n - static_cast<int64_t>(c) * kMaxBars + 1);
            if (m.MakroLaeuft()) {
                // Without a bar count the whole window is read (no record at all would be of no use).
                start = m.MakroBarAnzahl > 0 ? std::max(fenster, n - m.MakroBarAnzahl + 1) : fenster;
            } else {
                if (m.Neuladen == 0) {
                    const std::string a = tix::EingabeBox(std::string(kCrLf) + "Wieviele Datensätze sollen gelesen werden? ",
                                                          "Daten lesen", qr_zahl(n));
                    // A refused count is named and the proposal, the whole file, is read.
                    int32_t anzahl = qr_runde(static_cast<double>(n));
                    tix::ZahlFeld("Anzahl Datensätze", a, core::zahlbereich::Int32, anzahl);
                    // The count is kept in the model because a reload, with Neuladen set, skips
                    // the question and takes the earlier answer. Limiting it to 1..n keeps the
                    // start computed below inside the file.
                    m.TickSatzAnzahl = static_cast<int32_t>(std::max<int64_t>(1, std::min<int64_t>(n, anzahl)));
                }
                start = m.TickSatzAnzahl > 0 ? n - m.TickSatzAnzahl + 1 : 1;
            }
        }

        tix::MausWarten();
        const int32_t kapazitaet = std::max<int32_t>(
            0, static_cast<int32_t>(core::RoundHalfEven(static_cast<double>(ende - start + 1) / c + 1)));
        for (int f = 1; f <= 6; ++f) {
            k.KursSpalte[static_cast<size_t>(f)] = sp.lesen[static_cast<size_t>(f)];
            k.KursSpalte2[static_cast<size_t>(f)] = 1;
        }
        k.KursMatrix.dimensioniere(kapazitaet, sp.spalten);
        k.KursMatrix2.dimensioniere(kapazitaet, 1);
        k.BarZeiten.assign(static_cast<size_t>(kapazitaet) + 1, 0.0);
        k.KursdateiKopf.clear();
        bild.zeigen(static_cast<double>(std::max<int64_t>(1, ende - start + 1)));

        // Writes the fields that have a column under the current field set and drops the rest. The
        // ask price goes to the single column of KursMatrix2, at which KursSpalte2 points for
        // every field.
        auto speichere = [&](int32_t bar, const qr_Tick& t, float median) {
            const float werte[7] = {0, t.c, t.h, t.l, t.v, median, t.b};
            for (int f = 1; f <= 6; ++f) {
                const int16_t s = sp.speichern[static_cast<size_t>(f)];
                if (s > 0) k.KursMatrix.at(bar, s) = werte[f];
            }
            if (sp.ask) k.KursMatrix2.at(bar, 1) = t.a;
        };

        std::vector<uint8_t> roh(static_cast<size_t>(laenge));
        // Records come in blocks of 4096 from the file, one at a time to the loop.
        constexpr int64_t kTickBlock = 4096;
        core::RecordFile blockDatei(pfad, static_cast<std::size_t>(laenge) * kTickBlock, core::RecordFile::Mode::Read);
        std::vector<uint8_t> block(static_cast<size_t>(laenge) * kTickBlock);
        int64_t aktuellerBlock = 0;
        // Copies record nr, headers included, into ziel. Record 4096 is the last of block 1,
        // record 4097 the first of block 2. aktuellerBlock starts at 0, a number no block has, so
        // the first call reads.
        auto lies = [&](int64_t nr, std::vector<uint8_t>& ziel) {
            const int64_t b = (nr - 1) / kTickBlock + 1;
            if (b != aktuellerBlock) {
                blockDatei.read(b, block);
                aktuellerBlock = b;
            }
            const auto* anfang = block.data() + static_cast<size_t>((nr - 1) % kTickBlock) * static_cast<size_t>(laenge);
            std::copy(anfang, anfang + laenge, ziel.begin());
        };
        if (c == 1) {
            const int64_t schritt = static_cast<int64_t>(core::RoundHalfEven((ende - start) / 100.0));
            float vorher = 0;
            for (int64_t i = 1; i <= ende - start + 1 && i <= kapazitaet; ++i) {
                if (qr_vielfaches(i, schritt)) bild.balken(static_cast<double>(i), 255);
                // i counts bars from 1, start is the first data record, and 4 steps over the
                // headers: with start 1 the first bar comes from record 5.
                lies(start + i - 1 + 4, roh);
                const qr_Tick t = qr_tick(roh, laenge);
                k.BarZeiten[static_cast<size_t>(i)] = t.datum;
                // A T or B record's opening price is the close of the record before it.
                speichere(static_cast<int32_t>(i), t, laenge == 16 ? t.c : vorher);
                vorher = t.c;
            }
        } else {
            const int64_t schritt = static_cast<int64_t>(core::RoundHalfEven(ende / 40.0));
            int32_t bar = 0;
            for (int64_t i = start; i <= ende; i += c) {
                if (qr_vielfaches(i, schritt)) bild.balken(static_cast<double>(i - start + 1), 255);
                float hoch = -999999.0f, tief = 999999.0f, volumen = 0, eroeffnung = 0;
                qr_Tick t;
                for (int64_t j = i; j < i + c && j <= ende; ++j) {
                    lies(j + 4, roh);
                    t = qr_tick(roh, laenge);
                    if (j == i) eroeffnung = t.c;
                    if (t.h > hoch) hoch = t.h;
                    // In 24- and 32-byte records a low of 0 or less counts as not given: lows 0,
                    // 98.5 and 99 yield 98.5. A 16-byte record's low is its price and is compared
                    // as it is.
                    if (laenge == 16 ? t.l < tief : t.l > 0 && t.l < tief) tief = t.l;
                    volumen += t.v;
                }
                if (bar >= kapazitaet) break;
                ++bar;
                k.BarZeiten[static_cast<size_t>(bar)] = t.datum;
                t.h = hoch;
                t.l = tief;
                t.v = volumen;
                // Close, bid, ask and time are those of the group's last record. The M column
                // receives the price of its first record as the opening.
                speichere(bar, t, eroeffnung);
            }
        }
        bild.verbergen();
        k.ErsterSatz = static_cast<int32_t>(start);
        k.AnzahlBars = std::max<int32_t>(
            0, static_cast<int32_t>(core::RoundHalfEven(static_cast<double>(ende - start + 1) / c)));
    } catch (const core::RuntimeError& e) {
        bild.text(e.what());
    }
    tix::MausNormal();
}

// Checks the header and field list, counts the entries, then parses them into local tables and
// moves these into the model at the end. False means no bars were taken over; LadeKursdatei then
// reports the file as unreadable.
bool LiesAsciiKurse(TesterModel& m, const std::string& pfad)
{
    KursModell& k = m.kurse;
    k.ZeitenNumerisch = 0;
    const Sanduhr sanduhr;
    m.Wertpapiername.clear();
    std::string datum;
    int32_t minuten = 0;

    // The user's export file: a line for each bar the tester can hold, fifteen fields each.
    core::Lesebericht bericht(pfad, std::size_t(kMaxBars) * 256);
    core::TextReader& leser = bericht.Leser();
    const auto melden = [&] { tix::LeseberichtMelden(bericht, "ASCII-Kursdatei", tix::LeseFolge::ZeilenUebergangen); };
    if (!leser.ok()) {
        melden();
        return false;
    }
    const std::string kopf = leser.field().value_or(std::string());
    if (kopf.substr(0, 19) != "QV-ZENT-EXPORTDATEI") {
        Meldung("Inkorrektes Dateiformat");
        return false;
    }
    std::string liste;
    // Index 19, the character after the identifier, is skipped. Each letter becomes two
    // characters, digits with a G in front, so "C" turns into " C" and "1" into "G1". The
    // comparison below therefore demands all fifteen fields in this order.
    for (std::size_t i = 20; i < kopf.size(); ++i) {
        const char b = kopf[i];
        liste += (b >= '1' && b <= '9') ? 'G' : ' ';
        liste += b;
    }
    k.Felderliste = liste;
    if (liste != " S D T C H L V M B AG1G2G3G4G5") {
        Meldung("vorerst nur das komplette Dateiformat möglich !");
        return false;
    }
    k.Felderliste = " C H L V M B AG1G2G3G4G5";

    int64_t anzahl = 0;
    {
        // Counting runs on a copy of the reader, so the original stays just behind the header for
        // the parse. Comment and MIN= lines are counted as well, which makes the number an upper
        // limit for the bars.
        core::TextReader zaehler = leser;
        while (zaehler.field()) ++anzahl;
    }
    // A file without data ends the reader as the run-time error of its empty table did.
    if (anzahl == 0) return false;
    const auto mm = static_cast<int32_t>(std::min<int64_t>(anzahl, kAsciiZeilenLimit));

    // The new bars go to matrices of their own until the read succeeded.
    Kursmatrix km, km2;
    km.dimensioniere(mm, 6);
    km2.dimensioniere(mm, 6);
    std::vector<std::string> zeiten(static_cast<size_t>(mm) + 3);
    std::array<std::string, 16> felder;
    std::array<float, 13> werte{};
    int32_t j = 0;
    while (j < mm) {
        std::string zeile;
        if (!bericht.Text(zeile)) break;
        // A line with control characters is no bar: named with the file and passed over.
        if (!bericht.Genommen()) continue;
        if (!zeile.empty() && zeile[0] == '\'') continue;
        if (zeile.rfind("MIN=", 0) == 0) {
            const double wert = core::Val(zeile.substr(4));
            // The first MIN= line fixes the bar length and equal ones are passed over. After MIN=5
            // a MIN=15 ends the read, and the bars collected so far are kept.
            if (minuten == 0) minuten = qr_runde(wert);
            else if (wert != minuten) {
                Meldung("es folgen andere Minuten... - breche hier ab");
                break;
            }
            continue;
        }
        // Fields beyond the line's last keep the values of the line before.
        std::size_t pos = 0;
        for (int f = 1;; ++f) {
            if (f > 15) {  // more fields than the format has: the read ends
                melden();
                // Leaving here keeps the model's matrices, times and bar count as they were, since
                // they are replaced after the loop.
                return false;
            }
            const auto semi = zeile.find(';', pos);
            felder[static_cast<size_t>(f)] = zeile.substr(pos, semi == std::string::npos ? std::string::npos : semi - pos);
            if (semi == std::string::npos) break;
            pos = semi + 1;
        }
        // A bar with a value no price field can hold is named and not taken.
        bool genommen = true;
        for (int i = 1; i <= 12 && genommen; ++i) {
            // Fields 1 to 3 are name, date and time, so value i stands in field i + 3, up to field
            // 15 for value 12.
            const auto w = bericht.Wert(felder[static_cast<size_t>(i + 3)], core::zahlbereich::Single);
            genommen = w.has_value();
            if (w) werte[static_cast<size_t>(i)] = static_cast<float>(*w);
        }
        if (!genommen) continue;
        // The name belongs on the first bar alone. Until one is found, bars without it are
        // skipped; afterwards any filled name field ends the read, even one repeating the same
        // name.
        if (m.Wertpapiername.empty()) {
            if (felder[1].empty()) {
                Meldung("?? Name fehlt");
                continue;
            }
            m.Wertpapiername = felder[1];
        } else if (!felder[1].empty()) {
            Meldung("Neue Aktie in der Datei - nicht erlaubt !");
            break;
        }
        // A date holds until another line brings one, so the lines in between may leave it empty.
        if (!felder[2].empty()) datum = felder[2];
        ++j;
        // Padding first and cutting afterwards gives exactly 12 characters: a date of six and a
        // time of four are followed by two blanks.
        zeiten[static_cast<size_t>(j)] = (datum + felder[3] + std::string(12, ' ')).substr(0, 12);
        for (int i = 1; i <= 6; ++i) {
            km.at(j, i) = werte[static_cast<size_t>(i)];
            km2.at(j, i) = werte[static_cast<size_t>(i + 6)];
        }
    }
    melden();

    k.KursMatrix = std::move(km);
    k.KursMatrix2 = std::move(km2);
    k.ZeitTexte = std::move(zeiten);
    for (int f = 1; f <= 6; ++f) {
        k.KursSpalte[static_cast<size_t>(f)] = static_cast<int16_t>(f);
        k.KursSpalte2[static_cast<size_t>(f)] = static_cast<int16_t>(f);
    }
    // j can be smaller than the mm rows reserved, because skipped lines take no row; the rows
    // after j are not part of the data.
    k.AnzahlBars = j;

    // The bar copy beside the file loads faster next time; its header record stays zero.
    std::string bytes(formats::kBarSatz60Bytes, '\0');
    std::vector<uint8_t> roh(formats::kBarSatz60Bytes);
    // The zero bytes already in the string are record 1, so bar i becomes record i + 1, the
    // position where LiesBarDatei looks for it.
    for (int32_t i = 1; i <= j; ++i) {
        formats::BarSatz60 s;
        s.Zeit = k.ZeitTexte[static_cast<size_t>(i)];
        for (int f = 1; f <= 6; ++f) {
            s.Feld[static_cast<size_t>(f - 1)] = k.KursMatrix.at(i, f);
            s.Feld[static_cast<size_t>(f + 5)] = k.KursMatrix2.at(i, f);
        }
        formats::PackBarSatz60(s, roh);
        bytes.append(roh.begin(), roh.end());
    }
    // The last three characters of the path are replaced: "KURS.ASC" gives "KURS.kom". This comes
    // after the model has been filled, so the loaded bars do not depend on the copy.
    core::Quiet([&] { core::fs::ReplaceFile(pfad.substr(0, pfad.size() >= 3 ? pfad.size() - 3 : 0) + "kom", bytes); });
    return true;
}

}  // namespace trev
