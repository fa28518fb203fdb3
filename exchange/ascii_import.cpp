/*
 * Imports a semicolon-separated quote file into the bar files of the securities. AsciiImport runs
 * one Lauf, which reads the whole file once per pass: block heads set the column meaning and the
 * interval, and data lines are merged into the stored bar of their time slot. In a block a name is
 * matched to one security and interval at a time, so further passes serve other securities or
 * intervals that fit the same lines. The tables erledigt_, importiert_ and ersterLauf_ carry from
 * pass to pass which pairs are done.
 */
#include "exchange/ascii_import.h"

#include <algorithm>
#include <array>
#include <memory>
#include <string_view>

#include "core/boxes.h"
#include "core/damaged_files.h"
#include "core/date_texts.h"
#include "core/file_helpers.h"
#include "core/input_boxes.h"
#include "core/number_fields.h"
#include "core/number_texts.h"
#include "core/program_globals.h"
#include "core/protocol_log.h"
#include "core/runtime/error_step.h"
#include "core/runtime/events.h"
#include "core/runtime/number_guard.h"
#include "core/runtime/number_text.h"
#include "core/runtime/read_report.h"
#include "core/runtime/record_file.h"
#include "core/runtime/text_file.h"
#include "core/settings_globals.h"
#include "core/status_label.h"
#include "data/quotes/quote_records.h"
#include "data/quotes/time_grid.h"
#include "data/securities/wp_satz.h"
#include "exchange/ascii_quote_file.h"

namespace tix {

// Tested after each data or comment line; a nonzero value ends the pass there, and bars already
// written stay written.
int16_t ImportAbbruch = 0;
// Indexed [interval 1..3][security], the reverse of PaarTabelle; entry 0 of the array stays
// unused.
std::array<std::vector<int16_t>, 4> AsciiImportiert;
std::function<ImportListe*()> ImportFensterListe;

// The list used when no import window supplies one; being static, it keeps its entries between
// imports until Beginnen or ResetAsciiImport clears it.
VerborgeneImportListe& ImportListeOhneFenster()
{
    static VerborgeneImportListe liste;
    return liste;
}

void ResetAsciiImport()
{
    for (auto& t : AsciiImportiert) t.clear();
    ImportAbbruch = 0;
    ImportFensterListe = {};
    VerborgeneImportListe& l = ImportListeOhneFenster();
    l.liste.clear();
    l.listeSichtbar = l.editierenSichtbar = false;
}

namespace asciiimport {

constexpr int kMaxFelder = 20;
constexpr int kMaxTicker = 7;
constexpr std::size_t kMaxAlias = 200;
// Marks a pair in ersterLauf_ that no pass has taken yet; passes count from 1.
constexpr int16_t kNochNicht = 9999;
// A line holds at most twenty fields: a name and numbers of up to 24 characters each.
constexpr std::size_t kZeileHoechstens = kMaxFelder * 25 + 2;
// Twenty years of one-minute bars around the clock, in lines of their longest form.
constexpr std::size_t kDateiHoechstens = std::size_t{20} * 366 * 1440 * kZeileHoechstens;
// The alias list: a line for each name the import window can list.
constexpr std::size_t kAliasHoechstens = std::size_t{32767} * 256;


struct Alias {
    std::string name;    // as quote files spell it
    std::string ticker;  // the import ticker it stands for
};

// [security][interval 1..3]
using PaarTabelle = std::vector<std::array<int16_t, 4>>;

// Both tables need the same number of securities, as quelle is indexed by the size of ziel;
// Beginnen gives them all Anzahl() + 1 rows.
void ai_oder(PaarTabelle& ziel, const PaarTabelle& quelle)
{
    for (std::size_t a = 0; a < ziel.size(); ++a)
        for (int t = 1; t <= 3; ++t) ziel[a][t] = static_cast<int16_t>(ziel[a][t] | quelle[a][t]);
}


// The security's ticker of quote feed n (feed 3 has none).
const std::string* ai_feedticker(const WPSatz& s, int16_t feed)
{
    switch (feed) {
    case 0: return &s.BisTicker;
    case 1: return &s.TenforeTicker;
    case 2: return &s.SatQuoteTicker;
    case 4: return &s.LorbaneTicker;
    case 5: return &s.BisTransTicker;
    default: return nullptr;
    }
}

// A text shorter than kopf yields a shorter piece and so does not match; no length test is needed
// before the call.
bool ai_beginnt(std::string_view text, std::string_view kopf) { return text.substr(0, kopf.size()) == kopf; }

// One call of AsciiImport with its passes, blocks and lines.
class Lauf {
public:
    // faktor stays a reference because Beginnen may set the caller's value to 0. Its values choose
    // the mode: 1 asks the user, -1 takes each security's own multiplier, 0 leaves prices as they
    // are, and other values are the factor itself.
    Lauf(const std::string& datei, const std::string& felder, QLabel* anzeige, int16_t ohneAbgeschaltete,
         int16_t wpNr, int16_t unbekannte, float& faktor)
        : datei_(datei), felder_(felder), anzeige_(anzeige), ohneAbgeschaltete_(ohneAbgeschaltete != 0),
          wpNr_(wpNr), unbekannte_(unbekannte != 0), faktor_(faktor) {}

