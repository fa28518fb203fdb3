/*
 * Carries out menu commands by changing shared globals and calling hooks that other subsystems
 * fill; an empty hook is skipped. AktSetup counts from 0 while the setup files and SetupNamen
 * count from 1, so setup 0 lives in qvbootX1.dat and the code converts with +1 or -1. Copying a
 * setup first writes the shown state, then copies its file, and switches only if no write failed.
 */
#include "mainwindow/setups.h"

#include "core/number_fields.h"
#include "core/boxes.h"
#include "core/einstell.h"
#include "core/file_helpers.h"
#include "core/form_placement.h"
#include "core/input_boxes.h"
#include "core/number_texts.h"
#include "core/program_globals.h"
#include "core/protocol_log.h"
#include "core/runtime/error_step.h"
#include "core/runtime/number_text.h"
#include "core/runtime/write_failures.h"
#include "core/settings_globals.h"
#include "core/skins.h"
#include "core/startup_tables.h"
#include "core/toolbars.h"
#include "mainwindow/main_form_logic.h"
#include "mainwindow/main_timers.h"
#include "mainwindow/menu_handlers.h"

#include <QApplication>
#include <QStyle>
#include <QWidget>

namespace tix {

namespace {

// Drops the error number core::Quiet returns, so a hook that fails does not stop the click that
// called it.
void suRufe(const std::function<void()>& f)
{
    if (f) core::Quiet(f);
}

std::string suBoot(int16_t n) { return "qvbootX" + IStr(n) + ".dat"; }
std::string suSicherung(int16_t n) { return "qvbootX" + IStr(n) + ".sik"; }

void suKlicksetup(int16_t setup, int16_t modus)
{
    if (einstell_hooks::Klicksetup) einstell_hooks::Klicksetup(setup, modus);
}

void suTitel(const std::string& text)
{
    if (timer_hooks::CaptionSetzen) timer_hooks::CaptionSetzen(text);
}

}  // namespace

void m2_80_Click(int16_t index) { suKlicksetup(index, 0); }

// Index 0 backs up, 1 restores the shown setup, 2 copies it to another number. Only index 0 fills
// the list; the other paths return it empty.
std::string m2_81_Click(int16_t index)
{
    std::string liste;
    if (index == 0) {
        MausWarten();
        // Written first, so that the backup of the current setup holds what is on screen and not
        // its last saved state.
        suRufe(setup_hooks::schreib_qvboot);
        // A copy that fails is named by the writer's notice and left out of the list of backups.
        bool fehlt = false;
        for (int16_t n = 1; n <= 10; ++n) {
            // DateiDa gives -1 for a file that exists, so numbers without a setup file are passed
            // over.
            if (DateiDa(suBoot(n)) != -1) continue;
            if (core::Quiet([&] { KopiereDatei(suBoot(n), suSicherung(n), 0); }) != 0) {
                fehlt = true;
                continue;
            }
            Padd2("Siko " + suSicherung(n));
            liste += IStr(n) + "/";
        }
        core::Quiet([] { KopiereDatei("system.dat", "system.sik", 0); });
        MausNormal();
        // Held back only when a copy failed and none succeeded; if 2 fails but 1 and 3 succeed,
        // the notice still names 1/3/.
        if (!fehlt || !liste.empty()) Hinweis("Sicherungen der Setups " + liste + " wurden erstellt", 0);
    } else if (index == 1) {
        if (Frage("Der momentan dargestellte Setup wird dabei gelöscht. Wollen Sie die Sicherungsdatei laden ?", 0,
                  nullptr, 0, 0) != kAntwortJa)
            return liste;
        const int16_t n = static_cast<int16_t>(AktSetup + 1);
        if (DateiDa(suSicherung(n)) != -1) return liste;
        // Reloaded only when the backup is in place: else the setup shown would give way to the old file.
        const core::fs::WriteWatch schreiben;
        core::Quiet([n] { KopiereDatei(suSicherung(n), suBoot(n), 0); });
        if (!schreiben.Failed()) suKlicksetup(AktSetup, 2);
    } else if (index == 2) {
        const std::string text = EingabeBox("Nummer des Zielsetups eingeben", "Setup speichern unter", "1");
        double n = 0;
        if (!ZahlFeld("Nummer des Zielsetups", text, core::Zahlbereich{-32768, 32767}, n)) return liste;
        // Lets through whole numbers from 1 to 10 other than the shown setup, so the casts below
        // lose nothing. 2.5 fails the Int test, and with AktSetup 2 the entry 3 is the source file
        // itself.
        if (n < 1 || n > 10 || n != core::Int(n) || n == AktSetup + 1) return liste;
        if (Frage("Achtung!! Sie löschen dabei den alten Setup" + text + CRLF + " Wollen Sie wirklich fortfahren?", 0,
                  nullptr, 0, 0) != kAntwortJa)
            return liste;
        MausWarten();
        // The switch shows the copy: a setup or a copy that could not be written (named by the
        // writer's notice) leaves the program in the setup it was in.
        const core::fs::WriteWatch schreiben;
        // The copy reads the file on disk, so the shown state must be there first. The watch was
        // set up before both steps and covers either failing.
        suRufe(setup_hooks::schreib_qvboot);
        core::Quiet([&] { KopiereDatei(suBoot(static_cast<int16_t>(AktSetup + 1)), suBoot(static_cast<int16_t>(n)), 0); });
        // Back to counting from 0: target 4 is opened as setup 3.
        if (!schreiben.Failed()) suKlicksetup(static_cast<int16_t>(n - 1), 2);
        MausNormal();
    }
    return liste;
}

void m2_1310_Click(int16_t k)
{
    MenueZustand* m = Menues();
    // The old arrangement is saved while AktArrangement still holds its number; later, its state
    // would be stored under the new one. A SetupLiestArrangement other than 0 skips this step.
    if (SetupLiestArrangement == 0) {
        if (setup_hooks::schreib_arrangement) core::Quiet([] { setup_hooks::schreib_arrangement(AktSetup, AktArrangement); });
        if (m) m->SetzeHaken("m2_1310", AktArrangement, false);
    }
    AktArrangement = k;
    if (m) {
        m->SetzeText("m9999", -1, SetupMenueText());
        m->SetzeHaken("m2_1310", k, true);
    }
    suTitel(HauptfensterTitelText(true));
    if (setup_hooks::lies_arrangement) core::Quiet([k] { setup_hooks::lies_arrangement(AktSetup, k); });
    suRufe(setup_hooks::ArrangementAnwenden);
}

void m9999_Click()
{
    const int i = AktSetup + 1;
    if (i < 1 || i > 10) return;
    const std::string name = EingabeBox("Name des Setups eingeben", "Namenseingabe", SetupNamen[static_cast<size_t>(i)]);
    if (name.empty()) return;
    SetupNamen[static_cast<size_t>(i)] = name;
    // Setup 0 has its text at position 11, setup 9 at position 20.
    if (AktSetup + 11 <= 140) ToolbarTexte[static_cast<size_t>(AktSetup + 11)] = name;
    suTitel(HauptfensterTitelText(false));
}

void m_activeskins_Click(int16_t i)
{
    if (i >= 1 && i <= 6) {
        SkinLadenNummer(i);
    } else if (i == 7) {
        std::string datei;
        DateiDialog("Skin laden", Arbeitsordner, "Skins|*.qss", datei, 0);
        // A cancelled choice leaves before AktivSkin changes, so the skin in use stays recorded.
        if (datei.empty()) return;
        SkinLadenDatei(datei);
    }
    if (i == 0) {
        SkinAbnehmen(nullptr);
        AktivSkin[0] = 0;
        return;
    }
    if (i < 0 || i > 7) return;
    AktivSkin[0] = i;
    if (auto* app = qobject_cast<QApplication*>(QCoreApplication::instance())) {
        // Each open top-level window takes the skin first; forms that have their own skin step run
        // it afterwards, on top of it.
        for (QWidget* w : app->topLevelWidgets()) {
            SkinAnwenden(w);
            if (auto* form = dynamic_cast<FormSchnittstelle*>(w); form && form->Hasinitskin) form->Initskin();
        }
        // Read after the skins are applied, because the style's metric may have changed with them.
        TitelleistenHoehe = static_cast<int16_t>(app->style()->pixelMetric(QStyle::PM_TitleBarHeight));
    }
}

void ResetSetups()
{
    AktArrangement = 0;
    SetupLiestArrangement = 0;
    setup_hooks::schreib_qvboot = nullptr;
    setup_hooks::lies_arrangement = nullptr;
    setup_hooks::schreib_arrangement = nullptr;
    setup_hooks::ArrangementAnwenden = nullptr;
}

}  // namespace tix
