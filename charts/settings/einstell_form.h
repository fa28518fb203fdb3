// The form "Chart-Einstellungen": seven tabs and the button row over EinstellDialog. Every
// control is found by its name; the form copies the controls into the view before a handler
// and the view back into the controls after it, so the logic alone decides.
#pragma once
#include "charts/settings/einstell_logik.h"
#include "core/form_placement.h"

#include <QDialog>
#include <map>
#include <string>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTabWidget;
class QTimer;
class QGridLayout;

namespace tix {

class c_einstell : public QDialog, public FormSchnittstelle {
    Q_OBJECT
public:
    explicit c_einstell(QWidget* parent = nullptr);
    ~c_einstell() override;

    EinstellDialog logik;
    QTabWidget* SSTab1 = nullptr;
    QTimer* Timer1 = nullptr;

    // The controls by their names ("Combo4", "Text2", "Check3", "List1", "Command1(2)", ...).
    QLineEdit* feld(const std::string& name) const;
    QComboBox* combo(const std::string& name) const;
    QCheckBox* check(const std::string& name) const;
    QListWidget* liste(const std::string& name) const;
    QPushButton* knopf(const std::string& name) const;

    void init();
    void Initskin() override;
    // Runs a handler of the logic between the two copies.
    template <typename F>
    void Ereignis(F&& f)
    {
        if (sperre_) return;
        zurAnsicht();
        f();
        ausAnsicht();
    }
    void zurAnsicht();
    void ausAnsicht();

protected:
    void closeEvent(QCloseEvent* e) override;
    // Escape closes the dialog as its close box does: hidden without unloading, it would keep
    // every chart from being drawn anew.
    void reject() override;
    void showEvent(QShowEvent* e) override;

private:
    QLineEdit* neuesFeld(const std::string& name, QGridLayout* g, int zeile, int spalte);
    QComboBox* neueCombo(const std::string& name, QGridLayout* g, int zeile, int spalte, bool editierbar = false);
    QCheckBox* neuerCheck(const std::string& name, const QString& text, QGridLayout* g, int zeile, int spalte);
    QListWidget* neueListe(const std::string& name, QGridLayout* g, int zeile, int spalte, int hoehe = 1);
    QPushButton* neuerKnopf(const std::string& name, const QString& text, QGridLayout* g, int zeile, int spalte);
    QLabel* neuesLabel(const std::string& name, const QString& text, QGridLayout* g, int zeile, int spalte);
    void baueTabs();
    template <typename W>
    W* holen(const std::string& name) const;
    template <typename W>
    W* dazu(const std::string& name, W* w, QGridLayout* g, int zeile, int spalte, int hoehe = 1);

    std::map<std::string, QWidget*> alle_;
    bool sperre_ = false;
    bool geschlossen_ = false;
};

// The one dialog, created on first use.
c_einstell& c_einstell_form();
bool c_einstell_geladen();
// Enables the one-shot opening timer (10 ms).
void c_einstell_oeffnen();
void c_einstell_entladen();
// Menu targets "c_einstell", "c_einstell_anwenden", "c_einstell_entladen" and the hooks of the
// chart windows' places.
void RegistriereChartEinstellung();

}  // namespace tix
