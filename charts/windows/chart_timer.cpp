/*
 * Redraws a chart when its timer fires and, if a print mark is set, prints it on the way. Mark -1
 * captures the window as a picture, printed at once or collected for one job; marks -2 and -3 draw
 * the chart into a grid cell of a page job that stays open across several timer calls. That open
 * job, the cell counter DruckZaehler and the margins are shared by all windows. DruckEnde closes
 * the job when the grid is full or the menu asks for it.
 */
#include "charts/windows/chart_timer.h"

#include "charts/chart_record.h"
#include "charts/windows/chart_build.h"
#include "charts/windows/chart_form.h"
#include "charts/windows/chart_windows.h"
#include "charts/windows/visible_range.h"
#include "core/file_helpers.h"
#include "core/pdf_print.h"
#include "core/print_start_files.h"
#include "core/protocol_log.h"
#include "core/number_texts.h"
#include "core/runtime/error_step.h"
#include "core/runtime/number_text.h"
#include "core/runtime/runtime_error.h"
#include "core/window_helpers.h"
#include "platform/surface/image_surface.h"
#include "platform/surface/printer_surface.h"

#include <QAction>
#include <QImage>
#include <QMdiSubWindow>
#include <QPainter>
#include <QPixmap>
#include <QPrinter>
#include <QTimer>

#include <memory>
#include <vector>

