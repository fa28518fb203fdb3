/*
 * Draws the macro list and the comment window from the tester model, which both hold by reference.
 * The macro list pulls its state in neu(): program lines, current row, status and log are copied
 * from the model on that call, while the split's progress bar is lent to the model as a pointer
 * for as long as the window lives. The comment window works through one short timer, so text and
 * visibility change when it fires and not inside the call that asked.
 */
#include "apps/tester/macros/macro_window.h"

#include "apps/tester/frame/log_window.h"
#include "apps/tester/frame/tester_model.h"
#include "apps/tester/macros/macro_interpreter.h"

#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace trev {

Makroliste::Makroliste(TesterModel& m, Makrointerpreter& makro, QWidget* parent) : QWidget(parent), m_(m)
{
    setObjectName("makroliste");
    setWindowTitle("Makroliste");
    List1 = new QListWidget(this);
    Command1 = new QPushButton("&Stop", this);
    Label1 = new QLabel(this);
    Picture1 = new Fortschrittsbalken(this);
    Picture1->setFixedHeight(9);
    List2 = new QListWidget(this);
    List2->setFixedHeight(212);
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(0);
    l->addWidget(List1, 1);
    l->addWidget(Command1);
    l->addWidget(Label1);
    l->addWidget(Picture1);
    l->addWidget(List2);
    // The lambda keeps a reference to the interpreter, so the interpreter must outlive this
    // window.
    connect(Command1, &QPushButton::clicked, this, [&makro] { makro.StoppeMakro(); });
    // Model log and list are emptied together; with the list alone cleared, the next neu() would
    // append the whole old log again.
    connect(List2, &QListWidget::itemDoubleClicked, this, [this] {
        m_.MakroLog.clear();
        List2->clear();
    });
    m_.MakrolisteOffen = 1;
    m_.makroFortschritt = Picture1;
    neu();
}

Makroliste::~Makroliste()
{
    m_.MakrolisteOffen = 0;
    // Cleared just when it still points to this window's bar, so a bar registered later by someone
    // else stays in place.
    if (m_.makroFortschritt == Picture1) m_.makroFortschritt = nullptr;
}

void Makroliste::neu()
{
    // MakroText counts from 1 and the list rows from 0, so row 0 shows MakroText[1]. The row count
    // decides whether the list is refilled.
    if (List1->count() != m_.MakroGeladen) {
        List1->clear();
        for (int i = 1; i <= m_.MakroGeladen; ++i) List1->addItem(QString::fromStdString(m_.MakroText[static_cast<size_t>(i)]));
    }
    List1->setCurrentRow(m_.MakroMarke);
    Label1->setText(QString::fromStdString(m_.MakroStatus));
    // Paints the status at once, without waiting for the event loop, which gets no turn while a
    // macro runs inside a single call.
    Label1->repaint();
    // The log is appended from the first line not yet shown. With 5 rows shown and a log of 2
    // lines, the list is emptied and refilled with both.
    if (List2->count() > static_cast<int>(m_.MakroLog.size())) List2->clear();
    for (auto i = static_cast<size_t>(List2->count()); i < m_.MakroLog.size(); ++i)
        List2->addItem(QString::fromStdString(m_.MakroLog[i]));
}

Kommentarfenster::Kommentarfenster(TesterModel& m, QWidget* parent) : QWidget(parent), m_(m)
{
    setObjectName("kommentar");
    setWindowTitle("Kommentar");
    Text1 = new QPlainTextEdit(this);
    Text1->setReadOnly(true);
    Timer1 = new QTimer(this);
    Timer1->setSingleShot(true);
    Timer1->setInterval(50);
    // The comment is read when the timer fires, so several requests within 50 ms end in one update
    // with the system current at that moment.
    connect(Timer1, &QTimer::timeout, this, [this] {
        show();
        Text1->setPlainText(QString::fromStdString(m_.AktSystem.Beschreibung));
    });
}

void Kommentarfenster::zeigeSystem(const std::string& name)
{
    setWindowTitle(QString::fromStdString(name));
    Timer1->start();
}

void Kommentarfenster::resizeEvent(QResizeEvent*)
{
    Text1->setGeometry(rect());
    // The timer calls show(), so a minimised window does not start it.
    if (!isMinimized()) Timer1->start();
}

void Kommentarfenster::mousePressEvent(QMouseEvent*) { close(); }

}  // namespace trev
