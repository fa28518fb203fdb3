/*
 * Shows the Trans link's state in a window and passes the operator's clicks on to the link. The
 * link does not call the window; a timer runs abgleichen, which copies over whatever is new.
 * gezeigt_ counts the link's lines already in list1, so both lists have to be emptied together
 * with it.
 */
#include "apps/feedadapter/hapl_transdll.h"

#include "core/runtime/cp1252.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace hapl {

TransDllFenster::TransDllFenster(Adapter& adapter, TransLink& link) : adapter_(adapter), link_(link)
{
    setWindowTitle("Form1");
    auto* lay = new QVBoxLayout(this);
    auto* knoepfe = new QHBoxLayout;
    command1 = new QPushButton("START", this);
    command2 = new QPushButton("STOP", this);
    command3 = new QPushButton("Ablegen", this);
    check1 = new QCheckBox("Liste", this);
    label1 = new QLabel(QString::fromStdString(link.label1), this);
    knoepfe->addWidget(command1);
    knoepfe->addWidget(command2);
    knoepfe->addWidget(command3);
    knoepfe->addWidget(check1);
    knoepfe->addWidget(label1);
    lay->addLayout(knoepfe);
    list1 = new QListWidget(this);
    // Mouse events of a list widget arrive at its viewport, so a filter on list1 itself would miss
    // the double click.
    lay->addWidget(list1);
    // The list's clear event: a double click empties it.
    list1->viewport()->installEventFilter(this);

    check1->setChecked(link.TransListeAn != 0);
    connect(command1, &QPushButton::clicked, this, [this] {
        link_.start();
        abgleichen();
    });
    connect(command2, &QPushButton::clicked, this, [this] {
        link_.stop();
        abgleichen();
    });
    connect(command3, &QPushButton::clicked, this, [this] { hide(); });
    // Uses clicked, not toggled: setChecked in abgleichen does not emit it, so a refresh is not
    // sent back to the link as a command.
    connect(check1, &QCheckBox::clicked, this, [this](bool an) { link_.check1(an); });

    // The link writes its lines into its own list; the window follows it while it is shown.
    anzeige_ = new QTimer(this);
    anzeige_->setInterval(200);
    // Nothing is lost while hidden: the link's list keeps the lines, and the first tick after
    // showing adds them.
    connect(anzeige_, &QTimer::timeout, this, [this] {
        if (isVisible()) abgleichen();
    });
    anzeige_->start();
    abgleichen();
}

void TransDllFenster::abgleichen()
{
    const auto& liste = link_.liste;
    // Fewer lines than shown means the link's list was emptied: with 40 shown and 3 present, the
    // display is cleared and those 3 are added.
    if (liste.size() < gezeigt_) {
        list1->clear();
        gezeigt_ = 0;
    }
    for (; gezeigt_ < liste.size(); ++gezeigt_)
        list1->addItem(QString::fromStdString(core::Cp1252ToUtf8(liste[gezeigt_])));
    label1->setText(QString::fromStdString(link_.label1));
    if (check1->isChecked() != (link_.TransListeAn != 0)) check1->setChecked(link_.TransListeAn != 0);
}

bool TransDllFenster::eventFilter(QObject* o, QEvent* e)
{
    if (o == list1->viewport() && e->type() == QEvent::MouseButtonDblClick) {
        // Emptying list1 alone would not last, as the next abgleichen would add every line again
        // from index 0.
        link_.liste.clear();
        list1->clear();
        gezeigt_ = 0;
    }
    return QWidget::eventFilter(o, e);
}

// A refused close leaves the window open; Ablegen is the button that hides it.
void TransDllFenster::closeEvent(QCloseEvent* e)
{
    // Only the confirmed end of the adapter may close the window.
    if (adapter_.TransEndet == 0) e->ignore();
    else e->accept();
}

}  // namespace hapl
