// The one TCP quote server of the main program and its window: created at start when the
// server is switched on, or when the user opens the window; the intake's quote lines reach it
// through server_hooks::TcpDDEKURS.
#pragma once
#include <memory>

namespace tix {

class KursServer;
class KursSocketSchicht;
class WaveAutoOrderEdit;

// The server, null before it is created.
KursServer* TcpKursServer();
// Creates and loads the server when missing (sockets on the event loop, or the ones given,
// tests) and sets the intake's hook.
KursServer& TcpServerLaden(std::unique_ptr<KursSocketSchicht> kurse = nullptr,
                           std::unique_ptr<KursSocketSchicht> signale = nullptr);
// The window over the server (created with the server when a screen exists).
WaveAutoOrderEdit* TcpServerFenster();
// Menu "&Auto Order" / "&Einstellung" and the main window's status picture: shows the window.
void ZeigeWaveAutoOrderEdit();
// The loader after LiesTcpIni: with TCPKursServerAn the window is made (visible only in
// developer mode), the table built, the window minimised and the server activated.
void TcpServerBeimStart();
// The end of the start-up: the window restored to normal size and given the focus.
void TcpServerStartEnde();
// Ends the server and its window (tests).
void ResetTcpServer();

}  // namespace tix