    void Ausfuehren();

private:
    void Beginnen();
    void AliasLesen();
    bool Durchgang();
    void Blockstart(const std::string& kopf, core::Lesebericht& r);
    void TickerZeile(const std::string& zeile);
    void Datenzeile(const std::string& zeile);
    void Feld(int j, const std::string& text);
    void Zeitfeld(const std::string& text);
    void Suche();
    bool NamePasst(int16_t a) const;
    bool IntervallPasst(int16_t a, int t) const;
    void Unbekannt();
    void Waehlen(int16_t a, int16_t t);
    int16_t Anzahl() const;

    const std::string datei_;
    const std::string felder_;
    QLabel* anzeige_;
    const bool ohneAbgeschaltete_;
    const int16_t wpNr_;
    const bool unbekannte_;
    float& faktor_;
    float f_ = 0;  // the factor in force

    ImportListe* liste_ = nullptr;
    bool listeZeigen_ = false;
    std::vector<Alias> alias_;
    std::array<bool, 16> gewaehlt_{};
    std::array<int, kMaxFelder + 1> feldnr_{};
    // Tickers from the last "'@" line, indexed by quote feed number like Datenquelle.
    std::array<std::string, kMaxTicker> quellTicker_;

    // ersterLauf_ holds the pass that first took a pair, erledigt_ the pairs of finished blocks
    // and passes, importiert_ those barred in the current block, and laufStart_ the state of
    // erledigt_ when the pass began.
    PaarTabelle ersterLauf_, erledigt_, importiert_, laufStart_;
    int16_t obere_ = 0, untere_ = 0, lauf_ = 0;

    int16_t minuten_ = 0;
    bool taeglich_ = false;
    int zeilen_ = 0;

    std::string name_, letzterName_, datum_, zeit_;
    // The name wp_ and iv_ were last searched for; clearing it forces a new search at the next
    // named line.
    std::string suchName_;
    bool feedModus_ = false;
    std::string feedTicker_;
    bool nochmalIntervall_ = false, nochmalWP_ = false;

