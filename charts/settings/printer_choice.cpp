#include "charts/settings/printer_choice.h"

#include "charts/setups/klicksetup.h"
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
    for (int k = akt + 1; k <= akt + 10; ++k) r.push_back(static_cast<int16_t>(k > 9 ? k - 10 : k));
    return r;
}

void DruckerUebernehmen(const std::string& drucker, bool alle)
{
    if (!alle) return;
    if (Frage("Es werden jetzt nacheinander 10 Setups durchgewechselt. Soll dies wirklich geschehen (Achtung bei "
              "aktiven Handelssystem ...)?") != 6)
        return;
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
    const bool sichtbar = form->isVisible();
    const QRect platz = form->geometry();
    form->setWindowFlag(Qt::WindowStaysOnTopHint, flag != 0);
    form->setGeometry(platz);
    if (sichtbar) form->show();
}

void ZeigeDruckerauswahl()
{
    QDialog d(HauptfensterWidget());
    d.setObjectName("Druckerauswahl");
    d.setWindowTitle("Druckerauswahl");
    auto* l = new QVBoxLayout(&d);
    auto* gruppe = new QButtonGroup(&d);
    const std::vector<std::string> drucker = InstallierteDrucker();
    const std::string aktuell = DruckerName;
    std::string gewaehlt = aktuell;
    if (drucker.empty()) l->addWidget(new QRadioButton("kein Drucker"));
    for (std::size_t i = 0; i < drucker.size(); ++i) {
        auto* o = new QRadioButton(QString::fromStdString(drucker[i]));
        o->setChecked(drucker[i] == aktuell);
        gruppe->addButton(o, static_cast<int>(i));
        l->addWidget(o);
    }
    QObject::connect(gruppe, &QButtonGroup::idClicked, &d, [&](int i) {
        gewaehlt = drucker[static_cast<std::size_t>(i)];
        SetzeDrucker(gewaehlt);
        Padd2("Drucker wurde auf " + gewaehlt + " umgestellt");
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
