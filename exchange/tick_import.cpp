#include "exchange/tick_import.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <memory>
#include <vector>

#include "core/file_helpers.h"
#include "core/indicator_library.h"
#include "core/list_control.h"
#include "core/program_exit.h"
#include "core/protocol_log.h"
#include "core/runtime/clock.h"
#include "core/runtime/cp1252.h"
#include "core/runtime/error_step.h"
#include "core/runtime/events.h"
#include "core/runtime/file_system.h"
#include "core/runtime/number_text.h"
#include "core/runtime/record_file.h"
#include "core/runtime/runtime_error.h"
#include "core/runtime/text_trim.h"
#include "data/quotes/quote_records.h"
#include "data/quotes/server_exchange.h"
#include "data/quotes/tick_averages.h"
#include "data/quotes/tick_search.h"
#include "data/securities/wp_satz.h"
#include "exchange/ascii_import.h"
#include "formats/qvt_satz.h"
#include "intake/intake_globals.h"
#include "intake/quiet_wait.h"

namespace tix {

namespace tickimport_hooks {
std::function<void(int16_t, int32_t&, int32_t&)> Linientickcheck;
}

namespace tickimport {

constexpr int32_t kBlock = 100;
constexpr double kKeineGrenze = -std::numeric_limits<double>::infinity();

// A tick with its bid/ask record, as it goes into the new ring.
struct Tick {
    TickSatz t;
    BidAskSatz ba;
};

// The tick file, read in chunks of records.
class Eingabe {
public:
    explicit Eingabe(const std::string& datei)
        : f_(datei, formats::kQvtSatzBytes * kChunk, core::RecordFile::Mode::Read),
          n_(formats::QvtAnzahl(core::fs::FileSize(datei)))
    {
    }
    int64_t anzahl() const { return n_; }
    // Record r (1..anzahl) as its bytes.
    std::span<const uint8_t> roh(int64_t r)
    {
        const int64_t chunk = (r - 1) / kChunk + 1;
        if (chunk != geladen_) {
            puffer_.resize(formats::kQvtSatzBytes * kChunk);
            f_.read(chunk, puffer_);
            geladen_ = chunk;
        }
        const std::size_t ab = static_cast<std::size_t>((r - 1) % kChunk) * formats::kQvtSatzBytes;
        return std::span<const uint8_t>(puffer_).subspan(ab, formats::kQvtSatzBytes);
    }
    formats::QvtSatz satz(int64_t r) { return formats::UnpackQvtSatz(roh(r)); }

private:
    static constexpr int64_t kChunk = 4096;
    core::RecordFile f_;
    int64_t n_;
    int64_t geladen_ = 0;
    std::vector<uint8_t> puffer_;
};

// The merged ticks in time order, written to private work files in the security's folder.
class Ausgabe {
public:
    Ausgabe(int16_t wp, bool mitBidAsk) : mitBidAsk_(mitBidAsk)
    {
        ticks_ = neueDatei(TickDateiName(wp));
        if (mitBidAsk_) bidask_ = neueDatei(BidAskDateiName(wp));
        tickDatei_ = std::make_unique<core::RecordFile>(ticks_, kChunkBytes);
        if (mitBidAsk_) bidaskDatei_ = std::make_unique<core::RecordFile>(bidask_, kChunkBytes);
        tp_.reserve(kChunkBytes);
        bp_.reserve(kChunkBytes);
    }
    ~Ausgabe() { Entfernen(); }

