/*
 * Holds the rules behind the zone dialog, working on the global table Zonen, whose dated zones
 * 1..ZAnzahl are kept in ascending order of Splitdatum behind zone 0. Laden and CheckNewZones only
 * fill the input texts; NeueZone checks those texts and the intervals before it shifts or writes a
 * zone, and ZoneLoeschen closes the gap it leaves. Edits set Bearbeitet, which Ok turns into
 * ZonenGeaendert for the caller; Abbruch reports 0 and leaves the table as edited.
 */
#include "datawindows/zones/zone_editor.h"

#include "core/boxes.h"
#include "core/damaged_files.h"
#include "core/date_texts.h"
#include "core/file_helpers.h"
#include "core/number_fields.h"
#include "core/text_helpers.h"
#include "core/runtime/cp1252.h"
#include "core/runtime/date_serial.h"
#include "core/runtime/error_step.h"
#include "core/runtime/number_text.h"
#include "core/runtime/read_report.h"
#include "core/runtime/text_file.h"
#include "data/securities/wp_satz.h"

#include <cmath>

namespace tix {

int16_t ZonenGeaendert = 0;

int16_t ZonenIntervalle[4] = {};
int16_t ZonenWPNr = 0;

namespace zone_editor_detail {

std::string zedTrim(const std::string& s)
{
    const auto a = s.find_first_not_of(' ');
    if (a == std::string::npos) return {};
    const auto b = s.find_last_not_of(' ');
    return s.substr(a, b - a + 1);
}

std::string zedZwei(int v) { return ZweiStellen(static_cast<int16_t>(v)); }

}  // namespace zone_editor_detail

std::string ZonenZeile(const ZoneSatz& z)
{
    using namespace zone_editor_detail;
    const core::DateParts d = core::SplitDate(z.Splitdatum);
    const float start = z.ZHStartMinuten / 60.0f;
    const float ende = start + z.ZHMinutenDauer / 60.0f;
    std::string jahr = std::to_string(d.year);
    while (jahr.size() < 4) jahr.insert(0, "0");
    return zedZwei(d.day) + "." + zedZwei(d.month) + "." + jahr + "\t" + StundenText(start) + "-" +
           StundenText(ende) + " ";
}

std::vector<std::string> ZonenZeilen(const ZonenTabelle& t)
{
    std::vector<std::string> zeilen;
    // A count outside 0..10 is clamped so the loop stays inside the table; zone 0 gives a line
    // even when the count is 0.
    const int n = std::clamp<int>(t.ZAnzahl, 0, kMaxZonen);
    for (int z = 0; z <= n; ++z) zeilen.push_back(ZonenZeile(t.Zone[z]));
    return zeilen;
}

void ZonenEditor::Laden()
{
    Bearbeitet = 0;
    CheckNewZones();
}

void ZonenEditor::CheckNewZones()
{
    using namespace zone_editor_detail;
    if (DateiDa("newzones.dat") == 0) return;
    std::string eigen;
    if (ZonenWPNr >= 0 && ZonenWPNr < static_cast<int>(WPTabelle.size()))
        eigen = core::Cp1252Upper(zedTrim(WPTabelle[ZonenWPNr].LorbaneTicker));
    // One zone a line: a ticker prefix, a date and two hours; far more lines than securities.
    core::Lesebericht datei("newzones.dat", std::size_t{10000} * 256, core::Lesebericht::Einteilung::Zeilen);
    std::string zeile;
    while (datei.Zeile(zeile)) {
        if (!datei.Genommen()) continue;
        bool gefunden = false;
        // The return in the lambda ends this line only, so gefunden carries a hit out to the loop.
        core::Step("CheckNewZones", [&] {
            std::vector<std::string> teile;
            int16_t anzahl = 0;
            Teile(zeile, teile, 10, ";", anzahl);
            // The parts count from 1. A short line is padded, so a missing hour becomes an empty
            // text and not an access past the end.
            teile.resize(std::max<std::size_t>(teile.size(), 5));
            const std::string praefix = core::Cp1252Upper(zedTrim(teile[1]));
            if (eigen.compare(0, praefix.size(), praefix) != 0 || praefix.size() > eigen.size()) return;
            Text1 = teile[2];
            Text2 = teile[3];
            Text3 = teile[4];
            Command1Aktiv = true;
            gefunden = true;
        });
        if (gefunden) break;
    }
    LeseberichtMelden(datei, "neue Zonen", LeseFolge::ZeilenUebergangen);
}

void ZonenEditor::Text1Geaendert(const std::string& text)
{
    Text1 = text;
    Command1Aktiv = true;
}

bool ZonenEditor::NeueZone()
{
    bool hinzu = false;
    const int16_t vorher = Bearbeitet;
    if (Zonen.ZAnzahl >= kMaxZonen) {
        Hinweis("Es sind maximal " + std::to_string(kMaxZonen) + " Zonen möglich!", 0);
    } else {
        // Both hours first: a value the zone record cannot hold adds nothing and moves no zone.
        Zahleingabe e;
        double startStunden = 0, dauerStunden = 0;
        // 32767 / 60 is about 546.1 hours, so the minutes fit int16_t. A text that does not begin
        // with a number is not checked and counts as 0.
        if (core::BeginntMitZahl(Text2)) e.feld("Startzeit (Std.)", Text2, {-32768.0 / 60.0, 32767.0 / 60.0}, startStunden);
        if (core::BeginntMitZahl(Text3)) e.feld("Dauer (Std.)", Text3, {0, 32767.0 / 60.0}, dauerStunden);
        if (!e.melden()) return false;
        Bearbeitet = 1;
        const int32_t datum = static_cast<int32_t>(core::Int(TTMMJJzuDatum(Text1)));
        bool fehler = false;
        const int wt = core::Weekday(datum);
        if (wt == 1 || wt == 7) {
            Hinweis("Keine Zone am Wochenende beginnen lassen !", 0);
            fehler = true;
        }
        // Faults are collected, so each unsuitable interval gets its notice before the return.
        for (int i = 1; i <= 3; ++i) {
            if (ZonenIntervalle[i] == -1) continue;
            const float q = static_cast<float>(dauerStunden * 60.0) / static_cast<float>(ZonenIntervalle[i]);
            // 480 / 15 = 32 fits, 480 / 25 = 19.2 does not. isfinite catches an interval of 0,
            // which gives infinity or NaN.
            if (!std::isfinite(q) || q != std::floor(q)) {
                Hinweis("Keine passende Dauer für das vorgegebenen Minutenintervall" + core::Str(ZonenIntervalle[i]) +
                            "Minuten !",
                        0);
                fehler = true;
            }
        }
        if (fehler) return false;

        int neu = Zonen.ZAnzahl + 1;
        // Ascending order means an equal date is met before any later one, so a duplicate is
        // refused before zones have moved.
        for (int j = 1; j <= Zonen.ZAnzahl; ++j) {
            if (Zonen.Zone[j].Splitdatum == datum) {
                Hinweis("Nicht zweimal dasselbe Datum eingeben !", 0);
                // The refused date changes nothing; zones edited before stay to be saved.
                Bearbeitet = vorher;
                return false;
            }
            if (Zonen.Zone[j].Splitdatum > datum) {
                // From the top down, so that no zone is overwritten before it is copied; the count
                // was below 10, so the last target is at most 10.
                for (int m = Zonen.ZAnzahl; m >= j; --m) Zonen.Zone[m + 1] = Zonen.Zone[m];
                neu = j;
                break;
            }
        }
        ZoneSatz& z = Zonen.Zone[neu];
        z.ZHStartMinuten = core::CInt(startStunden * 60.0);
        z.ZHMinutenDauer = core::CInt(dauerStunden * 60.0);
        z.Splitdatum = datum;
        for (int k = 1; k <= 3; ++k) {
            z.ZKInt[k] = ZonenIntervalle[k] == -1 ? static_cast<float>(z.ZHMinutenDauer)
                                                  : static_cast<float>(ZonenIntervalle[k]);
            // 510 minutes at 15 give 34 bars; the test for 0 avoids a division by zero when a
            // session-long bar has length 0.
            z.ZKIntJeTag[k] = z.ZKInt[k] != 0 ? core::CInt(z.ZHMinutenDauer / z.ZKInt[k]) : int16_t{0};
        }
        ++Zonen.ZAnzahl;
        hinzu = true;
    }
    // Reached after an added zone or a full table; the other refusals return earlier and leave the
    // button enabled.
    Command1Aktiv = false;
    return hinzu;
}

bool ZonenEditor::ZoneLoeschen(int index)
{
    if (index <= 0 || index > Zonen.ZAnzahl) {
        Hinweis("Die erste Zone muß bleiben!", 0);
        return false;
    }
    for (int m = index; m < Zonen.ZAnzahl; ++m) Zonen.Zone[m] = Zonen.Zone[m + 1];
    --Zonen.ZAnzahl;
    Bearbeitet = 1;
    return true;
}

void ZonenEditor::Ok()
{
    // Without an edit the value is left alone, because the security dialog may have set it itself.
    if (Bearbeitet != 0) ZonenGeaendert = kZonenGespeichert;
}

void ZonenEditor::Abbruch() { ZonenGeaendert = 0; }

void ResetZonenEditor()
{
    for (auto& i : ZonenIntervalle) i = 0;
    ZonenWPNr = 0;
    ZonenGeaendert = 0;
}

}  // namespace tix
