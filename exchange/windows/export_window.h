// The window "EXPORT": a thin form over ExportLogik.
#pragma once
#include "exchange/windows/export_logic.h"

#include <QWidget>

#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTimer;

namespace tix {

class ExportBild;

// The range bar: a filled box over the stored bars; press and release give bar positions.
class BereichsBalken final : public QWidget {
    Q_OBJECT
public:
    explicit BereichsBalken(const ExportAnsicht& a, QWidget* parent = nullptr);
    std::function<void(int32_t drueck, int32_t loslass)> maus;

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    int32_t position(int x) const;
    const ExportAnsicht& a_;
    int32_t drueck_ = 0;
};

class ExportFenster final : public QWidget {
    Q_OBJECT
public:
    explicit ExportFenster(ExportDienste& d, QWidget* parent = nullptr);
    ~ExportFenster() override;
    ExportLogik& logik() { return *logik_; }
    ExportAnsicht& ansicht() { return a_; }
    // Copies the view into the controls and back (the form's two directions).
    void Zeigen();
    void Holen();
    // The engines' progress picture and status label.
    ExportBild* picture2() const { return picture2_; }
    QLabel* label1() const { return label1_; }

protected:
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    template <typename F>
    void tu(F f);
    ExportAnsicht a_;
    std::unique_ptr<ExportLogik> logik_;
    bool zeigt_ = false;
    QLineEdit* text_[11]{};
    QComboBox* combo1_ = nullptr;
    QComboBox* combo2_ = nullptr;
    QComboBox* combo3_ = nullptr;
    QComboBox* combo4_ = nullptr;
    QComboBox* combo5_ = nullptr;
    QComboBox* combo6_ = nullptr;
    QRadioButton* option1_[3]{};
    QRadioButton* option2_[6]{};
    QCheckBox* check1_ = nullptr;
    QCheckBox* check2_ = nullptr;
    QCheckBox* check3_ = nullptr;
    QCheckBox* check4_ = nullptr;
    QLabel* label1_ = nullptr;
    ExportBild* picture2_ = nullptr;
    ExportDienste* dienste_ = nullptr;
    QLabel* label3_ = nullptr;
    QPushButton* command1_ = nullptr;
    QPushButton* command2_ = nullptr;
    QPushButton* command4_ = nullptr;
    QWidget* frame4_ = nullptr;
    QWidget* mehr_ = nullptr;
    BereichsBalken* balken_ = nullptr;
    QTimer* timer1_ = nullptr;
};

// Shows the one Export window (menu "&Export...").
void ZeigeExport();

}  // namespace tix
