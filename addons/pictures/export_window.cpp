#include "addons/pictures/export_window.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QVBoxLayout>

#include "addons/capture/capture_settings.h"
#include "core/form_instance.h"
#include "core/runtime/error_step.h"
#include "core/runtime/number_text.h"
#include "core/settings_globals.h"
#include "core/skins.h"

namespace tix {

int16_t CaptureFensterOffen = 0;

int32_t capture_intervall_sekunden(int16_t index)
{
    static constexpr int32_t kSekunden[] = {5, 10, 20, 30, 60, 120};
    return index >= 0 && index < 6 ? kSekunden[index] : 60;
}

CaptureTimer::CaptureTimer(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setObjectName("CaptureTimer");
    setWindowTitle("Grafik Export");
    setAttribute(Qt::WA_DeleteOnClose);
    Text1 = new QLineEdit(this);
    Combo1 = new QComboBox(this);
    List1 = new QListWidget(this);
    List1->setSelectionMode(QAbstractItemView::MultiSelection);
    List2 = new QListWidget(this);
    CheckTimer = new QCheckBox("Timer AKTIV", this);
    const char* formate[] = {"BMP", "GIF", "JPG"};
    auto* formatZeile = new QHBoxLayout;
    for (int i = 0; i < 3; ++i) formatZeile->addWidget(CheckFormat[i] = new QCheckBox(formate[i], this));
    OptionAlle = new QRadioButton("alle auf einmal", this);
    OptionNacheinander = new QRadioButton("nacheinander", this);
    CommandSofort = new QPushButton("Sofort Capture", this);
    Label5 = new QLabel(this);
    auto* form = new QFormLayout;
    form->addRow("Zielordner:", Text1);
    form->addRow(Combo1);
    form->addRow(formatZeile);
    form->addRow(OptionAlle, OptionNacheinander);
    form->addRow(CheckTimer, Label5);
    form->addRow(CommandSofort);
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(List1);
    auto* rechts = new QVBoxLayout;
    rechts->addLayout(form);
    rechts->addWidget(List2);
    layout->addLayout(rechts);
    Timer1 = new QTimer(this);
    Timer1->setInterval(1000);

    Hasinitskin = true;
    core::Quiet([this] { Initskin(); });
    LoadCaptureData();
    CaptureFensterOffen = 1;
    if (CaptureTabelle[0].Basisname.empty()) NamenFestlegen();
    Combo1->addItems({"5 Sekunden", "10 Sekunden", "20 Sekunden", "30 Sekunden", "60 Sekunden", "120 Sekunden"});
    List1->addItems({"Aktives Fenster", "Aktives VELTRAX-Fenster"});
    for (int i = 1; i <= 30; ++i) List1->addItem(QString("Chart%1").arg(i));
    for (int i = 1; i <= 5; ++i) List1->addItem(QString("Dododeru%1").arg(i));
    Text1->setText(QString::fromStdString(CaptureZielordner));
    Combo1->setCurrentIndex(CaptureIntervall >= 0 && CaptureIntervall < 6 ? CaptureIntervall : 4);
    (CaptureAlleAufEinmal != 0 ? OptionAlle : OptionNacheinander)->setChecked(true);
    for (int i = 0; i < 3; ++i) CheckFormat[i]->setChecked((CaptureFormate & (1 << i)) != 0);
    for (int e : CaptureAuswahlEintraege(CaptureAuswahl)) List1->item(e)->setSelected(true);
    connect(Timer1, &QTimer::timeout, this, [this] { tick(); });
    connect(CheckTimer, &QCheckBox::clicked, this, [this](bool an) { timer_schalten(an); });
    connect(Combo1, &QComboBox::currentIndexChanged, this, [this] { sekunden_ = 0; });
    connect(CommandSofort, &QPushButton::clicked, this, [this] { sofort(); });
    CheckTimer->setChecked(CaptureTimerAktiv != 0);
    if (CaptureTimerAktiv != 0) timer_schalten(true);
}

CaptureTimer::~CaptureTimer() = default;

void CaptureTimer::Initskin() { MachSkin(this, 0); }

void CaptureTimer::timer_schalten(bool an)
{
    sekunden_ = 0;
    if (an) Timer1->start();
    else Timer1->stop();
}

ExportOptionen CaptureTimer::optionen() const
{
    ExportOptionen o;
    o.zielordner = Text1->text().toStdString();
    o.alleAufEinmal = OptionAlle->isChecked();
    for (int i = 0; i < kExportEintraege; ++i) o.gewaehlt[static_cast<size_t>(i)] = List1->item(i)->isSelected();
    for (int i = 0; i < 3; ++i)
        if (CheckFormat[i]->isChecked()) o.formate = static_cast<int16_t>(o.formate | (1 << i));
    return o;
}

void CaptureTimer::tick()
{
    ++sekunden_;
    const int32_t intervall = capture_intervall_sekunden(static_cast<int16_t>(Combo1->currentIndex()));
    Label5->setText(QString::fromStdString(core::Str(intervall - sekunden_)));
    if (sekunden_ < intervall) return;
    sofort();
}

void CaptureTimer::sofort()
{
    makeit(optionen(), zustand_);
    List2->clear();
    for (const std::string& z : zustand_.log) List2->addItem(QString::fromStdString(z));
    sekunden_ = 0;
}

void CaptureTimer::merkdaten()
{
    CaptureZielordner = Text1->text().toStdString();
    CaptureIntervall = static_cast<int16_t>(Combo1->currentIndex());
    CaptureAlleAufEinmal = OptionAlle->isChecked() ? 1 : 0;
    CaptureFormate = optionen().formate;
    std::vector<int> gewaehlt;
    for (int i = 0; i < kExportEintraege; ++i)
        if (List1->item(i)->isSelected()) gewaehlt.push_back(i);
    CaptureAuswahl = CaptureAuswahlAus(gewaehlt);
}

void CaptureTimer::closeEvent(QCloseEvent* e)
{
    Timer1->stop();
    CaptureTimerAktiv = CheckTimer->isChecked() ? 1 : 0;
    merkdaten();
    SaveCaptureData();
    CaptureFensterOffen = 0;
    QWidget::closeEvent(e);
}

void ZeigeCaptureTimer()
{
    QPointer<CaptureTimer>& f = FormInstanz<CaptureTimer>();
    if (!f) f = new CaptureTimer;
    Showup(f);
}

void CaptureTimerSchliessen()
{
    if (CaptureFensterOffen == 0) return;
    QPointer<CaptureTimer>& f = FormInstanz<CaptureTimer>();
    if (f) f->close();
}

}  // namespace tix
