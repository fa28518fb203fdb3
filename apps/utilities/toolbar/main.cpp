// tolvik32, the toolbar editor: drags icons, whole palette rows or gaps onto the main program's
// two toolbars and saves them ("&Sichern" ends the program; closing the window saves only when
// the user asks for it). Its window is on the message bus as "Toolbar-Designer 1.4", which the
// main program waits for.
#include "apps/utilities/toolbar/toolbar_editor.h"
#include "apps/utilities/toolbar/toolbar_window.h"
#include "core/application.h"
#include "core/damaged_files.h"
#include "core/qt_translations.h"
#include "platform/winmsg/bus.h"

#include <QApplication>
#include <QTimer>

namespace {

// A close request over the bus ends the editor without saving.
class Busfenster : public platform::winmsg::Handler {
public:
    bool onClose() override
    {
        QTimer::singleShot(0, qApp, [] { QCoreApplication::quit(); });
        return true;
    }
};

}  // namespace

int main(int argc, char** argv)
{
    tix::Anwendung app(argc, argv);
    tix::DeutscheQtTexte(app);
    // A file it cannot write or finds damaged is named in a notice, not only logged.
    tix::DateiMeldungenStarten("tolvik32");
    util::Toolbareditor e(argc > 1 ? argv[1] : "");
    util::LesebefundeMelden(e);
    e.Laden();

    util::Toolbarfenster w(e);
    w.show();

    auto& bus = platform::winmsg::Bus::instance();
    Busfenster handler;
    const auto eigen = bus.registerWindow("Toolbar-Designer 1.4", "tolvik32", &handler);
    const int rc = app.exec();
    if (eigen != 0) bus.unregisterWindow(eigen);
    return rc;
}
