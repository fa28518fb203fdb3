#include "core/einstell.h"

#include "core/number_texts.h"
#include "core/protocol_log.h"
#include "core/settings_globals.h"
#include "core/startup_tables.h"
#include "core/system_dat.h"
#include "core/runtime/error_step.h"
#include "core/runtime/number_text.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QVBoxLayout>

#include <algorithm>

namespace tix {

namespace {

// The field's number limited to lo..hi before it is narrowed to the setting's width.
double einstellGrenzen(const std::string& text, double lo, double hi)
{
    return std::clamp(core::Val(text), lo, hi);
}

int16_t einstellI16(const std::string& text, double lo, double hi = 32767)
{
    return core::CInt(einstellGrenzen(text, lo, hi));
}

QString einstellQ(const std::string& s) { return QString::fromStdString(s); }

}  // namespace

EinstellWerte EinstellLaden()
{
    EinstellWerte w;
    w.Sicherungsintervall = IStr(SicherungsMinuten);
    w.HaplTimer = IStr(HaplTimerMs);
    w.AusfallSekunden = LStr(AusfallSekunden);
    w.MitternachtMinuten = IStr(MitternachtMinuten);
    w.Vollchart1 = IStr(VollchartFaktor1);
    w.Vollchart2 = IStr(VollchartFaktor2);
    w.CandleBreite = SStr(CandleVolBreite);
    w.LogAufDisk = LogAufDisk != 0;
    w.Fehlerprotokoll = ProtokollAn != 0;
    w.Markttiefe = MarkttiefeEmpfangen != 0;
    w.FehlerAbfangen = core::FehlerZeigen == 0;
    w.Position = std::clamp<int16_t>(DialogPosition, 0, 2);
    return w;
}

void EinstellTake(const EinstellWerte& w)
{
    SicherungsMinuten = einstellI16(w.Sicherungsintervall, 1, 300);
    HaplTimerMs = einstellI16(w.HaplTimer, 50, 20000);
    if (HaplTimerSetzen) HaplTimerSetzen(HaplTimerMs);
    AusfallSekunden = einstellI16(w.AusfallSekunden, 1);
    MitternachtMinuten = einstellI16(w.MitternachtMinuten, 5, 1200);
    VollchartFaktor1 = einstellI16(w.Vollchart1, 1);
    VollchartFaktor2 = einstellI16(w.Vollchart2, 1);
    CandleVolBreite = core::CSng(std::max(core::Val(w.CandleBreite), 1.0));

    if (w.LogAufDisk) {
        LogAufDisk = -1;
        LogStarten();
    } else {
        LogAufDisk = 0;
        LogStoppen();
    }
    ProtokollAn = w.Fehlerprotokoll ? 1 : 0;
    MarkttiefeEmpfangen = w.Markttiefe ? 1 : 0;
    core::FehlerZeigen = core::FehlerZeigen2 = w.FehlerAbfangen ? 0 : 1;
    DialogPosition = std::clamp<int16_t>(w.Position, 0, 2);
}

Einstell::Einstell(QWidget* parent) : QDialog(parent)
{
    setObjectName("Einstell");
    setWindowTitle("Einstellungen");
    auto* form = new QFormLayout;
    const auto feld = [&](const char* label) {
        auto* e = new QLineEdit(this);
        form->addRow(label, e);
        return e;
    };
    T_Sicherung = feld("Sicherungsintervall(Min.)");
    T_HaplTimer = feld("Hapl-Timer 100-2000");
    T_Ausfall = feld("Kursausfall nach Sekunden:");
    T_Mitternacht = feld("Mitternacht-Reset Minuten:");
    T_Vollchart1 = feld("Vollchart-Faktor 1:");
    T_Vollchart2 = feld("Vollchart-Faktor 2:");
    T_CandleBreite = feld("Candlestick+Vol: Breitenfaktor");
    C_LogDisk = new QCheckBox("Tix32.LOG -> Disk", this);
    C_Fehlerprotokoll = new QCheckBox("Erweitertes Fehlerprotokoll", this);
    C_Markttiefe = new QCheckBox("Markttiefe empfangen", this);
    C_FehlerAbfangen = new QCheckBox("Fehler abfangen", this);
    Combo_Position = new QComboBox(this);
    Combo_Position->addItems({"Mitte", "Links", "Rechts"});
    form->addRow(C_LogDisk);
    form->addRow(C_Fehlerprotokoll);
    form->addRow(C_Markttiefe);
    form->addRow(C_FehlerAbfangen);
    form->addRow(Combo_Position);

    auto* knoepfe = new QDialogButtonBox(this);
    knoepfe->addButton("&OK", QDialogButtonBox::AcceptRole);
    knoepfe->addButton("&Abbrechen", QDialogButtonBox::RejectRole);
    connect(knoepfe, &QDialogButtonBox::accepted, this, [this] { take(); });
    connect(knoepfe, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(knoepfe);
    Form_Load();
}

void Einstell::Form_Load()
{
    const EinstellWerte w = EinstellLaden();
    T_Sicherung->setText(einstellQ(w.Sicherungsintervall));
    T_HaplTimer->setText(einstellQ(w.HaplTimer));
    T_Ausfall->setText(einstellQ(w.AusfallSekunden));
    T_Mitternacht->setText(einstellQ(w.MitternachtMinuten));
    T_Vollchart1->setText(einstellQ(w.Vollchart1));
    T_Vollchart2->setText(einstellQ(w.Vollchart2));
    T_CandleBreite->setText(einstellQ(w.CandleBreite));
    C_LogDisk->setChecked(w.LogAufDisk);
    C_Fehlerprotokoll->setChecked(w.Fehlerprotokoll);
    C_Markttiefe->setChecked(w.Markttiefe);
    C_FehlerAbfangen->setChecked(w.FehlerAbfangen);
    Combo_Position->setCurrentIndex(w.Position);
}

EinstellWerte Einstell::werte() const
{
    EinstellWerte w;
    w.Sicherungsintervall = T_Sicherung->text().toStdString();
    w.HaplTimer = T_HaplTimer->text().toStdString();
    w.AusfallSekunden = T_Ausfall->text().toStdString();
    w.MitternachtMinuten = T_Mitternacht->text().toStdString();
    w.Vollchart1 = T_Vollchart1->text().toStdString();
    w.Vollchart2 = T_Vollchart2->text().toStdString();
    w.CandleBreite = T_CandleBreite->text().toStdString();
    w.LogAufDisk = C_LogDisk->isChecked();
    w.Fehlerprotokoll = C_Fehlerprotokoll->isChecked();
    w.Markttiefe = C_Markttiefe->isChecked();
    w.FehlerAbfangen = C_FehlerAbfangen->isChecked();
    w.Position = int16_t(std::max(0, Combo_Position->currentIndex()));
    return w;
}

void Einstell::take()
{
    EinstellTake(werte());
    accept();
}

}  // namespace tix
