/*
 * Loads and saves the capture job table and the parameter record, and turns a list selection into
 * a number and back. The jobs travel as one text line per entry of CaptureTabelle, the parameters
 * as a single fixed-size binary record held in CapturePara. Both are globals that loading
 * overwrites and saving reads, so a caller changes them in place and then saves. Each file is
 * handled in its own quiet step, which keeps trouble with one from stopping the other.
 */
#include "addons/capture/capture_settings.h"

#include <algorithm>
#include <cmath>

#include "core/damaged_files.h"
#include "core/file_helpers.h"
#include "core/number_texts.h"
#include "core/runtime/error_step.h"
#include "core/runtime/number_guard.h"
#include "core/runtime/number_text.h"
#include "core/runtime/read_report.h"
#include "core/runtime/record_file.h"
#include "core/runtime/text_file.h"
#include "core/runtime/text_trim.h"
#include "core/text_helpers.h"

namespace tix {

std::array<CaptureSatz, kCaptureJobs> CaptureTabelle;
CaptureParaSatz CapturePara;

// Fields have no tags, so their order and widths are the format: three 16-bit values fill bytes 0
// to 5, HeaderPrefix 6 to 8, Rahmenbreite 9 and 10, and JpegQualitaet ends at byte 67. A changed
// width shifts everything after it and must be matched in UnpackCaptureParaSatz and
// kCaptureParaBytes.
void PackCaptureParaSatz(const CaptureParaSatz& p, std::span<uint8_t> out)
{
    core::FieldWriter w(out);
    w.i16(p.Reserve1);
    w.i16(p.Reserve2);
    w.i16(p.EchterFenstertext);
    w.text(p.HeaderPrefix, 3);
    w.i16(p.Rahmenbreite);
    w.i16(p.Leistenhoehe);
    w.text(p.Zeichensatz, 20);
    w.f32(p.Schriftgroesse);
    w.i16(p.Fett);
    w.i32(p.Hintergrund);
    w.i32(p.Textfarbe);
    w.i32(p.ObenWeg);
    w.i32(p.UntenWeg);
    w.i32(p.LinksWeg);
    w.i32(p.RechtsWeg);
    w.text(p.AusschnittPrefix, 3);
    w.i16(p.JpegQualitaet);
}

// Reads must run in exactly the order PackCaptureParaSatz writes, since the reader only moves
// forward.
CaptureParaSatz UnpackCaptureParaSatz(std::span<const uint8_t> in)
{
    core::FieldReader r(in);
    CaptureParaSatz p;
    p.Reserve1 = r.i16();
    p.Reserve2 = r.i16();
    p.EchterFenstertext = r.i16();
    p.HeaderPrefix = r.text(3);
    p.Rahmenbreite = r.i16();
    p.Leistenhoehe = r.i16();
    p.Zeichensatz = r.text(20);
    p.Schriftgroesse = r.f32();
    p.Fett = r.i16();
    p.Hintergrund = r.i32();
    p.Textfarbe = r.i32();
    p.ObenWeg = r.i32();
    p.UntenWeg = r.i32();
    p.LinksWeg = r.i32();
    p.RechtsWeg = r.i32();
    p.AusschnittPrefix = r.text(3);
    p.JpegQualitaet = r.i16();
    return p;
}

void LoadCaptureData()
{
    core::Quiet([] {
        // 41 lines of two texts of at most an edit field and three whole numbers.
        core::Lesebericht l(kCaptureIni, std::size_t{kCaptureJobs} * (2 * 1024 + 3 * 16), core::Lesebericht::Einteilung::Zeilen);
        for (CaptureSatz& c : CaptureTabelle) {
            std::string zeile;
            // A line with control characters keeps the job in force; a missing line reads as empty.
            if (l.Zeile(zeile) && !l.Genommen()) continue;
            // Parts are counted from 1 here: 1 and 2 are the texts, 3 to 5 the numbers.
            std::vector<std::string> teile;
            int16_t anzahl = 0;
            Teile(zeile, teile, 100, ";", anzahl);
            auto teil = [&](size_t i) { return i < teile.size() ? teile[i] : std::string(); };
            auto ganz = [&](size_t i, int32_t alt) {
                // A value the line does not have (a missing line) reads as 0; one emptied is damage.
                if (i > static_cast<size_t>(std::max<int16_t>(anzahl, 0))) return int32_t{0};
                const auto w = l.Wert(teil(i), core::zahlbereich::Int32);
                return w ? static_cast<int32_t>(*w) : alt;
            };
            c.Basisname = Entferne(teil(1), "\"");
            c.Header = Entferne(teil(2), "\"");
            c.Breite = ganz(3, c.Breite);
            c.Hoehe = ganz(4, c.Hoehe);
            c.Varianten = ganz(5, c.Varianten);
        }
        LeseberichtMelden(l, "Bildexport-Aufträge", LeseFolge::WerteErsetzt);
    });
    // Without this file CapturePara keeps what it holds, whereas a missing job file empties the
    // table.
    if (DateiDa(kCaptureIn2)) {
        core::Quiet([] {
            core::RecordFile f(kCaptureIn2, kCaptureParaBytes, core::RecordFile::Mode::Read);
            std::array<uint8_t, kCaptureParaBytes> rec{};
            f.read(1, rec);
            // Assigned only once the read has returned, so an error raised there leaves the old
            // record in force.
            CapturePara = UnpackCaptureParaSatz(rec);
        });
    }
}

void SaveCaptureData()
{
    core::Quiet([] {
        core::TextWriter w(kCaptureIni);
        for (const CaptureSatz& c : CaptureTabelle)
            w.line("\"" + c.Basisname + "\";\"" + c.Header + "\";" + core::Str(c.Breite) + ";" + core::Str(c.Hoehe) + ";" +
                   core::Str(c.Varianten));
        w.commit();
    });
    core::Quiet([] {
        core::RecordFile f(kCaptureIn2, kCaptureParaBytes);
        std::array<uint8_t, kCaptureParaBytes> rec{};
        PackCaptureParaSatz(CapturePara, rec);
        f.write(1, rec);
    });
}

void NamenFestlegen()
{
    // Entry 2 becomes C1 and 31 C30, entry 32 becomes WS1 and 36 WS5. Entries 37 to 40 keep their
    // Basisname, and Varianten is left alone throughout.
    for (int i = 0; i < kCaptureJobs; ++i) {
        CaptureSatz& c = CaptureTabelle[static_cast<size_t>(i)];
        c.Header.clear();
        c.Breite = 0;
        c.Hoehe = 0;
        if (i == 0) c.Basisname = "AW1";
        else if (i == 1) c.Basisname = "AW2";
        else if (i <= 31) c.Basisname = "C" + core::Trim(IStr(static_cast<int16_t>(i - 1)));
        else if (i <= 36) c.Basisname = "WS" + core::Trim(IStr(static_cast<int16_t>(i - 31)));
    }
}

// An entry must appear once only: {2, 2} would add up to 8, which reads back as entry 3. An empty
// list gives 0.
double CaptureAuswahlAus(const std::vector<int>& eintraege)
{
    double summe = 0;
    for (int i : eintraege) summe += std::ldexp(1.0, i);
    return summe;
}

std::vector<int> CaptureAuswahlEintraege(double auswahl)
{
    std::vector<int> e;
    // Dividing by 2^i and taking the floor moves bit i to the units place, where an odd result
    // means selected. For 5 the quotients are 5, 2, 1 and then 0, giving {0, 2}. A double holds
    // sums up to 2^37 exactly, which a 32-bit integer could not.
    for (int i = 0; i <= 36; ++i)
        if (std::fmod(std::floor(auswahl / std::ldexp(1.0, i)), 2.0) == 1.0) e.push_back(i);
    return e;
}

}  // namespace tix
