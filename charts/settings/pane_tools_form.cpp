/*
 * Puts three small dialogs over the pane tools: dragging pane borders, picking an indicator and
 * locking charts. In the sizer the mouse moves entries of logik.Slider directly, painting reads
 * them back, and just the two buttons write to YSkalen. The sizer and the picker run modally and
 * are gone afterwards, while the lock window stays open beside the charts. The sizer and the lock
 * window are opened through menu targets, which have to be registered first.
 */
#include "charts/settings/pane_tools_form.h"

#include "charts/chart_record.h"
#include "core/form_placement.h"
#include "core/main_window_face.h"
#include "core/menu_targets.h"

#include <QCheckBox>
#include <QCursor>
#include <QGridLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace tix {

Sizer::Sizer(int16_t anzahl, QWidget* parent) : QDialog(parent)
{
    setObjectName("Sizer");
    // A caption of blanks leaves the user guessing which window this is.
    setWindowTitle("Skalenaufteilung");
    // Without tracking, move events would come only while a button is held, and the cursor could
    // not change over a slider.
    setMouseTracking(true);
    setStyleSheet("QDialog { background-color: #ffff00; }");
    auto* l = new QVBoxLayout(this);
    auto* def = new QPushButton("DEF");
    auto* ok = new QPushButton("OK");
    ok->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    l->addWidget(def);
    l->addWidget(ok);
    // Narrow beside the chart, but wide enough for its caption and a slider line one can grab.
    setFixedWidth(130);
    // Only the count is set here. The sliders need the height, so they are loaded by the resize
    // event that arrives when the dialog is first shown.
    logik.n = anzahl;
    connect(def, &QPushButton::clicked, this, [this] {
        logik.DEF();
        update();
    });
    connect(ok, &QPushButton::clicked, this, [this] {
        logik.OK();
        accept();
    });
}

void Sizer::resizeEvent(QResizeEvent* e)
{
    QDialog::resizeEvent(e);
    // Reads the positions from YSkalen again, so a drag not yet confirmed with OK is lost when the
    // height changes.
    logik.Laden(logik.n, static_cast<float>(height()));
}

void Sizer::paintEvent(QPaintEvent* e)
{
    // The lines lie on the dialog's own surface; the buttons are child widgets and cover them.
    QDialog::paintEvent(e);
    QPainter p(this);
    p.setPen(QPen(Qt::red, 3));
    for (int k = 1; k <= logik.n; ++k) {
        const int y = static_cast<int>(logik.Slider[static_cast<std::size_t>(k)]);
        p.drawLine(0, y, width(), y);
    }
}

void Sizer::mousePressEvent(QMouseEvent* e)
{
    // Decides which slider the drag belongs to; 0 means that the drag moves nothing.
    GegriffenerSlider = logik.Gegriffen(static_cast<float>(e->position().y()));
}

void Sizer::mouseMoveEvent(QMouseEvent* e)
{
    const float y = static_cast<float>(e->position().y());
    if (e->buttons() & Qt::LeftButton) {
        // During a drag the slider is not looked up again, so crossing another one does not switch
        // to it. y may lie outside the window here; the limits are applied in SizerLogik::OK.
        if (GegriffenerSlider != 0) logik.Slider[static_cast<std::size_t>(GegriffenerSlider)] = y;
        update();
        return;
    }
    GegriffenerSlider = logik.Gegriffen(y);
    setCursor(GegriffenerSlider != 0 ? Qt::SizeVerCursor : Qt::ArrowCursor);
}

int16_t IndSelWaehlen(int16_t fenster, const std::vector<int16_t>& kandidaten)
{
    QDialog d(HauptfensterWidget());
    d.setObjectName("IndSel");
    d.setWindowTitle("Auswahl des Indikators");
    auto* l = new QVBoxLayout(&d);
    int16_t gewaehlt = 0;  // the close box chooses nothing
    const auto texte = IndSelTexte(fenster, kandidaten);
    QCheckBox* erste = nullptr;
    // No more than 8 boxes are made.
    for (std::size_t i = 0; i < texte.size() && i < 8; ++i) {
        auto* c = new QCheckBox(QString::fromStdString(texte[i]));
        l->addWidget(c);
        // A single click is the choice and closes the dialog. i is captured by value because the
        // loop variable is gone by the time of the click.
        QObject::connect(c, &QCheckBox::clicked, &d, [&, i] {
            gewaehlt = kandidaten[i];
            d.accept();
        });
        if (!erste) erste = c;
    }
    // The pointer goes onto the first box, and back where the user clicked once the choice is made.
    const QPoint zurueck = QCursor::pos();
    d.adjustSize();
    // The dialog is shown before the pointer moves, as the box has its final screen position only
    // then. With no boxes the pointer stays put.
    if (erste) {
        d.show();
        QCursor::setPos(erste->mapToGlobal(erste->rect().center()));
    }
    d.exec();
    QCursor::setPos(zurueck);
    return gewaehlt;
}

ChartSperr::ChartSperr(QWidget* parent) : QDialog(parent)
{
    setObjectName("ChartSperr");
    setWindowTitle("Charts Sperren");
    setAttribute(Qt::WA_DeleteOnClose);
    auto* g = new QGridLayout(this);
    auto* sperren = new QPushButton("Sperren");
    auto* frei = new QPushButton("Freigeben");
    g->addWidget(sperren, 0, 0);
    g->addWidget(frei, 0, 1);
    for (int i = 1; i <= 30; ++i) {
        Check1[static_cast<std::size_t>(i)] = new QCheckBox(QString("Chart %1").arg(i));
        // Two columns of 15 below the buttons: chart 15 lands in row 15, column 0, chart 16 in row
        // 1, column 1.
        g->addWidget(Check1[static_cast<std::size_t>(i)], 1 + (i - 1) % 15, (i - 1) / 15);
    }
    connect(sperren, &QPushButton::clicked, this, [this] {
        // Index 0 stays unused, so that the index equals the chart number.
        std::array<bool, 31> an{};
        for (std::size_t i = 1; i <= 30; ++i) an[i] = Check1[i]->isChecked();
        ChartsSperren(an);
    });
    connect(frei, &QPushButton::clicked, this, [] { ChartsFreigeben(); });
}

void RegistriereKleineChartWerkzeuge()
{
    menue_ziele::Setze("Sizer", [](int16_t w, int16_t, int16_t) {
        // Checked before w is used as an index into ChartFenster.
        if (w < 1 || w > kChartFensterMax) return;
        Sizer s(ChartFenster[static_cast<std::size_t>(w)].Unterfenster, HauptfensterWidget());
        s.resize(s.width(), 400);
        InsSichtbare(&s);
        s.exec();
    });
    menue_ziele::Setze("ChartSperr", [](int16_t, int16_t, int16_t) {
        // The form deletes itself on closing and the pointer turns null, so the next call builds a
        // new one; an open form is just raised.
        static QPointer<ChartSperr> f;
        if (!f) f = new ChartSperr(HauptfensterWidget());
        f->show();
        f->raise();
    });
}

}  // namespace tix
