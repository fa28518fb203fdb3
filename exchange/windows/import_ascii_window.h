// The window "Import von ASCII-Daten": a thin form over the column-mapped import run.
#pragma once
#include <QWidget>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QRadioButton;

namespace tix {

class ImportAsciiFenster final : public QWidget {
    Q_OBJECT
public:
    explicit ImportAsciiFenster(QWidget* parent = nullptr);
    void Verarbeiten();  // Command2
    void Vorschau();     // Command3
    void QuelleGeaendert();

private:
    void autoLauf();
    QLineEdit* text1_ = nullptr;
    QLineEdit* text2_ = nullptr;
    QLineEdit* text3_ = nullptr;
    QLineEdit* text4_ = nullptr;
    float startStunde_ = 8;  // the start hour in force (its field shows 8 at first)
    QLineEdit* text6_ = nullptr;
    QComboBox* combo1_ = nullptr;
    QComboBox* combo2_ = nullptr;
    QCheckBox* check1_ = nullptr;
    QCheckBox* check2_ = nullptr;
    QRadioButton* option1_[2]{};
    QLabel* label1_ = nullptr;
    QListWidget* list1_ = nullptr;
    int tickerModus_ = 0;
    std::string dialogOrdner_;
};

void ZeigeImportAscii();

}  // namespace tix
