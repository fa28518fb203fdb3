// "Tenfore -> Satquote": fills the SatQuote tickers of the securities from their Tenfore key
// codes through the SatQuote symbol lists, keeps the map file tensat.vgl and applies it. Also
// the reader of the symbol map format (left "=" right ["/" number] ["'" comment]).
#pragma once
#include <QDialog>

#include <functional>
#include <string>
#include <utility>
#include <vector>

class QCheckBox;
class QListWidget;

namespace tix {

// The entries of a symbol map file in file order; a look-up takes the first equal left side.
std::vector<std::pair<std::string, std::string>> LiesSymbolzuordnung(const std::string& pfad);
const std::string* SucheZuordnung(const std::vector<std::pair<std::string, std::string>>& tabelle,
                                  const std::string& links);

class TensatLogik {
public:
    std::vector<std::string> Gefunden;       // List1 (kept sorted)
    std::vector<std::string> NichtGefunden;  // List2
    std::vector<std::string> Prot;
    int16_t NurFehlende = 0;                 // Check1
    std::function<void(const std::string&)> Meldung;

    void tensatquote2();  // "SatQuote Kürzel suchen und einsetzen"
    void Erzeugen();      // "TENSAT erzeugen"
    void Loeschen();      // "KILL TENSAT"
    void tensatquote();   // apply tensat.vgl
};

class Tensat : public QDialog {
    Q_OBJECT
public:
    explicit Tensat(QWidget* parent = nullptr);
    TensatLogik& Logik() { return logik_; }

private:
    void zeigen();
    TensatLogik logik_;
    QListWidget *list1_ = nullptr, *list2_ = nullptr, *prot_ = nullptr;
};

// The main window's menu: the form, modal.
void ZeigeTensat();

}  // namespace tix
