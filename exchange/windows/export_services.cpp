/*
 * Connects the Export window's logic to the running program: a class behind the ExportDienste
 * interface forwards requests to the export and import engines, the stored rings of bars and
 * ticks, the clock and the file system. Anzeige stores the window's picture and label, and later
 * exports draw on them until it is called again. Packing goes out to lha through ExportProgramm,
 * which can start other programs as well. One shared object serves all callers, so the picture,
 * the label and the global error codes are common state.
 */
#include "exchange/windows/export_services.h"

#include "core/boxes.h"
#include "core/file_helpers.h"
#include "core/list_control.h"
#include "core/program_globals.h"
#include "core/runtime/clock.h"
#include "core/runtime/number_text.h"
#include "formats/tick_satz.h"
#include "core/runtime/error_step.h"
#include "core/runtime/events.h"
#include "core/runtime/file_system.h"
#include "data/quotes/quote_records.h"
#include "data/quotes/tick_search.h"
#include "data/quotes/time_grid.h"
#include "data/securities/security_lists.h"
#include "data/securities/wp_satz.h"
#include "exchange/ascii_import.h"
#include "exchange/bar_export.h"
#include "exchange/export_settings.h"
#include "exchange/tick_export.h"

#include <QCoreApplication>
#include <QProcess>
#include <QStandardPaths>

#include <filesystem>
#include <system_error>

