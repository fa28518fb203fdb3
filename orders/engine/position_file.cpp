// The modules' positions over a restart: IstKon, TNr, IstVariante and AutocloseErfolgt of every
// module in hmodule3.pos beside the module file, rewritten (temporary file and rename) at every
// change, so a restart never trades on top of a position the broker still holds.
#include "orders/engine/engine_access.h"
#include "orders/engine/trader.h"

#include "core/program_globals.h"
#include "core/runtime/error_step.h"
#include "core/runtime/file_system.h"
#include "core/runtime/number_text.h"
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
        core::TextReader r(positionsDatei());
        if (!r.ok()) return;
        const auto anzahl = r.number();
        if (!anzahl) return;
        for (int32_t zeile = 0; zeile < static_cast<int32_t>(*anzahl); ++zeile) {
            const auto nr = r.number();
            const auto tradeId = r.field();
            const auto id = r.field();
            const auto istKon = r.number();
            const auto tnr = r.number();
            const auto variante = r.number();
            const auto erfolgt = r.number();
            if (!erfolgt) break;
            const int32_t m = core::CLng(*nr);
            const int16_t kon = core::CInt(*istKon);
            const bool passt = m >= 1 && m <= HandelsmodulAnzahl && Handelsmodule[static_cast<size_t>(m)].TradeID == *tradeId &&
                               Handelsmodule[static_cast<size_t>(m)].ID == *id;
            if (!passt) {
                if (kon != 0)
                    warning("Position von Modul" + core::Str(m) + " " + *tradeId + "/" + *id + " (" + core::Str(kon) +
                            ") nicht übernommen - Modul geändert! Bitte prüfen!");
                continue;
            }
            HandelsmodulSatz& h = Handelsmodule[static_cast<size_t>(m)];
            h.IstKon = kon;
            h.TNr = core::CInt(*tnr);
            const int16_t v = core::CInt(*variante);
            h.IstVariante = static_cast<uint8_t>(v >= 0 && v <= 4 ? v : 0);
            h.AutocloseErfolgt = *erfolgt != 0 ? 1 : 0;
            h.Geaendert = -1;
            ModulGridNeu = -1;
            if (kon != 0)
                warning("Offene Position von Modul" + core::Str(m) + " " + h.TradeID + " wiederhergestellt:" +
                        core::Str(kon) + " Kontrakte");
        }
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
