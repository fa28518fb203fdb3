// The history client: QvLorhis started with user id, job file and report file. It logs in to the
// history server, fetches every job line's file into the current folder under its local name
// (the first "\" becomes "_"), appends each fetched name to the report and ends itself after the
// last line or when the user aborts. Waits let events run; times come from the program clock.
#pragma once
#include "apps/history/lorhis_ini.h"
#include "apps/history/lorhis_zeilen.h"

#include <QObject>
#include <QTcpSocket>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lorhis {

struct Aufruf {
    std::string benutzer;
    std::string auftrag;
    std::string bericht;
};

// The command line: the first blank ends the user id, the next the job file, the rest (trimmed)
// is the report file; nullopt when the job or the report file is missing.
std::optional<Aufruf> LiesAufruf(std::string_view kommandozeile);
// The local name of a job line: its first "\" replaced by "_"; nullopt when the result is not
// one plain file name or names one of the files the client itself works with.
std::optional<std::string> LokalerName(const std::string& zeile, const Aufruf& aufruf);
// A socket's state in the numbering the history exchange logs (0 closed .. 7 connected, 8 the
// partner closes, 9 error).
int16_t SocketZustandNummer(const QTcpSocket& s);

inline constexpr uint32_t kVerbindenMs = 5000;
inline constexpr uint32_t kStockungMs = 20000;
inline constexpr uint32_t kPauseMs = 500;
inline constexpr int kWiederholungen = 3;

class HistorienClient : public QObject {
    Q_OBJECT
public:
    HistorienClient(LorhisIni ini, Aufruf aufruf, QObject* parent = nullptr);
    ~HistorienClient() override;

    // A line for the window's log list, a notice for the user, the end of the program, the
    // bytes received of the current file.
    std::function<void(const std::string&)> protokoll;
    std::function<void(const std::string&)> meldung;
    std::function<void()> ende;
    std::function<void(int64_t empfangen, int64_t gesamt)> fortschritt;

    // Runs the job, or goes on with the line where a lost connection stopped it ("Verbinden").
    void Starten();
    // "Abbrechen": the running transfer is cancelled and the program ends.
    void Abbrechen();
    bool Laeuft() const { return laeuft_; }
    bool Beendet() const { return beendet_; }
    const Aufruf& aufruf() const { return aufruf_; }

private:
    // NichtGespeichert: the file could not be written here (a full disk); schreibFehler_ says why.
    enum class Abruf { Ok, NichtGefunden, Haengt, Gecancelt, NichtGespeichert };
    bool verbinden();
    void keineVerbindung();
    bool zeileAbrufen(const std::string& zeile, const std::string& lokal);
    Abruf holen(const std::string& zeile, const std::string& lokal, int16_t& zustand);
    Abruf empfangen(int64_t laenge, const std::string& lokal, int16_t& zustand);
    // Appends to the report; false, with the notice, when it cannot be written.
    bool berichten(const std::string& bytes);
    // The log line and notice for a file that could not be written; the job stops there.
    void nichtGespeichert(const std::string& zeile, const std::string& datei);
    std::optional<std::string> zeileLesen(uint32_t fristMs);
    bool warte(const std::function<bool()>& bis, uint32_t ms);
    void senden(char code, const std::string& nutzlast = {});
    void beenden();
    void log(const std::string& text) { if (protokoll) protokoll(text); }

    LorhisIni ini_;
    Aufruf aufruf_;
    QTcpSocket befehl_;
    QTcpSocket daten_;
    ZeilenPuffer puffer_;
    std::string ticket_;
    bool angemeldet_ = false;
    std::vector<std::string> zeilen_;
    std::size_t naechste_ = 0;
    bool geladen_ = false;
    bool laeuft_ = false;
    bool abbruch_ = false;
    bool beendet_ = false;
    int schreibFehler_ = 0;  // the run-time error number of the last failed write
};

}  // namespace lorhis
