// The window "IMPORT": a thin form over ImportLogik; it is also the list the ASCII import
// writes to and the window other windows hand their files to.
#pragma once
#include "exchange/ascii_import.h"
#include "exchange/minute_generator.h"
#include "exchange/windows/import_logic.h"

#include <QWidget>

#include <memory>

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;

namespace tix {

class ImportFenster final : public QWidget,
                            public ImportDienste,
                            public ImportListe,
                            public ImportFensterSteuerung {
    Q_OBJECT
public:
    explicit ImportFenster(QWidget* parent = nullptr);
    ~ImportFenster() override;
    ImportLogik& logik() { return *logik_; }
    ImportAnsicht& ansicht() { return a_; }
    void Zeigen();
    void Holen();

    // ImportFensterSteuerung: Import.Text1 and Import.Command2_Click for other windows.
    bool Normalzustand() const override;
    void Sichtbar(bool an) override;
    void Platzieren(int oben, int links) override;
    void SetzeText1(const std::string& text) override;
    void Command2_Click() override;
    void Command3_Click();

    // ImportListe: List1 and Command6 for the ASCII import.
    ListControl& Liste() override { return *liste1Control_; }
    void ListeZeigen() override;
    void EditierenZeigen() override;

    // ImportDienste: the engines.
    void Hinweis(const std::string& text) override;
    void AsciiImport(const std::string& datei, const std::string& felder, int16_t ohneAbgeschaltete,
                     int16_t unbekannte, float faktor) override;
    void TickImport(const std::string& datei, double unschaerfe, bool ombrix) override;
    void ZeigTickdatei(const std::string& datei, int32_t maxZeilen) override;
    void Konverter(const std::string& asr, const std::string& asc) override;
    void ZeigeText(const std::string& pfad) override;

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    template <typename F>
    void tu(F f);
    ImportAnsicht a_;
    std::unique_ptr<ImportLogik> logik_;
    QLineEdit* text_[5]{};
    QCheckBox* check_[5]{};  // 1..4, 0 = "nur ansehen"
    QRadioButton* option1_[2]{};
    QLabel* label1_ = nullptr;
    QListWidget* list1_ = nullptr;
    QListWidget* list2_ = nullptr;
    QListWidget* list3_ = nullptr;
    std::unique_ptr<ListControl> liste1Control_, liste2Control_, liste3Control_;
    QPushButton* command2_ = nullptr;
    QPushButton* command3_ = nullptr;
    QPushButton* command6_ = nullptr;
};

// The one Import window, made on first use; shown by the menu.
ImportFenster& ImportFensterVon();
void ZeigeImport();
// Hooks the Import window serves: the engines' list, the generator's window, the download's
// hand-over; set once at start.
void RegistriereImportFenster();

}  // namespace tix
