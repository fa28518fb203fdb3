#include "apps/tester/program_window.h"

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
#include "core/damaged_files.h"
#include "core/boxes.h"
#include "core/pictures/window_capture.h"
#include "platform/winmsg/bus.h"

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QScreen>
#include <QTimer>

#include <cstdio>

namespace trev {

// What lives only while the windows do: the bus registration, the DDE server, the printer.
struct Testerprogramm::Rest {
    // The main window on the bus: an activate request brings it to the front, a close request ends
    // the tester as its own close does.
    class Busfenster : public platform::winmsg::Handler {
    public:
        explicit Busfenster(Mainform& form) : form_(form) {}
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
        Mainform& form_;
    };

    explicit Rest(Mainform& form, TesterModel& m) : busfenster(form), dde(platform::winmsg::Bus::instance(), m), drucker(m)
    {
        SetzeDruckausgabe(&drucker);
    }
    ~Rest()
    {
        SetzeDruckausgabe(nullptr);
        if (eigen != 0) platform::winmsg::Bus::instance().unregisterWindow(eigen);
    }
    Busfenster busfenster;
    platform::winmsg::Handle eigen = 0;
    DdeVerbindung dde;
    Druckerausgabe drucker;
};

Testerprogramm::Testerprogramm()
    : modell_(std::make_unique<TesterModel>()), nachbarn_(std::make_unique<Nachbarn>()),
      logik_(std::make_unique<MainformLogik>(*modell_, *nachbarn_)),
      makro_(std::make_unique<Makrointerpreter>(*modell_, *logik_, *nachbarn_))
{
    if (const QScreen* s = QGuiApplication::primaryScreen()) {
        modell_->BildschirmBreite = s->size().width() * 15;
        modell_->BildschirmHoehe = s->size().height() * 15;
    }
}

Testerprogramm::~Testerprogramm()
{
    rest_.reset();
    optimierer_.reset();
    ergebnisse_.reset();
    form_.reset();
}

bool Testerprogramm::Starten(const std::string& kommandozeile)
{
    TesterModel& modell = *modell_;
    Nachbarn& nachbarn = *nachbarn_;
    MainformLogik& logik = *logik_;

    // A file the tester cannot write or finds damaged is named in a notice, not only logged.
    tix::DateiMeldungenStarten("trev32");
    // Nothing is read or shown before the single-instance test; its notice also goes to stderr
    // for whoever started the second instance from a script.
    SetMeldungHook([](const std::string& text) {
        std::fprintf(stderr, "trev32: %s\n", text.c_str());
        std::fflush(stderr);
        tix::Hinweis(text, 0);
    });
    const bool einzige = logik.EinzigeInstanz();
    SetMeldungHook({});
    if (!einzige) return false;

    auto& bus = platform::winmsg::Bus::instance();
    form_ = std::make_unique<Mainform>(modell, logik, *makro_, nachbarn);
    Mainform& form = *form_;
    // The backtest's windows and the system windows live in the main window's work area.
    ergebnisse_ = std::make_unique<Ergebnisfenster>(modell, nachbarn, form.mdi());
    RegistriereSystemfenster(modell, nachbarn, &form, form.mdi());
    // The optimiser window in the work area; a macro's OPTIMIERUNG block runs in its load.
    optimierer_ = std::make_unique<Optimierungsfenster>(modell, nachbarn, form.mdi(), makro_.get());
    Optimierungsfenster& optimierer = *optimierer_;
    nachbarn.optimierer = &optimierer;
    optimierer.logik.dateiErlaubt = [&logik](const std::string& datei) { return logik.DateiErlaubt(datei); };
    RegistriereBereichseditor(modell, nachbarn, &form);
    RegistriereOptimiererformen(modell, nachbarn, optimierer, &form, form.mdi());
    optimierer.logik.hauptmenues = [&form](bool ein) { form.programmbedienung(ein); };
    // The system editor's "D" prints the whole screen as the menu entry does.
    nachbarn.registriere("m5_9", [&form] { form.m5_9_Click(); });
    // The window "Capture" at the end of the start; its captures take the tester's main window
    // and the result or chart window active in its work area.
    nachbarn.registriere("capture", [&form] { form.captureAmStart(); });
    QPointer<Mainform> haupt(&form);
    tix::RegistriereFangfenster(tix::Fangziel::Programm, "trev32", [haupt]() -> QWidget* { return haupt.data(); });
    tix::RegistriereFangfenster(tix::Fangziel::Innen, "trev32", [haupt]() -> QWidget* {
        return haupt != nullptr ? haupt->mdi()->activeSubWindow() : nullptr;
    });
    rest_ = std::make_unique<Rest>(form, modell);
    rest_->eigen = bus.registerWindow(modell.Caption, "trev32", &rest_->busfenster);
    if (rest_->eigen == 0) std::fprintf(stderr, "trev32: bus: %s\n", bus.error().c_str());
    const platform::winmsg::Handle eigen = rest_->eigen;
    modell.beobachte([eigen, &modell](Aenderung a) {
        if (a == Aenderung::Caption && eigen != 0) platform::winmsg::Bus::instance().setCaption(eigen, modell.Caption);
    });
    logik.fenster.beendenSofort = [this] {
        // QUIT and EXIT end at once: no settings file, no printer.ini.
        beendet_ = true;
        form_->sofortBeendet = true;
        QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(0); });
    };

    form.resize(1200, 800);
    logik.Laden(kommandozeile);
    if (beendet_) return false;
    logik.Gestartet();
    return true;
}

int Testerprogramm::Ausfuehren() { return QApplication::exec(); }

}  // namespace trev