    int64_t anzahl() const { return n_; }
    void Schreiben(const Tick& x)
    {
        std::array<uint8_t, kTickSatzBytes> b{};
        PackTickSatz(x.t, b);
        tp_.insert(tp_.end(), b.begin(), b.end());
        if (mitBidAsk_) {
            PackBidAskSatz(x.ba, b);
            bp_.insert(bp_.end(), b.begin(), b.end());
        }
        if (++n_ % kChunkTicks == 0) Leeren();
    }
    // A whole ring block of 100 slots, empty ones included, as it lies in the ring files.
    void Block(std::span<const uint8_t> ticks, std::span<const uint8_t> bidask)
    {
        for (int32_t i = 0; i < kBlock; ++i) {
            tp_.insert(tp_.end(), ticks.begin() + i * 16, ticks.begin() + (i + 1) * 16);
            if (mitBidAsk_) bp_.insert(bp_.end(), bidask.begin() + i * 16, bidask.begin() + (i + 1) * 16);
            if (++n_ % kChunkTicks == 0) Leeren();
        }
    }
    // Writes what is buffered and closes the files; a partly filled last chunk ends in zeros.
    void Abschliessen()
    {
        if (!tp_.empty()) Leeren();
        tickDatei_.reset();
        bidaskDatei_.reset();
    }
    const std::string& Tickdatei() const { return ticks_; }
    const std::string& Bidaskdatei() const { return bidask_; }
    void Entfernen()
    {
        tickDatei_.reset();
        bidaskDatei_.reset();
        if (!ticks_.empty()) core::fs::Remove(ticks_);
        if (!bidask_.empty()) core::fs::Remove(bidask_);
        ticks_.clear();
        bidask_.clear();
    }
    void TickdateiWeg()
    {
        if (!ticks_.empty()) core::fs::Remove(ticks_);
        ticks_.clear();
    }
    void BidaskdateiWeg()
    {
        if (!bidask_.empty()) core::fs::Remove(bidask_);
        bidask_.clear();
    }

private:
    static constexpr int64_t kChunkTicks = 6400;
    static constexpr std::size_t kChunkBytes = kChunkTicks * kTickSatzBytes;
    static std::string neueDatei(const std::string& neben)
    {
        std::string pfad = core::fs::CreateTemp(neben);
        if (pfad.empty()) core::raiseError(core::fs::LastError() != 0 ? core::fs::LastError() : core::err::PfadZugriff);
        return pfad;
    }
    void Leeren()
    {
        const int64_t chunk = (n_ - 1) / kChunkTicks + 1;
        tp_.resize(kChunkBytes, 0);
        tickDatei_->write(chunk, tp_);
        tp_.clear();
        if (mitBidAsk_) {
            bp_.resize(kChunkBytes, 0);
            bidaskDatei_->write(chunk, bp_);
            bp_.clear();
        }
    }

    bool mitBidAsk_;
    std::string ticks_, bidask_;
    std::unique_ptr<core::RecordFile> tickDatei_, bidaskDatei_;
    std::vector<uint8_t> tp_, bp_;
    int64_t n_ = 0;
};

// The old ring from its oldest tick up to the pointer it had when the import began, read in
// blocks of 100 slots. Slots the intake has overwritten since are passed over: they were the
// oldest ticks and are carried over again from the live ring at the end.
class Ring {
public:
    Ring(int16_t wp, int32_t kap, int32_t p0, bool mitBidAsk)
        : wp_(wp), kap_(kap), p0_(p0), mitBidAsk_(mitBidAsk),
          ticks_(TickDateiName(wp), kTickBlockBytes, core::RecordFile::Mode::Read)
    {
        if (mitBidAsk_) bidask_ = std::make_unique<core::RecordFile>(BidAskDateiName(wp), kTickBlockBytes,
                                                                     core::RecordFile::Mode::Read);
        tb_.resize(kTickBlockBytes);
        bb_.resize(kTickBlockBytes, 0);
    }

    // Puts the cursor before the oldest tick; false for an empty ring.
    bool Beginnen()
    {
        int32_t aeltester = 0;
        TickSatz t;
        suche_tick(wp_, 10.0, 0, aeltester, t);
        if (aeltester == 0 || p0_ < 1) return false;
        slot_ = aeltester == 1 ? kap_ : aeltester - 1;
        rest_ = ((p0_ - aeltester) % kap_ + kap_) % kap_ + 1;
        return true;
    }
    bool Erschoepft() const { return rest_ <= 0; }

