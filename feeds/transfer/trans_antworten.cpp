/*
 * Polls the link for replies and turns them into master data, log lines and tick or bar files.
 * Trans_check reads one block after another into the shared TransAntwortPuffer and picks a handler
 * by data id, which must finish with the block before the next read. A data reply is matched to
 * its request by number and its records go to the request's file. If more data is announced, the
 * follow-up request is sent from here, with the progress kept in the request record. Once a
 * request is complete, a raw tick file is put into time order before it is imported.
 */
#include "feeds/transfer/trans_antworten.h"

#include "charts/chart_record.h"
#include "charts/windows/chart_windows.h"
#include "core/file_helpers.h"
#include "core/list_control.h"
#include "core/protocol_log.h"
#include "core/runtime/clock.h"
#include "core/runtime/cp1252.h"
#include "core/runtime/error_step.h"
#include "core/runtime/events.h"
#include "core/runtime/file_system.h"
#include "core/runtime/number_text.h"
#include "core/runtime/record_file.h"
#include "core/runtime/runtime_error.h"
#include "core/runtime/text_file.h"
#include "exchange/ascii_import.h"
#include "exchange/tick_import.h"
#include "feeds/transfer/trans_anfragen.h"
#include "feeds/transfer/trans_prot.h"
#include "feeds/transfer/trans_zeit.h"
#include "formats/qvt_satz.h"
#include "platform/vendor/trans_link.h"
#include "realtime/tick_intake.h"

#include <cstring>
#include <span>

