/*
 * Turns the list of trade results into a running profit curve and stores that curve as if it were
 * the price series of a security. The line builders each add up Gewinn in list order and format
 * one line per record. GvExport checks the name, finds or creates the security, writes two of
 * these line sets to files and then hands the files to the import callbacks in ExportSchritte.
 */
#include "systems/vudi/vudi_export.h"

#include <cmath>

#include "core/date_texts.h"
#include "core/runtime/number_text.h"
#include "core/runtime/paths.h"
#include "core/runtime/text_file.h"
#include "core/text_helpers.h"
#include "datawindows/securities/neu_datei_logic.h"

namespace vudi {

std::vector<std::string> GvTextZeilen(const std::vector<GVSatz>& gv, const std::string& ticker)
{
    std::vector<std::string> z;
    float summe = 0;
    const std::string t = core::Trim(ticker);
    for (const auto& g : gv) {
        // The sum includes the current record, so results 2 and -0.5 give the curve values 2 and
        // 1.5.
        summe += g.Gewinn;
        z.push_back(t + "," + tix::TagTTMMJJ(g.Zeit) + "," + core::Str(summe) + "," + core::Str(g.Gewinn));
    }
    return z;
}

std::vector<std::string> GvAscZeilen(const std::vector<GVSatz>& gv, const std::string& name)
{
    // Three header lines precede the data, so even an empty list yields three lines.
    std::vector<std::string> z{"QV-ZENT-EXPORTDATEI SDTCV", "MIN=60", "'erzeugt aus Tickdaten"};
    float summe = 0;
    for (const auto& g : gv) {
        summe += g.Gewinn;
        z.push_back(name + ";" + tix::ZeitStempel12(g.Zeit) + ";080100;" + core::Str(summe) + ";" + core::Str(g.Gewinn));
    }
    return z;
}

std::vector<std::string> GvAstZeilen(const std::vector<GVSatz>& gv, const std::string& name)
{
    std::vector<std::string> z;
    float summe = 0;
    auto zwei = [](int64_t v) { return std::string(v < 10 ? "0" : "") + std::to_string(v); };
    for (const auto& g : gv) {
        summe += g.Gewinn;
        // Whole seconds are split into two-digit parts: 34205 gives 9, 30 and 5, written as
        // 093005.
        const int64_t n = static_cast<int64_t>(std::floor(g.Zeit));
        const int64_t hh = n / 3600, mm = (n - 3600 * hh) / 60, ss = n - 3600 * hh - 60 * mm;
        z.push_back(name + ";030102;" + zwei(hh) + zwei(mm) + zwei(ss) + ";" + core::Str(summe) + "; 1; 0; 0");
    }
    return z;
}

tix::VorgabeSatz ExportVorgabe(const std::string& name)
{
    tix::VorgabeSatz v;
    v.Boersenplatz = 36;
    v.Ticker = v.Ordner = v.Name = name;
    v.Start = 8;
    v.Dauer = 1;
    v.Ticks = 1000;
    // Elements 1 to 3 are set; element 0 keeps its default.
    for (int k = 1; k <= 3; ++k) {
        v.Intervall[k] = 60;
        v.Tage[k] = 1000;
    }
    v.GDStart = 100;
    v.BisTicker = "XX:" + name;
    v.TenforeTicker = "XX:" + name;
    v.SatQuoteTicker = "XX:" + name;
    v.LorbaneTicker = "XX:" + name;
    return v;
}

bool GvExport(const std::vector<GVSatz>& gv, const std::string& roh, ExportSchritte& s)
{
    const std::string name = core::Trim(roh);
    // The name becomes a folder of the program: a bare folder name only.
    if (!core::SafeName(name)) {
        if (s.Meldung)
            s.Meldung("Ungültiger Exportname: " + name);
        return false;
    }
    int16_t t = s.FindeWertpapier ? s.FindeWertpapier(name) : 0;
    if (t > 0) {
        // Without a Frage callback the answer counts as no, so existing prices are never deleted
        // unconfirmed.
        if (!s.Frage || !s.Frage("Kurse von " + name + " löschen und durch die Gewinnkurve ersetzen?"))
            return false;
        if (s.KurseLoeschen)
            s.KurseLoeschen(t);
    } else {
        // The count must be taken before creating, because only its growth shows success; without
        // Anzahl both counts are 0 and the export stops.
        const int16_t vorher = s.Anzahl ? s.Anzahl() : 0;
        if (s.ErzeugeWP)
            s.ErzeugeWP(name);
        const int16_t nachher = s.Anzahl ? s.Anzahl() : 0;
        if (nachher <= vorher) {
            if (s.Meldung)
                s.Meldung("Es ist ein Fehler aufgetreten - Abbruch!");
            return false;
        }
        // The new count serves as the index, which relies on the new security being appended last.
        t = nachher;
    }
    core::WriteLines("VUDI_GV.ASC", GvAscZeilen(gv, name));
    core::WriteLines("VUDI.AST", GvAstZeilen(gv, name));
    if (s.Importiere)
        s.Importiere("VUDI_GV.ASC");
    if (s.LayoutImport)
        s.LayoutImport("VUDI.AST");
    if (s.ChartZeigen)
        s.ChartZeigen(t);
    return true;
}

}  // namespace vudi
