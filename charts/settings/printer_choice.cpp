/*
 * Lets the user choose a printer or a PDF file as output and, on request, carries the printer into
 * all ten setups. A click on a radio button takes effect at once; "&OK" adds only the walk through
 * the setups, and closing the dialog another way takes nothing back. The window switch
 * form_topmost shares no state with the rest.
 */
#include "charts/settings/printer_choice.h"

#include "charts/setups/klicksetup.h"
#include "charts/windows/chart_timer.h"
#include "core/file_helpers.h"
#include "core/boxes.h"
#include "core/protocol_log.h"
#include "core/startup_tables.h"
#include "core/window_helpers.h"
#include "core/main_window_face.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace tix {

std::vector<int16_t> SetupRundgang(int16_t akt)
{
    std::vector<int16_t> r;
    // Folds numbers above 9 back by 10: from 7 the list runs 8, 9, 0, 1 up to 7. Because akt comes
    // last, the walk ends with the setup it began on loaded again.
    for (int k = akt + 1; k <= akt + 10; ++k) r.push_back(static_cast<int16_t>(k > 9 ? k - 10 : k));
    return r;
}

void DruckerUebernehmen(const std::string& drucker, bool alle)
{
    if (!alle) return;
    if (Frage("Es werden jetzt nacheinander 10 Setups durchgewechselt. Soll dies wirklich geschehen (Achtung bei "
              "aktiven Handelssystem ...)?") != 6)
        return;
    // The list is built once before the first switch, so a change of AktSetup during the walk
    // cannot alter it.
    for (int16_t s : SetupRundgang(AktSetup)) {
        Klicksetup(s, 0);
        // The setup just loaded selected its own printer.
        SetzeDrucker(drucker);
    }
    Hinweis("Alle Setups wurden geändert!", 0);
}

void form_topmost(QWidget* form, int16_t flag)
{
    if (!form) return;
    // Qt hides a widget when a window flag changes, so visibility and place are read first and
    // restored after; a hidden form stays hidden.
    const bool sichtbar = form->isVisible();
    const QRect platz = form->geometry();
    form->setWindowFlag(Qt::WindowStaysOnTopHint, flag != 0);
    form->setGeometry(platz);
    if (sichtbar) form->show();
}

const char* const kDruckPdfWahl = "In PDF-Datei drucken";

void ZeigeDruckerauswahl()
{
    QDialog d(HauptfensterWidget());
    d.setObjectName("Druckerauswahl");
    d.setWindowTitle("Druckerauswahl");
    // Wide enough for its caption beside the title bar's buttons.
    d.setMinimumWidth(260);
    auto* l = new QVBoxLayout(&d);
    auto* gruppe = new QButtonGroup(&d);
    const std::vector<std::string> drucker = InstallierteDrucker();
    const std::string aktuell = DruckerName;
    // OK without a click on a printer carries the current one.
    std::string gewaehlt = aktuell;
    if (drucker.empty()) l->addWidget(new QRadioButton("kein Drucker"));
    for (std::size_t i = 0; i < drucker.size(); ++i) {
        auto* o = new QRadioButton(QString::fromStdString(drucker[i]));
        o->setChecked(drucker[i] == aktuell);
        gruppe->addButton(o, static_cast<int>(i));
        l->addWidget(o);
    }
    // Printing into a PDF file, as the print dialog offers it: the file is asked for at once.
    auto* pdf = new QRadioButton(QString::fromUtf8(kDruckPdfWahl));
    pdf->setChecked(!DruckPdfDatei.empty());
    // The PDF button takes the id after the last printer: with three printers they have 0 to 2 and
    // it has 3.
    gruppe->addButton(pdf, static_cast<int>(drucker.size()));
    l->addWidget(pdf);
    QAbstractButton* vorher = gruppe->checkedButton();
    // idClicked answers clicks, not setChecked, so restoring a button below does not run this
    // handler again.
    QObject::connect(gruppe, &QButtonGroup::idClicked, &d, [&](int i) {
        if (static_cast<std::size_t>(i) == drucker.size()) {
            std::string datei = DruckPdfDatei.empty() ? std::string("charts.pdf") : DruckPdfDatei;
            DateiDialog("PDF-Datei", "", "PDF-Dateien|*.pdf", datei, 2);
            if (datei.empty()) {
                // Cancelled: the printer stays as it was.
                if (vorher) {
                    vorher->setChecked(true);
                } else {
                    // An exclusive group does not let its checked button be cleared, so the rule
                    // is lifted for that one step.
                    gruppe->setExclusive(false);
                    pdf->setChecked(false);
                    gruppe->setExclusive(true);
                }
                return;
            }
            DruckPdfDatei = datei;
            Padd2("Drucker wurde auf die PDF-Datei " + datei + " umgestellt");
        } else {
            gewaehlt = drucker[static_cast<std::size_t>(i)];
            DruckPdfDatei.clear();
            SetzeDrucker(gewaehlt);
            Padd2("Drucker wurde auf " + gewaehlt + " umgestellt");
        }
        vorher = gruppe->checkedButton();
    });
    auto* alle = new QCheckBox("in allen Setups ändern");
    l->addWidget(alle);
    auto* ok = new QPushButton("&OK");
    l->addWidget(ok);
    QObject::connect(ok, &QPushButton::clicked, &d, [&] {
        DruckerUebernehmen(gewaehlt, alle->isChecked());
        d.accept();
    });
    d.exec();
}

}  // namespace tix
