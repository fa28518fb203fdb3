// Texts between the main program and the data server through the feed adapter: messages for the
// user (kind 5), remote commands (kind 10) and the queued acknowledgements that go back (kind 7).
#include "realtime/feed_link.h"
#include "realtime/feed_hook.h"

#include "core/exit_request.h"
#include "core/date_texts.h"
#include "core/program_exit.h"
#include "core/program_finder.h"
#include "core/program_globals.h"
#include "core/protocol_log.h"
#include "core/runtime/clock.h"
#include "core/runtime/cp1252.h"
#include "core/text_helpers.h"
#include "formats/hapl_meldung.h"
#include "platform/winmsg/bus.h"

namespace tix {

std::array<std::string, 11> MeldungsStapel;
int16_t MeldungsZahl = 0;
int16_t KeineRueckmeldungen = 0;
std::string LetzteMeldung;

namespace {

namespace hm = formats::HaplMeldung;

constexpr int dsSendeMs = 10000;  // the feed adapter answers a block at once; a hung one is given up
constexpr char dsParagraph = '\xA7';  // "§" in the system code page

// Copies the block into HaplKopie and gives its bytes up to the first zero byte (code page).
std::string dsBlockText(const KopieBlock& block)
{
    const std::size_t n = std::min<std::size_t>(block.cbData, block.daten.size());
    HaplKopie.dwData = block.dwData;
    HaplKopie.cbData = block.cbData;
    HaplKopie.daten.assign(block.daten.begin(), block.daten.begin() + std::ptrdiff_t(n));
    std::string bytes(reinterpret_cast<const char*>(HaplKopie.daten.data()), n);
    const auto null = bytes.find('\0');
    if (null != std::string::npos) bytes.resize(null);
    return bytes;
}

}  // namespace

void nachricht_zeigen(const KopieBlock& block)
{
    std::string roh = dsBlockText(block);
    const double jetzt = core::clock::Now();
    if (feed_hooks::Messages1AddMessage)
        feed_hooks::Messages1AddMessage(core::Cp1252ToUtf8(roh), ZeitHMS(jetzt) + " " + DatumPunkt(jetzt), 1);
    std::string absender;
    const auto p = roh.find(std::string{dsParagraph, 'X'});
    if (p != std::string::npos) {
        const auto zweites = roh.find(dsParagraph, 1);
        if (zweites != std::string::npos && zweites > 2) absender = roh.substr(2, zweites - 2);
        roh = roh.substr(p + 2);
    }
    const std::string text = core::Cp1252ToUtf8(roh);
    if (core::Cp1252Upper(text) == "OK") return;
    LetzteMeldung = "Message von " + core::Cp1252ToUtf8(absender) + ":" + CRLF + text;
    if (feed_hooks::Messages1Label4) feed_hooks::Messages1Label4(ZeitHMS(jetzt) + CRLF + Umbruch(LetzteMeldung, 8));
}

void fernbefehl(const KopieBlock& block)
{
    const std::string befehl = core::Cp1252ToUtf8(dsBlockText(block));
    Padd2("Befehl:" + AussenText(befehl));
    if (befehl == "EXIT") {
        // The orderly exit: settings, screen setup and last prices are saved on the way; during
        // the start-up it comes at the start's next step.
        if (!BeendenWaehrendStart()) Dateibeenden(0, FensterBus());
        return;
    }
    int16_t klang = 0;
    if (befehl == "BEEP" || befehl == "BEEP1") klang = 1;
    else if (befehl.size() == 5 && befehl.compare(0, 4, "BEEP") == 0 && befehl[4] >= '2' && befehl[4] <= '6')
        klang = int16_t(befehl[4] - '0');
    if (klang != 0 && feed_hooks::AlarmKlang) feed_hooks::AlarmKlang(0, klang);
}

void nachricht_vormerken(const std::string& text)
{
    if (KeineRueckmeldungen) return;
    if (MeldungsZahl > 9) return;
    ++MeldungsZahl;
    MeldungsStapel[std::size_t(MeldungsZahl)] = text;
    if (feed_hooks::RMTimerEin) feed_hooks::RMTimerEin();
}

bool RMTimerSchritt()
{
    if (MeldungsZahl < 1) return false;
    nachricht_senden(MeldungsStapel[std::size_t(MeldungsZahl)] + "%X");
    --MeldungsZahl;
    return true;
}

void nachricht_senden(const std::string& text)
{
    const std::string s = core::Utf8ToCp1252("/MSG=" + text) + '\0';
    // A text for a feed adapter that is not there is lost, as the queue's rule says.
    if (HaplFenster == 0) return;
    FensterBus().sendCopyData(HaplFenster, HauptfensterHandle(), hm::KopieAnDatenserver, 1, s, dsSendeMs);
}

// The system is never one of the old versions (5 and below) the feed watchdog knows.
bool win_version() { return true; }

namespace feed_intern {
void MeldungenZuruecksetzen()
{
    MeldungsStapel.fill({});
    MeldungsZahl = 0;
    KeineRueckmeldungen = 0;
    LetzteMeldung.clear();
}
}  // namespace feed_intern

}  // namespace tix
