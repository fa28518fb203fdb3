#include "charts/palettes/palette_table.h"

#include "charts/chart_record.h"
#include "core/runtime/file_system.h"
#include "core/damaged_files.h"
#include "core/file_helpers.h"
#include "core/program_globals.h"
#include "core/number_texts.h"
#include "core/protocol_log.h"
#include "core/runtime/error_step.h"
#include "core/runtime/number_text.h"
#include "core/runtime/paths.h"
#include "core/runtime/record_file.h"
#include "core/runtime/runtime_error.h"
#include "core/runtime/text_trim.h"
#include "core/skins.h"

#include <algorithm>
#include <cctype>

namespace tix {

std::array<std::array<int32_t, kPalettenEintraege>, 31> Paletten{};

namespace {

std::string gross(std::string s)
{
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

std::array<int32_t, kPalettenEintraege>& slot(int16_t fenster)
{
    if (fenster < 0 || fenster > 30) core::raiseError(core::err::Index);
    return Paletten[static_cast<std::size_t>(fenster)];
}

void reparieren(std::array<int32_t, kPalettenEintraege>& p)
{
    if (p[63] == 0 && p[64] == 0) {
        p[63] = 65280;
        p[64] = 255;
    }
    if (p[65] == 0 && p[66] == 0) {
        p[65] = 0;
        p[66] = 16777215;
    }
    if (p[18] == 8355711) p[18] = 10526880;
    // The scales' gradient ends in this colour under black labels; black left them unreadable.
    if (p[82] == 0) p[82] = 16777215;
    // The price ruler's label: no colours at all is white text on black.
    if (p[89] == 0 && p[90] == 0) p[90] = 16777215;
}

// A colour as the program stores it: red, green and blue, or one of the system's colours.
bool farbeMoeglich(int32_t farbe)
{
    const auto oben = static_cast<uint32_t>(farbe) >> 24;
    return oben == 0 || oben == 0x80;
}

// Entry 0 is no colour of a window; a table of the windows' colours all 0 is what NUL bytes give.
bool ohneFarbe(const std::array<int32_t, kPalettenEintraege>& p)
{
    return std::all_of(p.begin() + 1, p.end(), [](int32_t f) { return f == 0; });
}

// Bytes past the palette's record that a file may carry without a word (records an older
// program left behind it); a file longer by more holds something else after its colours.
constexpr int64_t kPaletteRestMax = 64 * 1024;

// False for a file that is no palette: one cut short of its one record would paint its missing
// colours black, one of NUL bytes all of them, junk bytes give colours no window has; it is
// kept aside, named once, and the load goes on as without it. A sound palette followed by far
// more than a palette file holds is read, named, kept aside whole and written back as its record.
bool lesen(const std::string& datei, std::array<int32_t, kPalettenEintraege>& p)
{
    std::vector<uint8_t> satz;
    int64_t laenge = 0;
    {
        core::RecordFile f(datei, kPalettenSatzBytes, core::RecordFile::Mode::Read);
        laenge = f.bytesAtOpen();
        if (laenge >= static_cast<int64_t>(kPalettenSatzBytes)) satz = f.read(1);
    }
    std::array<int32_t, kPalettenEintraege> farben{};
    if (!satz.empty()) {
        core::FieldReader r(satz);
        for (int32_t& e : farben) e = r.i32();
    }
    const std::string schaden = satz.empty()         ? GekuerztText(laenge, static_cast<int64_t>(kPalettenSatzBytes))
                                : ohneFarbe(farben) ? std::string("sie hält keine Farbe (lauter Nullbytes)")
                                : !std::all_of(farben.begin() + 1, farben.end(), farbeMoeglich)
                                    ? std::string("sie hält Werte, die keine Farben sind")
                                    : std::string();
    if (!schaden.empty()) {
        const std::string pfad = core::fs::Resolve(datei);
        const std::string ablage = Beiseitelegen(pfad);
        DateiBeschaedigt(pfad, "Die Datei " + pfad + " (Farbpalette) ist beschädigt: " + schaden + " und wird nicht gelesen" +
                                   (ablage.empty() ? "." : "; sie ist als " + ablage + " aufbewahrt."));
        return false;
    }
    p = farben;
    if (laenge > static_cast<int64_t>(kPalettenSatzBytes) + kPaletteRestMax) {
        const std::string pfad = core::fs::Resolve(datei);
        const std::string ablage = BeiseiteKopieren(pfad);
        // A write-back that fails leaves the file as it was: the colours are read all the same.
        const bool kurz = !ablage.empty() && core::Quiet([&] { core::fs::ReplaceFile(pfad, std::string(satz.begin(), satz.end())); }) == 0;
        DateiBeschaedigt(pfad, "Die Datei " + pfad + " (Farbpalette) ist mit" + core::Str(laenge) +
                                   " Bytes weit länger als eine Farbpalette; ihre Farben gelten" +
                                   (ablage.empty() ? ", der Rest wird nicht gelesen."
                                                   : ", die ganze Datei ist als " + ablage + " aufbewahrt" +
                                                         (kurz ? " und hält wieder nur die Farben." : ".")));
    }
    return true;
}

}  // namespace

int32_t palettenfarbe(int16_t fenster, int16_t element)
{
    if (element < 0 || element >= kPalettenEintraege) core::raiseError(core::err::Index);
    return slot(fenster)[static_cast<std::size_t>(element)];
}

void Ladepalette(const std::string& name, int16_t fenster)
{
    const auto schritt = [](const std::function<void()>& fn) { core::Step("Ladepalette ", fn); };
    std::string datei = gross(core::RTrim(name));
    const bool standard = datei == "DEFAULT";
    if (datei.size() < 4 || datei.substr(datei.size() - 4) != ".PAL") datei += ".PAL";
    bool gelesen = false;
    schritt([&] {
        if (DateiDa(datei) != -1) return;
        gelesen = lesen(datei, slot(fenster));
    });
    if (!gelesen && !standard) Ladepalette("DEFAULT", fenster);
    schritt([&] { reparieren(slot(fenster)); });
}

void palette_schreiben(const std::string& name, int16_t fenster)
{
    core::Quiet([&] {
        const auto& p = slot(fenster);
        // A table without a colour (the colour table before the start set it) would read back as
        // NUL bytes: no file is better than one the next load refuses.
        if (ohneFarbe(p)) return;
        std::vector<uint8_t> satz(kPalettenSatzBytes, 0);
        core::FieldWriter w(satz);
        for (int32_t e : p) w.i32(e);
        core::RecordFile f(gross(core::RTrim(name)) + ".pal", kPalettenSatzBytes);
        f.write(1, satz);
    });
}

void farbtabelle_als_palette(const std::string& name)
{
    for (int i = 1; i < kPalettenEintraege; ++i) Paletten[0][static_cast<std::size_t>(i)] = Farbtabelle[i];
    palette_schreiben(name, 0);
}

bool palette_waehlen(int16_t fenster)
{
    if (fenster < 0 || fenster > kChartFensterMax) core::raiseError(core::err::Index);
    std::string& palette = ChartFenster[static_cast<std::size_t>(fenster)].Palette;
    std::string pfad = core::RTrim(palette) + ".pal";
    DateiDialog("Farbpalette Laden", Basispfad, "Farbpaletten|*.pal", pfad, 0);
    if (pfad.empty()) return false;
    std::string name = gross(pfad);
    if (name.size() >= 4 && name.substr(name.size() - 4) == ".PAL") name.resize(name.size() - 4);
    if (const auto trenner = name.find_last_of("\\/"); trenner != std::string::npos) name = name.substr(trenner + 1);
    palette = (name + "        ").substr(0, 8);
    Ladepalette(pfad, fenster);
    return true;
}

void paletten_vorbereiten(int16_t setup)
{
    const std::string name = "SETUP" + IStr(setup);
    for (int w = 1; w <= kChartFensterMax; ++w) {
        std::string& p = ChartFenster[static_cast<std::size_t>(w)].Palette;
        // A name of blanks or of never-written bytes is empty.
        if (p.find_first_not_of(std::string(" \0", 2)) == std::string::npos) p = (name + "        ").substr(0, 8);
    }
    if (DateiDa(name + ".PAL") != -1) {
        if (LogAufDisk != 0) Padd2("Palette speichern");
        farbtabelle_als_palette(name);
    }
    if (DateiDa("DEFAULT.PAL") != -1) farbtabelle_als_palette("DEFAULT");
    for (int16_t w = 1; w <= kChartFensterMax; ++w) {
        if (LogAufDisk != 0) Padd2("lade Palette");
        Ladepalette(core::RTrim(ChartFenster[static_cast<std::size_t>(w)].Palette), w);
    }
}

void ResetPaletten()
{
    for (auto& p : Paletten) p.fill(0);
}

}  // namespace tix
