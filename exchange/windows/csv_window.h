// The window "CSV/Daily -> ASC": a thin form over the CSV and daily file conversion.
#pragma once
#include <QWidget>

#include <cstdint>
#include <string>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;

namespace tix {

class CsvFenster final : public QWidget {
    Q_OBJECT
public:
    // csvinascii.typ: the file type the opener preselects (0 CSV, 1 daily).
    static int16_t typ;
    explicit CsvFenster(QWidget* parent = nullptr);
    void Umwandeln();  // Command2
    void TypWaehlen(int index);

private:
    QLineEdit* text1_ = nullptr;
    QLineEdit* text2_ = nullptr;
    QComboBox* combo1_ = nullptr;
    QCheckBox* check1_ = nullptr;
    QLabel* label1_ = nullptr;
    QLabel* label2_ = nullptr;
    int16_t dateityp_ = 0;
    std::string ordner_;
};

void ZeigeCsvinascii(int16_t typ);

}  // namespace tix
