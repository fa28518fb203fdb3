/*
 * Catches at Qt's central delivery point what an event handler throws, derives a name for the
 * place from the receiver and its parents, then logs and shows the error so the event loop can go
 * on. EreignisFehler needs the exception still being handled, so it runs inside the catch block. A
 * separate function shows the main window in the style passed through an environment variable.
 */
#include "core/application.h"

#include "core/boxes.h"
#include "core/file_helpers.h"
#include "core/form_texts.h"
#include "core/runtime/error_step.h"
#include "core/runtime/runtime_error.h"

#include <QWidget>

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>

namespace tix {

namespace {

// typeid on the dereferenced pointer gives the dynamic class, so o must not be null; tix::SmsInfo
// comes out as SmsInfo.
std::string klassenName(const QObject* o)
{
    const char* roh = typeid(*o).name();
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> lesbar(abi::__cxa_demangle(roh, nullptr, nullptr, &status), std::free);
    std::string n = status == 0 && lesbar ? lesbar.get() : roh;
    if (const auto p = n.rfind("::"); p != std::string::npos) n = n.substr(p + 2);
    return n;
}

// Qt's own classes say nothing about where the error came from.
bool eigeneKlasse(const std::string& n) { return !n.empty() && n[0] != 'Q'; }

// A failing notice must not raise a second error out of the first one's handling.
bool imFehlerschritt = false;

}  // namespace

// Every program's windows get the program's icon and follow the rules of their texts.
Anwendung::Anwendung(int& argc, char** argv) : QApplication(argc, argv) { FormRegelnInstallieren(); }

bool Anwendung::notify(QObject* empfaenger, QEvent* ereignis)
{
    try {
        return QApplication::notify(empfaenger, ereignis);
    } catch (...) {
        std::string ort = "Ereignis";
        try {
            ort = EreignisOrt(empfaenger);
        } catch (...) {
        }
        // The inner handler has ended here, so the exception being handled is again the one the
        // event raised.
        EreignisFehler(ort);
        return false;
    }
}

void ZeigeNachStartstil(QWidget& fenster)
{
    bool gesetzt = false;
    const int stil = qEnvironmentVariableIntValue(kFensterstilVariable, &gesetzt);
    qunsetenv(kFensterstilVariable);
    // gesetzt is also false when the value is not an integer, so that case shows the window
    // normally too.
    if (!gesetzt) {
        fenster.show();
        return;
    }
    switch (stil) {
    case 0: break;
    case 2:
    case 6: fenster.showMinimized(); break;
    case 3: fenster.showMaximized(); break;
    case 4:
    case 8:
        // Has to be set before show(), which takes it into account.
        fenster.setAttribute(Qt::WA_ShowWithoutActivating);
        fenster.show();
        break;
    default: fenster.show(); break;
    }
}

std::string EreignisOrt(const QObject* empfaenger)
{
    // Classes are tried along the whole chain before object names: a named QPushButton inside
    // SmsInfo gives SmsInfo.
    for (const QObject* o = empfaenger; o; o = o->parent())
        if (const std::string n = klassenName(o); eigeneKlasse(n)) return n;
    for (const QObject* o = empfaenger; o; o = o->parent())
        if (!o->objectName().isEmpty() && !o->objectName().startsWith("qt_")) return o->objectName().toStdString();
    return empfaenger ? klassenName(empfaenger) : std::string("Ereignis");
}

int EreignisFehler(const std::string& ort)
{
    std::string text;
    const int nummer = core::StepFailed([&](const core::RuntimeError& e) {
        text = e.text();
        return "F:" + ort + " " + text;
    });
    // Events may run while the notice is open, and an error in one of them lands here again: it is
    // logged but opens no second box.
    if (imFehlerschritt) return nummer;
    imFehlerschritt = true;
    try {
        Hinweis("Fehler in " + ort + ": " + text, 0);
    } catch (...) {
    }
    imFehlerschritt = false;
    return nummer;
}

}  // namespace tix
