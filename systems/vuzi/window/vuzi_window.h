// The window "Vuzi Steuerung" over VuziSteuerung: the boxes of a run, the lists the engine
// fills and the file commands.
#pragma once
#include <QWidget>
#include <memory>

#include "systems/vuzi/vuzi_control.h"

class QComboBox;
class QLineEdit;
class QCheckBox;
class QListWidget;
class QPushButton;
class QRadioButton;
class QLabel;

namespace vuzi {

class VuziAnalyse : public QWidget {
public:
  explicit VuziAnalyse(VuziDienste dienste, QWidget* parent = nullptr);
  ~VuziAnalyse() override;
  VuziSteuerung& logik() { return logik_; }
  // Buttons by their captions' roles (also for the tests).
  void analyseDurchfuehren();
  void multiLauf();
  void auffrischen();  // the form's fields from the logic

protected:
  void closeEvent(QCloseEvent* e) override;

private:
  // ohneWarten: a refused number is named in the modeless box (from the close event).
  void uebernehmen(bool ohneWarten = false);  // the logic's fields from the form
  VuziSteuerung logik_;
  QComboBox *combo1_, *combo2_, *combo3_, *combo4_;
  QLineEdit *start_, *ende_, *reset_, *wechsel_, *stop_, *toleranz_, *prefix_, *debug_, *chartNr_, *ticks_,
      *offset_, *verborgen_, *regelListe_, *tage_;
  QCheckBox *check2_, *check3_, *check9_, *check5_, *check7_, *check8_;
  QCheckBox* arten_[9];
  QRadioButton *lang_, *kurz_;
  QListWidget *list1_, *list2_, *list21_, *list2b_, *list21b_, *list3_, *list4_, *list5_, *list6_;
  QPushButton* multi_;
  QLabel *label2_, *label13_, *label14_, *labelx_, *label5_;
  bool fuellt_ = false;
};

// Shows the one window (creates it on first use).
void ZeigeVuziAnalyse();
// Sets the menu target "VuziAnalyse".
void RegistriereVuzi();

}  // namespace vuzi
