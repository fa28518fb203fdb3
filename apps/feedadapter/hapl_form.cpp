/*
 * Builds the operator window and its protocol window and joins them to the adapter in both
 * directions. Clicks call the adapter or set its switches, while the adapter and the protocol
 * report back through function hooks that the constructor fills and the destructor empties. The
 * form must therefore go before the adapter, the protocol and a joined DDE link do. After
 * construction, verbindeDdeLink adds the link's controls and zeigeStart shows the captions and the
 * window state. Texts in the widgets are Unicode and are turned into code page 1252 when a list is
 * written to a file.
 */
#include "apps/feedadapter/hapl_form.h"

#include "apps/feedadapter/bis_dde_link.h"
#include "apps/feedadapter/hapl_band.h"
#include "apps/feedadapter/hapl_busweg.h"
#include "apps/feedadapter/hapl_replay_leiste.h"
#include "apps/feedadapter/hapl_transdll.h"
#include "apps/feedadapter/puffer_ansicht.h"
#include "apps/feedadapter/wpk_anzeige.h"

#include "core/form_placement.h"
#include "core/runtime/cp1252.h"
#include "core/runtime/error_step.h"
#include "core/runtime/file_system.h"
#include "core/runtime/number_text.h"
#include "formats/hapl_meldung.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QWindow>
#include <QVBoxLayout>

