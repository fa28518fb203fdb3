/*
 * Connects the adapter's logic to the message bus in both directions. BusWeg sends under the
 * handle in self, which has to be set before sending, and AdapterFenster passes what the bus
 * delivers to the adapter or to the callbacks the form has set.
 */
#include "apps/feedadapter/hapl_busweg.h"

#include "platform/winmsg/caption_match.h"

namespace hapl {

// Returns the first match in the order the bus lists its windows, or 0 for none, a value the
// sending methods below refuse as a target.
Handle BusWeg::suche(std::string_view captionStart)
{
    // Our own window never counts as the one searched for.
    for (const auto& w : bus_.windows())
        if (w.handle != self && platform::winmsg::captionMatches(platform::winmsg::kFindPrefixAnyCase, w.caption,
                                                                 captionStart))
            return w.handle;
    return 0;
}

bool BusWeg::post(Handle to, uint32_t msg, int32_t wParam, int32_t lParam)
{
    if (to == 0) return false;
    return bus_.post(to, self, msg, wParam, lParam);
}

bool BusWeg::sendCopyData(Handle to, int32_t wParam, uint32_t dwData, std::string_view bytes)
{
    if (to == 0) return false;
    return bus_.sendCopyData(to, self, wParam, dwData, bytes, sendeZeitMs).ok;
}

void BusWeg::sendCopyDataRun(Handle to, int32_t wParam, std::vector<std::pair<uint32_t, std::string>> blocks)
{
    if (to == 0 || blocks.empty()) return;
    std::vector<platform::winmsg::CopyDataBlock> run;
    run.reserve(blocks.size());
    for (auto& [dw, bytes] : blocks) run.push_back({dw, std::move(bytes)});
    bus_.sendCopyDataRun(to, self, wParam, run, sendeZeitMs);
}

int32_t AdapterFenster::onMessage(const platform::winmsg::Message& m)
{
    return adapter_.nachricht(m.msg, m.wParam, m.lParam);
}

int32_t AdapterFenster::onCopyData(const platform::winmsg::CopyData& c)
{
    adapter_.kopierdaten(c.wParam, c.dwData, c.bytes);
    // kopierdaten reports no result, so the answer is 0 however the data was handled.
    return 0;
}

bool AdapterFenster::onClose()
{
    // Without a callback the answer is false.
    return schliessen ? schliessen() : false;
}

void AdapterFenster::onActivate()
{
    if (vorholen) vorholen();
}

void AdapterFenster::onRestore()
{
    if (wiederherstellen) wiederherstellen();
}

}  // namespace hapl
