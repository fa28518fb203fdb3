// Fixture of the security dialog's tests: a data folder, room for five securities, notices and
// questions recorded (a notice window closes itself), and every window closed after the test.
#pragma once
#include <gtest/gtest.h>

#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "core/boxes.h"
#include "core/input_boxes.h"
#include "core/mmsg.h"
#include "core/program_globals.h"
#include "datawindows/securities/neu_datei_logic.h"
#include "data/securities/security_lists.h"
#include "data/securities/wp_satz.h"
#include "data/testing/quote_folder_test.h"

namespace vxtest {

class NeuDateiTest : public QuoteFolderTest {
protected:
    void SetUp() override
    {
        QuoteFolderTest::SetUp();
        tix::SetzeProgrammordner();
        tix::Datenquelle = 0;
        tix::AendernNr = 0;
        tix::ZonenGeaendert = 0;
        tix::NeuWP.clear();
        tix::neudatei_hooks::Reset();
        tix::neudatei_hooks::FreierPlatz = [](const std::string&) { return int64_t{1} << 30; };
        dimensionieren(5);
        tix::SetHinweisHook([this](const std::string& text) {
            hinweise.push_back(text);
            QTimer::singleShot(0, qApp, [] {
                if (tix::MMsg* m = tix::MMsgFenster()) m->close();
                if (tix::MMsgTimer* m = tix::MMsgTimerFenster()) m->close();
            });
        });
        tix::SetFrageHook([this](const std::string& text, int32_t, int16_t) {
            fragen.push_back(text);
            return antwort;
        });
    }
    void TearDown() override
    {
        schliesser.stop();
        // Windows still open are closed and gone before the next test shows its own.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible()) w->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
        tix::SetHinweisHook(nullptr);
        tix::SetFrageHook(nullptr);
        tix::SetEingabeHook(nullptr);
        tix::neudatei_hooks::Reset();
        tix::AendernNr = 0;
        QuoteFolderTest::TearDown();
    }
    static void dimensionieren(int16_t bound)
    {
        tix::DimensioniereWPTabellen(bound);
        tix::DimensioniereLimits(bound);
        tix::DimensioniereSpreads(bound);
        tix::DimensioniereDoppelWP(bound);
    }
    // For tests whose notices are real modal boxes: each closes as soon as it shows.
    void modaleSchliessen()
    {
        schliesser.setInterval(5);
        QObject::connect(&schliesser, &QTimer::timeout, [] {
            if (QWidget* w = QApplication::activeModalWidget()) w->close();
        });
        schliesser.start();
    }
    bool Gemeldet(const std::string& text) const
    {
        return std::find(hinweise.begin(), hinweise.end(), text) != hinweise.end();
    }

    std::vector<std::string> hinweise;
    std::vector<std::string> fragen;
    int16_t antwort = tix::kAntwortJa;
    QTimer schliesser;
};

}  // namespace vxtest
