// The other program of the cross-process DDE tests: serves the application given with the
// topics DECODER (item DECODERNO = "4711") and HAPL (items BLHAPL, ECHO, ANSWER).
// Usage: dde_peer <bus folder> <application> serve
//        dde_peer <bus folder> <caption> client: hot-links DDEKURS of TIXMAIN|ZENTMAIN, then shows
//        a window with the caption; ends with exit code 7 when the server ends the link.
// Executes on HAPL: "PUSH n" sets BLHAPL to "block1".."blockn" from the event loop; "SLEEP n"
// blocks n ms; "QUIT" ends the program normally; "CRASH" ends it at once. Others are refused.
// A poke of ECHO sets ANSWER to ">" + the poked text.
#include "platform/dde/dde.h"
#include "platform/winmsg/bus.h"

#include <QCoreApplication>
#include <QTimer>

#include <string>
#include <unistd.h>

namespace {

int ddePeerClient(QCoreApplication& app, platform::winmsg::Bus& bus, const char* caption)
{
    platform::dde::Link link(bus);
    if (link.connect("TIXMAIN|ZENTMAIN", 3000) != platform::dde::Status::Ok) return 5;
    if (link.startAdvise("DDEKURS", platform::dde::LinkMode::Automatic, [](auto&, auto&) {}, 3000) !=
        platform::dde::Status::Ok)
        return 6;
    link.setClosedHandler([&app] { app.exit(7); });
    platform::winmsg::Handler marker;
    const platform::winmsg::Handle h = bus.registerWindow(caption, "marker", &marker);
    QTimer::singleShot(20000, &app, &QCoreApplication::quit);
    const int rc = app.exec();
    bus.unregisterWindow(h);
    return rc;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 4) return 2;
    const std::string mode = argv[3];
    if (mode != "serve" && mode != "client") return 2;
    QCoreApplication app(argc, argv);
    platform::winmsg::Bus bus(argv[1]);
    if (!bus.available()) return 3;
    if (mode == "client") return ddePeerClient(app, bus, argv[2]);
    platform::dde::Server server(bus, argv[2]);
    if (!server.available()) return 4;
    server.addItem("DECODER", "DECODERNO", "4711");
    server.addItem("HAPL", "BLHAPL");
    server.addItem("HAPL", "ECHO");
    server.addItem("HAPL", "ANSWER");
    server.setPokeHandler([&](const std::string&, const std::string& item, const std::string& value) {
        if (item == "ECHO") server.setItem("HAPL", "ANSWER", ">" + value);
    });
    server.setExecuteHandler([&](const std::string& topic, const std::string& command) {
        if (topic != "HAPL") return false;
        if (command.rfind("PUSH ", 0) == 0) {
            const int n = std::stoi(command.substr(5));
            QTimer::singleShot(0, &app, [&server, n] {
                for (int i = 1; i <= n; ++i) server.setItem("HAPL", "BLHAPL", "block" + std::to_string(i));
            });
            return true;
        }
        if (command.rfind("SLEEP ", 0) == 0) {
            ::usleep(useconds_t(std::stoi(command.substr(6))) * 1000);
            return true;
        }
        if (command == "QUIT") {
            QTimer::singleShot(0, &app, &QCoreApplication::quit);
            return true;
        }
        if (command == "CRASH") ::_exit(0);
        return false;
    });
    // A peer that a failed test leaves behind ends on its own.
    QTimer::singleShot(20000, &app, &QCoreApplication::quit);
    return app.exec();
}
