/*
 * Puts a toolbar editor on screen and turns mouse actions into calls on it. A drag carries only a
 * marker: the press first tells the editor what is picked up, and the drop passes it just a bar
 * index and an x position, so the item in transit is held by the editor. Drops and "&Reset" change
 * the editor and then redraw both bars from it. Saving goes through one helper, whose success flag
 * lets the window close without asking again.
 */
#include "apps/utilities/toolbar/toolbar_window.h"

#include "core/application.h"
#include "core/boxes.h"
#include "core/damaged_files.h"
#include "core/runtime/runtime_error.h"

#include <QCloseEvent>
#include <QShowEvent>
#include <QDrag>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QMimeData>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>

namespace util {

namespace {

// A drop target tests only that this format is present; the one-byte payload is never read.
constexpr const char* kMime = "application/x-tolvik32";

// A drag source: palette, delete field or row strip; `nimm` takes what the press carries.
class Quelle : public QLabel {
public:
    Quelle(QWidget* p, std::function<void(QMouseEvent*)> nimm) : QLabel(p), nimm_(std::move(nimm)) {}
    std::function<void(int, int)> bewegt;

protected:
    void mousePressEvent(QMouseEvent* e) override
    {
        // Must come before the drag starts: exec() runs its own event loop until the button is
        // released, and the drop handler runs inside it, relying on what was picked up here.
        nimm_(e);
        auto* d = new QDrag(this);
        auto* m = new QMimeData;
        m->setData(kMime, "1");
        d->setMimeData(m);
        d->exec(Qt::CopyAction);
    }
    void mouseMoveEvent(QMouseEvent* e) override
    {
        if (bewegt) bewegt(static_cast<int>(e->position().x()), static_cast<int>(e->position().y()));
    }

private:
    std::function<void(QMouseEvent*)> nimm_;
};

class Leiste : public QLabel {
public:
    Leiste(QWidget* p, std::function<void(int)> ablegen) : QLabel(p), ablegen_(std::move(ablegen))
    {
        setAcceptDrops(true);
        // Pins the picture to the label's left edge, so the x of a drop counts from the start of
        // the bar.
        setAlignment(Qt::AlignLeft | Qt::AlignTop);
        setStyleSheet("background: white");
    }

protected:
    void dragEnterEvent(QDragEnterEvent* e) override
    {
        // Qt delivers a drop only to a widget that accepted the enter, so dropEvent need not test
        // the format again.
        if (e->mimeData()->hasFormat(kMime)) e->acceptProposedAction();
    }
    void dropEvent(QDropEvent* e) override
    {
        ablegen_(static_cast<int>(e->position().x()));
        e->acceptProposedAction();
    }

private:
    std::function<void(int)> ablegen_;
};

}  // namespace

// The editor is held by reference and must outlive the window. Everything right of and below the
// palette is placed from its size, and the hint has to be measured before the bars can be placed.
Toolbarfenster::Toolbarfenster(Toolbareditor& editor, QWidget* parent) : QWidget(parent), e_(editor)
{
    setWindowTitle("Toolbar-Designer 1.4");
    setStyleSheet("QWidget { background: #c0c0c0; font-weight: bold }");
    const int z = e_.satz.zelle;
    auto* l5 = new QLabel("Werkzeugkiste:", this);
    l5->move(16, 8);
    auto* palette = new Quelle(this, [this](QMouseEvent* m) {
        e_.NimmIcon(static_cast<int>(m->position().x()), static_cast<int>(m->position().y()), m->button() == Qt::LeftButton);
    });
    palette->setPixmap(QPixmap::fromImage(e_.palette));
    // Without a palette picture the field still takes up 10 by 13 cells; with a cell of 20 dots
    // that is 200 by 260.
    palette->setFixedSize(e_.palette.isNull() ? QSize(10 * z, 13 * z) : e_.palette.size());
    palette->move(16, 32);
    // Without tracking, Qt reports moves only while a button is held, and the explanation would
    // not follow the pointer.
    palette->setMouseTracking(true);
    auto* reihe = new Quelle(this, [this](QMouseEvent* m) {
        e_.NimmZeile(static_cast<int>(m->position().y()), m->button() == Qt::LeftButton);
    });
    reihe->setStyleSheet("background: #808080");
    // Same top and height as the palette, so the y of a press here is also a y in the palette.
    reihe->setFixedSize(9, palette->height());
    reihe->move(16 + palette->width(), 32);
    auto* l6 = new QLabel("Ganze Zeile", this);
    l6->move(16 + palette->width(), 8);
    // Left edge of the right-hand column. A palette 200 wide gives 320, clear of the strip, which
    // ends at 225.
    const int rechts = 40 + palette->width() + 80;
    auto* l4 = new QLabel("Erklärung:", this);
    l4->move(rechts, 9);
    auto* l3 = new QLabel(this);
    l3->setFixedWidth(225);
    l3->move(rechts, 51);
    palette->bewegt = [this, l3](int x, int y) { l3->setText(QString::fromStdString(e_.Erklaerung(x, y))); };
    auto* l1 = new QLabel("Löschfeld:", this);
    l1->move(rechts, 93);
    auto* loesch = new Quelle(this, [this](QMouseEvent*) { e_.NimmLeer(); });
    loesch->setStyleSheet("background: white");
    loesch->setFixedSize(22, 22);
    loesch->move(rechts + 80, 93);
    hinweis_ = new QLabel("Hinweis: Verschieben mit linker Maustaste = Überschreiben.  Verschieben mit rechter Maustaste = Einfügen", this);
    hinweis_->setStyleSheet("color: red");
    hinweis_->setWordWrap(true);
    hinweis_->setFixedWidth(233);
    // Measured in the bold face the window's style sheet gives it, which it only has once polished.
    hinweis_->ensurePolished();
    hinweis_->setFixedHeight(hinweis_->heightForWidth(233));
    hinweis_->move(rechts, 144);
    sichern_ = new QPushButton("&Sichern", this);
    sichern_->move(rechts + 250, 8);
    reset_ = new QPushButton("&Reset", this);
    reset_->move(rechts + 250, 32);
    // The bars lie under the palette, and under the hint where a short palette ends above it.
    const int obenY = std::max(32 + palette->height(), hinweis_->y() + hinweis_->height()) + 24;
    auto* l2 = new QLabel("Toolbar oben / unten", this);
    l2->move(9, obenY - 20);
    for (int b = 0; b < 2; ++b) {
        // The index is captured by value, so each bar keeps its own number after the loop has
        // moved on.
        leisten_[static_cast<size_t>(b)] = new Leiste(this, [this, b](int x) {
            e_.Ablegen(b, x);
            Zeige();
        });
        leisten_[static_cast<size_t>(b)]->setFixedSize(51 * z + 2, z + 2);
        leisten_[static_cast<size_t>(b)]->move(8, obenY + b * (z + 4));
    }
    Zeige();
    QObject::connect(reset_, &QPushButton::clicked, this, [this] {
        e_.Reset();
        Zeige();
    });
    QObject::connect(sichern_, &QPushButton::clicked, this, [this] {
        // close() runs closeEvent, which asks nothing once the save has succeeded; after a failed
        // save the window stays open.
        if (sichere()) close();
    });
    resize(51 * z + 20, obenY + 2 * (z + 4) + 40);
}

void Toolbarfenster::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    // As wide as the screen, frame included, and on it.
    if (const QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen()) {
        const QRect flaeche = s->availableGeometry();
        const int rahmen = frameGeometry().width() - width();
        // resize() counts without the frame: on a 1920 wide area with 8 dots of frame the window
        // gets 1912.
        resize(flaeche.width() - rahmen, height());
        // The outer max wins, so a window taller than the screen keeps its title bar visible. With
        // top 0, bottom 1039 and a frame height of 500, a y of 700 becomes 539.
        move(flaeche.left(), std::max(flaeche.top(), std::min(y(), flaeche.bottom() - frameGeometry().height())));
    }
}

