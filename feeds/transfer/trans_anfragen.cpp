/*
 * Builds and sends the requests of the transfer link and keeps the tables they come from. A caller
 * adds a record with one of the Trans_Neue functions, fills it and passes its index to the
 * matching Process function. That function turns the record into text, packs the text behind a
 * binary header, opens the connection and writes the block. Replies carry the request number, and
 * the Trans_Suche functions lead from it back to the record. The tables are global, so the indexes
 * stay usable between request and reply.
 */
#include "feeds/transfer/trans_anfragen.h"

#include "core/boxes.h"
#include "core/protocol_log.h"
#include "core/runtime/cp1252.h"
#include "core/runtime/error_step.h"
#include "core/runtime/file_system.h"
#include "core/runtime/number_text.h"
#include "core/runtime/runtime_error.h"
#include "core/runtime/text_trim.h"
#include "feeds/transfer/trans_prot.h"
#include "platform/vendor/trans_link.h"

#include <cmath>

namespace tix {

int16_t TransSlot = 27;
int16_t TransDatenSlot = 27;
int16_t TransDatenSlotImport = 0;
std::vector<TransAnfrageSatz> TransAnfragen(1);
int32_t TransAnfragenAnzahl = 0;
std::vector<TransDatenAnfrageSatz> TransDatenAnfragen(1);
int32_t TransDatenAnzahl = 0;
int32_t TransShapeFarbe = 0;

namespace trans_hooks {
std::function<void(int32_t)> TransShape;
}

namespace {

// The value goes through the unsigned type so that negative numbers give defined bytes, low byte
// first: -1 becomes FF FF, 51 becomes 33 00.
void taLe16(std::vector<uint8_t>& b, size_t o, int16_t v)
{
    const auto u = static_cast<uint16_t>(v);
    b[o] = static_cast<uint8_t>(u & 0xFF);
    b[o + 1] = static_cast<uint8_t>(u >> 8);
}

void taLe32(std::vector<uint8_t>& b, size_t o, int32_t v)
{
    const auto u = static_cast<uint32_t>(v);
    for (int i = 0; i < 4; ++i) b[o + static_cast<size_t>(i)] = static_cast<uint8_t>(u >> (8 * i));
}

// Normalises a number field by cutting off decimals, so "2.7" is sent as "2". Values outside the
// int32 range keep their trimmed text, because the cast would be undefined for them.
std::string taZahl(const std::string& t)
{
    const double v = core::Val(t);
    return std::fabs(v) < 2147483647.0 ? std::to_string(static_cast<int32_t>(std::trunc(v))) : core::Trim(t);
}

}  // namespace

void SetzeTransShape(int32_t farbe)
{
    TransShapeFarbe = farbe;
    if (trans_hooks::TransShape) core::Quiet([farbe] { trans_hooks::TransShape(farbe); });
}

// The text is converted before the block is sized, since an umlaut takes two bytes in UTF-8 but
// one in the block. Layout: slot at 0, reserved at 2, number at 6, data id at 10, text from 12.
std::vector<uint8_t> Trans_MachBlock(int16_t slot, int32_t reserviert, int32_t nummer, int16_t dataId,
                                     const std::string& text)
{
    const std::string ansi = core::Utf8ToCp1252(text);
    std::vector<uint8_t> b(static_cast<size_t>(kTransKopf) + ansi.size());
    taLe16(b, 0, slot);
    taLe32(b, 2, reserviert);
    taLe32(b, 6, nummer);
    taLe16(b, 10, dataId);
    for (size_t i = 0; i < ansi.size(); ++i) b[static_cast<size_t>(kTransKopf) + i] = static_cast<uint8_t>(ansi[i]);
    return b;
}

// Zusatz2 stands before Zusatz1, so a default record gives "21;;-1;1;" plus a zero byte. That byte
// is part of the string and therefore counts in the block length.
std::string Trans_BtrText(const TransAnfrageSatz& a)
{
    return core::Trim(a.Anfrageart) + ";" + core::Trim(a.Boersennummer) + ";" + core::Trim(a.Zusatz2) + ";" +
           core::Trim(a.Zusatz1) + ";" + core::Trim(a.Kennung) + std::string(1, '\0');
}

// A default record gives "1;;;;;0;-1;0" and a zero byte. Von and Bis go out untrimmed, exactly as
// the record holds them.
std::string Trans_DatenText(const TransDatenAnfrageSatz& d)
{
    return taZahl(d.Art) + ";" + core::Trim(d.Boerse) + ";" + core::Trim(d.Nummer) + ";" + core::Trim(d.Monat) + ";" +
           core::Trim(d.Strike) + ";" + d.Von + ";" + d.Bis + ";" + core::Trim(d.Intervall) + std::string(1, '\0');
}

// Success is the slot number itself coming back; -1 to -4 have their own texts, and other values
// are logged with an empty text. The result is returned unchanged for the caller to judge.
int32_t XTrans_init(int32_t slot, int32_t modus)
{
    const int32_t r = platform::vendor::TransDll().InitTrans(slot, modus);
    std::string text;
    if (r == slot) {
        text = "OK";
    } else if (r == -1) {
        text = "Falsche Slotnummer";
        Hinweis("Falsche Slotnummer " + core::Str(slot), 0);
    } else if (r == -2) {
        text = "Zu viele Verbindungen";
        Hinweis("Slot" + core::Str(slot) + "Zu viele Verbindungen mit Transdll!", 0);
    } else if (r == -3) {
        text = "Bereits verbunden - ok";
    } else if (r == -4) {
        text = "Keine Sync.mit Transdll möglich";
        Hinweis("Slot" + core::Str(slot) + " Keine Synchronisation mit Transdll möglich!", 0);
    }
    Padd2("XTrans_init (" + core::Str(slot) + core::Str(modus) + ") ->" + core::Str(r) + " " + text);
    return r;
}

void Trans_ProcessBTRRequest(int32_t index)
{
    const char* label = "Trans_ProcessBTRRequest ";
    std::string text;
    std::vector<uint8_t> block;
    core::Step(label, [&] {
        const TransAnfrageSatz& a = TransAnfragen.at(static_cast<size_t>(index));
        text = Trans_BtrText(a);
        block = Trans_MachBlock(TransSlot, 0, a.AnfrageNr, kTransDataIdBtr, text);
    });
    core::Step(label, [&] { TransProt(1, "trans_write:" + text, kTransGruen); });
    core::Step(label, [&] { TransProt(4, "BTR Inittrans 0:" + core::Str(XTrans_init(0, 0)), kTransGruen); });
    core::Step(label, [&] {
        const int32_t r = platform::vendor::TransDll().TransSchreiben(0, block.data(), static_cast<int32_t>(block.size()));
        TransProt(4, "BTR TransWrite 0:" + core::Str(r), kTransGruen);
    });
}

// Text and block are built before the record is changed further down, and the same block is sent
// at the end. The connection used is 2, while the header carries TransDatenSlot.
void Trans_ProcessDatenRequest(int32_t index, int16_t behalten)
{
    const char* label = "Trans_ProcessDatenRequest ";
    core::Step(label, [] { SetzeTransShape(kTransBlau); });
    std::string text;
    std::vector<uint8_t> block;
    core::Step(label, [&] {
        const TransDatenAnfrageSatz& d = TransDatenAnfragen.at(static_cast<size_t>(index));
        text = Trans_DatenText(d);
        block = Trans_MachBlock(TransDatenSlot, 0, d.AnfrageNr, kTransDataIdDaten, text);
    });
    core::Step(label, [&] { TransProt(1, "Datenrequest" + core::Str(index) + " write:" + text, kTransGruen); });
    core::Step(label, [&] {
        TransDatenAnfrageSatz& d = TransDatenAnfragen.at(static_cast<size_t>(index));
        // Only an active request marked for deletion removes its old file. Follow-up requests
        // clear Loeschen first, otherwise the data already collected would be lost here.
        if (d.Aktiv != 0 && d.Loeschen != 0) {
            if (!core::fs::Exists(d.Datei)) throw core::RuntimeError(53);
            if (!core::fs::Remove(d.Datei)) throw core::RuntimeError(75);
        }
    });
    core::Step(label, [&] {
        // A follow-up for raw tick records passes a nonzero value, so that record numbering and
        // ranges go on where the last block ended.
        if (behalten != 0) return;
        TransDatenAnfrageSatz& d = TransDatenAnfragen.at(static_cast<size_t>(index));
        d.Bereiche.clear();
        d.ErsterSatz = 0;
        d.LetzterSatz = 0;
    });
    core::Step(label, [] { XTrans_init(2, 0); });
    core::Step(label, [&] {
        const int32_t r = platform::vendor::TransDll().TransSchreiben(2, block.data(), static_cast<int32_t>(block.size()));
        TransProt(4, "BTR TransWrite 2:" + core::Str(r), kTransGruen);
    });
}

// Returns the first match, or 0 for none, which works as a marker because element 0 holds no
// request.
int32_t Trans_SucheAnfrage(int32_t nummer)
{
    for (int32_t i = 1; i <= TransAnfragenAnzahl; ++i)
        if (TransAnfragen[static_cast<size_t>(i)].AnfrageNr == nummer) return i;
    return 0;
}

int32_t Trans_SucheDatenAnfrage(int32_t nummer)
{
    for (int32_t i = 1; i <= TransDatenAnzahl; ++i)
        if (TransDatenAnfragen[static_cast<size_t>(i)].AnfrageNr == nummer) return i;
    return 0;
}

// Growing the table can move its records, so references taken earlier become invalid; keep the
// index instead. The caller still has to set AnfrageNr, which starts at 0.
int32_t Trans_NeueAnfrage()
{
    ++TransAnfragenAnzahl;
    TransAnfragen.resize(static_cast<size_t>(TransAnfragenAnzahl) + 1);
    return TransAnfragenAnzahl;
}

int32_t Trans_NeueDatenAnfrage()
{
    ++TransDatenAnzahl;
    TransDatenAnfragen.resize(static_cast<size_t>(TransDatenAnzahl) + 1);
    return TransDatenAnzahl;
}

}  // namespace tix
