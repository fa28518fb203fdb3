/*
 * Loads, checks and writes chart settings files as fixed-size record images. LiesChartSetDatei
 * widens a short file through setdatei_umwandeln and fetches the raw records, ChartSetUnmoeglich
 * judges those images, and the LiesSet functions decode single records. For writing, ChartSetBytes
 * lays slots and encoded records into one zeroed buffer that then replaces the file. Each reader
 * and its writer must list the same fields in the same order, because a field's offset is the sum
 * of the widths before it.
 */
#include "formats/chart_set_datei.h"

#include "core/runtime/file_system.h"
#include "core/runtime/number_text.h"
#include "core/runtime/record_file.h"
#include "core/runtime/runtime_error.h"
#include "core/runtime/read_report.h"
#include "core/runtime/text_file.h"

#include <cmath>

namespace formats {

// Slots above 17 step around records 18 and 20, which hold other data: slot 18 is record 19, slot
// 19 is record 21. The result 0 is no record and must not go into an offset calculation.
int SlotSatzNummer(int slot)
{
    if (slot >= 1 && slot <= 17) return slot;
    switch (slot) {
    case 18: return 19;
    case 19: return 21;
    case 20: return 22;
    default: return 0;
    }
}

std::optional<ChartSetGelesen> LiesChartSetDatei(const std::string& pfad, std::string* fehler)
{
    try {
        ChartSetGelesen g;
        g.Laenge = core::fs::FileSize(pfad);
        // This exit leaves fehler untouched; only a caught RuntimeError fills it.
        if (g.Laenge < 0) return std::nullopt;
        // 22 old records of 58 bytes make 1276, just under the limit of 1277. The length is taken
        // again after the conversion because the later checks compare it with 116-byte offsets.
        if (g.Laenge < kChartSetAltGrenze) {
            setdatei_umwandeln(pfad);
            g.Umgewandelt = true;
            g.Laenge = core::fs::FileSize(pfad);
        }
        core::RecordFile datei(pfad, kChartSetSatz, core::RecordFile::Mode::Read);
        for (int n = 1; n <= 23; ++n) datei.read(n, g.Saetze[static_cast<std::size_t>(n)]);
        return g;
    } catch (const core::RuntimeError& e) {
        if (fehler) *fehler = e.what();
        return std::nullopt;
    }
}

namespace {

constexpr float csGrenze = 1e12f;  // no setting, parameter or level of a chart comes near it
constexpr int16_t csIndikatorTypen = 99;

bool csZahl(std::span<const uint8_t> satz, std::size_t off)
{
    const float v = core::FieldReader(satz.subspan(off, 4)).f32();
    return std::isfinite(v) && std::fabs(v) < csGrenze;
}

// Text fields hold printable characters, blanks, or the NUL bytes of a field never written.
bool csText(std::span<const uint8_t> satz, std::size_t off, std::size_t n)
{
    for (std::size_t i = off; i < off + n; ++i)
        if (satz[i] != 0 && satz[i] < 0x20) return false;
    return true;
}

// The display styles of the settings dialog's list, its ten panes, its line widths 1..30 (a
// dotted width below 1), and a box size no price range comes near.
constexpr int16_t csDarstellungen = 25, csTeilfenster = 10, csDicke = 30;
constexpr float csKaestchen = 1e9f;

// An empty result means the value lies within min..max, both included.
std::string csGanzFehler(std::span<const uint8_t> s, std::size_t off, int16_t min, int16_t max, const char* name)
{
    const int16_t v = core::FieldReader(s.subspan(off, 2)).i16();
    return v < min || v > max ? std::string(name) + core::Str(v) : std::string();
}

std::string csSlotFehler(std::span<const uint8_t> s)
{
    const int16_t typ = core::FieldReader(s.subspan(6, 2)).i16();
    if (typ < 0 || typ >= csIndikatorTypen) return "Indikatortyp" + core::Str(typ);
    // All four texts are built before the loop starts; the first one that is not empty is
    // reported.
    for (const std::string& f : {csGanzFehler(s, 0, 0, csDarstellungen - 1, "Darstellung"),
                                 csGanzFehler(s, 2, 0, csTeilfenster - 1, "Teilfenster"),
                                 csGanzFehler(s, 4, -csDicke, csDicke, "Dicke"),
                                 csGanzFehler(s, 32, 0, 32767, "Umkehr-Kästchen")})
        if (!f.empty()) return f;
    // A non-finite box size passes here and is caught by the loop below, whose offsets include 34.
    if (const float k = core::FieldReader(s.subspan(34, 4)).f32(); std::isfinite(k) && (k < 0 || k > csKaestchen))
        return "Kästchengröße" + core::Str(k);
    for (std::size_t off : {12, 16, 20, 24, 28, 34, 38, 42, 46, 50})
        if (!csZahl(s, off)) return "ungültige Zahl";
    // Twelve floats at offsets 58 to 102; the text checked after them fills the record's last 8
    // bytes, 108..115.
    for (std::size_t k = 0; k < 12; ++k)
        if (!csZahl(s, 58 + 4 * k)) return "ungültige Zahl";
    if (!csText(s, 108, 8)) return "Steuerzeichen im Text";
    return {};
}

}  // namespace

std::string ChartSetUnmoeglich(const ChartSetGelesen& g)
{
    const std::string bytes = core::StrTrim(static_cast<double>(g.Laenge)) + " Bytes";
    // Every writer writes whole records of 58 bytes or twice that; nothing writes past record 23.
    if (g.Laenge < 22 * static_cast<int64_t>(kChartSetAltSatz)) return "zu kurz: " + bytes;
    if (g.Laenge > 2 * kChartSetLaenge) return "zu lang: " + bytes;
    if (g.Laenge % static_cast<int64_t>(kChartSetAltSatz) != 0) return "keine Länge eines Chartsets: " + bytes;
    for (int slot = 1; slot <= 20; ++slot) {
        const int nr = SlotSatzNummer(slot);
        // Slots 18..20 are checked only when their whole record lies in the file. With 2204 bytes
        // (19 * 116) slot 18 in record 19 is checked, while slots 19 and 20 are skipped.
        if (g.Laenge < nr * static_cast<int64_t>(kChartSetSatz) && slot > 17) continue;
        if (const std::string f = csSlotFehler(g.Satz(nr)); !f.empty())
            return "Indikator " + core::StrTrim(static_cast<int32_t>(slot)) + ": " + f;
    }
    const ChartSetBild& fenster = g.Satz(18);
    // These are the seven floats that LiesSetFenster reads after the 12-character file name, the
    // last being Verdichtung at 36. Its range test below relies on this loop having ruled out NaN.
    for (std::size_t off = 12; off <= 36; off += 4)
        if (!csZahl(fenster, off)) return "Fenstersatz: ungültige Zahl";
    // The bar kind goes into drawing objects' 16-bit field.
    if (const float v = core::FieldReader(std::span<const uint8_t>(fenster).subspan(36, 4)).f32(); std::fabs(v) > 32767)
        return "Fenstersatz: Verdichtung" + core::Str(v);
    if (!csText(fenster, 0, 12) || !csText(fenster, 48, 10)) return "Fenstersatz: Steuerzeichen im Text";
    const ChartSetBild& name = g.Satz(20);
    if (!csText(name, 0, 20) || !csText(name, 50, 8)) return "Namenssatz: Steuerzeichen im Text";
    return {};
}

// Consumes 12 + 7 * 4 + 4 * 2 + 10 = 58 bytes, the first half of the record. The floats are handed
// on unrounded.
SetFensterSatz LiesSetFenster(std::span<const uint8_t> satz)
{
    core::FieldReader r(satz);
    SetFensterSatz s;
    s.SystemDateiname = r.text(12);
    s.SichtBalken = r.f32();
    s.Marke = r.f32();
    s.FreiRechts = r.f32();
    s.SichtBalkenVorgabe = r.f32();
    s.FreiRechtsVorgabe = r.f32();
    s.Vorlauf = r.f32();
    s.Verdichtung = r.f32();
    s.SystemAktiv = r.i16();
    s.SystemAlarmtyp = r.i16();
    s.SystemZeitversatz = r.i16();
    s.InfofensterInvers = r.i16();
    s.SystemText = r.text(6);
    s.SystemName = r.text(4);
    return s;
}

void SchreibSetFenster(const SetFensterSatz& s, std::span<uint8_t> satz)
{
    core::FieldWriter w(satz);
    w.text(s.SystemDateiname, 12);
    w.f32(s.SichtBalken);
    w.f32(s.Marke);
    w.f32(s.FreiRechts);
    w.f32(s.SichtBalkenVorgabe);
    w.f32(s.FreiRechtsVorgabe);
    w.f32(s.Vorlauf);
    w.f32(s.Verdichtung);
    w.i16(s.SystemAktiv);
    w.i16(s.SystemAlarmtyp);
    w.i16(s.SystemZeitversatz);
    w.i16(s.InfofensterInvers);
    w.text(s.SystemText, 6);
    w.text(s.SystemName, 4);
    // The reserved 58 bytes after it stay zero.
}

SetNameSatz LiesSetName(std::span<const uint8_t> satz)
{
    core::FieldReader r(satz);
    SetNameSatz s;
    s.Name = r.text(20);
    r.skip(30);
    // Tested on the raw bytes, apart from the decoded text. SchreibSetName does not look at this
    // flag, it writes Palette as it stands.
    s.PaletteUnbeschrieben = core::FieldUnassigned(satz.subspan(50, 8));
    s.Palette = r.text(8);
    return s;
}

void SchreibSetName(const SetNameSatz& s, std::span<uint8_t> satz)
{
    core::FieldWriter w(satz);
    w.text(s.Name, 20);
    // Covers bytes 20..49, so that the palette lands at offset 50, where LiesSetName and
    // ChartSetUnmoeglich look for it.
    w.text("", 30);
    w.text(s.Palette, 8);
}

// The fields take 42 of the 58 bytes. Wert6 starts at offset 26, which is not a multiple of 4, so
// the record cannot be copied as a plain struct.
SetVolumenSatz LiesSetVolumen(std::span<const uint8_t> satz)
{
    core::FieldReader r(satz);
    SetVolumenSatz s;
    s.Wert1 = r.f32();
    s.Wert2 = r.i32();
    s.Wert3 = r.i32();
    s.Wert4 = r.i32();
    s.Aktiviert = r.i16();
    s.Wahl = r.i16();
    s.Wert5 = r.f32();
    s.Logarithmisch = r.i16();
    s.Wert6 = r.f32();
    s.TID = r.text(12);
    return s;
}

void SchreibSetVolumen(const SetVolumenSatz& s, std::span<uint8_t> satz)
{
    core::FieldWriter w(satz);
    w.f32(s.Wert1);
    w.i32(s.Wert2);
    w.i32(s.Wert3);
    w.i32(s.Wert4);
    w.i16(s.Aktiviert);
    w.i16(s.Wahl);
    w.f32(s.Wert5);
    w.i16(s.Logarithmisch);
    w.f32(s.Wert6);
    w.text(s.TID, 12);
}

std::string ChartSetBytes(const ChartSetInhalt& inhalt)
{
    // The zero fill matters: the record writers leave the tails of records 18, 20 and 23 alone.
    std::string bytes(static_cast<std::size_t>(kChartSetLaenge), '\0');
    // Record n starts at (n - 1) * 116. Record 23 starts at 2552 and has only 58 bytes up to the
    // buffer's end at 2610, hence the shorter length below.
    auto satz = [&](int n, std::size_t laenge = kChartSetSatz) {
        return std::span<uint8_t>(reinterpret_cast<uint8_t*>(bytes.data()) + (n - 1) * kChartSetSatz, laenge);
    };
    for (int slot = 1; slot <= 20; ++slot) {
        const ChartSetBild& bild = inhalt.Slots[static_cast<std::size_t>(slot)];
        std::copy(bild.begin(), bild.end(), satz(SlotSatzNummer(slot)).begin());
    }
    SchreibSetFenster(inhalt.Fenster, satz(18));
    SchreibSetName(inhalt.Name, satz(20, kChartSetAltSatz));
    SchreibSetVolumen(inhalt.Volumen, satz(23, kChartSetAltSatz));
    return bytes;
}

void SchreibChartSetDatei(const std::string& pfad, const ChartSetInhalt& inhalt)
{
    core::fs::ReplaceFile(pfad, ChartSetBytes(inhalt));
}

void setdatei_umwandeln(const std::string& pfad)
{
    const std::optional<std::string> alt = core::fs::ReadBytes(pfad);
    // Error 53 stands in when the file layer has recorded no error number.
    if (!alt) core::raiseError(core::fs::LastError() != 0 ? core::fs::LastError() : 53);
    // Rounding lets a slightly short last record count: 1270 / 58 is about 21.9 and gives 22
    // records, the last one filled with the remaining 52 bytes.
    const auto n = static_cast<std::size_t>(std::nearbyint(static_cast<double>(alt->size()) / kChartSetAltSatz));
    // Zero bytes in the new halves: blanks there would read as floats near 1.4e-19.
    std::string neu(n * kChartSetSatz, '\0');
    for (std::size_t k = 0; k < n; ++k) {
        const std::size_t von = k * kChartSetAltSatz;
        if (von >= alt->size()) break;
        // Old record k moves from k * 58 to k * 116. The replaced and the inserted length are
        // equal, so neu keeps its size and later offsets stay valid.
        neu.replace(k * kChartSetSatz, std::min(kChartSetAltSatz, alt->size() - von), alt->substr(von, kChartSetAltSatz));
    }
    // Applies only when n is 0, with at most 29 bytes (0.5 rounds to the even 0); these are then
    // kept unchanged.
    if (alt->size() > neu.size()) neu += alt->substr(neu.size());
    core::fs::ReplaceFile(pfad, neu);
}

std::string ChartFormelDateiName(const std::string& pfad)
{
    if (pfad.empty()) return pfad;
    const std::size_t trenner = pfad.find_last_of("/\\");
    // The search starts behind the last separator, so dots in folder names do not count. The first
    // dot of the file name is the cut: A.B.SET gives A.UST. A name without a dot gets the suffix
    // appended whole.
    const std::size_t punkt = pfad.find('.', trenner == std::string::npos ? 0 : trenner + 1);
    const std::string vorn = punkt == std::string::npos ? pfad : pfad.substr(0, punkt + 1);
    return vorn + "US" + pfad.back();
}

ChartFormeln LiesChartFormelDatei(const std::string& pfad)
{
    core::Lesebericht l(ChartFormelDateiName(pfad), kChartFormelBytes);
    return LiesChartFormelDatei(l);
}

ChartFormeln LiesChartFormelDatei(core::Lesebericht& l)
{
    ChartFormeln f;
    if (!l.Leser().ok()) return f;
    for (int k = 1; k <= 12; ++k) {
        // Names and formulas alternate. The first failed read ends the loop, keeping what was read
        // and leaving the rest empty.
        if (!l.Text(f.Name[static_cast<std::size_t>(k)])) break;
        if (!l.Text(f.Text[static_cast<std::size_t>(k)])) break;
    }
    return f;
}

void SchreibChartFormelDatei(const std::string& pfad, const ChartFormeln& formeln)
{
    core::TextWriter w(ChartFormelDateiName(pfad));
    // Empty pairs are written too, since the reader knows a pair's number only by its position
    // among the 24 lines.
    for (int k = 1; k <= 12; ++k) {
        w.line(core::TextWriter::Quoted(formeln.Name[static_cast<std::size_t>(k)]));
        w.line(core::TextWriter::Quoted(formeln.Text[static_cast<std::size_t>(k)]));
    }
    w.commit();
}

}  // namespace formats
