/*
 * Lets the user pick one of several indicators under a click, in a modal window whose result is
 * left in IndikatorWahl[1]. Closing the window without a click leaves that element as it was.
 */
#include "charts/windows/mouse/indicator_choice.h"

#include "charts/chart_record.h"
#include "charts/indicator_slot.h"
#include "charts/windows/mouse/mouse_state.h"
#include "core/number_texts.h"
#include "core/startup_tables.h"

#include <QCheckBox>
#include <QCursor>
#include <QDialog>
#include <QVBoxLayout>

namespace tix {

std::string IndSelText(int slot)
{
    const int16_t n = AktChart[0];
    std::string name;
    if (n >= 0 && n <= kChartFensterMax && slot >= 0 && slot <= 20) {
        const int16_t typ = Indikatoren[static_cast<std::size_t>(n)][static_cast<std::size_t>(slot)].IndTyp;
        if (typ >= 0 && typ < kIndikatorTypen) name = IndikatorNamen[static_cast<std::size_t>(typ)];
    }
    // Slot 12 is shown as number 0, so slot 15 reads "Ind.3". A slot or type out of range still
    // gets its number, with an empty name.
    return "Ind." + IStr(static_cast<int16_t>(slot - 12)) + " " + name;
}

void IndSelZeigen()
{
    // The pointer goes back where the user clicked once the choice is made.
    const QPoint zurueck = QCursor::pos();
    QDialog d;
    d.setWindowTitle(QStringLiteral("Auswahl des Indikators"));
    auto* l = new QVBoxLayout(&d);
    QCheckBox* erste = nullptr;
    for (int i = 1; i <= IndikatorWahl[0] && i <= 8; ++i) {
        const int16_t slot = IndikatorKandidaten[static_cast<std::size_t>(i)];
        auto* box = new QCheckBox(QString::fromStdString(IndSelText(slot)), &d);
        // The slot is captured by value, since the loop variable is gone when the click arrives.
        QObject::connect(box, &QCheckBox::clicked, &d, [&d, slot] {
            IndikatorWahl[1] = slot;
            d.accept();
        });
        l->addWidget(box);
        if (!erste) erste = box;
    }
    d.adjustSize();
    if (erste) {
        // Shown before exec so that the layout has placed the first box; only then does its centre
        // map to the right screen position for the pointer.
        d.show();
        QCursor::setPos(erste->mapToGlobal(erste->rect().center()));
    }
    d.exec();
    QCursor::setPos(zurueck);
}

}  // namespace tix
