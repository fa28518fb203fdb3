/*
 * Keeps the texts, logs and lists that the tester shows, and tells registered observers which kind
 * of data changed. The setters store first and then call `melde`, so an observer that reads the
 * model back sees the new value. `Auswahlliste` bypasses this path and reports through its own
 * `gewaehlt` callback.
 */
#include "apps/tester/frame/tester_model.h"

#include "core/runtime/number_text.h"

namespace trev {

void Auswahlliste::waehle(int i)
{
    if (i < 0 || i >= anzahl()) return;
    index = i;
    text = eintraege[static_cast<size_t>(i)];
    // Runs last so that the handler already finds the new `index` and `text`.
    if (gewaehlt) gewaehlt(i);
}

void Auswahlliste::fuelle(std::vector<std::string> neu)
{
    eintraege = std::move(neu);
    // The old index could point past the new entries. `text` keeps its former value and `gewaehlt`
    // is not called.
    index = -1;
}

TesterModel::TesterModel()
{
    Positionsnamen = {"OUT", "GO LONG", "LONG", "EXIT LONG", "OUT", "GO SHORT", "SHORT", "EXIT SHORT"};
    Ausstiegsnamen = {"Close",    "Profit Take", "Money Management", "Breakeven",
                      "Trailing", "Inactivity",  "Overnight",        "Close Last Open Position"};
}

void TesterModel::melde(Aenderung a)
{
    // Observers may register others while they run; a copy keeps the loop valid.
    const auto liste = beobachter_;
    for (const auto& b : liste) b(a);
}

void TesterModel::setzeStatus(const std::string& text)
{
    Statuslabel = text;
    melde(Aenderung::Status);
}

void TesterModel::setzeCaption(const std::string& text)
{
    Caption = text;
    melde(Aenderung::Caption);
}

void TesterModel::protokoll(const std::string& zeile)
{
    Protokollzeilen.push_back(zeile);
    melde(Aenderung::Protokoll);
}

Fortschrittsbild& TesterModel::fortschrittsbild()
{
    // Lets callers use the reference without a null check; this fallback is shared by all models,
    // so values written to it persist.
    static Fortschrittsbild keines;
    return fortschritt ? *fortschritt : keines;
}

Fortschrittsbild& TesterModel::makroFortschrittsbild()
{
    static Fortschrittsbild keines;
    return makroFortschritt ? *makroFortschritt : keines;
}

void TesterModel::makroLog(const std::string& zeile)
{
    MakroLog.push_back(zeile);
    melde(Aenderung::Makro);
}

void TesterModel::makroStatus(const std::string& text)
{
    MakroStatus = text;
    melde(Aenderung::Makro);
}

std::string VersionsText()
{
    return "V." + core::StrTrim(int32_t{TREV_VERSION_MAJOR}) + "." + core::StrTrim(int32_t{TREV_VERSION_MINOR}) + "." +
           core::StrTrim(int32_t{TREV_VERSION_REVISION});
}

std::string TesterCaption() { return "Trevalon-32 " + VersionsText(); }

}  // namespace trev
