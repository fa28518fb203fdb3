/*
 * Holds the program's single quote server and its window, and ties their lifetimes to the
 * quote-line hook. TcpServerLaden is the one place that creates them, and the start-up and menu
 * calls go through it. The window refers to the server, so it must go first when both end.
 */
#include "feeds/tcpserver/tcp_server_start.h"

#include "core/program_globals.h"
#include "core/runtime/error_step.h"
#include "core/start_files.h"
#include "feeds/tcpserver/kurs_server.h"
#include "feeds/tcpserver/wave_auto_order_edit.h"
#include "realtime/server_lines.h"

#include <QApplication>
#include <QPointer>

namespace tix {

namespace {

std::unique_ptr<KursServer>& tssServer()
{
    static std::unique_ptr<KursServer> s;
    return s;
}

QPointer<WaveAutoOrderEdit>& tssFenster()
{
    static QPointer<WaveAutoOrderEdit> f;
    return f;
}

}  // namespace

KursServer* TcpKursServer() { return tssServer().get(); }
WaveAutoOrderEdit* TcpServerFenster() { return tssFenster().data(); }

// When a server already exists it is returned as it is, and the layers passed in are not used.
KursServer& TcpServerLaden(std::unique_ptr<KursSocketSchicht> kurse, std::unique_ptr<KursSocketSchicht> signale)
{
    auto& s = tssServer();
    if (s) return *s;
    s = std::make_unique<KursServer>(kurse ? std::move(kurse) : NeueQtSocketSchicht(),
                                     signale ? std::move(signale) : NeueQtSocketSchicht());
    s->Laden();
    // Every line is sent, also one equal to the previous line.
    server_hooks::TcpDDEKURS = [](const std::string& zeile) {
        // Looks the server up for each line instead of capturing it, so a line without a server is
        // ignored.
        if (KursServer* k = TcpKursServer()) k->DDEKURS_Change(zeile);
    };
    // Widgets need a QApplication; under a plain QCoreApplication the server runs without a
    // window.
    if (qobject_cast<QApplication*>(QCoreApplication::instance()) && !tssFenster())
        tssFenster() = new WaveAutoOrderEdit(*s);
    return *s;
}

void ZeigeWaveAutoOrderEdit()
{
    TcpServerLaden();
    if (WaveAutoOrderEdit* f = TcpServerFenster()) {
        f->showNormal();
        f->raise();
        f->activateWindow();
    }
}

void TcpServerBeimStart()
{
    if (TCPKursServerAn == 0) return;
    KursServer& s = TcpServerLaden();
    WaveAutoOrderEdit* f = TcpServerFenster();
    if (f && Entwicklermodus[0] != 0) f->show();
    s.SendeTabelle(-1);
    if (f && Entwicklermodus[0] != 0) f->showMinimized();
    s.C_verbinden_Click();
}

void TcpServerStartEnde()
{
    if (TCPKursServerAn == 0) return;
    core::Quiet([] {
        if (WaveAutoOrderEdit* f = TcpServerFenster()) {
            // Qt counts a minimised window as visible, so the one minimised at start passes this
            // test.
            if (!f->isVisible()) return;  // hidden outside developer mode
            f->showNormal();
            f->activateWindow();
        }
    });
}

void ResetTcpServer()
{
    // QPointer does not own the window, so it is deleted by hand, while the server it refers to
    // still exists.
    delete tssFenster().data();
    tssFenster() = nullptr;
    if (tssServer()) tssServer()->Entladen();
    tssServer().reset();
    server_hooks::TcpDDEKURS = nullptr;
}

}  // namespace tix
