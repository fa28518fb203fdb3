#include "core/einstell.h"
#include "core/form_placement.h"
#include "core/protocol_log.h"
#include "core/settings_globals.h"
#include "core/startup_tables.h"
#include "core/system_dat.h"
#include "core/runtime/error_step.h"
#include "core/testing/program_folder_test.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

#include <string>
#include <vector>

namespace {

class EinstellTest : public vxtest::ProgramFolderTest {
protected:
    void TearDown() override
    {
        tix::ResetSettings();
        tix::ResetSystemDatHooks();
        tix::ResetStartupTables();
        tix::ResetFormPlacement();
        ProgramFolderTest::TearDown();
    }
};

TEST_F(EinstellTest, TakeClampsEveryRange)
{
    struct Fall {
        std::string eingabe;
        int16_t sicherung, hapl, mitternacht, vollchart;
        int32_t ausfall;
        float candle;
    };
    const std::vector<Fall> faelle = {
        {"0", 1, 50, 5, 1, 1, 1},
        {"60", 60, 60, 60, 60, 60, 60},
        {"300", 300, 300, 300, 300, 300, 300},
        {"301", 300, 301, 301, 301, 301, 301},
        {"1500", 300, 1500, 1200, 1500, 1500, 1500},
        {"40000", 300, 20000, 1200, 32767, 32767, 40000},
        {"-7", 1, 50, 5, 1, 1, 1},
        {"abc", 1, 50, 5, 1, 1, 1},
        {".5", 1, 50, 5, 1, 1, 1},
    };
    std::vector<int16_t> timer;
    tix::HaplTimerSetzen = [&](int16_t ms) { timer.push_back(ms); };
    for (const auto& f : faelle) {
        tix::EinstellWerte w = tix::EinstellLaden();
        w.Sicherungsintervall = w.HaplTimer = w.AusfallSekunden = w.MitternachtMinuten = f.eingabe;
        w.Vollchart1 = w.Vollchart2 = w.CandleBreite = f.eingabe;
        tix::EinstellTake(w);
        EXPECT_EQ(tix::SicherungsMinuten, f.sicherung) << f.eingabe;
        EXPECT_EQ(tix::HaplTimerMs, f.hapl) << f.eingabe;
        EXPECT_EQ(timer.back(), f.hapl) << f.eingabe;
        EXPECT_EQ(tix::AusfallSekunden, f.ausfall) << f.eingabe;
        EXPECT_EQ(tix::MitternachtMinuten, f.mitternacht) << f.eingabe;
        EXPECT_EQ(tix::VollchartFaktor1, f.vollchart) << f.eingabe;
        EXPECT_EQ(tix::VollchartFaktor2, f.vollchart) << f.eingabe;
        EXPECT_FLOAT_EQ(tix::CandleVolBreite, f.candle) << f.eingabe;
    }
    EXPECT_EQ(timer.size(), faelle.size());
}

TEST_F(EinstellTest, SwitchesLogFileProtocolDepthErrorsAndPosition)
{
    tix::EinstellWerte w = tix::EinstellLaden();
    w.LogAufDisk = true;
    w.Fehlerprotokoll = false;
    w.Markttiefe = true;
    w.FehlerAbfangen = false;
    w.Position = 2;
    tix::EinstellTake(w);
    EXPECT_EQ(tix::LogAufDisk, -1);
    EXPECT_TRUE(tix::LogLaeuft());
    EXPECT_EQ(tix::ProtokollAn, 0);
    EXPECT_EQ(tix::MarkttiefeEmpfangen, 1);
    EXPECT_EQ(core::FehlerZeigen, 1);
    EXPECT_EQ(core::FehlerZeigen2, 1);
    EXPECT_EQ(tix::DialogPosition, 2);

    w.LogAufDisk = false;
    w.FehlerAbfangen = true;
    w.Fehlerprotokoll = true;
    tix::EinstellTake(w);
    EXPECT_EQ(tix::LogAufDisk, 0);
    EXPECT_FALSE(tix::LogLaeuft());
    EXPECT_EQ(tix::ProtokollAn, 1);
    EXPECT_EQ(core::FehlerZeigen, 0);
}

TEST_F(EinstellTest, DialogShowsSettingsAndTakesThemOnOk)
{
    tix::SicherungsMinuten = 45;
    tix::HaplTimerMs = 1000;
    tix::CandleVolBreite = 2.5f;
    tix::DialogPosition = 1;
    tix::MarkttiefeEmpfangen = 1;
    tix::Einstell dlg;
    EXPECT_EQ(dlg.T_Sicherung->text(), "45");
    EXPECT_EQ(dlg.T_HaplTimer->text(), "1000");
    EXPECT_EQ(dlg.T_Mitternacht->text(), "5");
    EXPECT_EQ(dlg.T_CandleBreite->text(), "2.5");
    EXPECT_EQ(dlg.Combo_Position->currentText(), "Links");
    EXPECT_TRUE(dlg.C_Markttiefe->isChecked());
    EXPECT_TRUE(dlg.C_FehlerAbfangen->isChecked());

    dlg.T_Sicherung->setText("500");
    dlg.T_Mitternacht->setText("2");
    dlg.Combo_Position->setCurrentIndex(0);
    dlg.take();
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    EXPECT_EQ(tix::SicherungsMinuten, 300);
    EXPECT_EQ(tix::MitternachtMinuten, 5);
    EXPECT_EQ(tix::HaplTimerMs, 1000);
    EXPECT_EQ(tix::DialogPosition, 0);
}

}  // namespace
