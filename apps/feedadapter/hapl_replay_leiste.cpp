/*
 * Builds the row of replay controls and wires them to the BlockReplay it owns. Edits and clicks go
 * straight into the replay, which keeps the state, and zeichnen copies its caption back to the
 * button. Both number fields are checked again when editing ends, so a refused text does not stay
 * on show.
 */
#include "apps/feedadapter/hapl_replay_leiste.h"

#include "core/number_fields.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

namespace hapl {

ReplayLeiste::ReplayLeiste(DdeLabel& blhapl, Protokoll& prot, QListWidget* liste2, QWidget* parent)
    : QWidget(parent), replay(blhapl, prot)
{
    auto* lay = new QGridLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);
    command13 = new QPushButton(QString::fromStdString(replay.command13), this);
    text1 = new QLineEdit("100", this);
    text2 = new QLineEdit(QString::fromStdString(replay.text2), this);
    check5 = new QCheckBox("Check5", this);
    // The frame's remaining controls have no action of their own.
    auto* command7 = new QPushButton("&STOP", this);
    auto* command8 = new QPushButton("&Enumerate", this);
    auto* ddelog = new QCheckBox("DDE-Logfile", this);
    auto* async = new QCheckBox("ASync", this);
    lay->addWidget(command13, 0, 0);
    lay->addWidget(text1, 0, 1);
    lay->addWidget(text2, 0, 2);
    lay->addWidget(check5, 0, 3);
    lay->addWidget(command7, 1, 0);
    lay->addWidget(command8, 1, 1);
    lay->addWidget(ddelog, 1, 2);
    lay->addWidget(async, 1, 3);

    replay.liste2 = [liste2](const std::string& zeile) {
        if (liste2) liste2->addItem(QString::fromStdString(zeile));
    };
    connect(command13, &QPushButton::clicked, this, [this] {
        replay.command13Click();
        zeichnen();
    });
    // Acts on each change, not only at the end: typing 250 sets 2, then 25, then 250 ms. A refused
    // text leaves the last accepted interval.
    connect(text1, &QLineEdit::textChanged, this,
            [this](const QString& t) { replay.text1Geaendert(t.toStdString()); });
    // Stored unchecked; the replay parses it when it next asks for the burst size.
    connect(text2, &QLineEdit::textChanged, this, [this](const QString& t) { replay.text2 = t.toStdString(); });
    // A typed number the guard refuses is named once it is entered, and the field shows the
    // value in force again.
    connect(text1, &QLineEdit::editingFinished, this, [this] {
        int32_t ms = replay.timer3Intervall();
        if (!tix::ZahlFeld("Intervall [ms]", text1->text().toStdString(), kReplayIntervall, ms))
            text1->setText(QString::number(replay.timer3Intervall()));
    });
    connect(text2, &QLineEdit::editingFinished, this, [this] {
        const std::string typed = text2->text().toStdString();
        // Yields the count in force if the text is refused: with 50 in force, a refused entry puts
        // 50 back. That setText also fires textChanged, so replay.text2 is corrected too.
        int32_t n = replay.zeilenJeSchub();
        if (!tix::ZahlFeld("Zeilen je Schub", typed, kSchubZeilen, n)) text2->setText(QString::number(replay.zeilenJeSchub()));
    });
    connect(check5, &QCheckBox::toggled, this, [this](bool an) { replay.check5 = an; });
    // At the end of the file no click redraws the button, which would otherwise still read STOP.
    replay.beiEnde = [this] { zeichnen(); };
}

void ReplayLeiste::zeichnen()
{
    command13->setText(QString::fromStdString(replay.command13));
}

}  // namespace hapl