namespace tix {

int ExportProgramm(const std::string& programm, const std::vector<std::string>& argumente)
{
    // The program folder's copy first, then the search path's (a tool of the system, as the
    // packer lha, comes from there).
    std::vector<std::string> kandidaten;
    const std::string eigen = core::fs::Resolve(Basispfad + "/" + programm);
    if (core::fs::IsFile(eigen)) kandidaten.push_back(eigen);
    const QString aufPfad = QStandardPaths::findExecutable(QString::fromStdString(programm));
    std::error_code ec;
    // equivalent compares the files themselves, so a link on the search path to the program
    // folder's copy is not tried twice. With ec passed in, a failed comparison does not throw but
    // counts as different, and both paths stay candidates.
    if (!aufPfad.isEmpty() && (kandidaten.empty() || !std::filesystem::equivalent(kandidaten[0], aufPfad.toStdString(), ec)))
        kandidaten.push_back(aufPfad.toStdString());
    const std::string lhaPaket = "Das Packprogramm lha kommt mit dem Paket jlha-utils (sudo apt-get install jlha-utils).";
    if (kandidaten.empty()) {
        if (programm == "lha") {
            // The packer is a package the suite only suggests: the notice names it.
            HinweisOhneModal("Die Datei lha gibt es nicht ! " + lhaPaket);
        } else {
            // Starte gives the program's notice for a missing command.
            Starte(eigen, 1, 0);
        }
        return -1;
    }
    QStringList args;
    for (const auto& a : argumente) args << QString::fromStdString(a);
    for (const std::string& pfad : kandidaten) {
        // The path and the argument list go to the program without a shell, so blanks or quotes in
        // a file name need no escaping.
        QProcess p;
        // Relative names in the arguments are taken from the program folder, whatever the suite's
        // own current folder is.
        p.setWorkingDirectory(QString::fromStdString(Basispfad));
        p.start(QString::fromStdString(pfad), args);
        if (!p.waitForStarted()) {
            core::Log("F:" + programm + " startet nicht: " + pfad);
            continue;
        }
        core::WarteAufProgrammende(p, 100);
        // A crash has no usable exit code: it is logged as -1 and returned as 255, because -1 is
        // kept for a program that did not run. A normal end with 2 is logged and returned as 2.
        const int code = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
        core::Log(programm + " beendet mit" + std::to_string(code));
        // A crash counts as a failed run, not as one that did not start.
        return code == -1 ? 255 : code;
    }
    std::string text = "Das Programm " + kandidaten[0] + " startet nicht";
    for (size_t i = 1; i < kandidaten.size(); ++i) text += ", auch nicht " + kandidaten[i];
    text += ".";
    // The package is named only if the program folder's copy was the sole candidate; a second one
    // would mean that lha is already on the search path.
    if (programm == "lha" && kandidaten.size() == 1 && kandidaten[0] == eigen) text += " " + lhaPaket;
    HinweisOhneModal(text);
    return -1;
}

namespace {

class EchteExportDienste final : public ExportDienste {
public:
    void Hinweis(const std::string& text) override { tix::Hinweis(text, 0); }
    void Ereignisse() override { QCoreApplication::processEvents(QEventLoop::AllEvents, 50); }
    int64_t FreieBytes(const std::string& ziel) override
    {
        // The target need not exist yet, so the path is shortened to its nearest existing folder:
        // for /a/b/x.asc with only /a present, the space is asked for at /a. An empty target, or a
        // path with nothing left of it, falls back to the program folder. A failed query gives 0.
        std::filesystem::path p = core::fs::Resolve(ziel.empty() ? Basispfad : ziel);
        std::error_code ec;
        while (!p.empty() && !std::filesystem::is_directory(p, ec)) p = p.parent_path();
        if (p.empty()) p = Basispfad;
        const auto s = std::filesystem::space(p, ec);
        if (ec) return 0;
        // The cap keeps a count above INT64_MAX from turning negative in the cast.
        return static_cast<int64_t>(std::min<uintmax_t>(s.available, INT64_MAX));
    }
    void KursExport(int16_t anhaengen, double von, double bis, int16_t wp, int16_t intervall,
                    const std::string& buchstaben, const std::string& datei, const std::string& kommentar,
                    int16_t neuMinuten, const std::string& name) override
    {
        std::string b = buchstaben;
        int16_t ergebnis = 0;
        // Cleared first, so that a 61 found afterwards comes from this run. Only 61 together with
        // the result -1 is passed on to Abbruchcode here.
        ExportFehlercode = 0;
        tix::KursExport(anhaengen, von, bis, wp, intervall, b, datei, bild_, kommentar, status_, ergebnis, neuMinuten,
                        name);
        if (ergebnis == -1 && ExportFehlercode == 61) tix::Abbruchcode = 61;
    }
    void TickExport(int16_t modus, double von, double bis, int16_t wp, const std::string& datei) override
    {
        tix::TickExport(modus, von, bis, wp, datei, bild_, 0, 0);
    }
    void AsciiImport(const std::string& datei, const std::string& felder) override
    {
        float faktor = 0;
        tix::AsciiImport(datei, felder, nullptr, 0, 0, 0, faktor);
    }
    int Packer(const std::vector<std::string>& argumente) override { return ExportProgramm("lha", argumente); }
    void ZeigeText(const std::string& pfad) override { tix::ZeigeText(pfad); }
    int16_t& Abbruchcode() override { return tix::Abbruchcode; }
    void Anzeige(Fortschrittsbild* bild, QLabel* status) override
    {
        bild_ = bild;
        status_ = status;
    }
    int16_t AnzahlWP() override { return WPAnzahl[0]; }
    float IntervallMinuten(int16_t wp, int16_t intervall) override
    {
        // RingZustand takes intervall before wp, the reverse of this interface's order. Both are
        // int16_t here, so the compiler would not notice a swap.
        return RingZustand(intervall, wp).IntervallMinuten;
    }
    void Ring(int16_t wp, int16_t intervall, int32_t& jetzt, int32_t& zeiger, int32_t& kapazitaet) override
    {
        const IntervallSatz& r = RingZustand(intervall, wp);
        jetzt = SucheBar(core::clock::Now(), intervall, wp);
        zeiger = r.Zeiger;
        kapazitaet = r.Kapazitaet;
    }
    std::string BarZeitText(int32_t slot, int16_t intervall, int16_t wp) override
    {
        return tix::BarZeitText(slot, intervall, wp);
    }
    std::string ImportTicker(int16_t wp) override
    {
        // resize both pads and cuts: a ticker of 5 characters gets 19 blanks, one of 30 loses its
        // last 6.
        std::string t = WPVon(wp).Ticker;
        t.resize(24, ' ');
        return t;
    }
    std::string Ticker(int16_t wp) override
    {
        // An index outside the list gives an empty text instead of a read past the vector; Ordner
        // keeps the same rule.
        return wp >= 0 && wp < static_cast<int16_t>(WPTicker.size()) ? WPTicker[static_cast<size_t>(wp)] : "";
    }
    std::string Ordner(int16_t wp) override
    {
        return wp >= 0 && wp < static_cast<int16_t>(WPOrdner.size()) ? WPOrdner[static_cast<size_t>(wp)] : "";
    }
    int32_t TicksImBereich(int16_t wp, double von, double bis) override
    {
        int32_t a = 0, e = 0;
        TickSatz t{};
        suche_tick(wp, von, 2, a, t);
        suche_tick(wp, bis, 1, e, t);
        // Ticks lie in a ring, so the end position can be lower than the start. With a capacity of
        // 1000, a = 950 and e = 20, the end becomes 1020 and the result 70.
        if (e < a) e += WPVon(wp).TickKapazitaet;
        return e - a;
    }
    std::vector<std::string> AlleEintraege() override
    {
        PlainList l;
        zonen_text(l, 2, 0);
        std::vector<std::string> v;
        for (int i = 0; i < l.count(); ++i) v.push_back(l.item(i));
        return v;
    }
    double Heute() override { return core::Int(core::clock::Now()); }

private:
    // Both pointers belong to the window, not to this object. They are null until Anzeige is
    // called and again once the Export window is destroyed.
    Fortschrittsbild* bild_ = nullptr;
    QLabel* status_ = nullptr;
};

}  // namespace

ExportDienste& EchteExportDiensteVon()
{
    // Built on the first call and kept to the end of the program, so a window may hold a reference
    // to it for its whole life.
    static EchteExportDienste d;
    return d;
}

}  // namespace tix
