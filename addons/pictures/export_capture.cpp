#include "addons/pictures/export_capture.h"

#include <QApplication>
#include <QPixmap>
#include <QWidget>

#include "addons/capture/capture_settings.h"
#include "charts/windows/chart_form.h"
#include "charts/windows/chart_windows.h"
#include "core/date_texts.h"
#include "core/file_helpers.h"
#include "core/runtime/clock.h"
#include "core/runtime/error_step.h"
#include "core/settings_globals.h"

namespace tix {

bool ExportSetFocus = false;

namespace export_hooks {
std::function<QWidget*(int16_t)> dododeru;
}

bool export_fenster_fangen(int eintrag, QImage& bild, std::string& fenstertext, std::string& titel)
{
    QWidget* w = nullptr;
    if (eintrag == 0) {
        // The foreground window of any program where the display gives it.
        bild = vordergrund_fangen();
        return !bild.isNull();
    } else if (eintrag == 1) {
        w = Fangfenster(Fangziel::Innen);
    } else if (eintrag >= 2 && eintrag <= 31) {
        const auto n = static_cast<size_t>(eintrag - 1);
        if (ChartGeladen[n] == 0 || ChartForm[n] == nullptr) return false;
        Chart1* form = ChartForm[n];
        w = form->rahmen() != nullptr ? static_cast<QWidget*>(form->rahmen()) : form;
        const CaptureSatz& job = CaptureTabelle[static_cast<size_t>(eintrag)];
        const QRect alt = w->geometry();
        titel = w->windowTitle().toStdString();
        // The job's size for the time of the capture, inside the area the window lives in.
        bool veraendert = false;
        if (job.Breite != 0) {
            const QWidget* innen = w->parentWidget();
            int x = alt.x(), y = alt.y();
            if (innen != nullptr && x + job.Breite > innen->width()) x = 0;
            if (innen != nullptr && y + job.Hoehe > innen->height()) y = 0;
            w->setGeometry(x, y, job.Breite, job.Hoehe);
            veraendert = true;
        }
        if (ExportSetFocus) form->setFocus();
        if (veraendert || core::clock::TickCount() - ChartZeichenZeit[n] > 500) {
            core::Quiet([&] { form->Form_Paint(); });
            Warte(0.1f);
        }
        if (!job.Header.empty())
            form->SetCaption(job.Header + (CaptureUhrzeit != 0 ? " " + ZeitHMS(core::clock::Now()) : std::string()));
        fenstertext = w->windowTitle().toStdString();
        bild = aktivfenster_fangen(w);
        form->SetCaption(titel);
        if (veraendert) w->setGeometry(alt);
        return !bild.isNull();
    } else if (eintrag >= 32 && eintrag <= 36) {
        const auto nr = static_cast<int16_t>(eintrag - 31);
        w = export_hooks::dododeru ? export_hooks::dododeru(nr) : nullptr;
        if (w == nullptr) return false;
        if (ExportSetFocus) {
            w->setFocus();
            Warte(0.01f);
        }
        fenstertext = "Dododeru" + std::to_string(nr);
    } else {
        return false;
    }
    bild = aktivfenster_fangen(w);
    return !bild.isNull();
}

}  // namespace tix
