#include "orders/engine/testing/fake_neighbours.h"

#include "orders/engine/order_records.h"
#include "orders/engine/signal_channel.h"
#include "orders/engine/signal_text.h"

#include <algorithm>

namespace tix::testing {

bool FakeLink::TWS_senden(const std::string& text, int16_t)
{
    // Either flag alone refuses the frame. The text is still kept, in abgelehnt, and logged if a
    // protocol is attached.
    if (!verbunden || !nimmtAn) {
        abgelehnt.push_back(text);
        if (protokoll) {
            protokoll->warning("wollte senden:" + text);
            protokoll->warning("TWS_senden F:nicht verbunden");
        }
        return false;
    }
    gesendet.push_back(text);
    return true;
}

std::vector<std::string> FakeProtokoll::texte() const
{
    std::vector<std::string> t;
    for (const auto& z : zeilen) t.push_back(z.text);
    return t;
}

bool FakeProtokoll::enthaelt(const std::string& text) const { return anzahl(text) > 0; }

int FakeProtokoll::anzahl(const std::string& text) const
{
    return static_cast<int>(std::count_if(zeilen.begin(), zeilen.end(), [&](const Zeile& z) { return z.text == text; }));
}

TraderMitFakes::TraderMitFakes()
{
    // The link and the neighbour record hold pointers to members of this object, so it must stay
    // in place while the trader is used.
    link.protokoll = &protokoll;
    TraderNachbarn n;
    n.link = &link;
    n.protokoll = &protokoll;
    n.anzeige = &anzeige;
    n.modulMarken = &marken;
    n.chartMarken = &chart;
    n.positionsModule = &positionsModule;
    trader = std::make_unique<Trader>(n);
}

void ResetOrderEngine()
{
    // These tables are global and would otherwise carry over from one test to the next.
    ResetOrderTables();
    ResetSignalChannel();
    SignalWerte = SignalwertSatz{};
}

}  // namespace tix::testing
