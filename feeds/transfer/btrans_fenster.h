// The two windows of the b.i.s transfer link: the import form "b.i.s Import", which turns the
// user's choice of ticks, bar days, end day and securities into imports of the request
// driver, and the request log "BTrans Protokoll". Logic classes hold the rules; the windows
// show them.
#pragma once
#include <QWidget>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace tix {

class BTransImportLogik {
public:
    int16_t Gewaehlt = 0;                  // the selected security, 0 = none
    std::vector<std::string> List1;        // entry k - 1 = security k
    std::vector<bool> Auswahl;             // List1's selection
    bool Check1[4] = {false, false, false, false};  // intervals 1..3, ticks
    std::string Check1Text[3] = {"Check1", "Check1", "Check1"};
    std::string Text1 = "1000";
    std::string Text2[3] = {"10", "10", "10"};
    std::vector<std::string> Combo1;
    int Combo1Index = 0;                   // X, the days of the "X Tage" buttons
    std::vector<std::string> WLCombo1, WLCombo2;
    int WLComboIndex = 0;
    std::string Label1;
    int32_t Label1Farbe = 12632256;
    std::string Label2;
    int32_t Label2Farbe = 12632256;

    // The import itself (tests record the calls) and the form's close.
    std::function<void(int16_t wp, int32_t ticks, int32_t t1, int32_t t2, int32_t t3, int32_t endtag)> Importieren;
    std::function<void()> Schliessen;
    std::function<void()> Geaendert;

    BTransImportLogik();
    void Laden();
    void ListeFuellen();
    void List1_Click(int eintrag);
    void Import();                  // "Import"
    void XTage1WP();                // "X Tage 1 WP"
    void XTage(bool nurAuswahl);    // "X Tage Alle" / "X Tage Selektion"
    void SelSichern();
    void SelLaden();
    void Alle(bool an);             // "alle+" / "alle-"
    void Entladen();

private:
    int32_t endtag() const;
    void label1(const std::string& t, int32_t farbe);
};

class BTransImport : public QWidget {
    Q_OBJECT
public:
    explicit BTransImport(QWidget* parent = nullptr);
    ~BTransImport() override;
    BTransImportLogik& Logik() { return logik_; }
    void List1_Click();
    void Initskin();
    int16_t Hasinitskin = 0;
    QListWidget* List1 = nullptr;

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    void zeigen();
    void einlesen();
    BTransImportLogik logik_;
    QWidget* frame1_ = nullptr;
    QCheckBox* check1_[4] = {};
    QLineEdit* text1_ = nullptr;
    QLineEdit* text2_[3] = {};
    QComboBox *combo1_ = nullptr, *wlcombo1_ = nullptr;
    QLabel *label1_ = nullptr, *label2_ = nullptr;
};

class BTransProtokoll : public QWidget {
    Q_OBJECT
public:
    explicit BTransProtokoll(QWidget* parent = nullptr);
    ~BTransProtokoll() override;
    void LRefresh();
    void Command1_Click() { LRefresh(); }
    void Initskin();
    int16_t Hasinitskin = 0;
    void zeigen();

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    QWidget* frame1_ = nullptr;
    QListWidget *list1_ = nullptr, *list2_ = nullptr;
    QLabel *label1_ = nullptr, *label2_ = nullptr, *shape0_ = nullptr, *shape1_ = nullptr;
};

// The chart popup's history entry with feed kind 5: the form, its list at security wp (0 = none).
BTransImport& ZeigeBTransImport(int16_t wp);
// The log window: shown and raised.
BTransProtokoll& ZeigeBTransProtokoll();
// The windows behind the log's hooks.
void RegistriereTransFenster();

}  // namespace tix
