/*
 * Programs are started through QProcess, either detached or with a wait for their end, and texts
 * are spoken by a child process. A program start that fails passes through startFehler, which logs
 * it and shows a notice. The speech class owns at most one running process: Sagen ends the
 * previous one before it starts the next.
 */
#include "alarms/process_outputs.h"

#include "core/boxes.h"
#include "core/protocol_log.h"
#include "core/program_globals.h"
#include "core/runtime/events.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QStringList>
#include <QThread>

namespace tix {

namespace {

// Remembers just the last program reported: failures of A, A give one notice, A, B, A give three.
std::string letzterGemeldet;

// A program that cannot start tells the user, as every program start does, once per program.
void startFehler(const std::string& programm, const std::string& ordner)
{
    Padd2("F:Starte " + programm);
    if (programm == letzterGemeldet) return;
    letzterGemeldet = programm;
    std::string o = ordner;
    // Drops one closing separator for the notice; the size test keeps a bare "/".
    if (o.size() > 1 && (o.back() == '/' || o.back() == '\\')) o.pop_back();
    HinweisOhneModal("Die Datei " + programm + " gibt es nicht !" + CRLF + "Zentick-Verzeichnis: " + o, 0);
}

QStringList alsListe(const std::vector<std::string>& argumente)
{
    QStringList l;
    for (const auto& a : argumente) l << QString::fromStdString(a);
    return l;
}

}  // namespace

bool QProzessStarter::Starten(const std::string& programm, const std::vector<std::string>& argumente,
                              const std::string& ordner, bool warten)
{
    // A detached program outlives this one, and the result tells only whether it started.
    if (!warten) {
        const bool ok = QProcess::startDetached(QString::fromStdString(programm), alsListe(argumente), QString::fromStdString(ordner));
        if (!ok) startFehler(programm, ordner);
        return ok;
    }
    QProcess p;
    p.setWorkingDirectory(QString::fromStdString(ordner));
    p.start(QString::fromStdString(programm), alsListe(argumente));
    // Blocks for up to 5 s; true afterwards means the program was started, whatever its exit code.
    if (!p.waitForStarted(5000)) {
        startFehler(programm, ordner);
        return false;
    }
    // Timers, quotes and painting go on while the program runs.
    core::WarteAufProgrammende(p);
    return true;
}

EspeakSprache::EspeakSprache() = default;

EspeakSprache::~EspeakSprache() { Stop(); }

// A trial run that can hold the caller for up to 8 s, 3 for the start and 5 for the end.
bool EspeakSprache::Verbinden()
{
    QProcess p;
    p.start(QString::fromStdString(programm), {"--version"});
    if (!p.waitForStarted(3000) || !p.waitForFinished(5000) || p.exitCode() != 0) {
        Padd2("F:Sprache " + programm + " nicht gestartet");
        return false;
    }
    return true;
}

void EspeakSprache::Sagen(const std::string& text)
{
    Stop();
    laufend_ = std::make_unique<QProcess>();
    QStringList args{"-v", QString::fromStdString(stimme)};
    if (!wavDatei.empty()) args << "-w" << QString::fromStdString(wavDatei);
    // The text as one argument after "--": a leading "-" is never read as an option.
    args << "--" << QString::fromStdString(text);
    // Returns without waiting; a failed start is not reported here.
    laufend_->start(QString::fromStdString(programm), args);
}

void EspeakSprache::Stop()
{
    if (!laufend_) return;
    if (laufend_->state() != QProcess::NotRunning) {
        // kill() only requests the end, so up to 1 s is given before the object is destroyed.
        laufend_->kill();
        laufend_->waitForFinished(1000);
    }
    laufend_.reset();
}

bool EspeakSprache::Warten(int ms)
{
    if (!laufend_) return true;
    return laufend_->waitForFinished(ms);
}

}  // namespace tix
