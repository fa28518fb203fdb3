/*
 * Writes a time range of one security's bars from its ring file to a text file. KursExport checks
 * the arguments and drives one Lauf: Vorbereiten resolves the field letters, Bereich turns the
 * times into slots, and Schreiben reads the bars in blocks that Verarbeiten hands slot by slot to
 * Slot. Slot either writes a stored bar through Zeile or gathers slots until Gruppe writes a
 * longer bar. The three steps must run in this order, since each uses what the earlier ones left
 * in the members. The name and last day are carried from line to line so that repeats can be left
 * out.
 */
#include "exchange/bar_export.h"

#include <algorithm>
#include <array>
#include <memory>
#include <vector>

#include "core/date_texts.h"
#include "core/file_helpers.h"
#include "core/number_texts.h"
#include "core/protocol_log.h"
#include "core/runtime/clock.h"
#include "core/runtime/error_step.h"
#include "core/runtime/events.h"
#include "core/runtime/number_text.h"
#include "core/runtime/record_file.h"
#include "core/runtime/runtime_error.h"
#include "core/runtime/text_file.h"
#include "core/status_label.h"
#include "data/quotes/bar_files.h"
#include "data/quotes/quote_records.h"
#include "data/quotes/time_grid.h"
#include "data/securities/wp_satz.h"
#include "exchange/ascii_quote_file.h"
#include "exchange/export_settings.h"
#include "exchange/progress_picture.h"
#include "exchange/security_search.h"

namespace tix {

Fortschrittsbild* MainPicture1 = nullptr;
QLabel* MainLabel2 = nullptr;

namespace barexport {

constexpr int kBlock = 1000;
// Start marks of a group's high and low. A high still at its mark means that no slot had a
// positive close; a low still at its mark means that no positive low came with one.
constexpr float kHochStart = -999999.0f;
constexpr float kTiefStart = 999999.0f;


// One run of KursExport with its working state.
class Lauf {
public:
    Lauf(int16_t wp, int16_t intervall, int16_t neuMinuten, Fortschrittsbild* bild)
        : wp_(wp), iv_(intervall), neuMinuten_(neuMinuten), bild_(bild) {}

    void Vorbereiten(std::string& buchstaben);
    bool Bereich(double von, double& bis, int16_t& ergebnis);
    void Schreiben(int16_t anhaengen, const std::string& datei, const std::string& kommentar,
                   const std::string& nameStatt);
    // True when the search failed or gave slot 0. KursExport then opens no output file and leaves
    // ergebnis at 0.
    bool OhneSlots() const { return erster_ == 0; }
    int32_t Korrekturen() const { return korrekturen_; }

private:
    void Kopf(core::TextWriter& w, const std::string& kommentar, const std::string& nameStatt);
    void Verarbeiten(const std::vector<KursSatz>& block, int32_t ersterSlot, core::TextWriter& w);
    void Slot(int32_t k, KursSatz& bar, bool letzterImBlock, core::TextWriter& w);
    void Zeile(const KursSatz& bar, const std::string& stempel, const std::string& zeit, core::TextWriter& w);
    void Gruppe(const KursSatz& letzter, const std::string& stempel, const std::string& zeit, core::TextWriter& w);
    std::string DatumText(const std::string& stempel);
    bool Optimieren() const { return ExportKeineOptimierung == 0; }
    // Looked up anew each time: the tables may grow while events run.
    const WPSatz& Satz() const { return WPTabelle[static_cast<std::size_t>(wp_)]; }
    const IntervallSatz& Ring() const { return IntervallTabelle[static_cast<std::size_t>(iv_)][static_cast<std::size_t>(wp_)]; }
    float Wert(int j, const KursSatz& bar) const;
    void GruppeLeeren();
    void Fortschritt(int32_t bis, Fortschrittsbild::Farbe farbe);

    int16_t wp_, iv_, neuMinuten_;
    Fortschrittsbild* bild_;

    std::string trenner_;
    std::string buchstaben_;
    bool alleFelder_ = false;
    std::array<int16_t, 20> position_{};  // letter number -> its position in the letters, 0 absent
    std::vector<int> letterAn_;           // position (from 1) -> letter number, 0 none
    float volumenErsatz_ = 0;
    // Slots per group in a rebuild; unused when bars go out as stored.
    int16_t n_ = 0;
    // Slots count from 1. After a wrap letzter_ lies above the ring's capacity, so that a plain
    // upward loop covers the range.
    int32_t erster_ = 0, letzter_ = 0;
    bool umlauf_ = false;
    int32_t korrekturen_ = 0;

