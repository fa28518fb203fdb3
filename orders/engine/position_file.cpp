// The modules' positions over a restart: IstKon, TNr, IstVariante and AutocloseErfolgt of every
// module in hmodule3.pos beside the module file, rewritten (temporary file and rename) at every
// change, so a restart never trades on top of a position the broker still holds.
#include "orders/engine/engine_access.h"
#include "orders/engine/trader.h"

#include "core/damaged_files.h"
#include "core/program_globals.h"
#include "core/runtime/error_step.h"
#include "core/runtime/file_system.h"
#include "core/runtime/number_guard.h"
#include "core/runtime/number_text.h"
#include "core/runtime/read_report.h"
#include "core/runtime/text_file.h"

namespace tix {

namespace {

std::string positionsDatei() { return Basispfad + "hmodule3.pos"; }

std::string zahlFeld(int32_t v) { return core::Str(v) + " "; }

// The file's text for the present table; unchanged text means nothing to write.
std::string positionsText()
{
    std::string text = zahlFeld(HandelsmodulAnzahl) + "\r\n";
    for (int32_t m = 1; m <= HandelsmodulAnzahl; ++m) {
        const HandelsmodulSatz& h = Handelsmodule[static_cast<size_t>(m)];
        text += zahlFeld(m) + "," + core::TextWriter::Quoted(h.TradeID) + "," + core::TextWriter::Quoted(h.ID) + "," +
                zahlFeld(h.IstKon) + "," + zahlFeld(h.TNr) + "," + zahlFeld(h.IstVariante) + "," +
                zahlFeld(h.AutocloseErfolgt) + "\r\n";
    }
    return text;
}

// What the file keeps of each module, to see cheaply whether anything changed.
std::vector<int32_t> positionsStand()
{
    std::vector<int32_t> stand;
    stand.reserve(static_cast<size_t>(HandelsmodulAnzahl) * 4 + 1);
    stand.push_back(HandelsmodulAnzahl);
    for (int32_t m = 1; m <= HandelsmodulAnzahl; ++m) {
        const HandelsmodulSatz& h = Handelsmodule[static_cast<size_t>(m)];
        stand.insert(stand.end(), {h.IstKon, h.TNr, h.IstVariante, h.AutocloseErfolgt});
    }
    return stand;
}

}  // namespace

void Trader::LiesPositionen()
{
    positionenGeladen_ = true;
    schritt("LiesPositionen f:", [&] {
        // Its count, then one line of two names and five numbers for each module.
        const std::string datei = positionsDatei();
        core::Lesebericht r(datei, GrenzeNachAnzahl(datei, 2 * 1024 + 5 * 16, 0));
        int32_t anzahl = 0;
        if (!r.Zahl(anzahl, core::Zahlbereich{0, 2147483647.0, true}) || !r.Genommen()) {
            LeseberichtMelden(r, "Positionen der Handelsmodule", LeseFolge::ZeilenUebergangen);
            return;
        }
        for (int32_t zeile = 0; zeile < anzahl; ++zeile) {
            int32_t m = 0;
            int16_t kon = 0, tnr = 0, v = 0, erfolgt = 0;
            std::string tradeId, id;
            bool gut = true;
            const auto nimm = [&](bool gelesen) {
                gut = gut && r.Genommen();
                return gelesen;
            };
            if (!nimm(r.Zahl(m, core::zahlbereich::Int32)) || !nimm(r.Text(tradeId)) || !nimm(r.Text(id)) ||
                !nimm(r.Zahl(kon, core::zahlbereich::Int16)) || !nimm(r.Zahl(tnr, core::zahlbereich::Int16)) ||
                !nimm(r.Zahl(v, core::zahlbereich::Int16)) || !nimm(r.Zahl(erfolgt, core::zahlbereich::Int16))) {
                r.Vorzeitig();
                break;
            }
            // A module's line that cannot be read restores nothing; the file is named below.
            if (!gut) continue;
            const bool passt = m >= 1 && m <= HandelsmodulAnzahl && Handelsmodule[static_cast<size_t>(m)].TradeID == tradeId &&
                               Handelsmodule[static_cast<size_t>(m)].ID == id;
            if (!passt) {
                if (kon != 0)
                    warning("Position von Modul" + core::Str(m) + " " + tradeId + "/" + id + " (" + core::Str(kon) +
                            ") nicht übernommen - Modul geändert! Bitte prüfen!");
                continue;
            }
            HandelsmodulSatz& h = Handelsmodule[static_cast<size_t>(m)];
            h.IstKon = kon;
            h.TNr = tnr;
            h.IstVariante = static_cast<uint8_t>(v >= 0 && v <= 4 ? v : 0);
            h.AutocloseErfolgt = erfolgt != 0 ? 1 : 0;
            h.Geaendert = -1;
            ModulGridNeu = -1;
            if (kon != 0)
                warning("Offene Position von Modul" + core::Str(m) + " " + h.TradeID + " wiederhergestellt:" +
                        core::Str(kon) + " Kontrakte");
        }
        LeseberichtMelden(r, "Positionen der Handelsmodule", LeseFolge::ZeilenUebergangen);
    });
    positionenStand_ = positionsStand();
}

void Trader::SichernPositionen()
{
    if (!positionenGeladen_) return;
    std::vector<int32_t> stand = positionsStand();
    if (stand == positionenStand_) return;
    schritt("SichernPositionen f:", [&] {
        core::TextWriter w(positionsDatei());
        w.put(positionsText());
        w.commit();
        positionenStand_ = std::move(stand);
    });
}

}  // namespace tix
