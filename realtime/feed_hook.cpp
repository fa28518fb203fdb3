// The hook on the main window's bus handler: the feed adapter's messages and copy-data blocks
// reach haupt_wndproc, everything is passed on to the main window's own handler afterwards.
#include "realtime/feed_link.h"
#include "realtime/feed_hook.h"

#include "core/program_finder.h"
#include "core/program_globals.h"
#include "core/protocol_log.h"
#include "core/runtime/clock.h"
#include "core/runtime/error_step.h"
#include "core/runtime/number_text.h"
#include "formats/hapl_meldung.h"
#include "platform/winmsg/bus.h"
#include "realtime/tick_intake.h"

#include <QWidget>

#include <algorithm>

namespace tix {

int16_t Gehookt = 0;
int16_t LookWindowproc = 0;

namespace feed_hooks {
std::function<QWidget*()> Messages1Zeigen;
std::function<void(const std::string&, const std::string&, int16_t)> Messages1AddMessage;
std::function<void(const std::string&)> Messages1Label4;
std::function<void(int16_t, int16_t)> AlarmKlang;
std::function<void()> TraderDisconnect;
std::function<void()> TraderConnect;
std::function<void()> TraderQvtrans;
std::function<void()> RMTimerEin;
}  // namespace feed_hooks

namespace {

namespace wm = platform::winmsg;
namespace hm = formats::HaplMeldung;

// The messages the "XX" mode lets through to haupt_wndproc.
constexpr uint32_t fhXXMeldungen[] = {74, 1281, 1282, 1283, 1284, 1285, 1286, 1287,
                                      1288, 1289, 1296, 1297, 1292, 1293, 1294};

wm::Handler* fhVorher = nullptr;    // the handler the hook replaced
bool fhEingesetzt = false;          // our handler is on the main window
bool fhXXAktiv = false;             // the "XX" mode's message list is switched on

bool fhImXXModus() { return Kommandozeile.find("XX") != std::string::npos; }

bool fhXXMeldung(uint32_t msg)
{
    return std::find(std::begin(fhXXMeldungen), std::end(fhXXMeldungen), msg) != std::end(fhXXMeldungen);
}

class FeedHookHandler final : public wm::Handler {
public:
    int32_t onMessage(const wm::Message& m) override
    {
        if (Gehookt) return haupt_wndproc(m.to, m.msg, m.wParam, m.lParam);
        if (fhXXAktiv && fhXXMeldung(m.msg)) haupt_wndproc(m.to, m.msg, m.wParam, m.lParam);
        return fhVorher ? fhVorher->onMessage(m) : 0;
    }
    int32_t onCopyData(const wm::CopyData& c) override
    {
        if (Gehookt) return haupt_wndproc(c.to, hm::WM_COPYDATA, c.wParam, 0, &c);
        if (fhXXAktiv) haupt_wndproc(c.to, hm::WM_COPYDATA, c.wParam, 0, &c);
        return fhVorher ? fhVorher->onCopyData(c) : 0;
    }
    void onActivate() override
    {
        if (fhVorher) fhVorher->onActivate();
    }
    void onRestore() override
    {
        if (fhVorher) fhVorher->onRestore();
    }
    bool onClose() override { return fhVorher ? fhVorher->onClose() : false; }
};

FeedHookHandler fhHandler;

void fhEinsetzen()
{
    if (fhEingesetzt || HauptfensterHandle() == 0) return;
    wm::Bus& bus = FensterBus();
    if (!bus.info(HauptfensterHandle())) return;
    fhVorher = bus.setHandler(HauptfensterHandle(), &fhHandler);
    fhEingesetzt = true;
}

void fhEntfernen()
{
    if (!fhEingesetzt) return;
    FensterBus().setHandler(HauptfensterHandle(), fhVorher);
    fhVorher = nullptr;
    fhEingesetzt = false;
}

// Each handler step of the window procedure ends on its own error; the next step still runs.
void fhSchritt(const std::function<void()>& fn) { core::IgnoreErrors(fn); }

}  // namespace

void SetzeHauptfensterHandle(uint32_t handle)
{
    if (handle == HauptfensterHandle()) return;
    // A hook on the old window goes with it.
    const bool war = fhEingesetzt;
    fhEntfernen();
    MerkeHauptfensterHandle(handle);
    if (war) fhEinsetzen();
}

void hook_setzen()
{
    if (fhImXXModus()) {
        fhXXAktiv = true;
        fhEinsetzen();
        return;
    }
    if (Gehookt) return;
    fhEinsetzen();
    if (fhEingesetzt) Gehookt = -1;
}

void hook_loesen()
{
    if (fhImXXModus()) {
        fhXXAktiv = false;
        if (!Gehookt) fhEntfernen();
        return;
    }
    if (Gehookt && !fhXXAktiv) fhEntfernen();
    Gehookt = 0;
}

int32_t haupt_wndproc(uint32_t hwnd, uint32_t msg, int32_t wParam, int32_t lParam, const wm::CopyData* kopie)
{
    fhSchritt([&] {
        if (LookWindowproc)
            Padd2("MSG=" + core::Str(int32_t(msg)) + core::Str(wParam) + core::Str(lParam));
    });
    if (msg == hm::WM_COPYDATA) {
        if (kopie) {
            const KopieBlock block{kopie->dwData, uint32_t(kopie->bytes.size()),
                                   std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(kopie->bytes.data()),
                                                            kopie->bytes.size())};
            switch (wParam) {
            case hm::KopieKurse: fhSchritt([&] { tick_empfang(&block); }); break;
            case hm::KopieNachricht:
                fhSchritt([&] {
                    QWidget* fenster = feed_hooks::Messages1Zeigen ? feed_hooks::Messages1Zeigen() : nullptr;
                    fokus_setzen(fenster);
                });
                fhSchritt([&] { nachricht_zeigen(block); });
                break;
            case hm::KopieFernbefehl: fhSchritt([&] { fernbefehl(block); }); break;
            default: break;
            }
        }
    } else {
        fhSchritt([&] {
            switch (msg) {
            case hm::WM_QVHAPL_ENDE: HaplFenster = 0; break;
            case hm::WM_QVTEST: Padd2("WM_QVTEST"); break;
            case hm::WM_QVWAKEUP: {
                const bool ok = HaplFenster != 0 && FensterBus().post(HaplFenster, HauptfensterHandle(), hm::WM_QVREQUEST, 0, 0);
                Padd2(core::Str(int32_t(HaplFenster)));
                Padd2("WM_QVWAKEUP->REQUEST " + std::string(ok ? "1" : "0"));
                break;
            }
            case hm::WM_QVHAPL_QUITTUNG:
                Padd2("HAPL quittiert");
                GL_QVHAPLQUIT = 1;
                break;
            case hm::WM_QVHEARTBEAT:
                Padd2("empf WM_QVHEARTBEAT");
                LetzteKursZeit = core::clock::Now();
                break;
            case hm::WM_QVREMOTE_DISCONNECT:
                Padd2("empf Remote-Befehl Kelvaron Reco");
                if (OrderModulGeoeffnet && feed_hooks::TraderDisconnect) feed_hooks::TraderDisconnect();
                break;
            case hm::WM_QVREMOTE_CONNECT:
                Padd2("empf Remote-Befehl Kelvaron Reco");
                if (OrderModulGeoeffnet && feed_hooks::TraderConnect) feed_hooks::TraderConnect();
                break;
            case hm::WM_QVREMOTE_QVTRANS:
                Padd2("empf Remote-Befehl Kelvaron Qvtrans");
                if (OrderModulGeoeffnet && feed_hooks::TraderQvtrans) feed_hooks::TraderQvtrans();
                break;
            default: break;
            }
        });
    }
    if (!Gehookt || !fhVorher) return 0;
    int32_t ergebnis = 0;
    fhSchritt([&] {
        if (msg == hm::WM_COPYDATA && kopie) ergebnis = fhVorher->onCopyData(*kopie);
        else ergebnis = fhVorher->onMessage(wm::Message{0, hwnd, msg, wParam, lParam});
    });
    return ergebnis;
}

