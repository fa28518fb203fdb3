/*
 * Shows the demo server's state in a window and feeds operator input back into it. The server owns
 * the logic and reaches the window through three callbacks for starting and stopping the timer and
 * for asking whether the window is in its normal state. Each timer tick runs the server and then
 * asks for a repaint, which is held to one per 100 ms and hands the server's lines to the picture
 * box. The constructor installs the callbacks and connections, so it has to be complete before
 * starten() loads the server.
 */
#include "apps/feedadapter/demo_fenster.h"

#include "core/form_placement.h"
#include "core/number_fields.h"
#include "core/runtime/error_step.h"
#include "core/runtime/number_text.h"
#include "core/runtime/runtime_error.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QTimer>

#include <algorithm>

namespace hapl {

namespace {
constexpr int kBildRand = 4;
}  // namespace

DemoBild::DemoBild(QWidget* parent) : QWidget(parent)
{
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Base);
    // Room for five lines plus the margin above and below: with a line spacing of 16 that is 5 *
    // 16 + 2 * 4 = 88 pixels.
    setMinimumHeight(5 * fontMetrics().lineSpacing() + 2 * kBildRand);
}

QSize DemoBild::sizeHint() const { return {256, 12 * fontMetrics().lineSpacing() + 2 * kBildRand}; }

// Keeps its own copy, so later changes to the server's lines don't show until the next call.
// update() only schedules the paint, and Qt merges several requests into one.
void DemoBild::zeige(const std::vector<DemoServer::Zeile>& zeilen)
{
    zeilen_ = zeilen;
    update();
}

int DemoBild::zeilenImBild() const
{
    // Whole lines only: height 88 and spacing 16 give (88 - 8) / 16 = 5, while height 100 still
    // gives 5. The lower bound of 0 matters because the result is cast to an unsigned size for
    // reserve().
    const int n = std::max(0, (height() - 2 * kBildRand) / fontMetrics().lineSpacing());
    return std::min<int>(n, int(zeilen_.size()));
}

std::vector<QString> DemoBild::sichtbareZeilen() const
{
    std::vector<QString> r;
    const int n = zeilenImBild();
    r.reserve(std::size_t(n));
    for (int i = 0; i < n; ++i)
        r.push_back(QString::fromStdString(core::Str(zeilen_[std::size_t(i)].letzter) + core::Str(zeilen_[std::size_t(i)].volumen)));
    return r;
}

void DemoBild::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setPen(palette().color(QPalette::Text));
    const QFontMetrics fm = fontMetrics();
    // drawText takes y as the baseline, so the ascent is added to keep the first line's top at the
    // margin.
    int y = kBildRand + fm.ascent();
    for (const QString& z : sichtbareZeilen()) {
        p.drawText(kBildRand, y, z);
        y += fm.lineSpacing();
    }
}

