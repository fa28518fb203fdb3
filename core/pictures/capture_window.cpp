/*
 * Takes pictures of the screen or of a window and hands them on to the printer, a BMP file or the
 * clipboard. Every capture ends in SetzeBild, which keeps the picture in bild_; Drucken, Speichern
 * and InsClipboard read it from there. Delayed captures run from a button through Verzoegert to
 * Timer1_Timer, which polls the clock until the time has come. The free functions for print size,
 * printing and save names work without the window, and the save names keep their memory in the
 * CaptureSpeicher passed in.
 */
#include "core/pictures/capture_window.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <QPrinter>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

#include <cmath>

#include "core/boxes.h"
#include "core/file_helpers.h"
#include "core/form_instance.h"
#include "core/pdf_print.h"
#include "core/protocol_log.h"
#include "core/pictures/picture_writer.h"
#include "core/pictures/window_capture.h"
#include "core/runtime/clock.h"
#include "core/runtime/error_step.h"
#include "core/skins.h"

namespace tix {

Druckmass bild_druckmass(double w, double h, double pw, double ph)
{
    Druckmass m;
    // Set before the size check, so a picture or page without area still gets an orientation, with
    // a print size of 0 x 0.
    m.hoch = h >= w;
    if (w <= 0 || h <= 0 || pw <= 0 || ph <= 0) return m;
    const double r = w / h;
    // A picture relatively wider than the page is limited by the width: 1600 x 900 on 1000 x 1400
    // gives 1000 x 562.5. Otherwise the height limits: 500 x 1000 gives 700 x 1400.
    if (r >= pw / ph) {
        m.breite = pw;
        m.hoehe = pw / r;
    } else {
        m.hoehe = ph;
        m.breite = ph * r;
    }
    return m;
}

QRectF bild_seite(QPrinter& drucker, const QImage& bild, bool immerHoch)
{
    QRectF platz;
    core::Quiet([&] {
        drucker.setPageOrientation(immerHoch || bild.height() >= bild.width() ? QPageLayout::Portrait : QPageLayout::Landscape);
    });
    core::Quiet([&] {
        // The page is measured after the orientation is set, so it follows it.
        const QRect seite = drucker.pageLayout().paintRectPixels(drucker.resolution());
        const Druckmass m = bild_druckmass(bild.width(), bild.height(), seite.width(), seite.height());
        // Starts at the origin without centring; space left over stays blank on the right or
        // below.
        platz = QRectF(0, 0, m.breite, m.hoehe);
    });
    return platz;
}

bool bild_drucken(QPrinter& drucker, const QImage& bild, bool immerHoch)
{
    if (bild.isNull()) return false;
    const QRectF platz = bild_seite(drucker, bild, immerHoch);
    // Must come before the painter begins, because for a PDF it points the printer to a temporary
    // file beside the target.
    PdfDruck datei(drucker);
    if (!datei.Bereit()) return false;
    bool gedruckt = false;
    core::Quiet([&] {
        QPainter p;
        if (!p.begin(&drucker)) return;
        p.drawImage(platz, bild);
        // The document has to be ended before Abschliessen, which accepts a PDF only with its end
        // mark written. If begin fails, gedruckt stays false and the target is left as it was.
        gedruckt = p.end();
    });
    return datei.Abschliessen(gedruckt);
}

void capture_vorschlag(CaptureSpeicher& s, const std::string& aktuellerOrdner, std::string& ordner, std::string& vorschlag)
{
    // The current folder counts only until a folder is remembered; later changes of it have no
    // effect on the proposal.
    if (s.letzterOrdner.empty()) s.letzterOrdner = aktuellerOrdner;
    ++s.nummer;
    // The number rises with each call, also for cancelled saves: "A_1.bmp", cancel, then
    // "A_2.bmp". Only a last name that itself starts with "A_" is replaced; a full path such as
    // "/bilder/chart.bmp" is proposed again unchanged.
    if (s.letzterName.empty() || s.letzterName.rfind("A_", 0) == 0) vorschlag = "A_" + std::to_string(s.nummer) + ".bmp";
    else vorschlag = s.letzterName;
    ordner = s.letzterOrdner;
}

void capture_gewaehlt(CaptureSpeicher& s, const std::string& name)
{
    // Cancelling clears the last name but keeps the folder, so the next proposal is numbered again
    // and starts in the same place.
    s.letzterName = name;
    if (name.empty()) return;
    const auto trenner = name.find_last_of("/\\");
    if (trenner != std::string::npos) s.letzterOrdner = name.substr(0, trenner);
}

capture::capture(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setObjectName("capture");
    setWindowTitle("Capture");
    // Closing destroys the window together with its picture, Speicher and Hochformat; the next
    // ZeigeCapture starts with a fresh object.
    setAttribute(Qt::WA_DeleteOnClose);
    auto* knoepfe = new QVBoxLayout;
    auto knopf = [&](const char* text) {
        auto* b = new QPushButton(QString::fromUtf8(text), this);
        knoepfe->addWidget(b);
        return b;
    };
    Command1 = knopf("&Ganzer Screen");
    Command4 = knopf("&Aktives Fenster");
    Command8 = knopf("Aktives VELTRAX Fenster");
    Command5 = knopf("&Drucken");
    Command6 = knopf("&Löschen");
    Command7 = knopf("Speichern");
    Command9 = knopf("&Abbruch");
    Command2 = knopf("&Form");
    Command3 = knopf("&Client");
    Command10 = knopf("> Clipboard");
    for (QPushButton* b : {Command2, Command3, Command10}) b->hide();
    knoepfe->addStretch();
    Picture1 = new QLabel(this);
    Picture1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    auto* flaeche = new QScrollArea(this);
    flaeche->setWidget(Picture1);
    // The label keeps the size SetzeBild gives it, so a picture larger than the area can be
    // scrolled instead of being squeezed.
    flaeche->setWidgetResizable(false);
    auto* haupt = new QHBoxLayout(this);
    haupt->addLayout(knoepfe);
    haupt->addWidget(flaeche, 1);
    resize(700, 450);
    Timer1 = new QTimer(this);
    // This is only the polling step; the waiting time itself lies in FangZeit.
    Timer1->setInterval(50);
    Hasinitskin = true;
    core::Quiet([this] { Initskin(); });

    connect(Command1, &QPushButton::clicked, this, [this] {
        SetzeBild(screen_fangen());
        NurEigeneSagen();
    });
    connect(Command4, &QPushButton::clicked, this, [this] {
        // The box comes before Verzoegert so that the three seconds count from its closing.
        Hinweis("In drei Sekunden wird das in dem Moment aktive Fenster gespeichert", 0);
        Verzoegert(1);
    });
    connect(Command8, &QPushButton::clicked, this, [this] {
        Hinweis("In drei Sekunden wird das in dem Moment aktive Fenster gespeichert", 0);
        Verzoegert(2);
    });
    connect(Command5, &QPushButton::clicked, this, [this] { Drucken(); });
    connect(Command6, &QPushButton::clicked, this, [this] { SetzeBild(QImage()); });
    connect(Command7, &QPushButton::clicked, this, [this] { Speichern(); });
    connect(Command9, &QPushButton::clicked, this, [this] { close(); });
    connect(Command2, &QPushButton::clicked, this, [this] { SetzeBild(aktivfenster_fangen(this)); });
    connect(Command3, &QPushButton::clicked, this, [this] { SetzeBild(grab(rect()).toImage()); });
    connect(Command10, &QPushButton::clicked, this, [this] { InsClipboard(); });
    connect(Timer1, &QTimer::timeout, this, [this] { Timer1_Timer(); });
}

capture::~capture() = default;

void capture::Initskin() { MachSkin(this, 0); }

void capture::InitCursor()
{
    // Both resizeEvent and ZeigeCapture come here. The first call uses up the flag, even if the
    // window is minimised or maximised, so later size changes leave the mouse alone.
    if (!isMinimized() && !isMaximized() && ersteGroesse_) core::Quiet([this] { MausAufMitte(Command8); });
    ersteGroesse_ = false;
}

void capture::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    InitCursor();
}

