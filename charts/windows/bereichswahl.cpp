/*
 * Lets the user choose a data range as a period, a day and an offset, and hands it over in
 * BereichZeitraum, BereichDatum and BereichOffset. Picking a list entry writes its coded value
 * into the direct-entry field, and OK reads that field, not the list. The list position and the
 * typed text are kept at file level, so they outlive the dialog and are there when it is opened
 * again.
 */
#include "charts/windows/bereichswahl.h"
#include "core/number_fields.h"

#include "charts/windows/visible_range.h"
#include "core/boxes.h"
#include "core/date_texts.h"
#include "core/runtime/number_text.h"
#include "core/skins.h"
#include "core/text_helpers.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace tix {

namespace bereichswahl_hooks {
std::function<void()> c_einstell_Timer1;
}

namespace {
// 0 stands for nothing remembered; the dialog then opens on entry 5, "1 Tag".
int gemerkterIndex = 0;
std::string gemerkterText;
// Tells a field the user has emptied from one never typed in, since the remembered text is empty
// in both cases.
bool textGemerkt = false;

const char* const kEintraege[] = {"1 Stunde", "2 Stunden", "3 Stunden", "4 Stunden", "5 Stunden", "1 Tag",
                                  "2 Tage", "3 Tage", "4 Tage", "5 Tage", "50 Ticks", "100 Ticks",
                                  "200 Ticks", "500 Ticks", "1000 Ticks", "2000 Ticks", "5000 Ticks", "10000 Ticks"};
}  // namespace

// Puts the unit into the number itself: days stay as they are, hours become hundredths and ticks
// turn negative. "3 Tage" gives 3, "2 Stunden" gives 0.02 and "50 Ticks" gives -50.
std::string BereichswahlWert(const std::string& eintrag)
{
    const float v = ValVorn(eintrag);
    if (eintrag.find("Tag") != std::string::npos) return core::Str(v);
    if (eintrag.find("Stund") != std::string::npos) return core::Str(static_cast<float>(v * 0.01));
    return core::Str(-v);
}

Bereichswahl::Bereichswahl(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Bereichswahl"));
    Frame1 = new QGroupBox(this);
    auto* form = new QFormLayout(Frame1);
    Combo1 = new QComboBox(Frame1);
    for (const char* e : kEintraege) Combo1->addItem(QString::fromUtf8(e));
    Text2 = new QLineEdit(Frame1);
    Text1 = new QLineEdit(Frame1);
    Text3 = new QLineEdit(QStringLiteral("0"), Frame1);
    form->addRow(QStringLiteral("Zeitraum"), Combo1);
    form->addRow(QStringLiteral("&Direkteingabe"), Text2);
    form->addRow(QStringLiteral("Tag wie 311293"), Text1);
    form->addRow(QStringLiteral("Offset nach hinten"), Text3);
    Command1 = new QPushButton(QStringLiteral("OK"), this);
    Command2 = new QPushButton(QStringLiteral("&Heute"), this);
    auto* knoepfe = new QHBoxLayout;
    knoepfe->addWidget(Command1);
    knoepfe->addWidget(Command2);
    auto* haupt = new QVBoxLayout(this);
    haupt->addWidget(Frame1);
    haupt->addLayout(knoepfe);
    MachSkin(this, 0);
    SkinFenster(Frame1);

    Combo1->setCurrentIndex(gemerkterIndex != 0 ? gemerkterIndex : 5);
    gemerkterIndex = Combo1->currentIndex();
    if (textGemerkt) Text2->setText(QString::fromStdString(gemerkterText));
    // Without a day chosen so far, the range starts as today with a period of one day.
    if (BereichDatum.empty()) {
        BereichDatum = DatumMMTTJJ();
        BereichZeitraum = 1;
    }
    Text1->setText(QString::fromStdString(BereichDatum));

    // activated reports a choice by the user, not the setCurrentIndex above, so opening the dialog
    // does not overwrite the direct entry.
    connect(Combo1, qOverload<int>(&QComboBox::activated), this, [this](int) { Combo1_Click(); });
    // textEdited likewise follows typing but not setText, so a value filled in from the list is
    // not remembered as typed text.
    connect(Text2, &QLineEdit::textEdited, this, [](const QString& t) {
        gemerkterText = t.toStdString();
        textGemerkt = true;
    });
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
}

void Bereichswahl::Combo1_Click()
{
    Text2->setText(QString::fromStdString(BereichswahlWert(Combo1->currentText().toStdString())));
    gemerkterIndex = Combo1->currentIndex();
}

void Bereichswahl::Command1_Click()
{
    // Both numbers through the guard: a refused one is named and nothing is taken.
    Zahleingabe e;
    // Working copies: when melden refuses an entry, the range in force stays unchanged and the
    // dialog stays open.
    float zeitraum = BereichZeitraum;
    int32_t offset = BereichOffset;
    e.feld("Direkteingabe", Text2->text().toStdString(), core::zahlbereich::Kurs, zeitraum);
    e.feld("Offset nach hinten", Text3->text().toStdString(), core::zahlbereich::Int32, offset);
    if (!e.melden()) return;
    BereichDatum = Text1->text().toStdString();
    BereichZeitraum = zeitraum;
    BereichOffset = offset;
    // A period of 0 describes no range, so the dialog stays open with a hint; a negative one is
    // valid and means ticks.
    if (BereichZeitraum != 0) {
        accept();
        return;
    }
    Hinweis("Bitte sinnvolle Eingaben!", 0);
}

// Sets the day to today at once, without waiting for OK.
void Bereichswahl::Command2_Click()
{
    BereichDatum = DatumMMTTJJ();
    Text1->setText(QString::fromStdString(BereichDatum));
}

// Forgets the remembered list position and text and empties the hook. BereichDatum,
// BereichZeitraum and BereichOffset keep their values.
void ResetBereichswahl()
{
    gemerkterIndex = 0;
    gemerkterText.clear();
    textGemerkt = false;
    bereichswahl_hooks::c_einstell_Timer1 = nullptr;
}

}  // namespace tix