void fokus_setzen(QWidget* form)
{
    core::IgnoreErrors([&] {
        if (!form) return;
        form->activateWindow();
        form->setFocus();
    });
}

namespace feed_intern {
void HookZuruecksetzen()
{
    // The bus of a test may be gone already: the hook is forgotten, not taken off.
    fhEingesetzt = false;
    fhVorher = nullptr;
    MerkeHauptfensterHandle(0);
    fhXXAktiv = false;
    Gehookt = 0;
    LookWindowproc = 0;
    OrderModulGeoeffnet = 0;
    feed_hooks::Messages1Zeigen = nullptr;
    feed_hooks::Messages1AddMessage = nullptr;
    feed_hooks::Messages1Label4 = nullptr;
    feed_hooks::AlarmKlang = nullptr;
    feed_hooks::TraderDisconnect = nullptr;
    feed_hooks::TraderConnect = nullptr;
    feed_hooks::TraderQvtrans = nullptr;
    feed_hooks::RMTimerEin = nullptr;
}
}  // namespace feed_intern

void ResetFeedLink()
{
    feed_intern::HookZuruecksetzen();
    feed_intern::FeedStartZuruecksetzen();
    feed_intern::TickerlistenZuruecksetzen();
    feed_intern::MeldungenZuruecksetzen();
}

}  // namespace tix