namespace tix {

// When set, it takes precedence over DruckerName and the output goes into this PDF file.
std::string DruckPdfDatei;

namespace {

// The open grid job: druckDatei and flaeche are built on *drucker, so the printer must outlive
// both.
std::unique_ptr<QPrinter> drucker;
std::unique_ptr<PdfDruck> druckDatei;
std::unique_ptr<platform::surface::PrinterSurface> flaeche;

std::unique_ptr<QPrinter> neuerDrucker()
{
    auto p = std::make_unique<QPrinter>(QPrinter::HighResolution);
    if (!DruckPdfDatei.empty()) {
        p->setOutputFormat(QPrinter::PdfFormat);
        p->setOutputFileName(QString::fromStdString(DruckPdfDatei));
    } else if (!DruckerName.empty()) {
        p->setPrinterName(QString::fromStdString(DruckerName));
    }
    return p;
}

// Charttimer is cut into several such steps, with the resetting of margins and print mark placed
// outside them.
void schritt(const std::function<void()>& fn)
{
    core::StepWith([](const core::RuntimeError&) { return std::string("Fehler Charttimer"); }, fn);
}

// The captured windows printed one on each page of one job, each scaled to fit its page.
void bilderDrucken(const std::vector<QImage>& bilder)
{
    if (bilder.empty()) return;
    std::unique_ptr<QPrinter> p = neuerDrucker();
    PdfDruck datei(*p);
    if (!datei.Bereit()) return;
    QPainter maler;
    for (std::size_t i = 0; i < bilder.size(); ++i) {
        const QImage& bild = bilder[i];
        // The page's orientation is set before the page begins.
        QRectF platz = chart_hooks::BildSeite ? chart_hooks::BildSeite(*p, bild) : QRectF();
        if (i == 0) {
            if (!maler.begin(p.get())) {
                datei.Abschliessen(false);
                core::raiseError(482);
            }
        } else {
            p->newPage();
        }
        // The viewport is known only once the painter has begun, so this fallback cannot move up
        // to the hook call. A 1000 x 500 picture on a 4000 x 6000 page becomes 4000 x 2000.
        if (!chart_hooks::BildSeite) platz = QRectF(QPointF(0, 0), QSizeF(bild.size().scaled(maler.viewport().size(), Qt::KeepAspectRatio)));
        maler.drawImage(platz, bild);
    }
    datei.Abschliessen(maler.end());
}

// While "Alle Drucken" collects, the captured windows wait for the one job.
bool sammeln = false;
std::vector<QImage> gesammelt;

void bildDrucken(const QImage& bild)
{
    if (sammeln) {
        gesammelt.push_back(bild);
        return;
    }
    bilderDrucken({bild});
}

// A mark on a window without a form does not count, as no timer of that window could ever clear
// it.
bool druckAussteht()
{
    for (int n = 1; n <= kChartFensterMax; ++n)
        if (DruckMarke[static_cast<std::size_t>(n)] == -1 && ChartForm[static_cast<std::size_t>(n)] != nullptr) return true;
    return false;
}

}  // namespace

// Opens the job on first use and returns the same surface until DruckEnde; a reference must not be
// kept beyond that.
platform::surface::PrinterSurface& DruckFlaeche()
{
    if (!flaeche) {
        drucker = neuerDrucker();
        druckDatei = std::make_unique<PdfDruck>(*drucker);
        flaeche = std::make_unique<platform::surface::PrinterSurface>(*drucker);
    }
    return *flaeche;
}

bool DruckOffen() { return flaeche != nullptr; }

void DruckSammeln(bool an)
{
    if (an) {
        sammeln = true;
        gesammelt.clear();
        return;
    }
    // The prints asked for are taken first: each chart's timer captures its window.
    for (int runde = 0; runde < 100 && sammeln && druckAussteht(); ++runde) Warte(0.05f);
    // Switched off before printing, so a window captured from now on prints on its own. The swap
    // leaves the collection empty for the next run.
    sammeln = false;
    std::vector<QImage> bilder;
    bilder.swap(gesammelt);
    schritt([&] { bilderDrucken(bilder); });
}

void DruckEnde()
{
    if (!flaeche) return;
    // Asked before EndDoc closes the job, since the answer decides below whether the file is
    // completed.
    const bool begonnen = flaeche->Begun();
    bool ok = flaeche->EndDoc();
    // A job that drew nothing leaves a PDF file as it was.
    if (begonnen || !ok) ok = druckDatei->Abschliessen(ok);
    // Released in reverse order of creation, the printer last. The empty flaeche is also what
    // DruckOffen tests.
    flaeche.reset();
    druckDatei.reset();
    drucker.reset();
    if (!ok) Padd2("Drucker konnte nicht geöffnet werden");
}

// Prints a partly filled page: the counter returns to 0, so the next grid job begins at cell 1.
void m2_105_Click()
{
    DruckEnde();
    DruckZaehler = 0;
    if (QAction* m = DruckMenue()) m->setVisible(false);
}

void autoredraw_setzen(Chart1& form, int16_t an)
{
    // The chart's picture persists in every mode here: clearing it when the mode goes off (after a
    // print) would leave the chart on the screen without its bars and axes until its next build.
    (void)form;
    ChartAutoRedraw = an;
}

void Charttimer(int16_t n, Chart1& form)
{
    form.Timer1->stop();
    if (n < 1 || n > kChartFensterMax) return;
    const auto i = static_cast<std::size_t>(n);
    // Goes on if either flag is -1. Otherwise the print mark stays set and waits for a later timer
    // call.
    if (GroesseGeaendert[i] != -1 && ChartNeuPlatziert[i] != -1) return;
    const int16_t marke = DruckMarke[i];
    const bool raster = marke == -2 || marke == -3;
    const int16_t spalten = DruckRaster[0];
    const int16_t zeilen = DruckRaster[1];
    if (marke == -1) schritt([&] { autoredraw_setzen(form, -1); });
    if (raster)
        schritt([&] {
            // Fewer columns get a larger top margin. Two columns with cell margins of 0.1 and 0.1
            // give 1.0 * 600 / 0.8 = 750.
            const float f = spalten == 1 ? 1.5f : spalten == 2 ? 1.0f : 0.7f;
            DruckLaeuft = 1;
            DruckChart = n;
            ++DruckZaehler;
            // Called for its effect: the job must be open before the cell is positioned and the
            // chart drawn.
            DruckFlaeche();
            if (chart_hooks::druck_position) chart_hooks::druck_position(DruckZaehler);
            ChartRandOben = f * 600 / (1 - ZellRaender[0] - ZellRaender[1]);
            ChartRandLinks = 360;
        });
    schritt([&] {
        // Cleared before drawing, so that a size change noted during the drawing is not lost.
        GroesseGeaendert[i] = 0;
        ZeichneChart(n);
    });
    if (marke == -1)
        schritt([&] {
            // The title goes onto the printed copy only: the chart's own picture gets its dots
            // back before the screen shows it again.
            platform::surface::ImageSurface& flaeche = form.Bild();
            // A deep copy, which the title drawn into the surface afterwards cannot alter.
            const QImage vorher = flaeche.Image().copy();
            const auto zurueck = [&] {
                flaeche.DrawImage(0, 0, vorher);
                form.update();
            };
            QImage bild;
            // The picture is restored on an error too, before the error is passed on to the step.
            try {
                if (chart_hooks::ChartTitelDruck) chart_hooks::ChartTitelDruck(form, n);
                bild = (form.rahmen() ? form.rahmen()->grab() : form.grab()).toImage();
            } catch (...) {
                zurueck();
                throw;
            }
            zurueck();
            bildDrucken(bild);
            autoredraw_setzen(form, 0);
        });
    if (raster)
        schritt([&] {
            // A 2 x 3 grid holds 6 charts: after the fourth the menu reads "4(6) Charts jetzt
            // drucken", after the sixth the page is printed and the counter starts again.
            if (DruckZaehler < spalten * zeilen) {
                if (QAction* m = DruckMenue()) {
                    m->setText(QString::fromStdString(IStr(DruckZaehler) + "(" + IStr(static_cast<int16_t>(spalten * zeilen)) +
                                                           ") Charts jetzt drucken"));
                    m->setVisible(true);
                }
            } else {
                DruckEnde();
                if (QAction* m = DruckMenue()) m->setVisible(false);
                DruckZaehler = 0;
            }
        });
    if (raster) {
        // Back to the screen margins, outside a step so that a failed step does not skip it. With
        // both flags 0 the left margin is 540; KeineScroller -1 alone makes it 720.
        ChartRandOben = 600;
        ChartRandLinks = static_cast<float>(540 - 180 * KeineScroller + 255 * OrderModulGeoeffnet);
        DruckLaeuft = 0;
        DruckChart = 0;
    }
    if (marke == -3)
        schritt([&] {
            if (!chart_hooks::FaxInit) return;
            const int32_t k = chart_hooks::FaxInit("2");
            Padd2("FAXINIT 2" + core::Str(k));
        });
    // Follows the reset above, so the range is set with screen margins and DruckLaeuft off.
    if (raster) schritt([&] { setze_bereich(n, 11, 0); });
    // Cleared last: until then druckAussteht counts a chart marked -1 as pending, and DruckSammeln
    // waits for its picture.
    DruckMarke[i] = 0;
}

}  // namespace tix