    // Moves to the next slot with a price. With block copying on, whole blocks whose ticks all
    // lie before grenze go to the output first. False when the ring is exhausted.
    bool Weiter(Tick& r, bool& blockKopie, double grenze, Ausgabe& aus, const std::function<void()>& kopiert)
    {
        while (rest_ > 0) {
            const int32_t s = slot_ % kap_ + 1;
            const int32_t block = (s - 1) / kBlock + 1;
            if (block != geladen_) {
                Laden(block);
                if (blockKopie && s == (block - 1) * kBlock + 1 && GanzKopieren(grenze, blockKopie)) {
                    aus.Block(tb_, bb_);
                    slot_ = (s + kBlock - 2) % kap_ + 1;
                    rest_ -= kBlock;
                    if (kopiert) kopiert();
                    continue;
                }
            }
            slot_ = s;
            --rest_;
            const int32_t i = (s - 1) % kBlock;
            if (!gueltig_[static_cast<std::size_t>(i)]) continue;
            const TickSatz t = UnpackTickSatz(std::span<const uint8_t>(tb_).subspan(static_cast<std::size_t>(i) * 16, 16));
            if (t.Kurs == 0) continue;
            r.t = t;
            r.ba = mitBidAsk_ ? UnpackBidAskSatz(std::span<const uint8_t>(bb_).subspan(static_cast<std::size_t>(i) * 16, 16))
                              : BidAskSatz{};
            return true;
        }
        return false;
    }

private:
    void Laden(int32_t block)
    {
        ticks_.read(block, tb_);
        if (bidask_) bidask_->read(block, bb_);
        geladen_ = block;
        // Slots the intake wrote after P0 since the import began no longer hold the old ticks.
        const int32_t jetzt = WPTabelle[static_cast<std::size_t>(wp_)].TickZeiger;
        const int32_t neu = jetzt < 1 ? 0 : ((jetzt - p0_) % kap_ + kap_) % kap_;
        for (int32_t i = 0; i < kBlock; ++i) {
            const int32_t s = (block - 1) * kBlock + i + 1;
            gueltig_[static_cast<std::size_t>(i)] = s <= kap_ && ((s - p0_ - 1) % kap_ + kap_) % kap_ >= neu;
        }
    }
    // The loaded block as a whole: its last slot's time is set, before grenze and not before its
    // first slot's (the ring's wrap point lies in a block whose last slot is the earlier one).
    bool GanzKopieren(double grenze, bool& blockKopie) const
    {
        if (rest_ < kBlock) return false;
        if (!std::all_of(gueltig_.begin(), gueltig_.end(), [](bool g) { return g; })) return false;
        const TickSatz erster = UnpackTickSatz(std::span<const uint8_t>(tb_).first(16));
        const TickSatz letzter = UnpackTickSatz(std::span<const uint8_t>(tb_).subspan(kTickBlockBytes - 16, 16));
        if (letzter.Datum != 0 && letzter.Datum < erster.Datum) {
            blockKopie = false;
            return false;
        }
        return letzter.Datum != 0 && letzter.Datum < grenze;
    }

    int16_t wp_;
    int32_t kap_, p0_;
    bool mitBidAsk_;
    core::RecordFile ticks_;
    std::unique_ptr<core::RecordFile> bidask_;
    std::vector<uint8_t> tb_, bb_;
    std::array<bool, kBlock> gueltig_{};
    int32_t geladen_ = 0;
    int32_t slot_ = 0;  // slot of the current tick
    int32_t rest_ = 0;  // slots still to read up to P0
};

// One call of TickImport.
class Lauf {
public:
    Lauf(const std::string& datei, double u, ListControl& protokoll, ListControl& namen, int16_t nachDateiname)
        : datei_(datei), u_(u), protokoll_(protokoll), namen_(namen), nachDateiname_(nachDateiname != 0)
    {
    }
    void Ausfuehren();

private:
    // The protocol list: add, show (select the last line), replace the last line.
    void Add(const std::string& text) { protokoll_.add(text); }
    void Zeigen() { protokoll_.select(protokoll_.count() - 1); }
    void Ersetzen(const std::string& text)
    {
        if (protokoll_.count() > 0) protokoll_.remove(protokoll_.count() - 1);
        protokoll_.add(text);
        Zeigen();
    }
    void Fehler(const core::RuntimeError& e)
    {
        if (protokoll_.count() < 100) Add(e.text());
    }
    std::string Sekunden(uint32_t seit) const
    {
        return core::Str(static_cast<float>(core::clock::TickCount() - seit) / 1000.0f);
    }
    bool Passt(const std::string& name, const WPSatz& w) const;
    int16_t NaechstesWertpapier(const std::string& name, int16_t nach) const;
    int64_t SektionsEnde(int64_t ab, bool warten);
    void Wertpapier(int16_t wp, int64_t name, int64_t ende);
    void Mischen(Ring* ring, Ausgabe& aus, int64_t name, int64_t ende);
    void Einsetzen(int16_t wp, Ausgabe& aus, int32_t kap, int32_t p0, bool mitBidAsk);
    bool Pause();
    void Schluss();