void capture::SetzeBild(const QImage& bild)
{
    bild_ = bild;
    Picture1->setPixmap(bild.isNull() ? QPixmap() : QPixmap::fromImage(bild));
    // Needed because the scroll area does not size the label; without a picture it shrinks to one
    // pixel and the scroll bars go.
    Picture1->resize(bild.isNull() ? QSize(1, 1) : bild.size());
}

void capture::Verzoegert(int16_t art)
{
    // The clock counts in days, hence 3 seconds as 3/86400. A second request while one is waiting
    // replaces its time and kind.
    FangZeit = core::clock::Now() + 3.0 / 86400.0;
    Art = art;
    Timer1->start();
}

void capture::Timer1_Timer()
{
    // Whole seconds, and strictly later: the picture comes 3 to 4 seconds after the box.
    const double jetzt = std::floor(core::clock::Now() * 86400.0 + 1e-6);
    // With the box closed at second 10.4, FangZeit is 13.4 and counts as 13; the picture is taken
    // once the clock reaches 14, after 3.6 seconds. The small addend keeps a whole second from
    // falling to the one before through rounding.
    if (!(jetzt > std::floor(FangZeit * 86400.0 + 1e-6))) return;
    // Stopped before the capture so that one request gives one picture.
    Timer1->stop();
    core::Quiet([this] {
        if (Art == 1) {
            SetzeBild(vordergrund_fangen());
        } else if (Art == 2) {
            // Without a window to capture the previous picture stays, and it is this one that goes
            // to the clipboard below.
            if (QWidget* kind = Fangfenster(Fangziel::Innen)) SetzeBild(aktivfenster_fangen(kind));
        }
    });
    core::Quiet([] { QApplication::beep(); });
    // Only after the capture: activated earlier, this window would itself be the one in the
    // foreground.
    core::Quiet([this] { activateWindow(); });
    core::Quiet([this] { InsClipboard(); });
    // Comes last, so its box can neither get into the picture nor hold up the clipboard. Art 2
    // needs no such notice, as it takes the program's own window.
    if (Art == 1) NurEigeneSagen();
}

