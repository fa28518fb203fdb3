// The windows that show a security's session zones without changing them: the small list
// ZoneViewKlein ("Zonen") beside the info window, the full field view ZoneView ("Zone View")
// and the developer test ZoneTest ("Form1") that runs slot-to-time and time-to-slot against
// each other. All read the security ZonenWP. The line builders are plain functions.
#pragma once
#include <QDialog>

#include <cstdint>
#include <string>
#include <vector>

#include "data/zones/zone_table.h"
#include "core/form_placement.h"

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace tix {

// The lines of the field view for interval k (1..3) of security wp with the table given.
std::vector<std::string> ZoneViewZeilen(int16_t wp, int16_t k, const ZonenTabelle& t);
// "Zone View", the number with its leading blank, a blank and the folder.
std::string ZoneViewTitel(int16_t wp);
// "WP:", the 20-character name, a blank and the folder.
std::string ZoneViewKleinLabel(int16_t wp);

// Slot scan of the developer test: one line per slot from `ab` to the ring's capacity and the
// number of slots whose time does not lead back to them.
struct ZonenTestErgebnis {
    std::vector<std::string> zeilen;
    int32_t fehler = 0;
};
ZonenTestErgebnis ZonenSlotScan(int16_t wp, int16_t intervall, int32_t ab);
// Time scan: from the midnight three days before slot 1 up to three days after now, one line
// per step of minuten (at least one minute).
std::vector<std::string> ZonenZeitScan(int16_t wp, int16_t intervall, int32_t minuten);
// The search state after a SucheBar, as the time scan writes it.
std::string ZonenSuchZustand();

class ZoneViewKlein : public QDialog, public FormSchnittstelle {
    Q_OBJECT
public:
    explicit ZoneViewKlein(QWidget* parent = nullptr);
    ~ZoneViewKlein() override;
    QFrame* Frame1 = nullptr;
    QListWidget* List1 = nullptr;
    QLabel* Label1 = nullptr;
    QPushButton* Command1 = nullptr;  // "&X"
    QPushButton* Command2 = nullptr;  // "&mehr"
    ZonenTabelle zonen;
    void Initskin() override;
    void ZeigZonen();
};

class ZoneView : public QDialog, public FormSchnittstelle {
    Q_OBJECT
public:
    explicit ZoneView(QWidget* parent = nullptr);
    ~ZoneView() override;
    QFrame* Frame1 = nullptr;
    QListWidget* List1[4] = {};       // 1..3, one per interval
    QPushButton* Command1 = nullptr;  // "Test", developer mode only
    int16_t wp = 0;
    ZonenTabelle zonen;
    void Initskin() override;
    void zeigen();

protected:
    void resizeEvent(QResizeEvent* e) override;
};

class ZoneTest : public QDialog, public FormSchnittstelle {
    Q_OBJECT
public:
    explicit ZoneTest(QWidget* parent = nullptr);
    ~ZoneTest() override;
    QFrame* Frame1 = nullptr;
    QListWidget* List1 = nullptr;
    QPushButton* Command1 = nullptr;  // "Test"
    QComboBox* Combo1 = nullptr;      // interval
    QLineEdit* Text1 = nullptr;       // first slot
    QCheckBox* Check1 = nullptr;      // time scan
    QLineEdit* Text2 = nullptr;       // step in minutes
    QComboBox* Combo2 = nullptr;      // security
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    void Initskin() override;
    void Command1_Click();
    void List1_Click();

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    int16_t wp_ = 0;
    int16_t intervall_ = 3;
};

// The one instance of each window, created on demand (null after it was closed).
ZoneViewKlein* ZoneViewKleinFenster();
ZoneView* ZoneViewFenster();
// The small list of ZonenWP: loads the window when needed, fills it and shows it.
void ZoneViewKleinZeigZonen();
// Unloads an open field view and shows it anew for ZonenWP, modal and centred (the "?" button
// of the security dialog and the table of all securities).
void ZeigeZoneViewModal();

}  // namespace tix
