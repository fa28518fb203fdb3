// The function-key window "Funktionstasten bearbeiten": puts one of the program functions on a
// key, with or without Shift. MakroLogik holds the rules and a working copy of FunktionsTasten
// (taken over only on OK); the dialog Makro only shows it. makro.dat is written with the
// settings file (SchreibMakros).
#pragma once
#include <QDialog>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

class QCheckBox;
class QComboBox;
class QListWidget;

namespace tix {

// The Windows virtual-key code of a Qt key (the key table's codes); -1 for a key it has none for.
int VirtuelleTaste(int qtKey, bool ziffernblock);

class MakroLogik {
public:
    struct Taste {
        int code;
        std::string name;
    };
    // The program functions in list order: function number = list position + 1.
    static const std::vector<std::string>& Funktionsnamen();
    // The keys the window offers.
    static const std::vector<Taste>& Tasten();
    // The key's name with "Umschalt+" for a table index from 128; empty for an unnamed code.
    static std::string TastenName(int index);

    MakroLogik();  // copies FunktionsTasten

    // Chooses the key; codes from 128 (national keys) share the entries of code - 128.
    void waehleTaste(int code, bool umschalt);
    int index() const { return index_; }
    // The list position of the chosen key's function, -1 when it has none.
    int funktionsPosition() const;
    void setzeFunktion(int listenPosition);
    void entferne();
    // "key = function" for every key with a function, in table order.
    std::vector<std::string> belegung() const;
    const std::array<int16_t, 256>& tabelle() const { return tabelle_; }
    // Writes the working copy into FunktionsTasten.
    void uebernehmen() const;

private:
    std::array<int16_t, 256> tabelle_;
    int index_ = 112;
};

class Makro : public QDialog {
    Q_OBJECT
public:
    explicit Makro(QWidget* parent = nullptr);
    MakroLogik logik;

    QListWidget* List1 = nullptr;  // the keys with their functions
    QComboBox* Combo1 = nullptr;   // the key
    QCheckBox* Check1 = nullptr;   // "Umschalt"
    QListWidget* List2 = nullptr;  // the functions

    void Command1_Click();  // "&Zuweisen"
    void Command2_Click();  // "&Entfernen"
    void Command3_Click();  // "&OK"

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void tasteGewaehlt();
    void zeigeBelegung();
};

}  // namespace tix
