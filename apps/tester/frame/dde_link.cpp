/*
 * Keeps two texts of the tester model and two DDE items in step. Model changes reach the server
 * through the observer set up in the constructor. A client's poke goes the other way, through the
 * poke handler into the model.
 */
#include "apps/tester/frame/dde_link.h"

#include "apps/tester/frame/tester_model.h"
#include "core/runtime/cp1252.h"
#include "platform/dde/dde.h"

namespace trev {

DdeVerbindung::DdeVerbindung(platform::winmsg::Bus& bus, TesterModel& m)
    : m_(m), server_(std::make_unique<platform::dde::Server>(bus, kDdeAnwendung))
{
    server_->addItem(kDdeThema, "STATUSLABEL", m_.Statuslabel);
    server_->addItem(kDdeThema, "DDELABEL", m_.Ddelabel);
    server_->setPokeHandler([this](const std::string&, const std::string& item, const std::string& wert) {
        const std::string name = core::Cp1252Upper(item);
        if (name == "DDELABEL") {
            m_.Ddelabel = wert;
        } else if (name == "STATUSLABEL") {
            // The status word is the tester's own: a client cannot change it.
            server_->setItem(kDdeThema, "STATUSLABEL", m_.Statuslabel);
        }
    });
    platform::dde::Server* server = server_.get();
    std::weak_ptr<bool> lebt = lebt_;
    // The observer stays registered in the model, so it checks lebt first: lebt_ is declared after
    // server_, dies before it, and the raw server pointer is then left alone.
    m_.beobachte([server, lebt, &m](Aenderung a) {
        if (lebt.expired()) return;
        if (a == Aenderung::Status) server->setItem(kDdeThema, "STATUSLABEL", m.Statuslabel);
        if (a == Aenderung::Dde) server->setItem(kDdeThema, "DDELABEL", m.Ddelabel);
    });
}

DdeVerbindung::~DdeVerbindung() = default;

bool DdeVerbindung::verfuegbar() const { return server_->available(); }

}  // namespace trev