DemoFenster::DemoFenster(Adapter& adapter, Protokoll& prot, DemoPuffer& puffer) : server(adapter, prot, puffer)
{
    setWindowTitle("Demo-Server");
    auto* layout = new QGridLayout(this);
    layout->addWidget(new QLabel("QVDEMO.DEM -> Demo QVDEMO.DAT enthält WPZ und je Schlußkurse"), 0, 0, 1, 3);
    // The controls are created without a parent; adding them to the layout makes them children of
    // this window, which then deletes them.
    command1_ = new QPushButton(QString::fromStdString(server.command1));
    text1_ = new QLineEdit(QString::fromStdString(server.text1));
    check1_ = new QCheckBox("&zufällige RFolge");
    combo1_ = new QComboBox;
    // The order is significant: the index is stored as Trendmodus, so normal is 0, fallend 1 and
    // steigend 2.
    combo1_->addItems({"normal", "fallend", "steigend"});
    auto* command2 = new QPushButton("&manuell");
    check2_ = new QCheckBox("AKTIV");
    text2_ = new QLineEdit(QString::fromStdString(server.text2));
    text1_->setObjectName("Text1");
    text2_->setObjectName("Text2");
    picture1_ = new DemoBild;
    picture1_->setObjectName("Picture1");
    layout->addWidget(command1_, 1, 0);
    layout->addWidget(text1_, 1, 1);
    layout->addWidget(check1_, 1, 2);
    layout->addWidget(combo1_, 2, 0);
    layout->addWidget(command2, 2, 1);
    layout->addWidget(check2_, 2, 2);
    layout->addWidget(text2_, 3, 0);
    layout->addWidget(picture1_, 4, 0, 1, 3);

    timer1_ = new QTimer(this);
    nachzeichnen_ = new QTimer(this);
    nachzeichnen_->setSingleShot(true);
    // The delayed paint comes from the event loop, so it is wrapped in a server step of its own.
    connect(nachzeichnen_, &QTimer::timeout, this, [this] { server.schritt([&] { zeichnen(); }); });
    server.timerStarten = [this](int32_t ms) { timer1_->start(ms); };
    server.timerStoppen = [this] { timer1_->stop(); };
    server.fensterNormal = [this] { return !isMinimized() && !isMaximized(); };

    // Operator actions run with errors trapped, as every routine of the adapter.
    auto geschuetzt = [this](const std::function<void()>& fn) { server.schritt(fn); };
    connect(timer1_, &QTimer::timeout, this, [this] {
        server.tick();
        zeigen();
    });
    connect(command1_, &QPushButton::clicked, this, [this, geschuetzt] {
        geschuetzt([&] { server.startStop(); });
        zeigen();
    });
    connect(command2, &QPushButton::clicked, this, [this, geschuetzt] {
        geschuetzt([&] { server.manuell(); });
        zeigen();
    });
    // textChanged also fires on setText, so when the handler below restores the number in force,
    // that text passes through here too.
    connect(text1_, &QLineEdit::textChanged, this, [this](const QString& t) { server.intervallGeaendert(t.toStdString()); });
    connect(text2_, &QLineEdit::textChanged, this, [this](const QString& t) { server.text2 = t.toStdString(); });
    // A typed number the guard refuses is named once it is entered, and the field shows the
    // value in force again.
    connect(text1_, &QLineEdit::editingFinished, this, [this] {
        // ms only serves as the output ZahlFeld needs; the value is not used afterwards, just
        // whether the text was accepted.
        int32_t ms = server.intervall();
        if (!tix::ZahlFeld("Intervall [ms]", text1_->text().toStdString(), kDemoZahl, ms))
            text1_->setText(QString::number(server.intervall()));
    });
    connect(text2_, &QLineEdit::editingFinished, this, [this] {
        int32_t n = server.jeTick();
        if (!tix::ZahlFeld("Schnappschüsse je Takt", text2_->text().toStdString(), kDemoZahl, n))
            text2_->setText(QString::number(server.jeTick()));
    });
    connect(check1_, &QCheckBox::toggled, this, [this](bool an) { server.ZufallsFolge = an ? 1 : 0; });
    connect(check2_, &QCheckBox::toggled, this, [this](bool an) { server.aktiv = an; });
    connect(combo1_, &QComboBox::currentIndexChanged, this, [this](int i) { server.Trendmodus = int16_t(i); });
}

void DemoFenster::starten()
{
    show();
    server.laden();
    zeigen();
    // The window manager places it where a smaller window would fit: it is kept on the screen.
    tix::InsSichtbare(this);
    // Runs once more when control returns to the event loop, since the window manager may move the
    // window after show().
    QTimer::singleShot(0, this, [this] { tix::InsSichtbare(this); });
}

bool DemoFenster::entladen()
{
    const bool war = server.entladen();
    hide();
    return war;
}

// The caption is updated on every call, even while minimized; only the picture is throttled. If
// the last paint was 30 ms ago, the single-shot timer is set to 70 ms, and ticks before then leave
// it running. Before the first paint gezeichnet_ is invalid, so that one happens at once.
void DemoFenster::zeigen()
{
    const QString caption = QString::fromStdString(server.command1);
    if (command1_->text() != caption) command1_->setText(caption);
    if (!server.fensterNormal()) return;
    constexpr int kPauseMs = 100;
    if (gezeichnet_.isValid() && gezeichnet_.elapsed() < kPauseMs) {
        if (!nachzeichnen_->isActive()) nachzeichnen_->start(int(kPauseMs - gezeichnet_.elapsed()));
        return;
    }
    zeichnen();
}

void DemoFenster::zeichnen()
{
    // Restarted before the window state is checked, so a skipped paint also begins a new pause.
    gezeichnet_.start();
    // A tick after the pause paints at once; the delayed paint of the same pause is not due then.
    nachzeichnen_->stop();
    // Checked again because the window may have been minimized or maximized while the delayed
    // paint was waiting.
    if (!server.fensterNormal()) return;
    picture1_->zeige(server.picture1);
}

}  // namespace hapl
