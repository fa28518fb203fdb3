#include "alarms/speech_output.h"

#include "alarms/alarm_outputs.h"
#include "core/boxes.h"
#include "core/damaged_files.h"
#include "core/file_helpers.h"
#include "core/program_globals.h"
#include "core/protocol_log.h"
#include "core/runtime/clock.h"
#include "core/runtime/number_text.h"
#include "core/runtime/number_guard.h"
#include "core/runtime/read_report.h"
#include "core/runtime/text_file.h"
#include "core/program_finder.h"
#include "core/runtime/events.h"
#include "core/runtime/file_system.h"
#include "core/text_editor.h"
#include "core/text_helpers.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QPointer>
#include <QProcess>
#include <QTimer>

#include <cmath>

namespace tix {

int16_t SprachMaschine = 0;
int32_t SprachZeitscheibe = 10000;
std::vector<std::string> SprachVorlagen(1);
std::vector<int16_t> VorlagenSchluessel(1);
int16_t VorlagenAnzahl = 0;
int16_t ZuletztGesagt[11] = {};
int64_t LetzteSprachzeit = 0;

namespace {
constexpr int kMaxErsetzungen = 100;

// Size and time of speakdat.txt: a change of either after a load means it was saved anew.
struct SdStand {
    qint64 groesse = -1;
    QDateTime zeit;
    bool operator==(const SdStand& o) const { return groesse == o.groesse && zeit == o.zeit; }
};

std::string sdPfad() { return core::fs::Resolve(Basispfad + "speakdat.txt"); }

SdStand sdStand(const std::string& pfad)
{
    const QFileInfo i(QString::fromStdString(pfad));
    if (!i.exists()) return {};
    return {i.size(), i.lastModified()};
}

SdStand sdGeladen;
bool sdWartet = false;
QPointer<QFileSystemWatcher> sdWaechter;
QPointer<QTimer> sdRuhe;

// After a save has settled: loads the file when it is not the one loaded last. An editor that
// saves by replacing the file leaves the watch on the old one: the new one is watched again.
void sdNachSpeichern()
{
    const std::string pfad = sdPfad();
    if (sdWaechter && QFileInfo::exists(QString::fromStdString(pfad)) &&
        !sdWaechter->files().contains(QString::fromStdString(pfad)))
        sdWaechter->addPath(QString::fromStdString(pfad));
    if (!(sdStand(pfad) == sdGeladen)) LadeSprachDatei();
}

// Watches the file and its folder from now on; each save loads it once it has settled.
void sdBeobachten()
{
    if (!sdWaechter) {
        sdWaechter = new QFileSystemWatcher(QCoreApplication::instance());
        sdRuhe = new QTimer(sdWaechter);
        sdRuhe->setSingleShot(true);
        sdRuhe->setInterval(200);
        QObject::connect(sdRuhe, &QTimer::timeout, [] { sdNachSpeichern(); });
        const auto geaendert = [] { sdRuhe->start(); };
        QObject::connect(sdWaechter, &QFileSystemWatcher::fileChanged, geaendert);
        QObject::connect(sdWaechter, &QFileSystemWatcher::directoryChanged, geaendert);
    }
    const QString pfad = QString::fromStdString(sdPfad());
    const QString ordner = QFileInfo(pfad).absolutePath();
    if (!sdWaechter->directories().contains(ordner)) sdWaechter->addPath(ordner);
    if (QFileInfo::exists(pfad) && !sdWaechter->files().contains(pfad)) sdWaechter->addPath(pfad);
}
}  // namespace

void LadeSprachDatei()
{
    for (auto& z : ZuletztGesagt) z = 0;
    VorlagenAnzahl = 0;
    SprachVorlagen.assign(1, std::string());
    VorlagenSchluessel.assign(1, 0);
    const std::string pfad = Basispfad + "speakdat.txt";
    sdGeladen = sdStand(sdPfad());
    if (DateiDa(pfad) != -1) return;
    // Templates of a key and a text: ten thousand lines are far more than the user writes.
    core::Lesebericht l(pfad, std::size_t{10000} * 1024);
    for (std::string t; l.Text(t); t.clear()) {
        if (t.empty() || t[0] == '#' || t[0] == '\'') continue;
        const auto semi = t.find(';');
        // An item without a key (the rest of an unquoted line after a comma) is no template.
        if (semi == std::string::npos) continue;
        // A key that is no 16-bit number leaves out its template; the lines after it are read.
        const auto schluessel = l.Wert(t.substr(0, semi), core::zahlbereich::Int16);
        if (!schluessel) continue;
        SprachVorlagen.push_back(t.substr(semi + 1));
        VorlagenSchluessel.push_back(static_cast<int16_t>(*schluessel));
        ++VorlagenAnzahl;
    }
    LeseberichtMelden(l, "Sprachvorlagen", LeseFolge::ZeilenUebergangen);
}

std::string NaechsteVorlage(int16_t schluessel)
{
    if (schluessel < 0 || schluessel > 10) return {};
    const int16_t letzte = ZuletztGesagt[schluessel];
    auto suche = [&](int von, int bis) -> int {
        for (int i = von; i <= bis; ++i)
            if (VorlagenSchluessel[static_cast<std::size_t>(i)] == schluessel) return i;
        return 0;
    };
    int i = suche(letzte + 1, VorlagenAnzahl);
    if (i == 0) i = suche(1, std::min<int>(letzte, VorlagenAnzahl));
    if (i == 0) return {};
    ZuletztGesagt[schluessel] = static_cast<int16_t>(i);
    return SprachVorlagen[static_cast<std::size_t>(i)];
}

std::string SprachtextErsetzen(const std::string& text)
{
    std::string t = text + " ";
    // Templates that lead back to their own key would never end.
    for (int n = 0; n < kMaxErsetzungen; ++n) {
        const auto s = t.find('#');
        if (s == std::string::npos) break;
        auto e = t.find(' ', s);
        if (e == std::string::npos) e = t.size();
        const std::string wort = t.substr(s + 1, e - s - 1);
        const auto schluessel = static_cast<int16_t>(std::lround(ValVorn(wort)));
        t = t.substr(0, s) + NaechsteVorlage(schluessel) + (e < t.size() ? t.substr(e + 1) : std::string());
    }
    return t;
}

void SpracheSagenText(const std::string& text, int16_t modus)
{
    const std::string t = SprachtextErsetzen(text);
    if (SprachStatus != 2 || SprachMaschine != 0 || !alarm_ausgaben::Sprache) return;
    const auto jetzt = static_cast<int64_t>(core::clock::TickCount64());
    if (modus == 0 && !(jetzt - LetzteSprachzeit > SprachZeitscheibe)) return;
    alarm_ausgaben::Sprache->Stop();
    alarm_ausgaben::Sprache->Sagen(t);
    LetzteSprachzeit = jetzt;
}

void SpracheStopText()
{
    if (SprachStatus == 2 && alarm_ausgaben::Sprache) alarm_ausgaben::Sprache->Stop();
}

void SpracheVerbinden()
{
    if (SprachMaschine != 0) return;
    SprachStatus = 0;
    if (!alarm_ausgaben::Sprache) return;
    if (alarm_ausgaben::Sprache->Verbinden()) SprachStatus = 2;
    else Padd2("F:Sprache espeak-ng nicht verfügbar");
}

void SprachdateiBearbeiten()
{
    // A second press while the editor runs would only wait inside the first wait.
    if (sdWartet) return;
    const std::string pfad = sdPfad();
    const SdStand vorher = sdStand(pfad);
    GestarteterEditor editor = TexteditorStarten(pfad);
    if (editor.programm) {
        struct Warten {
            Warten() { sdWartet = true, WarteAufProgramm = -1; }
            ~Warten() { sdWartet = false, WarteAufProgramm = 0; }
        };
        {
            const Warten w;
            core::WarteAufProgrammende(*editor.programm);
        }
        LadeSprachDatei();
        // An editor that hands the file to one already running ends at once, before any save.
        if (sdStand(pfad) == vorher) sdBeobachten();
        return;
    }
    if (editor.geoeffnet) sdBeobachten();
}

void RegistriereSprache()
{
    SpracheSagen = [](const std::string& text, int16_t modus) { SpracheSagenText(text, modus); };
    SpracheStop = [] { SpracheStopText(); };
}

void ResetSprache()
{
    SprachMaschine = 0;
    SprachZeitscheibe = 10000;
    SprachVorlagen.assign(1, std::string());
    VorlagenSchluessel.assign(1, 0);
    VorlagenAnzahl = 0;
    for (auto& z : ZuletztGesagt) z = 0;
    LetzteSprachzeit = 0;
    delete sdWaechter.data();
    sdGeladen = {};
    sdWartet = false;
}

}  // namespace tix
