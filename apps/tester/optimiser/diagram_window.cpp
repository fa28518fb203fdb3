/*
 * Shows the optimiser's 2D diagram in a window of its own. zeigeDiagramm opens the window or, if
 * one is open, asks it for a redraw; a single-shot timer delays that redraw, and the picture then
 * reads the optimiser's tables afresh in its paint event. The circle factor belongs to the window
 * and is shared with the picture by reference, so a changed text field takes effect at the next
 * paint. Printing runs the same drawing routine on the printer's page.
 */
#include "apps/tester/frame/printer_font.h"
#include "apps/tester/frame/tester_model.h"
#include "apps/tester/frame/utilities.h"
#include "apps/tester/optimiser/diagram.h"
#include "apps/tester/optimiser/optimiser_window.h"
#include "core/runtime/number_text.h"
#include "platform/surface/image_surface.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace trev {

namespace {

// Picture1: draws the tables of the optimiser on every paint.
class Diagrammbild : public QWidget {
public:
    Diagrammbild(Optimierer& o, float& faktor, QWidget* eltern) : QWidget(eltern), o_(o), faktor_(faktor)
    {
        setMouseTracking(true);
        setAutoFillBackground(true);
    }
    std::function<void(const QString&)> caption;

protected:
    void paintEvent(QPaintEvent*) override
    {
        if (width() <= 0 || height() <= 0) return;
        // The surface is kept after the paint because mouseMoveEvent needs its scale to turn
        // pixels into O1 and O2 values; before the first paint there is none.
        flaeche_ = std::make_unique<platform::surface::ImageSurface>(width(), height());
        flaeche_->SetBackColor(0xFFFFFF);
        flaeche_->SetForeColor(0);
        flaeche_->Cls();
        Diagrammdaten d{&o_.OptiPunkte, o_.OptiPunktZahl, o_.OptiBereich, o_.OptiRaster};
        ZeichneDiagramm(*flaeche_, d, faktor_);
        QPainter p(this);
        p.drawImage(0, 0, flaeche_->Image());
    }
    void mouseMoveEvent(QMouseEvent* e) override
    {
        if (!flaeche_ || !caption) return;
        const double x = flaeche_->ToUserX(e->position().x()), y = flaeche_->ToUserY(e->position().y());
        caption(QString::fromStdString("2D-Diagramm [" + core::Str(x) + " " + core::Str(y) + "]"));
    }

private:
    Optimierer& o_;
    float& faktor_;
    std::unique_ptr<platform::surface::ImageSurface> flaeche_;
};

class Zweid : public QWidget {
public:
    Zweid(Optimierer& o, TesterModel& m) : o_(o), m_(m)
    {
        setWindowTitle("2D-Diagramm");
        auto* v = new QVBoxLayout(this);
        v->setContentsMargins(0, 0, 0, 0);
        auto* oben = new QHBoxLayout;
        v->addLayout(oben);
        auto* drucken = new QPushButton("&Drucken", this);
        auto* hilfe = new QPushButton("&?", this);
        auto* plus = new QPushButton("&+", this);
        auto* minus = new QPushButton("&-", this);
        Text1 = new QLineEdit(this);
        Text1->setMaximumWidth(60);
        for (QWidget* w : {static_cast<QWidget*>(drucken), static_cast<QWidget*>(hilfe), static_cast<QWidget*>(plus),
                           static_cast<QWidget*>(minus), static_cast<QWidget*>(Text1)})
            oben->addWidget(w);
        oben->addStretch(1);
        Picture1 = new Diagrammbild(o, Kreisfaktor, this);
        Picture1->caption = [this](const QString& c) {
            // Inside the MDI area the visible title is that of the surrounding subwindow, so both
            // titles are set.
            setWindowTitle(c);
            if (parentWidget()) parentWidget()->setWindowTitle(c);
        };
        v->addWidget(Picture1, 1);
        Timer1 = new QTimer(this);
        Timer1->setSingleShot(true);
        Timer1->setInterval(500);
        connect(Timer1, &QTimer::timeout, Picture1, qOverload<>(&QWidget::update));
        connect(Text1, &QLineEdit::textChanged, this, [this](const QString& t) {
            // Typing changes the factor at once, but the repaint waits for editingFinished, that
            // is Enter or the loss of focus.
            Kreisfaktor = FuehrendeZahl(t.toStdString());
        });
        connect(Text1, &QLineEdit::editingFinished, Picture1, qOverload<>(&QWidget::update));
        auto schritt = [this](float d) {
            // setText fires textChanged, and that handler stores the factor; from 1 the plus
            // button leads to 1.1.
            Text1->setText(QString::fromStdString(core::Str(FuehrendeZahl(Text1->text().toStdString()) + d)));
            Picture1->update();
        };
        connect(plus, &QPushButton::clicked, this, [schritt] { schritt(0.1f); });
        connect(minus, &QPushButton::clicked, this, [schritt] { schritt(-0.1f); });
        connect(hilfe, &QPushButton::clicked, this, [this] { Hilfe(m_, 1); });
        connect(drucken, &QPushButton::clicked, this, [this] { DruckeFenster(); });
        Kreisfaktor = 1;
        Text1->setText(QString::fromStdString(core::Str(1.0f)));
        // Set here and cleared in the destructor, so the flag follows the life of the window.
        m_.DiagrammOffen = 1;
        Timer1->start();
    }
    ~Zweid() override { m_.DiagrammOffen = 0; }
    // Starting a running timer begins its 500 ms again, so calls in quick succession end in one
    // repaint after the last of them.
    void neuZeichnen() { Timer1->start(); }

private:
    void DruckeFenster()
    {
        // The diagram drawn once more on the printer's page, then the job ends.
        Druckausgabe* aus = AktuelleDruckausgabe();
        if (!aus) return;
        if (platform::surface::Surface* seite = aus->seite()) {
            Diagrammdaten d{&o_.OptiPunkte, o_.OptiPunktZahl, o_.OptiBereich, o_.OptiRaster};
            ZeichneDiagramm(*seite, d, Kreisfaktor);
        }
        // The job is ended even when there was no page to draw on.
        aus->ende();
        Picture1->update();
    }
    Optimierer& o_;
    TesterModel& m_;
    QLineEdit* Text1 = nullptr;
    Diagrammbild* Picture1 = nullptr;
    QTimer* Timer1 = nullptr;
    float Kreisfaktor = 0;
};

}  // namespace

void Optimierungsfenster::zeigeDiagramm()
{
    if (diagramm_) {
        // The cast holds because diagramm_ is set from a new Zweid below.
        static_cast<Zweid*>(diagramm_)->neuZeichnen();
        return;
    }
    auto* z = new Zweid(logik, m_);
    diagramm_ = z;
    z->setAttribute(Qt::WA_DeleteOnClose);
    QObject::connect(z, &QObject::destroyed, [this, z] {
        // Without this the next call would use a deleted window; the comparison leaves the entry
        // of a newer window alone.
        if (diagramm_ == z) diagramm_ = nullptr;
    });
    if (mdi_) {
        QMdiSubWindow* s = mdi_->addSubWindow(z);
        s->setAttribute(Qt::WA_DeleteOnClose);
        const QSize g = mdi_->size();
        // The lower left quarter of the area: 1000 x 700 gives a window of 496 x 346 at height
        // 350, and 300 x 200 is the smallest size.
        s->setGeometry(0, g.height() / 2, std::max(300, g.width() / 2 - 4), std::max(200, g.height() / 2 - 4));
        s->show();
    } else {
        z->resize(490, 400);
        z->show();
    }
}

}  // namespace trev
