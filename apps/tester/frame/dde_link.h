// The tester as DDE server for the main program: application "trev32", topic "MAIN", the items
// STATUSLABEL (the status word, requested) and DDELABEL (a macro name or "QUIT", poked). The
// main window's one-second poll takes a poked command.
#pragma once
#include <memory>

namespace platform::winmsg {
class Bus;
}
namespace platform::dde {
class Server;
}

namespace trev {

struct TesterModel;

inline constexpr const char* kDdeAnwendung = "trev32";
inline constexpr const char* kDdeThema = "MAIN";

class DdeVerbindung {
public:
    DdeVerbindung(platform::winmsg::Bus& bus, TesterModel& m);
    ~DdeVerbindung();
    DdeVerbindung(const DdeVerbindung&) = delete;
    DdeVerbindung& operator=(const DdeVerbindung&) = delete;
    // False when the bus refused the server.
    bool verfuegbar() const;

private:
    TesterModel& m_;
    std::unique_ptr<platform::dde::Server> server_;
    std::shared_ptr<bool> lebt_ = std::make_shared<bool>(true);
};

}  // namespace trev
