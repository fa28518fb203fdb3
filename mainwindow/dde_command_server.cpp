/*
 * Serves commands that other programs poke into DDESYSTEM and passes quote lines on to DDE items.
 * A poke and a SetzeItem call run the same change handling, which splits the text into fields and
 * acts on the first. Replies go back into the same item through SetzeItem, so the handling runs
 * again for each reply and stops at its leading ">". An export starts only after its target file
 * has passed the folder check, and an error inside it becomes a reply. The free functions at the
 * end reach the running server through one file-level pointer.
 */
#include "mainwindow/dde_command_server.h"

#include "core/boxes.h"
#include "core/exit_request.h"
#include "core/program_exit.h"
#include "core/program_globals.h"
#include "core/protocol_log.h"
#include "core/runtime/cp1252.h"
#include "core/runtime/error_step.h"
#include "core/runtime/events.h"
#include "core/runtime/file_system.h"
#include "core/runtime/number_text.h"
#include "core/runtime/paths.h"
#include "core/runtime/runtime_error.h"
#include "core/start_files.h"
#include "data/securities/wp_satz.h"
#include "exchange/bar_export.h"
#include "exchange/tick_export.h"
#include "mainwindow/kept_files.h"
#include "platform/dde/dde.h"
#include "platform/winmsg/bus.h"
#include "realtime/server_lines.h"

#include <filesystem>
#include <set>
#include <system_error>

