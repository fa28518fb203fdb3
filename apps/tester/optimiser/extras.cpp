#include "apps/tester/optimiser/extras.h"

#include "apps/tester/frame/tester_model.h"
#include "core/file_helpers.h"
#include "core/runtime/number_text.h"
#include "core/runtime/text_file.h"

#include <cmath>
#include <exception>

namespace trev {

OptiExtras::OptiExtras(const TesterModel& m, const std::vector<std::string>& liste) : m_(m), liste_(liste)
{
    Dateiname = m.Kursliste.text;
    if (Dateiname.size() >= 3) Dateiname[Dateiname.size() - 3] = 'D';
    Label1 = "Zeilen (max:" + core::Str(static_cast<int32_t>(liste.size()) - 2) + ")";
}

std::string OptiExtras::Kopfzeile() const
{
    return "System " + m_.Systemliste.text + " " + m_.Kursliste.text + " " + m_.kurse.BarZeitText(m_.VonBar).substr(0, 6) +
           "-" + m_.kurse.BarZeitText(m_.BisBar).substr(0, 6);
}

// The tester works in its program folder, the current folder, so a bare name lands there.
std::string OptiExtras::Pfad() const { return Dateiname; }

bool OptiExtras::Schreiben(bool anhaengen)
{
    // Halves go to the even neighbour; a count beyond the list writes the lines there are.
    const double n = std::nearbyint(core::Val(Anzahl));
    const size_t ergebnisse = liste_.size() > 2 ? liste_.size() - 2 : 0;
    const size_t zeilen = n <= 0 ? 0 : static_cast<size_t>(std::min<double>(n, static_cast<double>(ergebnisse)));
    try {
        core::TextWriter w(Pfad(), anhaengen);
        w.line(Kopfzeile());
        if (!Anmerkung.empty()) w.line("'" + Anmerkung);
        for (size_t i = 0; i < zeilen; ++i) w.line(liste_[i + 2]);
        w.commit();
    } catch (const std::exception&) {
        Label1 = "Datei " + Dateiname + " nicht gespeichert";
        return false;
    }
    Label1 = "Datei " + Dateiname + " gespeichert";
    return true;
}


}  // namespace trev
