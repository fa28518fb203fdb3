// "KZRW-Tickdatenimport": fetches missing tick and minute history through QvLorhis (job file,
// process, report) and brings it into the quote storage; rebuilds minute bars from ticks. The
// logic class holds the lists and the rules, the window shows them.
#pragma once
#include "core/list_control.h"
#include "exchange/history_hooks.h"
#include "exchange/minute_question.h"
#include "formats/tick_satz.h"

#include <QWidget>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class QLabel;
class QLineEdit;
class QListWidget;
class QProcess;
class QPushButton;
class QTimer;
class QCheckBox;

namespace tix {

class LorbaneImportLogik {
public:
    LorbaneImportLogik();
    ~LorbaneImportLogik();

    int16_t AbrufModus = 0;       // 0 none, 1 ticks, 2 minutes
    int16_t HeuteAbgerufen = 0;
    std::vector<std::string> Wertpapiere;  // List1: entry i-1 = security i
    std::vector<bool> WPGewaehlt;
    std::vector<std::string> Tage;         // List2: "5.3.2024"
    std::vector<std::string> Tagesschluessel;  // List3: "20240305"
    std::vector<bool> TagGewaehlt;
    bool Wv = false;                       // Check2 "wv"
    bool TimerAn = false;
    std::string Status;                    // Label2

    // Starts QvLorhis with its arguments; false when it could not be started. Tests replace it.
    std::function<bool(const std::vector<std::string>& argumente)> Starten;
    // True while a window of the history program exists or its process runs.
    std::function<bool()> HistoryLaeuft;
    // The window closes itself (after a completed download).
    std::function<void()> Schliessen;

    void TickAbruf();        // Command1(1)
    // The notice naming the first chosen security an open wave stop window trades; empty if none.
    std::string DododeruSperre() const;
    void Command5_Click();   // minutes for all securities
    void TimerTick();        // Timer1, every 2 s
    void Minuten();          // rebuild the bars of the chosen securities from their ticks
    void Nochmals(const std::string& text1);  // Command6

private:
    bool starten();
    void tickberichtVerarbeiten();
    void minutenberichtVerarbeiten();
    std::string jetzt() const;
    std::unique_ptr<QProcess> prozess_;
    bool prozessLaeuft_ = false;
};

class LorbaneImport : public QWidget, public Kursabruffenster {
    Q_OBJECT
public:
    explicit LorbaneImport(QWidget* parent = nullptr);
    ~LorbaneImport() override;
    LorbaneImportLogik& Logik() { return *logik_; }
    void Command5_Click() override;
    ListControl& List3() override { return list3_; }
    void TagWaehlen(int i) override;
    // Marks security wp (1..) in List1 as chosen; the others keep their marks.
    void WertpapierWaehlen(int16_t wp);
    void Initskin();
    int16_t Hasinitskin = 0;

    QListWidget *List1 = nullptr, *List2 = nullptr;
    QLineEdit* Text1 = nullptr;
    QLabel *Label1 = nullptr, *Label2 = nullptr, *Label3 = nullptr;
    QCheckBox* Check2 = nullptr;
    QTimer* Timer1 = nullptr;

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    void auswahlInLogik();
    void anzeigen();
    std::unique_ptr<LorbaneImportLogik> logik_;
    QWidget* frame1_ = nullptr;
    PlainList list3_;  // the day keys, parallel to List2
};

// The chart popup's "&Datenimport" (with the chart's security wp marked) and the start-up question
// (wp 0): the one window (created on use).
LorbaneImport& ZeigeLorbaneImport(int16_t wp = 0);

// Hands the download's files to the tick import, the minute generator and the export from
// ticks, and lets the start-up question open this window.
void RegistriereKursabruf();

}  // namespace tix
