// The dates list: the user's dates (date, time, text) in termine.txt of the program folder, one
// a line as two quoted fields ("05.03.2024 14:30","Zinsentscheid"). Its reader decides what the
// ticker tape shows: a date reached within the last hour is due, one later today is near, one
// within the next seven days upcoming; older and later dates stay in the file only.
#pragma once
#include "core/termine.h"

#include <QDialog>

#include <cstdint>
#include <string>
#include <vector>

class QCheckBox;
class QPushButton;
class QTableWidget;

namespace tix {

inline constexpr const char* kTermineDatei = "termine.txt";

// Every date of the file, in file order; lines that hold no date are skipped.
std::vector<Termin> LiesTerminDatei();
// Writes the dates (replacing the file).
void SchreibTerminDatei(const std::vector<Termin>& termine);
// The dates the ticker tape shows at the time given, each with its state, in time order.
std::vector<Termin> AktuelleTermine(const std::vector<Termin>& alle, double jetzt);
// "TT.MM.JJJJ hh:mm" to a date value; -1 when the text is no such date.
double TerminZeit(const std::string& text);
std::string TerminText(double zeit);

class Terminliste : public QDialog {
    Q_OBJECT
public:
    explicit Terminliste(QWidget* parent = nullptr);

    QTableWidget* Liste = nullptr;   // date and time, text
    QCheckBox* Check1 = nullptr;     // "Alarm"
    QPushButton* B_Neu = nullptr;
    QPushButton* B_Loeschen = nullptr;
    QPushButton* B_Quittieren = nullptr;
    QPushButton* B_Speichern = nullptr;

    // "&Speichern": writes the rows that hold a date; a row without one is named in a notice.
    bool Speichern();
    void Quittieren();
};

// Sets TermineLesen to the file's reader.
void RegistriereTerminliste();

}  // namespace tix