namespace tix {

std::vector<uint8_t> TransAntwortPuffer(kTransAntwortGroesse);

namespace {

constexpr int32_t kBtrEintrag = 87;
constexpr int32_t kTickSatz = 24;

bool ttLaeuft = false;

// Reads of the current block: bytes beyond its length count as zero, never as what an earlier
// block left in the buffer.
struct TtBlock {
    const uint8_t* b;
    int32_t r;
    uint8_t u8(int32_t o) const { return o >= 0 && o < r ? b[o] : 0; }
    // The cast restores the sign: bytes FF FF read as -1, bytes 33 00 as 51.
    int16_t i16(int32_t o) const { return static_cast<int16_t>(u8(o) | (u8(o + 1) << 8)); }
    uint32_t u32(int32_t o) const
    {
        return static_cast<uint32_t>(u8(o)) | (static_cast<uint32_t>(u8(o + 1)) << 8) |
               (static_cast<uint32_t>(u8(o + 2)) << 16) | (static_cast<uint32_t>(u8(o + 3)) << 24);
    }
    int32_t i32(int32_t o) const { return static_cast<int32_t>(u32(o)); }
    float f32(int32_t o) const
    {
        const uint32_t u = u32(o);
        float f;
        std::memcpy(&f, &u, 4);
        return f;
    }
    // Trans_BytesText does not read element 0, so the field is copied in from element 1. It also
    // skips zero bytes, which removes the padding of fixed-width fields.
    std::string text(int32_t o, int32_t n) const
    {
        std::vector<uint8_t> z(static_cast<size_t>(n) + 1);
        for (int32_t i = 0; i < n; ++i) z[static_cast<size_t>(i) + 1] = u8(o + i);
        return core::Cp1252ToUtf8(Trans_BytesText(z));
    }
};

// Index 0, the result of a failed search, raises error 9 here instead of reaching the unused
// element 0.
TransAnfrageSatz& ttStamm(int32_t n)
{
    if (n < 1 || n > TransAnfragenAnzahl) throw core::RuntimeError(9);
    return TransAnfragen[static_cast<size_t>(n)];
}

TransDatenAnfrageSatz& ttDaten(int32_t k)
{
    if (k < 1 || k > TransDatenAnzahl) throw core::RuntimeError(9);
    return TransDatenAnfragen[static_cast<size_t>(k)];
}

void ttSchritt(const std::function<void()>& f) { core::Step("Trans_check", f); }

// Entries start at byte 14 and are 87 bytes apart, so a block of 188 bytes holds two, at 14 and
// 101. The first pass runs even for a shorter block, whose absent bytes read as zero. All entries
// write to the same request record, so it ends up with the values of the last one. With an unknown
// request number the steps that need the record raise an error, while the plain log lines still
// show what arrived.
void ttStammAntwort(const TtBlock& blk)
{
    TransProt(1, "BTR Antwort " + core::Str(blk.r), kTransSchwarz);
    const int32_t n = Trans_SucheAnfrage(blk.i32(6));
    for (int32_t o = 14; o == 14 || o < blk.r; o += kBtrEintrag) {
        const int16_t land = blk.i16(o + 6);
        const int32_t wpk = blk.i32(o + 8);
        const int16_t typ = blk.i16(o + 12);
        const std::string symbol = blk.text(o + 14, 9), name = blk.text(o + 23, 41), isin = blk.text(o + 64, 13),
                          awkn = blk.text(o + 77, 10);
        ttSchritt([&] {
            TransAnfrageSatz& a = ttStamm(n);
            TransSymbolSatz& w = a.Wertpapier;
            a.Beantwortet = 1;
            w.Symbol = symbol;
            w.ISIN = isin;
            w.AWKN = awkn;
            w.Name = name;
            w.Wpk = wpk;
            w.Typ = typ;
            w.TransTicker = Trans_HaplnachWpk(w.Hapl, w.Wpk, w.Monatscode, w.Strike);
        });
        TransProt(1, "Land:" + core::Str(land), kTransSchwarz);
        ttSchritt([&] { TransProt(1, "HAPL:" + core::Str(ttStamm(n).Wertpapier.Hapl), kTransSchwarz); });
        TransProt(1, "WPK:" + core::Str(wpk), kTransSchwarz);
        ttSchritt([&] { TransProt(1, "Exmo:" + core::Str(ttStamm(n).Wertpapier.Monatscode), kTransSchwarz); });
        ttSchritt([&] { TransProt(1, "Expr:" + core::Str(ttStamm(n).Wertpapier.Strike), kTransSchwarz); });
        TransProt(1, "Typ:" + core::Str(typ), kTransSchwarz);
        TransProt(1, "Symbol:" + symbol, kTransSchwarz);
        TransProt(1, "Name:" + name, kTransSchwarz);
        TransProt(1, "ISIN:" + isin, kTransSchwarz);
        TransProt(1, "AWKN:" + awkn, kTransSchwarz);
        ttSchritt([&] {
            const TransSymbolSatz& w = ttStamm(n).Wertpapier;
            TransProt(1, "QV:" + Trans_HaplnachWpk(w.Hapl, w.Wpk, w.Monatscode, w.Strike), kTransSchwarz);
        });
        ttSchritt([&] {
            const TransAnfrageSatz& a = ttStamm(n);
            // The summary line is logged only if the entry's AWKN contains the requested Kennung;
            // an empty Kennung matches every entry.
            if (awkn.find(a.Kennung) == std::string::npos) return;
            TransProt(3,
                      "Land:" + core::Str(land) + " HAPL:" + core::Str(a.Wertpapier.Hapl) + " WPK:" + core::Str(wpk) +
                          " Symbol:" + symbol + " Name:" + name + " ISIN:" + isin + " AWKN:" + awkn,
                      kTransSchwarz);
        });
    }
}

// Only logs the entries and leaves the request table alone. The numbers are laid out differently
// from ttStammAntwort: 16 bits at offset 8 and 32 bits at offset 10.
void ttAndereBtr(const TtBlock& blk)
{
    TransProt(1, "BTR Antwort " + core::Str(blk.r), kTransGruen);
    for (int32_t o = 14; o == 14 || o < blk.r; o += kBtrEintrag) {
        TransProt(1, core::Str(blk.i16(o + 6)) + core::Str(blk.i16(o + 8)) + core::Str(blk.i32(o + 10)), kTransSchwarz);
        TransProt(1, "Symbol:" + blk.text(o + 14, 9), kTransSchwarz);
        TransProt(1, "Name:" + blk.text(o + 23, 41), kTransSchwarz);
        TransProt(1, "ISIN:" + blk.text(o + 64, 13), kTransSchwarz);
        TransProt(1, "RIC:" + blk.text(o + 77, 10), kTransSchwarz);
    }
}

enum class TtForm { Keine, TickText, TickSaetze, Intervall };

// A nonzero interval decides before Art is looked at, so Intervall "5" with Art "1" gives bars.
// With another Art and no interval the form is Keine, and no file is opened.
TtForm ttForm(const TransDatenAnfrageSatz& d)
{
    if (core::Val(d.Intervall) != 0) return TtForm::Intervall;
    if (d.Art == "1") return TtForm::TickText;
    if (d.Art == "0") return TtForm::TickSaetze;
    return TtForm::Keine;
}

struct TtSatz {
    uint32_t zeit = 0;
    float kurs = 0, menge = 0, summe = 0, ask = 0, bid = 0;
};

// Exact counterpart of ttLiesSatz: six 4-byte fields, low byte first, 24 bytes in all.
// Trans_TickdateiUmdrehen reads the file back with that function, so field order and size must
// change in both.
void ttPackeSatz(const TtSatz& s, std::array<uint8_t, kTickSatz>& out)
{
    const auto f = [&out](size_t o, uint32_t u) {
        for (size_t i = 0; i < 4; ++i) out[o + i] = static_cast<uint8_t>(u >> (8 * i));
    };
    const auto bits = [](float v) {
        uint32_t u;
        std::memcpy(&u, &v, 4);
        return u;
    };
    f(0, s.zeit);
    f(4, bits(s.kurs));
    f(8, bits(s.menge));
    f(12, bits(s.summe));
    f(16, bits(s.ask));
    f(20, bits(s.bid));
}

TtSatz ttLiesSatz(const TtBlock& blk, int32_t o)
{
    return {blk.u32(o), blk.f32(o + 4), blk.f32(o + 8), blk.f32(o + 12), blk.f32(o + 16), blk.f32(o + 20)};
}

int32_t ttGanz(double x) { return core::CLng(x); }

}  // namespace

// Bauart is reset for all windows, but only those with a security are refreshed. Each refresh runs
// in its own Quiet call.
void TransAlleChartsNeu()
{
    for (int16_t w = 1; w <= kChartFensterMax; ++w) {
        ChartSatz& c = ChartFenster[static_cast<size_t>(w)];
        c.Bauart = 0;
        if (c.WP != 0) core::Quiet([&] { chart_auffrischen(c.WP, w); });
    }
}

void TransTimer() { Trans_check(ProtokollListe(3)); }

void Trans_check(ProtListe& liste)
{
    // Pumping events can bring TransTimer back in here. A nested run would overwrite the shared
    // buffer while the outer one is still working on it, so it returns at once.
    if (ttLaeuft) return;
    ttLaeuft = true;
    int32_t r = 0;
    do {
        core::PumpEvents();
        // Set before the read so that a read step which assigns nothing counts as nothing waiting.
        // A value left from the previous pass would have the old block handled again.
        r = -1;
        ttSchritt([&] {
            r = platform::vendor::TransDll().TransLesen(TransSlot, TransAntwortPuffer.data(), kTransAntwortGroesse);
        });
        // The block never reaches beyond the buffer, whatever the source claims.
        if (r > kTransAntwortGroesse) r = kTransAntwortGroesse;
        const TtBlock blk{TransAntwortPuffer.data(), r};
        if (r == 0 || (r >= -4 && r <= -1)) {
            // Nothing waiting.
        } else if (r == kTransKopf) {
            liste.add("12erBLock DataId=" + core::Str(blk.i16(10)));
        } else if (r > kTransKopf) {
            // Replies carry the data id of their request: 19 for data, 51 for master data.
            // Trans_Datenantwort gets only the length and reads the block from the shared buffer
            // itself.
            const int16_t id = blk.i16(10);
            const int32_t nr = blk.i32(6);
            switch (id) {
            case 19:
                TransProt(1, "ISTICKREQUEST" + core::Str(r), kTransGruen);
                ttSchritt([&] { Trans_Datenantwort(r, nr); });
                break;
            case 51: ttSchritt([&] { ttStammAntwort(blk); }); break;
            case 7:
            case 50: ttSchritt([&] { ttAndereBtr(blk); }); break;
            case 3006: liste.add("ISSERVERDATASTREAM"); break;
            case 33:
            case 35: break;
            default: liste.add("DataId=" + core::Str(id)); break;
            }
        } else {
            liste.add("Kurzer Block " + core::Str(r));
        }
    } while (r > 0);
    ttLaeuft = false;
}

// Byte 12 tells whether more data follows, bytes 23 and 24 hold the record count, and the 24-byte
// records begin at byte 25.
void Trans_Datenantwort(int32_t r, int32_t nr)
{
    const TtBlock blk{TransAntwortPuffer.data(), r};
    int16_t m = blk.u8(12);
    const int16_t a = blk.i16(13);
    const int32_t b = blk.i32(15);
    int32_t n = blk.i16(23);
    if (n < 0) n = 0;
    // The count is cut to what the block can hold. With 73 bytes there is room for (73 - 25) / 24
    // = 2 records, so an announced 3 becomes 2.
    if (n > (r - 25) / kTickSatz) {
        const int32_t gekuerzt = r >= 25 ? (r - 25) / kTickSatz : 0;
        TransProt(1, "Block mit" + core::Str(n) + " Sätzen, nur" + core::Str(gekuerzt) + " im Block", kTransRot);
        n = gekuerzt;
    }
    if (m == 0)
        TransProt(1, "Ende Übertragung:" + core::Str(m) + core::Str(a) + core::Str(b) + " Ticks:" + core::Str(n),
                  kTransSilber);
    else
        TransProt(1, "Weitere Daten folgen:" + core::Str(m) + core::Str(a) + core::Str(b) + " Ticks:" + core::Str(n),
                  kTransGruen);

    const int32_t k = Trans_SucheDatenAnfrage(nr);
    const std::string ohneAnfrage = "Keine Requestnummer für TAC" + core::Str(nr) + " gefunden !";
    TransDatenAnfrageSatz leer;
    // The reference points into the table, so the table must not grow while it is in use. For an
    // unknown number it refers to an empty local record, which is never active and so opens no
    // file.
    TransDatenAnfrageSatz& d = k != 0 ? TransDatenAnfragen[static_cast<size_t>(k)] : leer;
    const TtForm form = ttForm(d);
    const bool aktiv = k != 0 && d.Aktiv != 0;
    std::unique_ptr<core::TextWriter> text;
    std::unique_ptr<core::RecordFile> saetze;
    if (k == 0) {
        TransProt(1, ohneAnfrage, kTransRot);
    } else if (aktiv) {
        ttSchritt([&] {
            if (form == TtForm::TickText) {
                text = std::make_unique<core::TextWriter>(d.Datei, true);
            } else if (form == TtForm::TickSaetze) {
                // A LetzterSatz of 0 means that nothing is stored yet. Later blocks continue the
                // numbering: after 500 records ErsterSatz becomes 501.
                if (d.LetzterSatz == 0) LDatei(d.Datei + "_");
                saetze = std::make_unique<core::RecordFile>(d.Datei + "_", kTickSatz);
                d.ErsterSatz = d.LetzterSatz + 1;
            } else if (form == TtForm::Intervall) {
                // Checked before the writer opens the file, which might create it. The two header
                // lines thus appear once and are not repeated by follow-up blocks.
                const bool leerDatei = !core::fs::Exists(d.Datei) || core::fs::FileSize(d.Datei) == 0;
                text = std::make_unique<core::TextWriter>(d.Datei, true);
                if (leerDatei) {
                    text->line("QV-ZENT-EXPORTDATEI SDTCHLVM");
                    text->line("MIN=" + d.Intervall);
                }
            }
        });
    }
    // Date and running total of the last record from the previous block. They let the first record
    // of this block get its volume as a difference, just like the others.
    std::string pd = d.LetztesDatum;
    int32_t pv = d.LetzteMenge;
    TtSatz letzter;
    for (int32_t i = 1; i <= n; ++i) {
        TtSatz s = ttLiesSatz(blk, 25 + kTickSatz * (i - 1));
        // Taken before prices are converted or records skipped, because the follow-up request
        // needs the time of the last record received, not of the last one written.
        letzter = s;
        if (k == 0) {
            TransProt(1, ohneAnfrage, kTransRot);
            continue;
        }
        if (!aktiv) continue;
        ttSchritt([&] {
            if (d.ListenWert != 0 && s.kurs != -1) {
                s.kurs = us256(s.kurs);
                s.ask = us256(s.ask);
                s.bid = us256(s.bid);
            }
            // The midpoint replaces the price if both sides are positive: ask 101 and bid 100 give
            // 100.5. It can also replace a price of -1, so the test that drops such records comes
            // after it.
            if (d.ListenBoerse != 0 && s.ask > 0 && s.bid > 0) s.kurs = static_cast<float>((s.ask + s.bid) / 2.0);
            if (s.kurs == -1) return;
            if (form == TtForm::TickSaetze) {
                if (!saetze) return;
                std::array<uint8_t, kTickSatz> roh{};
                ttPackeSatz(s, roh);
                // Record numbers start at 1, so the counter rises before the write and then names
                // the record just stored.
                ++d.LetzterSatz;
                saetze->write(d.LetzterSatz, roh);
                return;
            }
            if (!text) return;
            std::string datum, zeit;
            double dz = 0;
            Trans_DatumundZeit(Trans_LongUnsigned(static_cast<int32_t>(s.zeit)), datum, zeit, dz);
            if (form == TtForm::TickText) {
                // The sum is a running total and the volume its growth: 1500 after 1400 gives 100.
                // Without a previous total the record's own amount supplies the base. On a new
                // date the total itself becomes the volume, so 1500 is written as 1500.
                if (pv == 0) pv = ttGanz(static_cast<double>(s.summe) - s.menge);
                int32_t v = ttGanz(static_cast<double>(s.summe) - pv);
                if (datum != pd) {
                    v = ttGanz(s.summe);
                    pd = datum;
                }
                // Records without growth are left out, yet the total below still moves on, so the
                // next difference stays right.
                if (v > 0 || v == -1)
                    text->line(d.Symbol + ";" + datum + ";" + zeit + ";" + core::Str(s.kurs) + ";" + core::Str(v) + " ;" +
                               core::Str(s.summe) + " ");
                pv = ttGanz(s.summe);
            } else if (form == TtForm::Intervall) {
                // Unlike the tick lines, bars are written even when the volume is 0, and a missing
                // previous total is not derived from the record.
                int32_t v = ttGanz(static_cast<double>(s.summe) - pv);
                if (datum != pd) {
                    v = ttGanz(s.summe);
                    pd = datum;
                }
                text->line(d.Symbol + ";" + datum + ";" + zeit + ";" + core::Str(s.kurs) + ";" + core::Str(s.ask) + ";" +
                           core::Str(s.bid) + ";" + core::Str(v) + ";" + core::Str(s.menge));
                pv = ttGanz(s.summe);
            }
        });
    }
    if (aktiv) {
        // The files are closed before a follow-up request is sent or the tick file is turned
        // round, since the latter opens the same raw file again.
        ttSchritt([&] {
            if (text) text->commit();
            text.reset();
            saetze.reset();
        });
        if (form == TtForm::TickSaetze) {
            // If the very first block stored no record, the request ends here even when more data
            // was announced.
            if (d.ErsterSatz != 0 && d.LetzterSatz == 0) m = 0;
            // The newest range is put in front: after blocks of 500 and 400 records the list reads
            // 501 to 900, then 1 to 500. Trans_TickdateiUmdrehen relies on this order. A block
            // without stored records adds a pair such as 501 and 500, which its loop passes over.
            d.Bereiche = core::Str(d.ErsterSatz) + ";" + core::Str(d.LetzterSatz) + ";" + d.Bereiche;
        }
    }
    bool fertig = true;
    if (m != 0 && k != 0) {
        if (n == 0) {
            // No record gives no time to continue from: the request ends here.
            TransProt(1, "Weitere Daten ohne Sätze: Anfrage" + core::Str(k) + " beendet", kTransRot);
        } else if (form == TtForm::TickSaetze) {
            // Raw ticks are fetched backwards in time until Tickanzahl records are stored. If the
            // last record has time 3404184612, the next request ends at 3404184611.
            if (d.LetzterSatz < d.Tickanzahl) {
                d.Loeschen = 0;
                d.Von = "0";
                d.Bis = core::Str(Trans_LongUnsigned(static_cast<int32_t>(letzter.zeit)) - 1);
                fertig = false;
                Trans_ProcessDatenRequest(k, 1);
            }
        } else {
            d.Loeschen = 0;
            // Text and bar requests run forwards, so the next one starts one unit after the last
            // record. The unsigned reading matters because times above 2147483647 would otherwise
            // turn negative.
            d.Von = core::Str(Trans_LongUnsigned(static_cast<int32_t>(letzter.zeit)) + 1);
            d.LetztesDatum = pd;
            d.LetzteMenge = pv;
            fertig = false;
            Trans_ProcessDatenRequest(k, 0);
        }
    }
    if (!fertig || k == 0) return;
    // Set before Trans_OffeneDaten counts below, so that this request no longer counts as open.
    d.Fertig = 1;
    ttSchritt([] { TransProtokoll().Refresh(); });
    // Must come before the import, because this step creates the file that the import reads.
    if (form == TtForm::TickSaetze) ttSchritt([&] { Trans_TickdateiUmdrehen(k); });
    if (d.Importieren == 0) return;
    ttSchritt([&] {
        if (DateiDa(d.Datei) == 0) return;
        if (core::Val(d.Intervall) == 0) {
            if (form != TtForm::TickSaetze) {
                // Ticks written as text lines are no tick records: the tick import would misread them.
                TransProt(1, "Kein Tickimport der Textdatei " + d.Datei, kTransSchwarz);
                return;
            }
            PlainList liste;
            TickImport(d.Datei, 180, liste, liste, 0);
        } else {
            TransProt(1, "Datenimport " + d.Datei, kTransSchwarz);
            float faktor = -1;
            AsciiImport(d.Datei, "*", nullptr, 0, 0, 0, faktor);
        }
    });
    ttSchritt([] {
        // While TransDatenSlotImport is set, more requests are still being sent, so no open
        // request would not yet mean the end.
        if (TransDatenSlotImport != 0 || Trans_OffeneDaten() != 0) return;
        TransAlleChartsNeu();
        TransProt(1, "Alle Datenanfragen wurden bearbeitet", kTransSchwarz);
        SetzeTransShape(kTransGruen);
    });
}

// Raw ticks arrive newest first, both within a block and from block to block. Walking the ranges
// in list order, each from its last record to its first, gives rising time: 900 down to 501, then
// 500 down to 1. Volumes are worked out only here, since they need the earlier total.
void Trans_TickdateiUmdrehen(int32_t k)
{
    TransDatenAnfrageSatz& d = ttDaten(k);
    const uint32_t start = core::clock::TickCount();
    std::string bereiche = d.Bereiche;
    // Without this the closing separator would add an empty number to the list.
    if (!bereiche.empty() && bereiche.back() == ';') bereiche.pop_back();
    std::vector<int32_t> zahlen;
    for (size_t p = 0; p <= bereiche.size() && zahlen.size() < 1000;) {
        const size_t q = bereiche.find(';', p);
        zahlen.push_back(static_cast<int32_t>(core::Val(bereiche.substr(p, q == std::string::npos ? q : q - p))));
        if (q == std::string::npos) break;
        p = q + 1;
    }
    const std::string temp = d.Datei + "_";
    TransProt(1, "Tickdatei umdrehen " + temp, kTransSchwarz);
    if (core::fs::Exists(temp)) {
        // The file starts with one zero-filled record and one name record; ticks follow from the
        // third record on.
        std::string ausgabe(2 * formats::kQvtSatzBytes, '\0');
        const std::string name = formats::QvtNamensSatz(d.Symbol);
        ausgabe.replace(formats::kQvtSatzBytes, formats::kQvtSatzBytes, name);
        core::Step("Trans_TickdateiUmdrehen ", [&] {
            core::RecordFile quelle(temp, kTickSatz, core::RecordFile::Mode::Read);
            std::string vorTag;
            double p = 0;
            std::array<uint8_t, kTickSatz> roh{};
            for (size_t i = 0; i + 1 < zahlen.size(); i += 2) {
                for (int32_t satz = zahlen[i + 1]; satz >= zahlen[i] && satz >= 1; --satz) {
                    quelle.read(satz, roh);
                    const TtBlock blk{roh.data(), kTickSatz};
                    const TtSatz s = ttLiesSatz(blk, 0);
                    std::string tag, zeit;
                    double dz = 0;
                    Trans_DatumundZeit(Trans_LongUnsigned(static_cast<int32_t>(s.zeit)), tag, zeit, dz);
                    const double c = s.summe;
                    if (p == 0) p = core::RoundHalfEven(c - s.menge);
                    double v = core::RoundHalfEven(c - p);
                    // A total that stays at -1 shows no growth, so such a tick counts as volume 1
                    // instead of being dropped.
                    if (v == 0 && c == -1 && p == -1) v = 1;
                    // The first tick of a day takes the total as its volume, but a total above
                    // 5000 is replaced by 5: 300 stays 300, 12000 becomes 5.
                    if (tag != vorTag) {
                        v = core::RoundHalfEven(c);
                        if (v > 5000) v = 5;
                    }
                    vorTag = tag;
                    if (v > 0 || v == -1) {
                        formats::QvtSatz q{s.kurs, static_cast<float>(v), dz, s.bid, s.ask};
                        std::array<uint8_t, formats::kQvtSatzBytes> out{};
                        formats::PackQvtSatz(q, out);
                        ausgabe.append(reinterpret_cast<const char*>(out.data()), out.size());
                    }
                    // Also runs for ticks that were not written, so the next difference starts
                    // from the latest total.
                    p = core::RoundHalfEven(c);
                }
            }
        });
        // The final file appears whole or not at all.
        core::Step("Trans_TickdateiUmdrehen ", [&] { core::fs::ReplaceFile(d.Datei, ausgabe); });
    }
    // The unsigned subtraction stays right when the counter wraps: from 4294967290 to 10 gives 16.
    Padd2("Tickdrehen " + d.Datei + core::Str(d.LetzterSatz) +
          core::Str(static_cast<int32_t>(core::clock::TickCount() - start)));
}

// Inactive requests count as well, as long as Fertig is 0.
int32_t Trans_OffeneDaten()
{
    int32_t n = 0;
    for (int32_t i = 1; i <= TransDatenAnzahl; ++i)
        if (TransDatenAnfragen[static_cast<size_t>(i)].Fertig == 0) ++n;
    return n;
}

}  // namespace tix
