// The input boxes: EingabeBox (one line with a prompt; a prompt containing "lauten" also
// offers a colour, encoded as ":FARBE}" before the text) and Texteingabe (several lines of a
// text stored on one line, "/" for each line break). Both are modal. Without a QApplication
// (or with the input hook set) no window is shown.
#pragma once
#include "core/form_placement.h"

#include <QDialog>

#include <functional>
#include <string>
#include <vector>

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QWidget;

namespace tix {

extern std::string EingabeText;
extern std::string EingabeTitel;
extern std::string EingabeVorgabe;
extern std::string EingabeErgebnis;
extern std::string TexteingabeText;

std::string EingabeBox(const std::string& prompt, const std::string& titel, const std::string& vorgabe);
// The window argument is not read.
std::string Texteingabe(const std::string& text, QWidget* unbenutzt = nullptr);

// When set, EingabeBox shows nothing and returns what the hook gives (tests).
void SetEingabeHook(std::function<std::string(const std::string& prompt, const std::string& titel,
                                              const std::string& vorgabe)> hook);

// The colour list of the input box; entry 0 means no colour.
const std::vector<std::string>& EingabeFarben();
// True when the prompt asks for a colour as well (it contains "lauten", exact case).
bool EingabeMitFarbe(const std::string& prompt);
// The result for a typed text, a colour entry and a cancel.
std::string EingabeErgebnisText(const std::string& text, int farbe, bool abbruch);
// One-line form to lines and back: "/" <-> CR LF.
std::string TextZuZeilen(const std::string& text);
std::string ZeilenZuText(const std::string& zeilen);

class inputboxx : public QDialog, public FormSchnittstelle {
    Q_OBJECT
public:
    explicit inputboxx(QWidget* parent = nullptr);
    ~inputboxx() override;
    QFrame* Frame1 = nullptr;
    QLabel* Label1 = nullptr;
    QLineEdit* Text1 = nullptr;
    QComboBox* Combo1 = nullptr;
    QPushButton* Command1 = nullptr;  // "&OK"
    QPushButton* Command2 = nullptr;  // "&Abbruch"
    void Initskin() override;
    void InitCursor() override;

protected:
    void paintEvent(QPaintEvent* e) override;
    void hideEvent(QHideEvent* e) override;

private:
    void anordnen();
    bool abbruch_ = false;
};

class texteingabe : public QDialog, public FormSchnittstelle {
    Q_OBJECT
public:
    explicit texteingabe(QWidget* parent = nullptr);
    ~texteingabe() override;
    QFrame* Frame1 = nullptr;
    QPlainTextEdit* Text1 = nullptr;
    QPushButton* Command1 = nullptr;  // "OK"
    void Initskin() override;

protected:
    void resizeEvent(QResizeEvent* e) override;
    void hideEvent(QHideEvent* e) override;
};

// The open windows, null when none (tests drive them).
inputboxx* EingabeFenster();
texteingabe* TexteingabeFenster();

void ResetInputBoxes();

}  // namespace tix