namespace hapl {

namespace hm = formats::HaplMeldung;

namespace {
// fromStdString reads UTF-8, so a text in code page 1252 has to go through Cp1252ToUtf8 before it
// comes here.
QString hf_q(const std::string& s)
{
    return QString::fromStdString(s);
}
}  // namespace

// The button handlers keep references to adapter and weg, so both must outlive this window.
InfoFenster::InfoFenster(Adapter& adapter, Fensterweg& weg)
{
    setWindowTitle("Info");
    resize(528, 230);
    auto* lay = new QVBoxLayout(this);
    list1 = new QListWidget(this);
    lay->addWidget(list1);
    auto* knoepfe = new QHBoxLayout;
    auto* schreiben = new QPushButton("&Protokoll in Datei C:\\QVHAPL.LOG schreiben", this);
    auto* schliessen = new QPushButton("&schliessen", this);
    auto* test1 = new QPushButton("Command1", this);
    auto* test2 = new QPushButton("Command2", this);
    label2 = new QLabel(this);
    knoepfe->addWidget(schreiben);
    knoepfe->addWidget(schliessen);
    knoepfe->addWidget(test1);
    knoepfe->addWidget(test2);
    knoepfe->addWidget(label2);
    lay->addLayout(knoepfe);
    QObject::connect(schreiben, &QPushButton::clicked, this, [this] {
        std::string text;
        // The list holds Unicode text; each line goes back to code page 1252 and ends with CR and
        // LF in the file.
        for (int i = 0; i < list1->count(); ++i) text += core::Utf8ToCp1252(list1->item(i)->text().toStdString()) + "\r\n";
        // The old drive root is the program folder here.
        core::fs::ReplaceFile("qvhapl.log", text);
        QMessageBox::information(this, "QV-HAPL-32", "Die Datei QVHAPL.LOG wurde erzeugt");
    });
    // The window is only hidden. Its list keeps collecting protocol lines and is complete when the
    // window is opened again.
    QObject::connect(schliessen, &QPushButton::clicked, this, [this] { hide(); });
    // The handle is read at the click, not when the window is built, so a main window found later
    // is used. The label shows 1 when the message could be posted and 0 when it could not; the
    // second button works the same way.
    QObject::connect(test1, &QPushButton::clicked, this, [this, &adapter, &weg] {
        label2->setText(weg.post(adapter.HauptHandle, hm::WM_QVTEST, 0, 0) ? "1" : "0");
    });
    QObject::connect(test2, &QPushButton::clicked, this, [this, &adapter, &weg] {
        label2->setText(weg.post(adapter.HauptHandle, hm::WM_QVWAKEUP, 0, 0) ? "1" : "0");
    });
}

// The widgets come first, then the button handlers, and the hooks of the adapter and the protocol
// last, because a hook may be called as soon as it is set and writes straight into the widgets.
HaplForm::HaplForm(Adapter& adapter, Protokoll& prot, Fensterweg& weg)
    : info(adapter, weg), adapter_(adapter), prot_(prot), weg_(weg)
{
    setWindowTitle(hm::kAdapterCaption);
    setWindowFlags(Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(0xFF, 0xFF, 0x80));  // light yellow
    setPalette(pal);

    auto* haupt = new QHBoxLayout(this);
    auto* links = new QVBoxLayout;
    haupt->addLayout(links);

    frame2_ = new QGroupBox("&DDE-Link", this);
    auto* f2 = new QVBoxLayout(frame2_);
    label1_ = new QLabel(frame2_);
    label4_ = new QLabel(frame2_);
    QFont klein("Arial");
    klein.setPointSizeF(6.75);
    label4_->setFont(klein);
    f2->addWidget(label1_);
    f2->addWidget(label4_);
    auto* verbindung = new QHBoxLayout;
    command1 = new QPushButton("&Verbindung herstellen", frame2_);
    command4 = new QPushButton("&DDE-Link ausschalten", frame2_);
    check1 = new QCheckBox("&sichtbar", frame2_);
    verbindung->addWidget(command1);
    verbindung->addWidget(command4);
    verbindung->addWidget(check1);
    f2->addLayout(verbindung);
    blhapl = new QLabel(frame2_);
    blhapl->setObjectName("BLHapl");
    f2->addWidget(blhapl);
    // Both stay hidden until zeichneDdeLink takes their visibility from the link's state.
    command4->hide();
    blhapl->hide();
    links->addWidget(frame2_);

    auto* md = new QHBoxLayout;
    shape1_ = new QFrame(this);
    shape1_->setFixedSize(60, 12);
    shape1_->setAutoFillBackground(true);
    label5_ = new QLabel("----", this);
    label7_ = new QLabel(this);
    md->addWidget(shape1_);
    md->addWidget(label5_);
    md->addWidget(label7_);
    links->addLayout(md);
    label3_ = new QLabel(this);
    links->addWidget(label3_);

    auto* knoepfe = new QGridLayout;
    // Makes a button and puts it at row r, column c of the grid. The form owns the button as its
    // parent, so the pointers below need no delete.
    auto knopf = [&](const char* text, int r, int c) {
        auto* b = new QPushButton(text, this);
        knoepfe->addWidget(b, r, c);
        return b;
    };
    auto* beenden = knopf("&Beenden", 0, 0);
    auto* holHandle = knopf("Hol QVC-Handle", 0, 1);
    auto* puffer = knopf("&Puffer ansehen", 0, 2);
    auto* protokoll = knopf("Protokoll", 0, 3);
    auto* ablegen = knopf("&Ablegen", 1, 0);
    auto* wpkListe = knopf("WPK-Liste", 1, 1);
    auto* laufband = knopf("&Laufband", 1, 2);
    auto* qvdaten = knopf("QVDATEN", 1, 3);
    auto* breiter = knopf(">>", 2, 0);
    auto* drucken = knopf("&Drucken", 2, 1);
    auto* protDatei = knopf("Protokoll->Datei", 2, 2);
    links->addLayout(knoepfe);

    auto* boxen = new QHBoxLayout;
    auto* check2 = new QCheckBox("&Protokolldatei an", this);
    check3_ = new QCheckBox("&Debug", this);
    auto* check6 = new QCheckBox("Pufferstatistik", this);
    boxen->addWidget(check2);
    boxen->addWidget(check3_);
    boxen->addWidget(check6);
    links->addLayout(boxen);

    frameBis_ = new QGroupBox("b.i.s", this);
    auto* fb = new QVBoxLayout(frameBis_);
    list2_ = new QListWidget(frameBis_);
    fb->addWidget(list2_);
    haupt->addWidget(frameBis_);
    frameSatQuote_ = new QGroupBox("&SatQuote", this);
    auto* fs = new QVBoxLayout(frameSatQuote_);
    list3_ = new QListWidget(frameSatQuote_);
    check4_ = new QCheckBox("&Save", frameSatQuote_);
    fs->addWidget(list3_);
    fs->addWidget(check4_);
    haupt->addWidget(frameSatQuote_);
    frameBis_->hide();
    frameSatQuote_->hide();

    // A single shot of 5 ms: each run has to be asked for again through starteTimer2, and asking
    // while it is pending starts the 5 ms anew.
    timer2_ = new QTimer(this);
    timer2_->setSingleShot(true);
    timer2_->setInterval(5);
    connect(timer2_, &QTimer::timeout, this, [this] { adapter_.timer2Tick(); });
    // This timer repeats, but it is not started here. zeigeStart and changeEvent run it while the
    // window has its normal state.
    timer4_ = new QTimer(this);
    timer4_->setInterval(500);
    connect(timer4_, &QTimer::timeout, this, [this] { cpuTick(); });

    connect(beenden, &QPushButton::clicked, this, [this] { beendenGeklickt(); });
    connect(holHandle, &QPushButton::clicked, this, [this] {
        // Searches again by the caption prefix, for a main program that was started or restarted
        // after the adapter. The result replaces the old handle even when it is 0.
        adapter_.HauptHandle = weg_.suche(hm::kHauptCaptionPrefix);
        prot_.zeile(Zeittext() + "Handle QVC:" + core::Str(int32_t(adapter_.HauptHandle)));
    });
    connect(puffer, &QPushButton::clicked, this, [this] { pufferAnsehen(); });
    connect(wpkListe, &QPushButton::clicked, this, [this] {
        // The window is made at the first click and then kept, so later clicks show the same one.
        if (!wpkshow) wpkshow = std::make_unique<WpkFenster>(adapter_);
        wpkshow->show();
    });
    // "&Laufband" switches the tape: a second click closes an open one.
    connect(laufband, &QPushButton::clicked, this, [this] {
        if (band && band->offen) {
            band->close();
            return;
        }
        // A tape that was closed still has its object; the assignment destroys it and puts a fresh
        // one in its place.
        band = std::make_unique<BandFenster>(adapter_);
        band->show();
    });
    connect(protokoll, &QPushButton::clicked, this, [this] { info.show(); });
    connect(ablegen, &QPushButton::clicked, this, [this] {
        showMinimized();
        adapter_.Abgelegt = 1;
        if (adapter_.Feedart == kFeedDatenserver)
            if (QWidget* w = datenFenster ? datenFenster() : nullptr) w->showMinimized();
    });
    // The data-server client's window goes beside this one.
    connect(qvdaten, &QPushButton::clicked, this, [this] {
        // Two things can be missing: the function itself, when no data-server feed was set up, and
        // the window it returns. Both end the click without effect.
        QWidget* w = datenFenster ? datenFenster() : nullptr;
        if (!w) return;
        // Left plus width is the right edge of this form, so the other window starts there at the
        // same height. Its size is given in the units of FormLage.
        const tix::Lage hier = tix::FormLage(this);
        w->showNormal();
        tix::SetzeFormLage(w, {hier.Left + hier.Width, hier.Top, 5760, 7695});
    });
    connect(breiter, &QPushButton::clicked, this, [this] {
        // The b.i.s frame appears only if the adapter allows it for the feed, while the other
        // frame is shown in any case.
        frameBis_->setVisible(adapter_.frameBisSichtbar);
        frameSatQuote_->setVisible(true);
    });
    connect(check3_, &QCheckBox::toggled, this, [this](bool an) { prot_.traceAn = an; });
    connect(check4_, &QCheckBox::toggled, this, [this](bool an) { traceDatei(an); });
    connect(check6, &QCheckBox::toggled, this, [this](bool an) { adapter_.PufferStatistik = an; });
    connect(check2, &QCheckBox::toggled, this, [this](bool an) {
        if (an) {
            // The hook is set only while the box is ticked, and clearing it ends the log. The text
            // arrives in code page 1252: it goes to the file as it is and is converted for the
            // list.
            adapter_.blockdatei = [this](const std::string& text) {
                core::fs::AppendBytes("qvhapl.prt", text + "\r\n");
                list2_->addItem(hf_q(core::Cp1252ToUtf8(text)));
            };
        } else {
            adapter_.blockdatei = nullptr;
        }
    });
    // The label and the frame have no click signal for this, so their mouse events pass through
    // eventFilter. For the list the filter sits on the viewport, because a scrolling view receives
    // its mouse events there and not on the outer widget.
    label3_->installEventFilter(this);
    frame2_->installEventFilter(this);
    list3_->viewport()->installEventFilter(this);
    // The list dumps go to their files; the old text editor is not started.
    connect(drucken, &QPushButton::clicked, this, [this] {
        std::string text;
        for (int i = 0; i < list2_->count(); ++i) text += core::Utf8ToCp1252(list2_->item(i)->text().toStdString()) + "\r\n";
        core::IgnoreErrors([&] { core::fs::ReplaceFile("qvhapl.dde", text); });
        list2_->clear();
    });
    connect(protDatei, &QPushButton::clicked, this, [this] {
        std::string text;
        // Unlike the print button above, this one leaves the list as it is after writing it.
        for (int i = 0; i < list3_->count(); ++i) text += core::Utf8ToCp1252(list3_->item(i)->text().toStdString()) + "\r\n";
        core::IgnoreErrors([&] { core::fs::ReplaceFile("showone.txt", text); });
    });

    prot_.beiZeile = [this](const std::string& zeile) {
        // At 32000 lines the whole list is dropped and filled anew, which bounds the memory of an
        // adapter that runs for days. Making the last row current scrolls the list to the newest
        // line.
        if (info.list1->count() >= 32000) info.list1->clear();
        info.list1->addItem(hf_q(zeile));
        info.list1->setCurrentRow(info.list1->count() - 1);
    };
    adapter_.listeStatistik = [this](const std::string& zeile) {
        // The feed kind is looked up for each line, so the hook can be set before the feed kind is
        // known.
        QListWidget* liste = adapter_.Feedart == kFeedBis ? list2_ : list3_;
        liste->addItem(hf_q(zeile));
        liste->setCurrentRow(liste->count() - 1);
    };
    adapter_.anzeigeMarkttiefe = [this](bool an) { zeigeMarkttiefe(an); };
    adapter_.label3 = [this](const std::string& text) { label3_->setText(hf_q(text)); };
    adapter_.label4Zeigen = [this](const std::string& text) { label4_->setText(hf_q(text)); };
    adapter_.timer2Starten = [this] { starteTimer2(); };
    // Goes through the check box, so box and trace file cannot disagree. The toggled signal fires
    // only on a change; asking for the state already shown opens no new file.
    adapter_.traceDateiSchalten = [this](bool an) { check4_->setChecked(an); };
    zeigeMarkttiefe(false);
    // zeigeMarkttiefe has just copied the adapter's text into this label, so the dashes must be
    // set after it.
    label5_->setText("----");
}

// Each of these hooks holds a pointer to this form, and Relinks was set by it too. The adapter or
// the protocol would call into a destroyed window if one of them were left set.
HaplForm::~HaplForm()
{
    if (ddeLink_) ddeLink_->neuZeichnen = nullptr, ddeLink_->transDllZeigen = nullptr;
    adapter_.label3 = nullptr;
    adapter_.label4Zeigen = nullptr;
    adapter_.Relinks = nullptr;
    prot_.beiZeile = nullptr;
    adapter_.listeStatistik = nullptr;
    adapter_.anzeigeMarkttiefe = nullptr;
    adapter_.timer2Starten = nullptr;
    adapter_.traceDateiSchalten = nullptr;
    adapter_.blockdatei = nullptr;
    prot_.tracedatei = nullptr;
}

// Each call makes one attempt after 100 ms and asks for the next with one fewer left. The chain
// ends when the window is exposed and minimised, when it is minimised already, when the attempts
// are used up, or when startAblegen_ was cleared in the meantime. The timer is tied to this form,
// so a destroyed form gets no late call.
void HaplForm::nachMappenAblegen(int versuche)
{
    QTimer::singleShot(100, this, [this, versuche] {
        if (!startAblegen_ || isMinimized()) return;
        if (windowHandle() && windowHandle()->isExposed()) {
            startAblegen_ = false;
            showMinimized();
            return;
        }
        if (versuche > 1) nachMappenAblegen(versuche - 1);
    });
}

void HaplForm::zeigeStart()
{
    label1_->setText(hf_q(adapter_.label1));
    label4_->setText(hf_q(adapter_.label4));
    frameBis_->setTitle(hf_q(adapter_.frameBisCaption));
    frame2_->setTitle(hf_q(adapter_.frame2Caption));
    // The frame is shown at the start only when the window is wider than 600 pixels; in a narrow
    // window it waits for the ">>" button.
    frameBis_->setVisible(adapter_.frameBisSichtbar && width() > 600);
    check3_->setChecked(false);
    check4_->setChecked(false);
    if (adapter_.Abgelegt == 1) {
        showMinimized();
        // The window manager maps a new window in its normal state whatever it was asked: once
        // mapped the window is minimised again, so it does not cover the main program's charts.
        startAblegen_ = true;
        // Twenty attempts of 100 ms give the window manager about two seconds to map the window.
        nachMappenAblegen(20);
    } else {
        show();
        // A start in the minimised state leaves the load display off; changeEvent switches it on
        // when the window is restored.
        timer4_->start();
    }
}

// Meant to be called once for a form: a second call would connect the buttons twice and add
// another replay bar. The form keeps the pointer and clears the link's two hooks in its
// destructor, so the link must still exist then.
void HaplForm::verbindeDdeLink(BisDdeLink& link)
{
    ddeLink_ = &link;
    connect(command1, &QPushButton::clicked, this, [this] { ddeLink_->command1Click(); });
    connect(command4, &QPushButton::clicked, this, [this] { ddeLink_->command4Click(); });
    // Uses clicked and not toggled, so only the operator's click reaches the link; a change of the
    // box by code does not.
    connect(check1, &QCheckBox::clicked, this, [this](bool an) { ddeLink_->check1Click(an); });
    link.neuZeichnen = [this] { zeichneDdeLink(); };
    adapter_.Relinks = &link.Relinks;
    // The window may be loaded after the link is joined, so it is looked up at the call and
    // nothing happens while there is none.
    link.transDllZeigen = [this] { if (transDll) transDll->show(); };
    frameBis_->layout()->addWidget(replay = new ReplayLeiste(link.BLHapl, prot_, list2_, frameBis_));
    zeichneDdeLink();
}

void HaplForm::zeichneDdeLink()
{
    if (!ddeLink_) return;
    command1->setText(hf_q(ddeLink_->command1Caption));
    command1->setVisible(ddeLink_->command1Sichtbar);
    command4->setVisible(ddeLink_->command4Sichtbar);
    blhapl->setVisible(ddeLink_->blhaplSichtbar);
    // The data label's caption is in code page 1252 and is converted first; the button caption is
    // passed on directly.
    blhapl->setText(hf_q(core::Cp1252ToUtf8(ddeLink_->BLHapl.Caption)));
}

void HaplForm::pufferAnsehen()
{
    // For the b.i.s feed the table is fetched at each click, before the window shows it, also when
    // the window is already open.
    if (adapter_.Feedart == kFeedBis) adapter_.wp_tabelle_holen();
    if (!rufer) rufer = std::make_unique<PufferFenster>(adapter_, &adapter_.raten);
    rufer->show();
    rufer->raise();
}

void HaplForm::transDllLaden(TransLink& link)
{
    // Creates the window without showing it; it appears when the link calls transDllZeigen. A
    // repeated call keeps the first window and ignores the new link.
    if (!transDll) transDll = std::make_unique<TransDllFenster>(adapter_, link);
}

void HaplForm::starteTimer2()
{
    timer2_->start();
}

// The colour follows the argument, but the text beside it comes from the adapter, so label5 must
// be set there before this is called.
void HaplForm::zeigeMarkttiefe(bool an)
{
    QPalette pal = shape1_->palette();
    pal.setColor(QPalette::Window, an ? Qt::green : Qt::white);
    shape1_->setPalette(pal);
    label5_->setText(hf_q(adapter_.label5));
}

bool HaplForm::eventFilter(QObject* o, QEvent* e)
{
    // A double click on the link frame toggles between the small and the large window.
    if (e->type() == QEvent::MouseButtonDblClick && o == frame2_) {
        tix::Lage l = tix::FormLage(this);
        // The current width decides, so no state has to be kept: 6045 is not above 10000 and
        // becomes 10650, and the next double click finds 10650 and goes back to 6045 by 2655.
        if (l.Width > 10000) l.Width = 6045, l.Height = 2655;
        else l.Width = 10650, l.Height = 5370;
        tix::SetzeFormLage(this, l);
    }
    if (e->type() == QEvent::MouseButtonPress) {
        // A click on the label shows four market-depth values of the adapter one after the other,
        // and a click into the list empties it. No event is swallowed; each goes on to the base
        // class, so the widget itself still sees the click.
        if (o == label3_)
            label3_->setText(hf_q("MT R/S=" + core::Str(adapter_.TiefeGespeichert) + core::Str(adapter_.TiefeGesendet) +
                                  core::Str(adapter_.MitMarkttiefe) + core::Str(adapter_.TiefeAktiv)));
        else if (o == list3_->viewport())
            list3_->clear();
    }
    return QWidget::eventFilter(o, e);
}

void HaplForm::aufBusWuensche(AdapterFenster& fenster)
{
    fenster.vorholen = [this] {
        raise();
        activateWindow();
    };
    fenster.wiederherstellen = [this] {
        // Cancels a minimising that is still pending from the start. Otherwise the next attempt
        // would put the window away again right after another program asked for it.
        startAblegen_ = false;
        showNormal();
    };
}

void HaplForm::changeEvent(QEvent* e)
{
    if (e->type() == QEvent::WindowStateChange) {
        // Abgelegt is 1 when minimised, 2 when maximised and 0 in the normal state. This is the
        // one place that follows changes made through the window frame, and the load display runs
        // only for state 0.
        adapter_.Abgelegt = isMinimized() ? 1 : (isMaximized() ? 2 : 0);
        if (adapter_.Abgelegt == 0) timer4_->start();
        else timer4_->stop();
    }
    QWidget::changeEvent(e);
}

// Closing by the window frame asks no question. The adapter is told first, while the form and its
// hooks still exist, and the close is accepted in any case.
void HaplForm::closeEvent(QCloseEvent* e)
{
    adapter_.beendenUnload();
    e->accept();
}

void HaplForm::beendenGeklickt()
{
    // Any answer but Yes, including closing the question, keeps the program running.
    if (QMessageBox::question(this, "Programm beenden", "Wirklich?", QMessageBox::Yes | QMessageBox::No) !=
        QMessageBox::Yes)
        return;
    adapter_.beendenKnopf();
}

void HaplForm::cpuTick()
{
    label7_->setText(hf_q("CPU:" + core::Str(cpuLast_.Value()) + "%"));
}

// Each switching on begins a new numbered file: qvhapl1.deb, then qvhapl2.deb. The number starts
// again with the program, so a file left from an earlier run is emptied first. The hook alone
// writes nothing; lines arrive only while tracing itself is on.
void HaplForm::traceDatei(bool an)
{
    if (an) {
        ++traceNummer_;
        // The old drive root is the program folder here.
        traceDateiName_ = "qvhapl" + std::to_string(traceNummer_) + ".deb";
        core::fs::ReplaceFile(traceDateiName_, "");
        // The hook carries its own copy of the name and so does not depend on the member changing
        // later.
        const std::string name = traceDateiName_;
        prot_.tracedatei = [name](const std::string& zeile) { core::fs::AppendBytes(name, zeile + "\r\n"); };
    } else {
        prot_.tracedatei = nullptr;
    }
}

}  // namespace hapl