    int16_t wp_ = 0, iv_ = 0;
    int32_t slot_ = 0;
    KursSatz bar_;
    std::unique_ptr<core::RecordFile> bars_;
    // The account of the pass: numbers of a line go through it, a line it refuses is not written.
    core::Lesebericht* bericht_ = nullptr;
    bool zeileFalsch_ = false;
};

int16_t Lauf::Anzahl() const
{
    // The smaller of the stated count and the table's last index, since securities start at 1: a
    // count of 50 with 41 table entries gives 40. A negative count or an empty table gives 0, so
    // the loops over securities do not run.
    return static_cast<int16_t>(std::min<std::size_t>(static_cast<std::size_t>(std::max<int16_t>(WPAnzahl[0], 0)),
                                                      WPTabelle.empty() ? 0 : WPTabelle.size() - 1));
}

void Lauf::Ausfuehren()
{
    Beginnen();
    // Every pass writes at least one pair that is new, so the passes end; the bound is a guard.
    const int maxLaeufe = 3 * (Anzahl() + 1) + 2;
    while (Durchgang() && lauf_ < maxLaeufe) {}
    MausNormal();
    // The list is brought up at the end if an open name, one with a "?", was read from the alias
    // file or added by Unbekannt.
    if (liste_ && listeZeigen_) {
        liste_->ListeZeigen();
        liste_->EditierenZeigen();
    }
}

void Lauf::Beginnen()
{
    const std::size_t n = static_cast<std::size_t>(Anzahl()) + 1;
    for (int t = 1; t <= 3; ++t) AsciiImportiert[t].assign(std::max(n, WPTabelle.size()), 0);

    if (faktor_ == 1) {
        const std::string antwort = EingabeBox("Multiplikationsfaktor", "Frage", "1");
        // A factor no price can take is named; the prices are then taken as they are.
        f_ = 0;
        ZahlFeld("Multiplikationsfaktor", antwort, core::zahlbereich::Kurs, f_);
        if (f_ == 0) faktor_ = 0;
    } else if (faktor_ != -1) {
        f_ = faktor_;
    }

    if (unbekannte_) {
        // This must come before AliasLesen, which writes into liste_ when unknown names are
        // collected. Otherwise liste_ stays null and may not be used.
        liste_ = ImportFensterListe ? ImportFensterListe() : nullptr;
        if (!liste_) liste_ = &ImportListeOhneFenster();
        liste_->Liste().clear();
    }
    AliasLesen();

    const std::array<int16_t, 4> leer{};
    std::array<int16_t, 4> nochNicht{};
    nochNicht.fill(kNochNicht);
    ersterLauf_.assign(n, nochNicht);
    erledigt_.assign(n, leer);
    // A given security number narrows the search to that one; 0 searches all of them.
    if (wpNr_ != 0) obere_ = untere_ = wpNr_;
    else {
        obere_ = Anzahl();
        untere_ = 1;
    }
    lauf_ = 0;

    // Name, date and time are taken whatever felder says, because without them no line finds its
    // security and slot. The index is the letter's position in kAscImportBuchstaben plus one, the
    // same numbering Blockstart puts into feldnr_.
    gewaehlt_[bS] = gewaehlt_[bD] = gewaehlt_[bT] = true;
    for (std::size_t j = 1; j <= kAscImportBuchstaben.size(); ++j)
        if (felder_ == "*" || felder_.find(kAscImportBuchstaben[j - 1]) != std::string::npos) gewaehlt_[j] = true;
}

void Lauf::AliasLesen()
{
    const std::string pfad = Basispfad + "IMPORT.ALT";
    // Without the file, or with an empty one, the import goes on with tickers alone.
    if (DateiDa(pfad) == 0 || DateiLaenge(pfad) == 0) return;
    core::Lesebericht r(pfad, kAliasHoechstens, core::Lesebericht::Einteilung::Zeilen);
    for (std::string zeile; alias_.size() < kMaxAlias && r.Zeile(zeile); zeile.clear()) {
        if (!r.Genommen()) continue;
        // A line has the form name=ticker'note. From "ABC=XYZ'5" the pair is "ABC=XYZ", giving the
        // alias ABC for ticker XYZ, while the list gets the whole line. A "?" in place of the
        // ticker marks a name still to be assigned.
        const std::string paar = zeile.substr(0, zeile.find('\''));
        if (unbekannte_) {
            liste_->Liste().add(zeile);
            if (paar.find('?') != std::string::npos) listeZeigen_ = true;
        }
        const std::size_t gleich = paar.find('=');
        if (gleich != std::string::npos) alias_.push_back({paar.substr(0, gleich), paar.substr(gleich + 1)});
    }
    LeseberichtMelden(r, "Namen des ASCII-Imports", LeseFolge::ZeilenUebergangen);
}

// One pass over the whole file; true when it asks for another.
bool Lauf::Durchgang()
{
    if (nochmalIntervall_ && wpNr_ == 0) obere_ = Anzahl();
    ++lauf_;
    // Both copies start from the finished pairs, so Suche passes over what earlier passes
    // imported. The two repeat flags are cleared here and set again by Suche if something is left.
    laufStart_ = erledigt_;
    importiert_ = erledigt_;
    nochmalIntervall_ = nochmalWP_ = false;
    suchName_.clear();
    MausWarten();

    if (DateiDa(datei_) == 0) {
        HinweisZeit("Die Datei " + datei_ + " existiert nicht !", 5000);
        return false;
    }
    // The user's file: a line that cannot be read is named (on the first pass) and passed over.
    core::Lesebericht r(datei_, kDateiHoechstens, core::Lesebericht::Einteilung::Zeilen);
    bericht_ = &r;
    // bericht_ points to the local r and so has to be cleared before this method returns. Later
    // passes read the same lines again, hence the single report.
    const auto melden = [&] {
        bericht_ = nullptr;
        if (lauf_ == 1) LeseberichtMelden(r, "ASCII-Kursdatei", LeseFolge::ZeilenUebergangen);
    };
    std::string kopf;
    // The first line must carry the file mark. Returning false here also ends the passes, since
    // another reading would find the same line.
    if (!r.Zeile(kopf) || !r.Genommen() || !ai_beginnt(kopf, kAscKennung)) {
        bericht_ = nullptr;
        if (r.Leser().tooLarge()) melden();
        SetzeAnzeige(anzeige_, "Kein gültiges Dateiformat !");
        return false;
    }
    Blockstart(kopf, r);
    for (std::string zeile; r.Zeile(zeile); zeile.clear()) {
        if (!r.Genommen()) continue;
        if (zeile.size() > kZeileHoechstens) {
            r.Falsch("die Zeile ist länger, als eine Kurszeile sein kann");
            continue;
        }
        ++zeilen_;
        if (ai_beginnt(zeile, "'")) {
            if (ai_beginnt(zeile, "'@")) TickerZeile(zeile);
        } else if (ai_beginnt(zeile, kAscBlockKennung)) {
            // The pairs of the finished block are saved, then importiert_ goes back to the start
            // of the pass. That way the next block may choose a pair again that this pass has
            // already used, for instance when one security's bars are spread over several blocks.
            ai_oder(erledigt_, importiert_);
            importiert_ = laufStart_;
            suchName_.clear();
            Blockstart(zeile, r);
            continue;
        } else {
            Datenzeile(zeile);
        }
        if (ImportAbbruch != 0) break;
    }
    melden();
    SetzeAnzeige(anzeige_, "Import von Minutendaten beendet");
    // The record file is let go before the next pass opens its own.
    bars_.reset();
    ai_oder(erledigt_, importiert_);
    return nochmalIntervall_ || nochmalWP_;
}

void Lauf::Blockstart(const std::string& kopf, core::Lesebericht& r)
{
    // Letter i of the head names column i of the lines: if the second letter is the fourth in
    // kAscImportBuchstaben, feldnr_[2] becomes 4. Unknown letters and columns without a letter get
    // 0, and Datenzeile skips them.
    const std::string buchstaben = kopf.size() > kAscBuchstabenAb ? kopf.substr(kAscBuchstabenAb) : std::string{};
    for (int i = 1; i <= kMaxFelder; ++i) {
        feldnr_[i] = 0;
        if (static_cast<std::size_t>(i) > buchstaben.size()) continue;
        const std::size_t j = kAscImportBuchstaben.find(buchstaben[static_cast<std::size_t>(i - 1)]);
        if (j != std::string_view::npos) feldnr_[i] = static_cast<int>(j + 1);
    }
    minuten_ = 0;
    taeglich_ = false;
    // The line after a block head gives the interval and is consumed here, so the main loop does
    // not see it. The first four characters are cut off: "MIN=5" gives 5 minutes. A number outside
    // the 16-bit range leaves 0.
    if (std::string zeile; r.Zeile(zeile) && r.Genommen()) {
        const std::string rest = zeile.size() > 4 ? zeile.substr(4) : std::string{};
        // "MIN=DAILY" and other words read as 0 minutes.
        if (core::BeginntMitZahl(rest)) {
            if (const auto m = r.Wert(rest, core::zahlbereich::Int16)) minuten_ = static_cast<int16_t>(*m);
        }
        taeglich_ = zeile == kAscTaeglich;
    }
    letzterName_.clear();
    zeilen_ = 0;
}

void Lauf::TickerZeile(const std::string& zeile)
{
    const std::string text = zeile.substr(2);
    std::size_t ab = 0;
    for (int n = 0; n < kMaxTicker; ++n) {
        // Places the line does not name are emptied, so no ticker of an earlier line survives.
        // From "'@A;;C" come A for feed 0, nothing for 1, C for 2 and nothing for 3 to 6.
        if (ab == std::string::npos) {
            quellTicker_[static_cast<std::size_t>(n)].clear();
            continue;
        }
        const std::size_t ende = text.find(';', ab);
        quellTicker_[static_cast<std::size_t>(n)] = text.substr(ab, ende == std::string::npos ? std::string::npos : ende - ab);
        ab = ende == std::string::npos ? std::string::npos : ende + 1;
    }
}

void Lauf::Datenzeile(const std::string& zeile)
{
    zeileFalsch_ = false;
    std::size_t ab = 0;
    // Columns are worked from left to right, and that order matters: Zeitfeld needs the name and
    // date already read and replaces bar_ with the stored bar. Name and date therefore have to
    // stand before the time, and the prices after it.
    for (int i = 1; i <= kMaxFelder && ab != std::string::npos; ++i) {
        const std::size_t ende = zeile.find(';', ab);
        const std::string text = zeile.substr(ab, ende == std::string::npos ? std::string::npos : ende - ab);
        ab = ende == std::string::npos ? std::string::npos : ende + 1;
        // An empty field changes nothing, so the stored value of the bar is kept.
        if (text.empty()) continue;
        const int j = feldnr_[static_cast<std::size_t>(i)];
        if (j == 0 || !gewaehlt_[static_cast<std::size_t>(j)]) continue;
        core::Quiet([&] { Feld(j, text); });
    }
    // A line is written only with a known security, a slot above 0 and no refused field; one bad
    // number drops the whole line.
    if (wp_ == 0 || slot_ <= 0 || zeileFalsch_) return;
    core::Quiet([&] {
        // A bar without high or low takes the last price for it: with Last 101.5 and both at 0,
        // all three become 101.5.
        if (bar_.High == 0) bar_.High = bar_.Last;
        if (bar_.Low == 0) bar_.Low = bar_.Last;
        if (bars_) {
            std::array<uint8_t, kKursSatzBytes> puffer{};
            PackKursSatz(bar_, puffer);
            bars_->write(slot_, puffer);
        }
    });
}

void Lauf::Feld(int j, const std::string& text)
{
    switch (j) {
    case bS: {
        const std::string name = core::RTrim(text);
        // A field of blanks stands for the last name given in this block.
        if (name.empty()) {
            name_ = letzterName_;
            break;
        }
        name_ = letzterName_ = name;
        feedModus_ = false;
        // If the file names a ticker for the feed in use, NamePasst compares that instead of the
        // name, unless ImportAltTicker asks for the names. The range test protects the index into
        // quellTicker_.
        if (ImportAltTicker == 0 && Datenquelle >= 0 && Datenquelle < kMaxTicker &&
            !quellTicker_[static_cast<std::size_t>(Datenquelle)].empty()) {
            feedModus_ = true;
            feedTicker_ = quellTicker_[static_cast<std::size_t>(Datenquelle)];
        }
        break;
    }
    case bD: datum_ = text; break;
    case bT: Zeitfeld(text); break;
    default: {
        const auto w = bericht_ ? bericht_->Wert(text, core::zahlbereich::Single) : std::optional<double>(core::Val(text));
        if (!w) {
            zeileFalsch_ = true;
            break;
        }
        float wert = static_cast<float>(*w);
        // Only the prices the line carries are multiplied: stored ones were multiplied when they
        // were imported, and a second import must not multiply them again.
        if (faktor_ != 0 && (j == bC || j == bH || j == bL || j == bM)) wert *= f_;
        AscBarFeld(bar_, j) = wert;
        break;
    }
    }
}

void Lauf::Zeitfeld(const std::string& text)
{
    zeit_ = text;
    // Cleared first, so that a return before SucheBar leaves no slot of the previous line to write
    // to.
    slot_ = 0;
    // The display is refreshed after more than 20 lines rather than for each one, and waiting
    // events are handled at the same time.
    if (zeilen_ > 20) {
        SetzeAnzeige(anzeige_, name_ + "/" + IStr(iv_) + " " + datum_ + zeit_);
        core::PumpEvents();
        zeilen_ = 0;
    }
    // A moment that is no time of the calendar is named and its line not written.
    if (const std::string grund = DatumZeitTextFehler(datum_ + zeit_); !grund.empty()) {
        if (bericht_) bericht_->Falsch(datum_ + zeit_ + " " + grund);
        zeileFalsch_ = true;
        return;
    }
    double zeit = TextZuDatumZeit(datum_ + zeit_);
    // Midnight closes the previous day's last bar.
    if (zeit_ == "000000") zeit -= 1.0 / 86400.0;
    // The search runs when the name changes, and its result, even a failed one with wp_ 0, holds
    // for the following lines of that name.
    if (name_ != suchName_) Suche();
    if (wp_ == 0) return;
    slot_ = SucheBar(zeit, iv_, wp_);
    if (slot_ > 0 && bars_) {
        std::array<uint8_t, kKursSatzBytes> puffer{};
        // The stored bar is read first because Datenzeile writes whole records; fields the line
        // does not carry would otherwise lose their stored values.
        bars_->read(slot_, puffer);
        bar_ = UnpackKursSatz(puffer);
    }
}

bool Lauf::NamePasst(int16_t a) const
{
    const WPSatz& s = WPTabelle[a];
    // With a feed ticker neither the import ticker nor the aliases count, and a feed without a
    // ticker field matches no security.
    if (feedModus_) {
        const std::string* t = ai_feedticker(s, Datenquelle);
        return t && core::RTrim(*t) == feedTicker_;
    }
    const std::string ticker = core::RTrim(s.Ticker);
    if (ticker == name_) return true;
    return std::any_of(alias_.begin(), alias_.end(),
                       [&](const Alias& p) { return p.name == name_ && p.ticker == ticker; });
}

bool Lauf::IntervallPasst(int16_t a, int t) const
{
    const IntervallSatz& iv = IntervallTabelle[t][a];
    return iv.IntervallMinuten == minuten_ || (taeglich_ && iv.BarsJeTag == 1);
}

// Finds the security and interval for the lines of the current name.
void Lauf::Suche()
{
    // Goes from the highest security number down and takes the first fitting pair that is still
    // free. Suppose securities 7 and 3 share a ticker, 7 has five minutes in intervals 1 and 3,
    // and 3 has them in interval 1. A five-minute block then fills 7/1 in the first pass, 7/3 in
    // the second and 3/1 in the third.
    suchName_ = name_;
    wp_ = iv_ = 0;
    int16_t gefunden = 0, intervall = 0;
    bool letzterPasst = false;
    for (int16_t a = obere_; a >= untere_ && a >= 1; --a) {
        if (a > Anzahl() || a >= static_cast<int>(ersterLauf_.size())) continue;
        letzterPasst = NamePasst(a);
        if (!letzterPasst) continue;
        if (ohneAbgeschaltete_ && WPTabelle[a].Art == 0) continue;
        int16_t t = 0;
        for (int16_t k = 1; k <= 3 && t == 0; ++k) {
            if (importiert_[a][k]) continue;
            const IntervallSatz& iv = IntervallTabelle[k][a];
            if (iv.IntervallMinuten == minuten_) {
                Padd2("IMP: I" + core::Str(a) + "NR=" + core::Str(k) + "M=" + core::Str(minuten_));
                t = k;
            } else if (taeglich_ && iv.BarsJeTag == 1) {
                t = k;
            }
        }
        // Any security of the pass with a further fitting interval asks for another pass.
        if ((t == 1 && IntervallPasst(a, 2)) || ((t == 1 || t == 2) && IntervallPasst(a, 3))) nochmalIntervall_ = true;
        if (t == 0) continue;
        // A pair taken for the first time: the securities below are looked through for the same
        // ticker and a fitting interval, as they need a pass of their own.
        if (ersterLauf_[a][t] == kNochNicht) {
            ersterLauf_[a][t] = lauf_;
            for (int16_t m = static_cast<int16_t>(a - 1); m >= untere_ && m >= 1; --m) {
                const WPSatz& s = WPTabelle[m];
                const std::string* ft = ai_feedticker(s, Datenquelle);
                const bool zaehlt = core::RTrim(s.Ticker) == name_ ||
                                    (feedModus_ && ft && core::RTrim(*ft) == feedTicker_);
                if (zaehlt && (IntervallPasst(m, 1) || IntervallPasst(m, 2) || IntervallPasst(m, 3))) nochmalWP_ = true;
            }
            gefunden = a;
            intervall = t;
            break;
        }
        // An earlier block of this same pass took the pair, so its bars are continued.
        if (ersterLauf_[a][t] == lauf_) {
            gefunden = a;
            intervall = t;
            break;
        }
    }
    if (gefunden == 0) {
        if (unbekannte_ && lauf_ == 1 && !letzterPasst) Unbekannt();
        return;
    }
    Waehlen(gefunden, intervall);
}

void Lauf::Unbekannt()
{
    // Written the way AliasLesen reads it: ABC in a five-minute block gives "ABC=?'5". An entry
    // already in the list is not added twice.
    const std::string eintrag = name_ + "=?'" + IStr(minuten_);
    ListControl& l = liste_->Liste();
    for (int i = 0; i < l.count(); ++i)
        if (l.item(i) == eintrag) return;
    l.add(eintrag);
    liste_->ListeZeigen();
    listeZeigen_ = true;
}

void Lauf::Waehlen(int16_t a, int16_t t)
{
    wp_ = a;
    iv_ = t;
    importiert_[a][t] = 1;
    AsciiImportiert[t][a] = 1;
    const std::string pfad = KursDateiName(a, t);
    Padd2(pfad);
    // The previous file is let go before the next is opened. Until that succeeds bars_ is null,
    // which Zeitfeld and Datenzeile test before they read or write.
    bars_.reset();
    core::Quiet([&] { bars_ = std::make_unique<core::RecordFile>(pfad, kKursSatzBytes, core::RecordFile::Mode::ReadWrite); });
    // Set here because Zeitfeld comes through before the line's prices are scaled; a multiplier of
    // 0 counts as 1, or the prices would all become 0.
    if (faktor_ == -1) f_ = WPTabelle[a].Kursmultiplikator != 0 ? WPTabelle[a].Kursmultiplikator : 1.0f;
}

}  // namespace asciiimport

void AsciiImport(const std::string& datei, const std::string& felder, QLabel* anzeige,
                 int16_t ohneAbgeschaltete, int16_t wpNr, int16_t unbekannte, float& faktor)
{
    asciiimport::Lauf lauf(datei, felder, anzeige, ohneAbgeschaltete, wpNr, unbekannte, faktor);
    lauf.Ausfuehren();
}

}  // namespace tix