    const std::string datei_;
    const double u_;
    ListControl& protokoll_;
    ListControl& namen_;
    const bool nachDateiname_;
    bool lorbane_ = false;
    std::string namensTeil_;
    std::unique_ptr<Eingabe> ein_;
    uint32_t start_ = 0;
    std::string prefix_;
    int32_t geloescht_ = 0, korrigiert_ = 0;
};

bool Lauf::Passt(const std::string& name, const WPSatz& w) const
{
    // An empty ticker never matches: a blank section name would otherwise reach every security.
    const std::string ticker = core::RTrim(w.Ticker);
    if (!ticker.empty() && core::Cp1252Upper(core::RTrim(name)) == core::Cp1252Upper(ticker)) return true;
    const std::string trans = core::Cp1252Upper(core::Trim(w.BisTransTicker));
    if (!trans.empty() && core::Cp1252Upper(core::Trim(name)) == trans) return true;
    if (!lorbane_) return false;
    const std::string lor = core::RTrim(w.LorbaneTicker);
    if (lor.empty()) return false;
    if (core::RTrim(name) == lor) return true;
    const std::string ohneStern = core::Cp1252Upper(lor.front() == '*' ? lor.substr(1) : lor);
    return !ohneStern.empty() && ohneStern == namensTeil_;
}

int16_t Lauf::NaechstesWertpapier(const std::string& name, int16_t nach) const
{
    const int16_t anzahl = static_cast<int16_t>(std::min<std::size_t>(static_cast<std::size_t>(std::max<int16_t>(WPAnzahl[0], 0)),
                                                                       WPTabelle.empty() ? 0 : WPTabelle.size() - 1));
    for (int16_t a = static_cast<int16_t>(nach + 1); a <= anzahl && a > 0; ++a)
        if (Passt(name, WPTabelle[static_cast<std::size_t>(a)])) return a;
    return 0;
}

// The record of the next section marker after ab, or anzahl + 1 at the end of the file.
int64_t Lauf::SektionsEnde(int64_t ab, bool warten)
{
    int64_t r = ab + 1;
    for (; r <= ein_->anzahl(); ++r) {
        if (warten && (r - ab) % 500 == 0) warte_ruhe();
        if (ein_->satz(r).Kurs == 0) break;
    }
    return r;
}

void Lauf::Ausfuehren()
{
    namensTeil_ = PfadTeil(datei_, 1, 0);
    namensTeil_ = namensTeil_.substr(0, namensTeil_.find('_'));
    const std::string gross = core::Cp1252Upper(datei_);
    lorbane_ = gross.find("QVOMBRIX.QVT") != std::string::npos || gross.find("FEHLER") != std::string::npos ||
               nachDateiname_;
    protokoll_.clear();
    start_ = core::clock::TickCount();
    if (DateiDa(datei_) == 0) {
        Add("Ende" + Sekunden(start_));
        Zeigen();
        Schluss();
        return;
    }
    ein_ = std::make_unique<Eingabe>(datei_);
    int64_t marke = SektionsEnde(0, false);
    if (marke > ein_->anzahl()) {
        Add("Ende" + Sekunden(start_));
        Zeigen();
        Schluss();
        return;
    }
    for (;;) {
        // marke stands on a section marker; the next record is the section's name.
        const int64_t nameSatz = marke + 1;
        if (nameSatz > ein_->anzahl()) break;
        const std::string name = formats::QvtName(ein_->roh(nameSatz));
        namen_.add(name);
        const int64_t ende = SektionsEnde(nameSatz, false);
        int16_t wp = 0;
        bool verarbeitet = false;
        while ((wp = NaechstesWertpapier(name, wp)) != 0) {
            Wertpapier(wp, nameSatz, ende);
            verarbeitet = true;
            if (ImportAbbruch == -1) {
                Add("abgebrochen");
                Schluss();
                return;
            }
            if (wp >= WPAnzahl[0]) break;
            if (!Pause()) return;
        }
        if (!verarbeitet) {
            Add(name + "? ");
            Zeigen();
            // The skipped ticks still let the intake run.
            SektionsEnde(nameSatz, true);
        }
        if (ImportAbbruch == -1) {
            Add("abgebrochen");
            Schluss();
            return;
        }
        if (ende > ein_->anzahl()) break;
        if (AbrufInit != 0) Warte(1.0f);
        marke = ende;
    }
    Add("Ende" + Sekunden(start_));
    Zeigen();
    Schluss();
}

// The countdown between two securities while the start-up retrieval runs; false when the user
// stopped the import meanwhile.
bool Lauf::Pause()
{
    if (AbrufInit == 0) return true;
    for (int k = 10; k >= 1; --k) {
        if (core::clock::TickCount() - LetzterKursTick > 1000) break;
        Ersetzen("Noch" + core::Str(static_cast<int16_t>(k)) + " Pause");
        Warte(1.0f);
    }
    Ersetzen("");
    if (ImportAbbruch == -1) {
        Add("abgebrochen");
        Schluss();
        return false;
    }
    return true;
}

void Lauf::Schluss()
{
    ein_.reset();
    Padd2("TDImport" + core::Str(static_cast<int32_t>(core::clock::TickCount() - start_)));
    ImportAbbruch = 0;
}

void Lauf::Wertpapier(int16_t wp, int64_t name, int64_t ende)
{
    const WPSatz& w = WPTabelle[static_cast<std::size_t>(wp)];
    prefix_ = " " + IStr(wp) + " " + core::RTrim(w.Ticker) + " " + core::Cp1252ToUtf8(core::FixedField(w.Bezeichnung, 20));
    Add(prefix_);
    Zeigen();
    const int32_t kap = w.TickKapazitaet;
    const int32_t p0 = w.TickZeiger;
    const bool mitBidAsk = w.BidAskMerken != 0;
    try {
        if (kap < 1) core::raiseError(core::err::Index);
        std::unique_ptr<Ring> ring = std::make_unique<Ring>(wp, kap, p0, mitBidAsk);
        Ausgabe aus(wp, mitBidAsk);
        Mischen(ring->Beginnen() ? ring.get() : nullptr, aus, name, ende);
        ring.reset();
        Einsetzen(wp, aus, kap, p0, mitBidAsk);
    } catch (const core::RuntimeError& e) {
        // The ring and its pointer stay as they were; the work files are gone with aus.
        if (core::FehlerZeigen != 0) throw;
        Fehler(e);
        Zeigen();
    }
}

// Steps of the merge: the older ring ticks, the imported tick, the ring ticks it replaces; the
// rest of the ring or of the section when the other one ends.
void Lauf::Mischen(Ring* ring, Ausgabe& aus, int64_t name, int64_t ende)
{
    const uint32_t suche = core::clock::TickCount();
    bool blockKopie = true;
    int32_t bloecke = 0;
    int64_t gemeldet = -1;
    const auto kopiert = [&] {
        if (++bloecke % 50 != 0) return;
        Ersetzen("Schreiben:" + core::Str(static_cast<int32_t>(aus.anzahl())) + prefix_);
        warte_ruhe();
    };
    const auto schreibe = [&](const Tick& x) {
        if (x.t.Datum != 0) aus.Schreiben(x);
    };
    const auto importTick = [&](int64_t r) {
        const formats::QvtSatz q = ein_->satz(r);
        return Tick{{q.Kurs, q.Volumen, q.Datum}, {q.Bid, q.Ask, q.Datum}};
    };
    const auto restSektion = [&](int64_t ab) {
        for (int64_t r = ab; r < ende; ++r) schreibe(importTick(r));
    };
    const auto restRing = [&](Tick& r) {
        int64_t n = 0;
        while (ring->Weiter(r, blockKopie, kKeineGrenze, aus, kopiert)) {
            schreibe(r);
            if (++n % 2500 == 0) warte_ruhe();
        }
    };

    Tick r{};
    bool hatR = ring && ring->Weiter(r, blockKopie, kKeineGrenze, aus, kopiert);
    if (ring) Add("1.Kurs" + Sekunden(suche));
    const uint32_t t15 = core::clock::TickCount();
    if (!hatR) {
        restSektion(name + 1);
    } else if (name + 1 >= ende) {
        // A section without ticks: the ring keeps its ticks.
        schreibe(r);
        restRing(r);
    } else {
        Add("....");
        int64_t pos = name + 1;
        Tick i = importTick(pos);
        for (;;) {
            if (aus.anzahl() % 5000 == 0 && aus.anzahl() != gemeldet) {
                gemeldet = aus.anzahl();
                Ersetzen("Vergleichen:" + core::Str(static_cast<int32_t>(aus.anzahl())) + prefix_);
                warte_ruhe();
            }
            // Ring ticks older than the imported tick's tolerance keep their place.
            bool erschoepft = false;
            while (r.t.Datum < i.t.Datum - u_) {
                if (r.t.Datum != 0) {
                    if (aus.anzahl() % 5000 == 0 && aus.anzahl() != gemeldet) {
                        gemeldet = aus.anzahl();
                        Ersetzen("Schreiben:" + core::Str(static_cast<int32_t>(aus.anzahl())) + prefix_);
                        warte_ruhe();
                    }
                    aus.Schreiben(r);
                }
                if (!ring->Weiter(r, blockKopie, i.t.Datum - u_, aus, kopiert)) {
                    erschoepft = true;
                    break;
                }
            }
            if (erschoepft) {
                schreibe(i);
                restSektion(pos + 1);
                break;
            }
            blockKopie = false;
            schreibe(i);
            // Ring ticks within the tolerance give way to the imported tick.
            while (r.t.Datum <= i.t.Datum + u_) {
                if (!ring->Weiter(r, blockKopie, kKeineGrenze, aus, kopiert)) {
                    erschoepft = true;
                    break;
                }
            }
            if (erschoepft) {
                restSektion(pos + 1);
                break;
            }
            if (++pos >= ende) {
                schreibe(r);
                restRing(r);
                break;
            }
            i = importTick(pos);
        }
    }
    Add("z:" + Sekunden(t15));
}

// Cuts the merged ticks to the capacity, carries over the intake's ticks and installs the new
// ring by renaming it over the old one.
void Lauf::Einsetzen(int16_t wp, Ausgabe& aus, int32_t kap, int32_t p0, bool mitBidAsk)
{
    aus.Abschliessen();
    Add("Umkopieren:" + prefix_);
    Zeigen();
    // The newest ticks that fit.
    const int64_t n = aus.anzahl();
    const int64_t weg = std::max<int64_t>(0, n - kap);
    int32_t neuN = static_cast<int32_t>(n - weg);
    const int64_t erstesByte = weg * static_cast<int64_t>(kTickSatzBytes) + 1;
    const int64_t bytes = static_cast<int64_t>(kap) * static_cast<int64_t>(kTickSatzBytes);
    if (erstesByte > std::numeric_limits<int32_t>::max() || bytes > std::numeric_limits<int32_t>::max())
        core::raiseError(core::err::Ueberlauf);

    struct Ziel {
        std::string neu;
        ~Ziel()
        {
            if (!neu.empty()) core::fs::Remove(neu);
        }
    } neuTicks, neuBidask;
    const auto kopiere = [&](const std::string& quelle, const std::string& ringdatei, Ziel& ziel) {
        ziel.neu = core::fs::CreateTemp(ringdatei);
        if (ziel.neu.empty()) core::raiseError(core::fs::LastError() != 0 ? core::fs::LastError() : core::err::PfadZugriff);
        const uint32_t t = core::clock::TickCount();
        const int32_t ergebnis = Qvx6.copyfilepart(core::fs::Resolve(quelle).c_str(), core::fs::Resolve(ziel.neu).c_str(),
                                                   static_cast<int32_t>(erstesByte), static_cast<int32_t>(bytes), 10000, 1);
        Add("umkop:" + Sekunden(t) + core::Str(ergebnis));
        return ergebnis;
    };
    const int32_t e1 = kopiere(aus.Tickdatei(), TickDateiName(wp), neuTicks);
    aus.TickdateiWeg();
    const int32_t e2 = mitBidAsk ? kopiere(aus.Bidaskdatei(), BidAskDateiName(wp), neuBidask) : 0;
    aus.BidaskdateiWeg();
    // A ring that could not be built is not installed: the old one keeps its ticks.
    if (e1 != 0 || e2 != 0) core::raiseError(core::err::DateiEA);
    Padd2("neue Ticks anhängen");

    // Ticks the intake wrote meanwhile come after the merged ones; no event runs from here to the
    // rename, so none can arrive unseen.
    WPSatz& w = WPTabelle[static_cast<std::size_t>(wp)];
    const int32_t jetzt = w.TickZeiger;
    if (jetzt != p0) {
        Add(core::Str(p0) + "->" + core::Str(jetzt));
        core::RecordFile alt(TickDateiName(wp), kTickSatzBytes, core::RecordFile::Mode::Read);
        core::RecordFile neu(neuTicks.neu, kTickSatzBytes);
        std::unique_ptr<core::RecordFile> altBa, neuBa;
        if (mitBidAsk) {
            altBa = std::make_unique<core::RecordFile>(BidAskDateiName(wp), kBidAskSatzBytes, core::RecordFile::Mode::Read);
            neuBa = std::make_unique<core::RecordFile>(neuBidask.neu, kBidAskSatzBytes);
        }
        std::array<uint8_t, kTickSatzBytes> b{};
        for (int32_t s = p0 % kap + 1, k = 0; k < ((jetzt - p0) % kap + kap) % kap; s = s % kap + 1, ++k) {
            neuN = neuN % kap + 1;
            alt.read(s, b);
            neu.write(neuN, b);
            if (mitBidAsk) {
                altBa->read(s, b);
                neuBa->write(neuN, b);
            }
        }
    }
    Add("TPTR->" + core::Str(neuN));
    // The averages keep the old ring open between calls.
    GDupdate(0);
    if (mitBidAsk && !core::fs::RenameOver(neuBidask.neu, BidAskDateiName(wp)))
        core::raiseError(core::fs::LastError() != 0 ? core::fs::LastError() : core::err::PfadZugriff);
    neuBidask.neu.clear();
    if (!core::fs::RenameOver(neuTicks.neu, TickDateiName(wp)))
        core::raiseError(core::fs::LastError() != 0 ? core::fs::LastError() : core::err::PfadZugriff);
    neuTicks.neu.clear();
    w.TickZeiger = neuN;
    if (ServerModus == 1) TptrUpdate(wp);
    alle_gd_init(wp, 0);

    Add("Linien testen: ");
    if (tickimport_hooks::Linientickcheck) tickimport_hooks::Linientickcheck(wp, geloescht_, korrigiert_);
    if (geloescht_ + korrigiert_ > 0) {
        Add(" Del:" + core::Str(geloescht_) + "Kor:" + core::Str(korrigiert_));
        Zeigen();
    }
}

}  // namespace tickimport

void TickImport(const std::string& datei, double unschaerfe, ListControl& protokoll, ListControl& namensliste,
                int16_t nachDateiname)
{
    tickimport::Lauf(datei, unschaerfe, protokoll, namensliste, nachDateiname).Ausfuehren();
}

}  // namespace tix
