/*
 * Carries out the menu commands that need no window of their own: two text exports from the loaded
 * quotes, the deletion of stored results, the check before quote editing and the repair of colour
 * tables. The functions keep no state between calls; they work on the model or table passed in and
 * report refusals in message boxes.
 */
#include "apps/tester/frame/menu_actions.h"

#include "apps/tester/frame/neighbours.h"
#include "apps/tester/frame/tester_model.h"
#include "apps/tester/frame/utilities.h"
#include "apps/tester/systems/system_store.h"
#include "core/boxes.h"
#include "core/runtime/error_step.h"
#include "core/runtime/file_system.h"
#include "core/runtime/number_text.h"
#include "core/runtime/text_file.h"

namespace trev {

namespace {
std::string ma_druck(double v) { return core::Str(v) + " "; }
}  // namespace

void IndikatorListe(TesterModel& m, Nachbarn& n)
{
    // Counts the filled formula slots from 1 up to the first empty one, so a formula behind a gap
    // is not listed.
    int formeln = 0;
    while (formeln < 12 && !m.AktSystem.Formeln[static_cast<size_t>(formeln + 1)].empty()) ++formeln;
    core::TextWriter w("trevalon.ind");
    w.line(" 1:Close");
    for (int k = 1; k <= formeln; ++k) w.line(core::Str(static_cast<int16_t>(k + 1)) + ":" + m.AktSystem.Formeln[static_cast<size_t>(k)]);
    w.line("");
    SanduhrAn();
    w.line("Daten von " + ma_druck(m.VonBar) + " bis " + ma_druck(m.BisBar));
    for (int32_t i = 1; i <= m.BisBar - m.VonBar + 1; ++i) {
        // Prices are addressed by absolute bar, formula results by position in the range: with
        // VonBar 101, i = 1 reads price bar 101 but row 1 of the formula matrices.
        const int32_t bar = m.VonBar + i - 1;
        const std::string nr = std::string(5, ' ') + core::StrTrim(bar);
        // Keeps the last five characters, so 42 is padded to five places and 123456 appears as
        // 23456.
        std::string z = nr.substr(nr.size() - 5) + WertText8(m.kurse.feld(bar, 1)) + " ";
        for (int k = 1; k <= formeln; ++k) {
            const Kursmatrix& mat = k <= 6 ? m.FormelMatrix1 : m.FormelMatrix2;
            // Formulas 1 to 6 lie in the first matrix, 7 to 12 in the second: formula 8 is column
            // 2 there. A cell the matrix does not hold is written as 0.
            const int spalte = k <= 6 ? k : k - 6;
            z += Auffuellen(WertText8(mat.enthaelt(i, spalte) ? mat.at(i, spalte) : 0.0f), 8) + " ";
        }
        w.line(z);
    }
    core::Quiet([&] { w.commit(); });
    n.zeigeText(core::fs::CurrentFolder() + "trevalon.ind");
    SanduhrAus();
}

bool AsciiExport(TesterModel& m)
{
    const KursModell& k = m.kurse;
    const auto x = k.KursdateiName.rfind(".X");
    if (x == std::string::npos) {
        Meldung("Nur mit X-Dateien möglich");
        return false;
    }
    if (m.einst.KompressionVerwenden > 1) {
        Meldung("Daten nicht komprimieren !");
        return false;
    }
    const Sanduhr sanduhr;
    const std::string hinten = k.KursdateiName.substr(x + 2);
    // The interval comes from the file extension, and a trailing H multiplies the number by 100:
    // "ABC.X5" gives 5, "ABC.X2H" gives 200.
    const double intervall = !hinten.empty() && hinten.back() == 'H' ? core::Val(hinten) * 100 : core::Val(hinten);
    std::string datei = k.KursdateiName.substr(0, k.KursdateiName.rfind('.') + 1) + "ASC";
    if (Existiert(datei) == -1) {
        datei = DateiWahl("Die Datei existiert bereits.Bitte einen anderen Dateinamen eingeben", "*.asc", "ASC-Dateien|*.asc", "", true);
        if (datei.empty()) return false;
    }
    const std::string name = k.KursdateiKopf.substr(0, k.KursdateiKopf.find(' '));
    core::TextWriter w(datei);
    w.line("QV-ZENT-EXPORTDATEI SDTCHLVMBA12345");
    w.line("MIN=" + core::StrTrim(intervall));
    for (int32_t i = 1; i <= m.BisBar; ++i) {
        const std::string zeit = k.BarZeitText(i);
        // The time text is split after its sixth character. The min keeps substr from throwing
        // when the text is shorter; the second field is then empty.
        std::string z = name + ";" + zeit.substr(0, 6) + ";" + zeit.substr(std::min<size_t>(6, zeit.size()));
        for (int f = 1; f <= 12; ++f) z += ";" + core::Str(k.feld(i, f));
        w.line(z);
    }
    w.commit();
    return true;
}

void ErgebnislistenLoeschen()
{
    if (tix::Frage("Sollen wirklich alle alten Ergebnisdateien gelöscht werden ??") != tix::kAntwortJa) return;
    // Each folder has its own Quiet, so an error in one does not keep the remaining folders from
    // being cleared.
    for (int n = 1; n <= 120; ++n) core::Quiet([&] { LoescheDatei(SystemOrdner(n) + "*.s*"); });
}

bool KursbearbeitungMoeglich(const TesterModel& m)
{
    // With no quote file loaded the refusal is silent; the two cases below explain themselves in a
    // message.
    if (m.kurse.KursdateiName.empty()) return false;
    if (m.kurse.LkoGeladen == 1) {
        Meldung("Bei LKO-Dateien ist die Kursbearbeitung leider nicht möglich");
        return false;
    }
    if (m.kurse.Kompressionsfaktor != 1) {
        Meldung("Keine Kursbarbeitung bei komprimierten Daten möglich !");
        return false;
    }
    return true;
}

// Slots 0 to 2 are compared with the text colour in slot 3. The all-zero case must come first: its
// result already differs from black, so the second test leaves it alone, whereas in reverse order
// such a table would turn silver and white.
void FarbenKorrigieren(std::array<int32_t, 13>& f)
{
    if (f[0] == 0 && f[1] == 0 && f[2] == 0 && f[3] == 0) {
        f[0] = f[1] = f[2] = f[4] = 0xC0FFFF;
        f[3] = 0x000000;
    }
    if (f[0] == f[3] || f[1] == f[3] || f[2] == f[3]) {
        f[0] = 0xC0C0C0;
        f[1] = f[2] = 0xFFFFFF;
        f[3] = 0x000000;
    }
}

std::array<int32_t, 8> FarbenZuruecksetzen()
{
    return {0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0x000000, 0xC0C0C0, 0x000000, 0x0000FF, 0xFF0000};
}

}  // namespace trev
