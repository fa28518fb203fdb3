#include "apps/tester/frame/neighbours.h"

#include "apps/tester/frame/utilities.h"

#include "apps/tester/systems/formula_scan.h"
#include "apps/tester/systems/system_store.h"
#include "core/file_helpers.h"

namespace trev {

Nachbarn::Nachbarn()
    : keinOptimierer_(std::make_unique<OptimiererFenster>()), keinChart_(std::make_unique<ChartFenster>()),
      eigeneAblage_(std::make_unique<Systemablage>())
{
    optimierer = keinOptimierer_.get();
    chart = keinChart_.get();
    ablage = eigeneAblage_.get();
    formeln = &Formelmaschine();
    SchliesseErgebnisse = [](int16_t) {};
    desktopOeffnen = [](const std::string& pfad) { return tix::ZeigeText(pfad); };
    // Looks up desktopOeffnen at each call, so replacing that one function changes the opening of
    // both texts and folders.
    zeigeText = [this](const std::string& pfad) {
        if (!desktopOeffnen(pfad))
            Meldung("Die Datei " + pfad +
                    " kann nicht angezeigt werden: auf diesem Rechner ist kein Programm zum Anzeigen von Textdateien eingerichtet.");
    };
    zeigeOrdner = [this](const std::string& pfad) {
        if (!desktopOeffnen(pfad))
            Meldung("Der Ordner " + pfad + " kann nicht angezeigt werden: auf diesem Rechner ist kein Dateimanager eingerichtet.");
    };
}

// Defined here because unique_ptr needs the complete Systemablage to delete it, and the header
// only declares that class.
Nachbarn::~Nachbarn() = default;

// Registering a name again replaces its opener.
void Nachbarn::registriere(const std::string& form, std::function<void()> oeffnen) { formen_[form] = std::move(oeffnen); }

std::vector<std::string> Nachbarn::formNamen() const
{
    std::vector<std::string> namen;
    for (const auto& [name, oeffnen] : formen_)
        if (oeffnen) namen.push_back(name);
    return namen;
}

bool Nachbarn::oeffne(const std::string& form) const
{
    const auto it = formen_.find(form);
    if (it == formen_.end() || !it->second) return false;
    it->second();
    return true;
}

}  // namespace trev