void capture::NurEigeneSagen()
{
    const Bildschirmzugang& z = Bildschirm();
    if (!z.pixel && !z.hinweis.empty()) Hinweis(z.hinweis, 0);
}

void capture::Drucken()
{
    core::Quiet([this] {
        QPrinter drucker(QPrinter::HighResolution);
        // Calling an empty std::function throws, so it is tested first. The printer is new for
        // each print, so an orientation set for one picture does not carry over to the next.
        bild_drucken(drucker, bild_, Hochformat && Hochformat());
    });
}

void capture::InsClipboard()
{
    QClipboard* c = QApplication::clipboard();
    if (c == nullptr) return;
    // Cleared even without a picture, so the clipboard never keeps an older content that could
    // pass for this capture.
    c->clear();
    if (!bild_.isNull()) c->setImage(bild_);
}

void capture::Speichern()
{
    std::string ordner, vorschlag;
    capture_vorschlag(Speicher, QDir::currentPath().toStdString(), ordner, vorschlag);
    // Goes into the dialog as the proposal and comes back as the choice, empty after a cancel.
    std::string name = vorschlag;
    DateiDialog("Bitmap speichern", ordner, "Bitmaps|*.bmp", name, 2);
    // The name stays as typed: upper case would name another file on this file system.
    capture_gewaehlt(Speicher, name);
    // The check follows capture_gewaehlt on purpose of order: a cancel must be recorded there too
    // before the save ends.
    if (name.empty()) return;
    // The window's picture is what is saved; a picture that cannot be written is reported.
    if (bild_.isNull() || !bild_schreiben(bild_, name, BildFormat::Bmp)) {
        Padd2("F:Capture speichern " + name);
        Hinweis("Das Bild konnte nicht als " + name + " gespeichert werden!", 0);
    }
}

void ZeigeCapture()
{
    // The reference is to the shared pointer itself, so the assignment below registers the new
    // window. QPointer turns null when the window is deleted, which is how a closed one is
    // noticed.
    QPointer<capture>& f = FormInstanz<capture>();
    if (!f) f = new capture;
    Showup(f);
    f->InitCursor();
}

void CaptureSchliessen()
{
    QPointer<capture>& f = FormInstanz<capture>();
    if (f) f->close();
}

}  // namespace tix