namespace tix {

namespace {

// Set by the constructor, so the server built last receives the lines; null means they are
// dropped.
DdeBefehlsServer* dcs_aktiv = nullptr;

// Built anew on each call, so it follows the present Basispfad and WPOrdner. Securities that share
// a parent folder add it once.
std::set<std::string> dcs_erlaubteOrdner()
{
    std::set<std::string> ordner;
    auto dazu = [&](const std::string& o) {
        const std::string echt = core::RealPath(o);
        // The file-system root would let a client write anywhere.
        if (!echt.empty() && echt != "/") ordner.insert(echt);
    };
    dazu(Basispfad.empty() ? core::fs::CurrentFolder() : Basispfad);
    // WPAnzahl[0] is the count and securities start at 1; the size test ends the loop if the count
    // runs past the folder table.
    for (int16_t wp = 1; wp <= WPAnzahl[0] && static_cast<size_t>(wp) < WPOrdner.size(); ++wp) {
        const std::string wpOrdner = core::RealPath(WPOrdner[static_cast<size_t>(wp)]);
        if (wpOrdner.empty()) continue;
        // The parent is taken after links are resolved: a security folder /data/abc adds /data.
        dazu(std::filesystem::path(wpOrdner).parent_path().string());
    }
    return ordner;
}

}  // namespace

// Two blanks in a row give an empty field: "A  B" fills fields 1 and 3. "X 1,5 2,5" gives "1.5" in
// field 2 but "2,5" in field 3. Text after a tenth blank is dropped.
std::array<std::string, 11> DdeBefehlsfelder(const std::string& text)
{
    std::array<std::string, 11> felder;
    std::size_t pos = 0;
    for (int n = 1; n <= 10; ++n) {
        const std::size_t blank = text.find(' ', pos);
        if (blank == std::string::npos) {
            felder[static_cast<size_t>(n)] = text.substr(pos);  // the rest keeps its commas
            break;
        }
        std::string feld = text.substr(pos, blank - pos);
        for (char& c : feld) {
            if (c == ',') c = '.';
        }
        felder[static_cast<size_t>(n)] = std::move(feld);
        pos = blank + 1;
    }
    return felder;
}

bool DdeDateiErlaubt(const std::string& datei)
{
    if (datei.empty()) return false;
    const std::string ziel = core::RealPath(datei);
    if (ziel.empty() || ziel == "/" || core::fs::IsDir(ziel)) return false;
    // Comes before the folder loop because a kept file is refused even inside an allowed folder.
    if (IstProgrammdatei(ziel)) return false;
    for (const std::string& ordner : dcs_erlaubteOrdner()) {
        if (core::InsideFolder(ziel, ordner)) return true;
    }
    return false;
}

DdeBefehlsServer::DdeBefehlsServer(platform::winmsg::Bus& bus)
    : bus_(bus), server_(std::make_unique<platform::dde::Server>(bus, DdeDienst))
{
    for (const char* item : {"DDESYSTEM", "DDESIGNAL", "DDEKURS", "DDEKURSMT", "DDEKURSE"})
        server_->addItem(DdeThema, item);
    // The handler captures this, so it relies on the object staying where it is; copying is
    // deleted for the class. Item names match in any case.
    server_->setPokeHandler([this](const std::string&, const std::string& item, const std::string& value) {
        const std::string name = core::Cp1252Upper(item);
        if (name == "DDESYSTEM") DDESYSTEM_Change(value);
        else if (name == "DDESIGNAL") DDESIGNAL_Change(value);
    });
    dcs_aktiv = this;
    server_hooks::DDEKURS = SetzeDDEKURS;
    server_hooks::DDEKURSMT = SetzeDDEKURSMT;
}

DdeBefehlsServer::~DdeBefehlsServer()
{
    // A server that a newer one has replaced leaves the newer one's pointer and hooks alone when
    // it is destroyed.
    if (dcs_aktiv == this) {
        dcs_aktiv = nullptr;
        server_hooks::DDEKURS = nullptr;
        server_hooks::DDEKURSMT = nullptr;
    }
}

bool DdeBefehlsServer::available() const { return server_->available(); }

platform::dde::Server& DdeBefehlsServer::server() { return *server_; }

void DdeBefehlsServer::SetzeBeenden(std::function<void()> beenden) { beenden_ = std::move(beenden); }

void DdeBefehlsServer::SetzeItem(const std::string& item, const std::string& text)
{
    // Stored before the handling runs, so that a reply written during the handling replaces the
    // command and stays as the item's text.
    server_->setItem(DdeThema, item, text);
    const std::string name = core::Cp1252Upper(item);
    if (name == "DDESYSTEM") DDESYSTEM_Change(text);
    else if (name == "DDESIGNAL") DDESIGNAL_Change(text);
}

std::string DdeBefehlsServer::Item(const std::string& item) const
{
    std::string wert;
    server_->item(DdeThema, item, wert);
    return wert;
}

// The text passed in must start with ">", otherwise the nested DDESYSTEM_Change would take it for
// a command.
void DdeBefehlsServer::antworte(const std::string& text)
{
    SetzeItem("DDESYSTEM", text);
    // The client's link sees the reply before the work goes on.
    core::PumpEvents();
}

void DdeBefehlsServer::DDESYSTEM_Change(const std::string& text)
{
    Padd2("DDESYSTEM:" + AussenText(text));
    const std::string t = core::Cp1252Upper(text);
    core::PumpEvents();
    // The program's own replies start with ">" and are never commands.
    if (t.empty() || t.front() == '>') return;
    const std::array<std::string, 11> f = DdeBefehlsfelder(t);
    const std::string& befehl = f[1];
    if (befehl == "HALLO" || befehl == "HELLO") {
        antworte(">DU AUCH");
    } else if (befehl == "QUIT") {
        // A handler set by SetzeBeenden takes precedence. Without one, Dateibeenden runs only if
        // BeendenWaehrendStart returns false.
        if (beenden_) beenden_();
        else if (!BeendenWaehrendStart()) Dateibeenden(0, bus_);
    } else if (befehl == "GETTICKS" || befehl == "GETMINUTES" || befehl == "GETMINUTEN") {
        const bool ticks = befehl == "GETTICKS";
        // GETMINUTES carries the minutes in field 5, which moves its file name to field 6.
        const std::string& datei = ticks ? f[5] : f[6];
        // Starts as false, so a check that does not run to its end counts as a refusal.
        bool erlaubt = false;
        core::Quiet([&] { erlaubt = DdeDateiErlaubt(datei); });
        if (!erlaubt) {
            Padd2("DDESYSTEM: Datei verweigert " + AussenText(datei));
            antworte(DdePfadVerweigert);
            return;
        }
        // Sent first because the export runs within this call and the final reply follows only
        // when it ends.
        antworte(">MOMENT..");
        int16_t wp = 0;
        // A failed export is reported to the client, never as done.
        const int fehler = core::Step("DDESYSTEM " + befehl + " ", [&] {
            if (ticks) {
                wp = GetTicksExport(kTickExportText, f[3], f[4], TCPTickerArt, f[2], datei, 0);
            } else {
                const int16_t minuten = core::CInt(core::Val(f[5]));
                wp = GetMinutenExport(TCPTickerArt, f[2], f[3], f[4], minuten, datei, f[7]);
            }
        });
        // The error number is tested before wp, since wp is still 0 when the export breaks off and
        // would read as ">NOT FOUND".
        if (fehler != 0) antworte(DdeExportFehler + core::Str(static_cast<int32_t>(fehler)) + " " + core::errorText(fehler));
        else antworte(wp != 0 ? ">DONE" : ">NOT FOUND");
    } else {
        antworte(">???");
    }
}

void DdeBefehlsServer::DDESIGNAL_Change(const std::string& text)
{
    if (!text.empty() && text.front() == '?') Hinweis("DDESIGNAL empfängt" + text, 0);
}

void SetzeDDEKURS(const std::string& zeile)
{
    // Writes to the server directly rather than through SetzeItem, as this item has no change
    // handling.
    if (dcs_aktiv) dcs_aktiv->server().setItem(DdeThema, "DDEKURS", zeile);
}

void SetzeDDEKURSMT(const std::string& zeile)
{
    if (dcs_aktiv) dcs_aktiv->server().setItem(DdeThema, "DDEKURSMT", zeile);
}

}  // namespace tix