    std::string name_, letzterTag_;
    float gOpen_ = 0, gVolumen_ = 0, gClose_ = 0, gHoch_ = kHochStart, gTief_ = kTiefStart;
    int16_t gZaehler_ = 0;
};

void Lauf::Vorbereiten(std::string& buchstaben)
{
    trenner_ = AscTrennzeichen(ExportTrennzeichen);
    // For these exchanges a rebuilt bar carries its length in minutes as volume; 0 means that the
    // summed volume is kept.
    volumenErsatz_ = (Satz().Boersenplatz != 1 && Satz().Boersenplatz != 3) ? static_cast<float>(neuMinuten_) : 0.0f;
    if (neuMinuten_ != 0) {
        core::Quiet([&] {
            // Rebuilding 5-minute bars to 60 minutes gives groups of 12 slots. The cap holds a
            // group to one day's number of slots. Groups are counted from the first slot of the
            // range, not from clock times.
            n_ = core::CInt(static_cast<float>(neuMinuten_) / Ring().IntervallMinuten);
            if (Ring().BarsJeTag < n_) n_ = Ring().BarsJeTag;
        });
    }
    if (buchstaben == "*" || buchstaben.empty()) {
        alleFelder_ = true;
        buchstaben = std::string(kAscAlleBuchstaben);
    }
    buchstaben_ = buchstaben;
    letterAn_.assign(buchstaben_.size() + 1, 0);
    for (std::size_t p = 1; p <= buchstaben_.size(); ++p) {
        // 'O' is taken as 'M', the open. Only the lookup changes: buchstaben_ keeps the caller's
        // letter for the header.
        const char c = buchstaben_[p - 1] == 'O' ? 'M' : buchstaben_[p - 1];
        const std::size_t j = kAscAlleBuchstaben.find(c);
        if (j == std::string_view::npos) continue;
        // A repeated letter keeps only its last position.
        if (position_[j + 1] != 0) letterAn_[static_cast<std::size_t>(position_[j + 1])] = 0;
        // The index in kAscAlleBuchstaben plus one serves as the AscBuchstabe number, so the two
        // orders must agree. For "DTC" letterAn_ becomes 0, 2, 3, 4, with entry 0 unused.
        position_[j + 1] = static_cast<int16_t>(p);
        letterAn_[p] = static_cast<int>(j + 1);
    }
}

// Slots of the range; false with ergebnis -3 when it ends before the stored bars.
bool Lauf::Bereich(double von, double& bis, int16_t& ergebnis)
{
    int16_t lage = 0;
    const int rc = core::Quiet([&] {
        erster_ = SucheBar(von, iv_, wp_);
        if (erster_ < 0) erster_ = Ring().Zeiger;
        // A whole date means the end of the day before: midnight becomes 23:59:59 of the previous
        // day. This must happen before the search for the last slot.
        if (Nachkomma(bis) == 0) bis -= 1.0 / 86400.0;
        letzter_ = SucheBar(bis, iv_, wp_);
        // Copied right after the second search, so that it describes the end of the range and not
        // its start.
        lage = SuchLage;
    });
    // Slot 0 is the mark for "nothing to export" that OhneSlots tests.
    if (rc != 0) erster_ = 0;
    if (lage == 1) {
        ergebnis = -3;
        return false;
    }
    if (erster_ == 0) return true;
    // The range runs over the end of the ring. With capacity 1000, first slot 990 and last slot
    // 10, letzter_ becomes 1010 and the loop in Schreiben runs from 990 to 1010.
    if (letzter_ < erster_) {
        letzter_ += Ring().Kapazitaet;
        umlauf_ = true;
    }
    core::Quiet([&] {
        // Drops a last slot that lies after the end time. With erster_ 40, slot 42 becomes 41, 41
        // stays, and 40 becomes 39, which leaves the loop in Schreiben nothing to do.
        if (BarZeit(letzter_, iv_, wp_) > bis && letzter_ - 1 != erster_ && letzter_ > 1) --letzter_;
    });
    return true;
}

void Lauf::Schreiben(int16_t anhaengen, const std::string& datei, const std::string& kommentar,
                     const std::string& nameStatt)
{
    std::unique_ptr<KursLeser> bars;
    core::Quiet([&] { bars = std::make_unique<KursLeser>(KursDateiName(wp_, iv_), Ring().Kapazitaet); });
    core::TextWriter w(datei, anhaengen != 0);
    Kopf(w, kommentar, nameStatt);
    name_ = core::RTrim(nameStatt.empty() ? Satz().Ticker : nameStatt);
    letzterTag_.clear();

    if (bild_) {
        bild_->Skala(erster_, letzter_);
        bild_->Leeren();
    }
    std::vector<KursSatz> block;
    block.reserve(kBlock);
    const int32_t kap = Ring().Kapazitaet;
    for (int32_t i = erster_; i <= letzter_; ++i) {
        if (i % 10 == 0) Fortschritt(i, Fortschrittsbild::Farbe::Blau);
        KursSatz bar;
        // Brings a wrapped slot back into 1..kap: with kap 1000, slot 1000 stays 1000 and 1001
        // becomes 1.
        const int64_t satznr = umlauf_ ? ((i + kap - 1) % kap) + 1 : i;
        if (bars) core::Quiet([&] { bar = UnpackKursSatz(bars->satz(static_cast<int32_t>(satznr))); });
        block.push_back(bar);
        if (static_cast<int>(block.size()) == kBlock) {
            // The block's first slot is counted back from its last: a block that fills at slot
            // 1000 began at slot 1.
            Verarbeiten(block, i - (kBlock - 1), w);
            block.clear();
        }
    }
    // The rest that did not fill a block. Group totals live in members, so a group may continue
    // from one block into the next.
    if (!block.empty()) Verarbeiten(block, letzter_ - static_cast<int32_t>(block.size()) + 1, w);
    if (bild_) bild_->Leeren();
    // An error thrown further up skips this call and reaches the catch in KursExport.
    w.commit();
}

// A rebuild replaces the caller's comment with a note of the source interval. Any header kind
// other than the two tested writes nothing.
void Lauf::Kopf(core::TextWriter& w, const std::string& kommentar, const std::string& nameStatt)
{
    if (ExportHeaderart == ascheader::Programm) {
        w.line(std::string(kAscKopf) + buchstaben_);
        if (neuMinuten_ == 0) {
            w.line(Ring().BarsJeTag == 1 ? std::string(kAscTaeglich) : "MIN=" + AscMinuten(Ring().IntervallMinuten));
            w.line("'" + kommentar);
        } else {
            w.line("MIN=" + AscMinuten(neuMinuten_));
            w.line("'neu erzeugt aus " + AscMinuten(Ring().IntervallMinuten));
        }
        if (nameStatt.empty()) w.line(AscTickerZeile(Satz(), 6));
    } else if (ExportHeaderart == ascheader::Tags) {
        std::string zeile;
        for (char c : buchstaben_) {
            const std::string tag = AscTag(c);
            if (!tag.empty()) zeile += tag + trenner_;
        }
        // Each tag was followed by a separator, so the last one is cut off. The test guards the
        // subtraction against an empty line.
        if (!zeile.empty()) zeile.erase(zeile.size() - trenner_.size());
        w.line(zeile);
    }
}

// Events run here even without a picture, so no reference from Satz() or Ring() may be held across
// a call.
void Lauf::Fortschritt(int32_t bis, Fortschrittsbild::Farbe farbe)
{
    if (bild_) bild_->Balken(erster_, bis, farbe);
    core::PumpEvents();
}

void Lauf::Verarbeiten(const std::vector<KursSatz>& block, int32_t ersterSlot, core::TextWriter& w)
{
    const int32_t letzterSlot = ersterSlot + static_cast<int32_t>(block.size()) - 1;
    for (std::size_t idx = 0; idx < block.size(); ++idx) {
        const int32_t k = ersterSlot + static_cast<int32_t>(idx);
        // A copy, because Slot corrects high and low in place.
        KursSatz bar = block[idx];
        core::Quiet([&] { Slot(k, bar, k == letzterSlot, w); });
    }
}

void Lauf::Slot(int32_t k, KursSatz& bar, bool letzterImBlock, core::TextWriter& w)
{
    if (k % 50 == 0) Fortschritt(k, Fortschrittsbild::Farbe::Schwarz);
    // Widens high or low to include the close: high 10 with close 10.5 becomes high 10.5 and
    // counts as one correction. Only the exported copy changes. Slots with close 0 are left as
    // they are.
    if (bar.Last != 0) {
        if (bar.Last > bar.High) {
            bar.High = bar.Last;
            ++korrekturen_;
        }
        if (bar.Low > bar.Last) {
            bar.Low = bar.Last;
            ++korrekturen_;
        }
    }
    // Empty slots count too, so a group spans a fixed stretch of the time grid even where bars are
    // missing.
    ++gZaehler_;
    // Twelve characters: the first six are the day, which DatumText uses, the last six the time.
    const std::string stempel = ZeitStempel12(BarZeit(k, iv_, wp_));
    const std::string zeit = AscZeit(stempel.substr(6, 6), ExportZeitformat);

    if (neuMinuten_ == 0) {
        if (bar.Last != 0) Zeile(bar, stempel, zeit, w);
        return;
    }
    // The first open that is not 0, even from a slot without a close.
    if (gOpen_ == 0) gOpen_ = bar.Open;
    // Closes 10, 0, 12 with volumes 5, 7, 6 give close 12 and volume 11: the middle slot adds
    // nothing.
    if (bar.Last > 0) {
        gVolumen_ += bar.IntVol;
        gClose_ = bar.Last;
        gHoch_ = std::max(gHoch_, bar.High);
        // A low of 0 counts as missing; otherwise it would win every minimum.
        if (bar.Low > 0) gTief_ = std::min(gTief_, bar.Low);
    }
    // Daily rebuilds of fine intervals close a group one slot short at a block's end.
    if (gZaehler_ == n_ || (n_ > 500 && letzterImBlock && gZaehler_ == n_ - 1)) Gruppe(bar, stempel, zeit, w);
}

std::string Lauf::DatumText(const std::string& stempel)
{
    // Besides giving the text this remembers the day, so it is called once for each written line.
    // With optimisation on, the second bar of a day gets an empty date field.
    const std::string tag = stempel.substr(0, 6);
    if (tag == letzterTag_ && Optimieren()) return {};
    letzterTag_ = tag;
    return AscDatum(tag, ExportDatumsformat);
}

float Lauf::Wert(int j, const KursSatz& bar) const
{
    // The range test matters because AscBarFeld answers any other number with G5.
    if (j >= bC && j <= b5) return AscBarFeld(bar, j);
    switch (j) {
    case bm: { const float d = bar.Open - bar.Last; return d; }
    case bh: { const float d = bar.High - bar.Last; return d; }
    case bl: { const float d = bar.Last - bar.Low; return d; }
    default: return 0;
    }
}

// A bar as stored: all fifteen fields, or the fields of the letters in their order.
void Lauf::Zeile(const KursSatz& bar, const std::string& stempel, const std::string& zeit, core::TextWriter& w)
{
    const std::string datum = DatumText(stempel);
    std::string z;
    if (alleFelder_) {
        z = name_ + trenner_ + datum + trenner_ + zeit;
        for (int j = bC; j <= b5; ++j) z += trenner_ + AscZahl(Wert(j, bar));
        // Later lines keep the separators: after "NAME;day;time;..." a bar of the same day starts
        // with ";;time;...".
        if (Optimieren()) name_.clear();
        w.line(z);
        return;
    }
    // The name, and a time when T is the first letter, go out without a separator in front; all
    // other fields bring their own.
    const bool tVorn = !buchstaben_.empty() && buchstaben_[0] == 'T';
    for (std::size_t p = 1; p < letterAn_.size(); ++p) {
        const int j = letterAn_[p];
        if (j == 0) continue;
        if (j == bS) {
            z += name_;
            if (Optimieren()) name_.clear();
        } else if (j == bD) {
            z += trenner_ + datum;
        } else if (j == bT) {
            z += tVorn ? zeit : trenner_ + zeit;
        } else {
            z += trenner_ + AscZahl(Wert(j, bar));
        }
    }
    w.line(z);
}

// A finished group of the rebuild: written unless no slot of it had a positive close.
void Lauf::Gruppe(const KursSatz& letzter, const std::string& stempel, const std::string& zeit, core::TextWriter& w)
{
    if (!(gVolumen_ == 0 && gHoch_ == kHochStart)) {
        // Without a positive low the group gets 0 instead of the start mark.
        if (gTief_ == kTiefStart) gTief_ = 0;
        // Bid, ask and G1 to G5 come from the group's last slot, as does the time; the five fields
        // below are replaced by the group's values.
        KursSatz neu = letzter;
        neu.Last = gClose_;
        neu.IntVol = volumenErsatz_ != 0 ? volumenErsatz_ : gVolumen_;
        neu.Open = gOpen_;
        neu.High = gHoch_;
        neu.Low = gTief_;
        const std::string datum = DatumText(stempel);
        std::string z;
        if (alleFelder_) {
            z = name_ + trenner_ + datum + trenner_ + zeit;
            for (int j = bC; j <= b5; ++j) z += trenner_ + AscZahl(Wert(j, neu));
        } else {
            for (std::size_t p = 1; p < letterAn_.size(); ++p) {
                const int j = letterAn_[p];
                if (j == bS) z += trenner_ + name_;
                else if (j == bD) z += trenner_ + datum;
                else if (j == bT) z += trenner_ + zeit;
                else if (j >= bC && j <= b5) z += trenner_ + AscZahl(Wert(j, neu));
            }
            // Here every field brought a separator in front, so the first one is removed.
            if (!z.empty()) z.erase(0, trenner_.size());
        }
        w.line(z);
        // The name is left out only once it was written: a file whose first groups were all
        // empty would otherwise carry no name at all and could not be imported again.
        if (Optimieren()) name_.clear();
    }
    // Also needed after an empty group, or the slot counter would run past n_ and no later group
    // would close.
    GruppeLeeren();
}

void Lauf::GruppeLeeren()
{
    // Must match the members' initial values, from which the first group starts.
    gOpen_ = gVolumen_ = gClose_ = 0;
    gZaehler_ = 0;
    gHoch_ = kHochStart;
    gTief_ = kTiefStart;
}

}  // namespace barexport

void KursExport(int16_t anhaengen, double von, double& bis, int16_t wp, int16_t intervall,
                std::string& buchstaben, const std::string& datei, Fortschrittsbild* fortschritt,
                const std::string& kommentar, QLabel* anzeige, int16_t& ergebnis, int16_t neuMinuten,
                const std::string& nameStatt)
{
    ergebnis = 0;
    if (von > bis) {
        Padd2("Datenexport falsche Zeiten");
        ergebnis = -2;
        return;
    }
    // Lauf indexes the tables without checks, so this comes first. The interval is tested before
    // it serves as an index in the same condition.
    if (intervall < 1 || intervall > 3 || wp < 0 || wp >= static_cast<int>(WPTabelle.size()) ||
        wp >= static_cast<int>(IntervallTabelle[intervall].size()) || wp >= static_cast<int>(WPTicker.size()))
        core::raiseError(core::err::Index);

    const uint32_t start = core::clock::TickCount();
    barexport::Lauf lauf(wp, intervall, neuMinuten, fortschritt);
    lauf.Vorbereiten(buchstaben);
    if (fortschritt) fortschritt->Leeren();
    SetzeAnzeige(anzeige, WPTicker[wp] + " Intervall " + IStr(intervall));
    MausWarten();
    // The -3 is already in ergebnis. Each way out after MausWarten has to restore the mouse
    // pointer itself.
    if (!lauf.Bereich(von, bis, ergebnis)) {
        MausNormal();
        return;
    }
    try {
        if (!lauf.OhneSlots()) lauf.Schreiben(anhaengen, datei, kommentar, nameStatt);
    } catch (const core::RuntimeError& e) {
        // With FehlerZeigen set the error goes on to the caller; otherwise it ends here as
        // ergebnis -1.
        if (core::FehlerZeigen != 0) {
            MausNormal();
            throw;
        }
        // Nothing of a failed write counts as exported; the window shows the disk-full text.
        ergebnis = -1;
        // A successful run does not reset this code, so it is only current together with ergebnis
        // -1.
        ExportFehlercode = static_cast<int16_t>(e.number());
        if (e.number() != core::err::DatentraegerVoll) Padd2("F:KursExport " + e.text());
        if (fortschritt) fortschritt->Leeren();
        MausNormal();
        return;
    }
    MausNormal();
    const float sekunden = static_cast<float>(core::clock::TickCount() - start) / 1000.0f;
    Padd2("Export sec:" + core::Str(sekunden) + core::Str(lauf.Korrekturen()));
}

int16_t GetMinutenExport(int16_t art, const std::string& name, const std::string& vonText,
                         const std::string& bisText, int16_t minuten, const std::string& datei,
                         const std::string& nameStatt)
{
    int16_t intervall = 0;
    const int16_t wp = SucheWP(art, name, minuten, intervall);
    // 0 stands for "not found", so security 0 cannot be reported as a match.
    if (wp == 0) return 0;
    // A name without minutes selects no interval; there is nothing of one to export then.
    if (intervall == 0) return wp;
    // The search already matched the interval to the minutes, so the bars go out as stored.
    const int16_t neuMinuten = 0;
    const double von = TextZuDatumZeit(vonText);
    // Not const, because KursExport may move the end back by a second.
    double bis = TextZuDatumZeit(bisText);
    std::string buchstaben = "*";
    int16_t ergebnis = 0;
    KursExport(0, von, bis, wp, intervall, buchstaben, datei, MainPicture1, "", MainLabel2, ergebnis, neuMinuten,
               nameStatt);
    // The caller reports a file that could not be written; the other results count as done.
    if (ergebnis == -1) core::raiseError(ExportFehlercode != 0 ? ExportFehlercode : core::err::PfadZugriff);
    return wp;
}

}  // namespace tix
