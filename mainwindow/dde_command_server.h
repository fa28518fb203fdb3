// The main window as DDE source: service "tixmain", topic "ZENTMAIN". Other programs of the
// same user poke commands into DDESYSTEM and read the replies there, poke texts into
// DDESIGNAL, and request or advise the quote and depth lines DDEKURS and DDEKURSMT.
#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace platform::winmsg {
class Bus;
}
namespace platform::dde {
class Server;
}

namespace tix {

inline constexpr const char* DdeDienst = "tixmain";
inline constexpr const char* DdeThema = "ZENTMAIN";

// The reply to a GETTICKS or GETMINUTES whose file would lie outside the program and data
// folders or is one of the program's own files.
inline constexpr const char* DdePfadVerweigert = ">PFAD NICHT ERLAUBT";
// The head of the reply to an export that failed; the error's number and text follow
// (">FEHLER 61 Datenträger voll").
inline constexpr const char* DdeExportFehler = ">FEHLER";

// The command fields 1..10 of a command text (index 0 unused, missing fields empty): split at
// single blanks; a field that ended at a blank has its commas made points, the last keeps them.
std::array<std::string, 11> DdeBefehlsfelder(const std::string& text);

// True when a file named by a DDE client lies inside the program folder or a data folder (the
// folders holding the security folders), is no folder itself and no file the program keeps
// (kept_files.h); links are followed first.
bool DdeDateiErlaubt(const std::string& datei);

class DdeBefehlsServer {
public:
    // Registers the source on the bus and points the intake's DDEKURS/DDEKURSMT lines at it.
    explicit DdeBefehlsServer(platform::winmsg::Bus& bus);
    ~DdeBefehlsServer();
    DdeBefehlsServer(const DdeBefehlsServer&) = delete;
    DdeBefehlsServer& operator=(const DdeBefehlsServer&) = delete;

    // False when the bus refused the source (another main program serves it already).
    bool available() const;

    // Sets an item's text; DDESYSTEM and DDESIGNAL then run their change handling, as a poke does.
    void SetzeItem(const std::string& item, const std::string& text);
    std::string Item(const std::string& item) const;

    // The change handling of DDESYSTEM (the command processing) and of DDESIGNAL.
    void DDESYSTEM_Change(const std::string& text);
    void DDESIGNAL_Change(const std::string& text);

    // The exit QUIT runs; by default Dateibeenden without a question (tests replace it).
    void SetzeBeenden(std::function<void()> beenden);

    platform::dde::Server& server();

private:
    void antworte(const std::string& text);

    platform::winmsg::Bus& bus_;
    std::unique_ptr<platform::dde::Server> server_;
    std::function<void()> beenden_;
};

// The intake's lines into the items of the running source (nothing when there is none).
void SetzeDDEKURS(const std::string& zeile);
void SetzeDDEKURSMT(const std::string& zeile);

}  // namespace tix
