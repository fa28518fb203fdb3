// trev32, the tester: backtests and optimises trading systems on the quote files the main program
// exports. One instance per user; its main window "Trevalon-32 V.x.y.z" is how the main program
// finds it on the message bus, and its DDE server "trev32" (topic MAIN) takes the main program's
// macro names.
#include "apps/tester/charts/result_windows.h"
#include "apps/tester/frame/dde_link.h"
#include "apps/tester/frame/main_form.h"
#include "apps/tester/frame/main_form_logic.h"
#include "apps/tester/frame/neighbours.h"
#include "apps/tester/frame/printer_dialog.h"
#include "apps/tester/frame/tester_model.h"
#include "apps/tester/frame/utilities.h"
#include "apps/tester/macros/macro_interpreter.h"
#include "apps/tester/optimiser/optimiser_window.h"
#include "apps/tester/systems/system_dialogs.h"
#include "core/boxes.h"
#include "core/qt_translations.h"
#include "platform/winmsg/bus.h"

#include <QApplication>
#include <QScreen>
#include <QTimer>

#include <cstdio>

namespace {

// The main window on the bus: an activate request brings it to the front, a close request ends
// the tester as its own close does.
class TesterBusfenster : public platform::winmsg::Handler {
public:
    explicit TesterBusfenster(trev::Mainform& form) : form_(form) {}
    void onActivate() override
    {
        form_.showNormal();
        form_.raise();
        form_.activateWindow();
    }
    void onRestore() override { form_.showNormal(); }
    bool onClose() override
    {
        QTimer::singleShot(0, &form_, [this] { form_.close(); });
        return true;
    }

private:
    trev::Mainform& form_;
};

}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    tix::DeutscheQtTexte(app);
    app.setQuitOnLastWindowClosed(true);

    // The whole command line is one macro file name.
    std::string kommandozeile;
    for (int i = 1; i < argc; ++i) kommandozeile += (i > 1 ? " " : "") + std::string(argv[i]);

    trev::TesterModel modell;
    if (const QScreen* s = QGuiApplication::primaryScreen()) {
        modell.BildschirmBreite = s->size().width() * 15;
        modell.BildschirmHoehe = s->size().height() * 15;
    }
    trev::Nachbarn nachbarn;
    trev::MainformLogik logik(modell, nachbarn);
    trev::Makrointerpreter makro(modell, logik, nachbarn);

    // Nothing is read or shown before the single-instance test; its notice also goes to stderr
    // for whoever started the second instance from a script.
    trev::SetMeldungHook([](const std::string& text) {
        std::fprintf(stderr, "trev32: %s\n", text.c_str());
        std::fflush(stderr);
        tix::Hinweis(text, 0);
    });
    const bool einzige = logik.EinzigeInstanz();
    trev::SetMeldungHook({});
    if (!einzige) return 0;

    auto& bus = platform::winmsg::Bus::instance();
    trev::Mainform form(modell, logik, makro, nachbarn);
    // The backtest's windows and the system windows live in the main window's work area.
    trev::Ergebnisfenster ergebnisse(modell, nachbarn, form.mdi());
    trev::RegistriereSystemfenster(modell, nachbarn, &form, form.mdi());
    // The optimiser window in the work area; a macro's OPTIMIERUNG block runs in its load.
    trev::Optimierungsfenster optimierer(modell, nachbarn, form.mdi(), &makro);
    nachbarn.optimierer = &optimierer;
    optimierer.logik.dateiErlaubt = [&logik](const std::string& datei) { return logik.DateiErlaubt(datei); };
    trev::RegistriereBereichseditor(modell, nachbarn, &form);
    trev::RegistriereOptimiererformen(modell, nachbarn, optimierer, &form, form.mdi());
    optimierer.logik.hauptmenues = [&form](bool ein) { form.programmbedienung(ein); };
    // The system editor's "D" prints the whole screen as the menu entry does.
    nachbarn.registriere("m5_9", [&form] { form.m5_9_Click(); });
    TesterBusfenster busfenster(form);
    const platform::winmsg::Handle eigen = bus.registerWindow(modell.Caption, "trev32", &busfenster);
    if (eigen == 0) std::fprintf(stderr, "trev32: bus: %s\n", bus.error().c_str());
    modell.beobachte([&](trev::Aenderung a) {
        if (a == trev::Aenderung::Caption && eigen != 0) bus.setCaption(eigen, modell.Caption);
    });
    trev::DdeVerbindung dde(bus, modell);
    trev::Druckerausgabe drucker(modell);
    trev::SetzeDruckausgabe(&drucker);

    bool beendet = false;
    logik.fenster.beendenSofort = [&] {
        // QUIT and EXIT end at once: no settings file, no printer.ini.
        beendet = true;
        form.sofortBeendet = true;
        QTimer::singleShot(0, &app, [&] { app.exit(0); });
    };

    form.resize(1200, 800);
    logik.Laden(kommandozeile);
    if (beendet) {
        trev::SetzeDruckausgabe(nullptr);
        bus.unregisterWindow(eigen);
        return 0;
    }
    logik.Gestartet();
    const int rc = app.exec();
    trev::SetzeDruckausgabe(nullptr);
    bus.unregisterWindow(eigen);
    return rc;
}