void Toolbarfenster::Zeige()
{
    for (int b = 0; b < 2; ++b) leisten_[static_cast<size_t>(b)]->setPixmap(QPixmap::fromImage(e_.Bild(b)));
}

bool Toolbarfenster::sichere()
{
    try {
        e_.Sichern();
    } catch (const core::RuntimeError&) {
        // The window stays, the bars unsaved, for another try.
        tix::EreignisFehler("Toolbarfenster");
        return false;
    }
    // Reached only when nothing was thrown, so a failed save still leads to the question on
    // closing.
    gesichert_ = true;
    return true;
}

void Toolbarfenster::closeEvent(QCloseEvent* e)
{
    // Bars changed and not saved would be lost with the window.
    if (!gesichert_ && e_.Geaendert()) {
        const int16_t antwort = tix::Frage("Die Toolbars wurden geändert. Sollen die Änderungen gesichert werden?", 0, this);
        if (antwort == tix::kAntwortJa) {
            if (!sichere()) {
                e->ignore();
                return;
            }
        } else if (antwort != tix::kAntwortNein) {
            // An answer that is neither yes nor no keeps the window open with its changes.
            e->ignore();
            return;
        }
    }
    e->accept();
}

void LesebefundeMelden(Toolbareditor& e)
{
    // The handler captures nothing, so it does not depend on this window or its lifetime.
    e.melden = [](const core::Lesebericht& l, const std::string& was) { tix::LeseberichtMelden(l, was, tix::LeseFolge::WerteErsetzt); };
}

}  // namespace util
