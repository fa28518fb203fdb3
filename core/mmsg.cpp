#include "core/mmsg.h"

#include "core/form_instance.h"
#include "core/boxes.h"
#include "core/runtime/clock.h"
#include "core/skins.h"
#include "core/window_group.h"

#include <QApplication>
#include <QFrame>
#include <algorithm>
#include <QHideEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMainWindow>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QWindow>

namespace tix {
namespace {

constexpr int kMsgTwips = 15;
int msgPx(int twips) { return twips / kMsgTwips; }


// Sizes of the designed windows, in twips.
constexpr int kMsgLabelTop = 120;
constexpr int kMsgFrageRand = 160;
constexpr int kMsgKnopfBreite = 1215;
constexpr int kMsgKnopfHoehe = 375;
constexpr int kMsgHinweisBreite = 5400;
constexpr int kMsgHinweisLabelBreite = 5040;
constexpr int kMsgHinweisLabelHoehe = 375;

}  // namespace

FMsg* FrageFenster() { return FormInstanz<FMsg>(); }
MMsg* MMsgFenster() { return FormInstanz<MMsg>(); }
MMsgTimer* MMsgTimerFenster() { return FormInstanz<MMsgTimer>(); }

// ---- FMsg

FMsg::FMsg(QWidget* parent) : QDialog(parent)
{
    FormInstanz<FMsg>() = this;
    setObjectName(QStringLiteral("FMsg"));
    setWindowTitle(QStringLiteral("Frage"));
    Frame1 = new QFrame(this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Label1 = new QLabel(Frame1);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->installEventFilter(this);
    Frame1->installEventFilter(this);
    const char* texte[] = {"", "&Ja", "&Nein"};
    for (int i = 1; i <= 2; ++i) {
        Command1[i] = new QPushButton(QString::fromUtf8(texte[i]), Frame1);
        Command1[i]->setObjectName(QStringLiteral("Command1_%1").arg(i));
        Command1[i]->setAutoDefault(false);
        Command1[i]->resize(msgPx(kMsgKnopfBreite), msgPx(kMsgKnopfHoehe));
        connect(Command1[i], &QPushButton::clicked, this, [this, i] { Command1_Click(i); });
    }
    Timer1 = new QTimer(this);
    Timer1->setInterval(5000);
    connect(Timer1, &QTimer::timeout, this, &FMsg::Timer1_Timer);
    Timer2 = new QTimer(this);
    Timer2->setSingleShot(true);
    connect(Timer2, &QTimer::timeout, this, &FMsg::Timer2_Timer);

    // Load: skin, self-answer, text, speech, layout.
    Hasinitskin = Hasinitcursor = true;
    Initskin();
    if (FrageSekunden != 0) {
        vorgabe_ = FrageVorgabe;
        Timer2->setInterval(FrageSekunden * 1000);
        Timer2->start();
    }
    QFont f = Label1->font();
    f.setPointSize(FrageSchriftGroesse(FrageText));
    Label1->setFont(f);
    Label1->setText(QString::fromStdString(FrageText));
    Label1->adjustSize();
    if (SprachStatus != 0 && SpracheSagen) SpracheSagen(FrageText, 1);

    // The question keeps the same margin from both edges of the box (a short one is centred).
    const int labelTop = msgPx(kMsgLabelTop);
    const int rand = msgPx(kMsgFrageRand);
    Label1->move(rand, labelTop);
    const int knopfTop = labelTop + Label1->height() + msgPx(120);
    const int knopfBreite = Command1[1]->width();
    const int breite = std::max(Label1->width() + 2 * rand, 2 * knopfBreite + 4 * rand);
    Label1->move((breite - Label1->width()) / 2, labelTop);
    const int rahmen = frameGeometry().height() - height();
    resize(breite, Command1[1]->height() + knopfTop + rahmen + msgPx(120));
    Frame1->setGeometry(0, 0, width(), height());
    Command1[1]->move(breite / 4 - knopfBreite / 2, knopfTop);
    Command1[2]->move(breite * 3 / 4 - knopfBreite / 2, knopfTop);
    FrageAntwort = kAntwortOhne;
    Timer1->start();
}

FMsg::~FMsg()
{
    if (SpracheStop) SpracheStop();
}

void FMsg::Initskin()
{
    MachSkin(this, 0);
    SkinFenster(Frame1);
}

void FMsg::cursorEinmal()
{
    NichtMaximiert(this);
    if (cursorGesetzt_) return;
    cursorGesetzt_ = true;
    MausAufMitte(Command1[2]);
}

void FMsg::InitCursor() { cursorEinmal(); }

void FMsg::resizeEvent(QResizeEvent* e)
{
    QDialog::resizeEvent(e);
    if (isVisible()) cursorEinmal();
}

void FMsg::Command1_Click(int index)
{
    FrageAntwort = static_cast<int16_t>(index + 5);
    close();
}

void FMsg::Timer1_Timer()
{
    if (!Label1->text().isEmpty()) return;
    Timer1->stop();
    close();
}

void FMsg::Timer2_Timer()
{
    Timer2->stop();
    if (vorgabe_ == 1 || vorgabe_ == 2) Command1[vorgabe_]->click();
}

void FMsg::mousePressEvent(QMouseEvent* e)
{
    QDialog::mousePressEvent(e);
    close();
}

bool FMsg::eventFilter(QObject* o, QEvent* e)
{
    if ((o == Label1 || o == Frame1) && e->type() == QEvent::MouseButtonPress) {
        close();
        return true;
    }
    return QDialog::eventFilter(o, e);
}

// ---- the notice windows

HinweisFenster::HinweisFenster(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Hinweis"));
    setAttribute(Qt::WA_DeleteOnClose);
    Frame1 = new QFrame(this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Label1 = new QLabel(Frame1);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setWordWrap(true);
    Label1->setGeometry(msgPx(180), msgPx(kMsgLabelTop), msgPx(kMsgHinweisLabelBreite),
                        msgPx(kMsgHinweisLabelHoehe));
    Command1 = new QPushButton(QStringLiteral("&OK"), Frame1);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setAutoDefault(false);
    Command1->resize(msgPx(kMsgKnopfBreite), msgPx(kMsgKnopfHoehe));
    Label1->installEventFilter(this);
    Frame1->installEventFilter(this);
    const int breite = msgPx(kMsgHinweisBreite);
    const int knopfTop = Label1->y() + Label1->height() + msgPx(60);
    Command1->move(breite / 2 - Command1->width() / 2, knopfTop);
    resize(breite, knopfTop + Command1->height() + msgPx(120));
    Frame1->setGeometry(0, 0, width(), height());
    connect(Command1, &QPushButton::clicked, this, &HinweisFenster::Schliessen);
    Timer1 = new QTimer(this);
    Hasinitskin = Hasinitcursor = true;
    if (parent) parent->window()->installEventFilter(this);
}

void HinweisFenster::besitzerGeht()
{
    QWidget* alt = parentWidget() ? parentWidget()->window() : nullptr;
    // The main window goes only at the program's end, which waits for the boxes it raised. A
    // modal box ends with its window: moved, it would leave its loop all the same.
    if (!alt || IstDialogHauptfenster(alt) || HauptfensterGeht() || isModal()) return;
    alt->removeEventFilter(this);
    // The modal dialog still open, else the main window; never the window going away, nor the
    // box itself (the modal dialog may be the box).
    const auto taugt = [&](QWidget* w) { return w && w != alt && !alt->isAncestorOf(w) && w != this && !isAncestorOf(w); };
    QWidget* neu = FensterBesitzer();
    if (!taugt(neu)) neu = DialogHauptfenster();
    if (!taugt(neu)) neu = nullptr;
    const bool sichtbar = isVisible();
    const QPoint ort = pos();
    umzug_ = true;
    setParent(neu, windowFlags());
    umzug_ = false;
    move(ort);
    if (neu) neu->window()->installEventFilter(this);
    if (sichtbar) {
        show();
        NachVorn();
    }
}

void HinweisFenster::Initskin()
{
    MachSkin(this, 0);
    SkinFenster(Frame1);
}

void HinweisFenster::ZeigeText(const std::string& text)
{
    Label1->setText(QString::fromStdString(text));
    const int neu = std::max(Label1->heightForWidth(Label1->width()), msgPx(kMsgHinweisLabelHoehe));
    const int zuwachs = neu - Label1->height();
    if (zuwachs == 0) return;
    Label1->resize(Label1->width(), neu);
    Command1->move(Command1->x(), Label1->y() + neu + msgPx(60));
    resize(width(), height() + zuwachs);
    Frame1->setGeometry(0, 0, width(), height());
}

void HinweisFenster::NachVorn()
{
    raise();
    activateWindow();
}

void HinweisFenster::Schliessen()
{
    Timer1->stop();
    beimSchliessen();
    close();
}

void HinweisFenster::InitCursor()
{
    NichtMaximiert(this);
    if (cursorGesetzt_) return;
    cursorGesetzt_ = true;
    MausAufMitte(this);
}

void HinweisFenster::resizeEvent(QResizeEvent* e)
{
    QDialog::resizeEvent(e);
    if (isVisible()) InitCursor();
}

namespace {

// The modal window that would block the box, null when none does: the box then belongs to it.
QWidget* msgSperrendesFenster(const QWidget* box)
{
    QWidget* modal = QApplication::activeModalWidget();
    return modal && modal != box && !box->isAncestorOf(modal) ? modal : nullptr;
}

}  // namespace

// Before the box is mapped: over a running modal dialog it belongs to that dialog, in front of it and
// answerable; else owned by the program's window group, it stays in front of every window of the
// program until it is read, also of a window that opens right after it (the order form that gave it).
void HinweisFenster::showEvent(QShowEvent* e)
{
    if (QWindow* eigen = windowHandle()) {
        QWidget* modal = msgSperrendesFenster(this);
        QWindow* eigner = modal ? modal->window()->windowHandle() : Gruppeneigner();
        if (eigner && eigner != eigen) eigen->setTransientParent(eigner);
    }
    QDialog::showEvent(e);
}

// Closed or hidden by any hand (its "OK", a key, the window manager's close, a reject) the box
// is no longer open: a notice after it opens a new box instead of joining one nobody sees.
void HinweisFenster::hideEvent(QHideEvent* e)
{
    QDialog::hideEvent(e);
    if (!e->spontaneous() && !umzug_) beimSchliessen();
}

// A modal dialog shown while the modeless box is open (a notice raised as the dialog loads) would
// cover and block it: once the dialog is up the box belongs to it and is raised on top of it.
bool HinweisFenster::event(QEvent* e)
{
    if (e->type() == QEvent::WindowBlocked && !isModal()) {
        QTimer::singleShot(0, this, [this] {
            QWidget* modal = msgSperrendesFenster(this);
            if (!isVisible() || !modal || !windowHandle()) return;
            if (windowHandle()->transientParent() == modal->window()->windowHandle()) return;
            // Owned by the dialog the box is no longer blocked by it; raised, it lies on top.
            windowHandle()->setTransientParent(modal->window()->windowHandle());
            NachVorn();
        });
    }
    return QDialog::event(e);
}

void HinweisFenster::keyPressEvent(QKeyEvent*) { Schliessen(); }

void HinweisFenster::mousePressEvent(QMouseEvent*) { Schliessen(); }

bool HinweisFenster::eventFilter(QObject* o, QEvent* e)
{
    // A hide by the program (closed, deleted), not a minimize by the window manager.
    if (parentWidget() && o == parentWidget()->window() && e->type() == QEvent::Hide && !e->spontaneous()) {
        besitzerGeht();
        return false;
    }
    if ((o == Label1 || o == Frame1) && e->type() == QEvent::MouseButtonPress) {
        Schliessen();
        return true;
    }
    return QDialog::eventFilter(o, e);
}

MMsg::MMsg(QWidget* parent) : HinweisFenster(parent)
{
    FormInstanz<MMsg>() = this;
    setObjectName(QStringLiteral("MMsg"));
    HinweisOffen = 1;
    Initskin();
    ZeigeText(HinweisText);
    Timer1->setInterval(1000);
    connect(Timer1, &QTimer::timeout, this, &MMsg::Timer1_Timer);
    Timer1->start();
}

// A box closed before the one open now goes later: it leaves the open one's state alone.
MMsg::~MMsg()
{
    if (!MMsgFenster() || MMsgFenster() == this) HinweisOffen = 0;
}

void MMsg::beimSchliessen() { HinweisOffen = 0; }

void MMsg::Timer1_Timer()
{
    // A new text is read in front, also when the window the user works in was raised above the box;
    // the focus stays where the user types, whose next key would close the box unread.
    if (Label1->text().toStdString() != HinweisText) {
        ZeigeText(HinweisText);
        if (isVisible()) raise();
    }
    if (HinweisEnde != 0 && core::clock::Now() >= HinweisEnde) {
        HinweisEnde = 0;
        Schliessen();
    }
}

MMsgTimer::MMsgTimer(QWidget* parent) : HinweisFenster(parent)
{
    FormInstanz<MMsgTimer>() = this;
    setObjectName(QStringLiteral("MMsgTimer"));
    Initskin();
    ZeigeText(ZeitHinweisText);
    Timer1->setSingleShot(true);
    Timer1->setInterval(ZeitHinweisDauer);
    connect(Timer1, &QTimer::timeout, this, &HinweisFenster::Schliessen);
    Timer1->start();
}

}  // namespace tix
