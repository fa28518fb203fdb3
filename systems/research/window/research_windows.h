// The windows of the research tools: the trading-system status list "Handelssystem-Status" and
// the picker "Auswahl Handelssysteme".
#pragma once
#include <QDialog>
#include <QWidget>

class QListWidget;
class QLabel;
class QTimer;

namespace research {

class Hsyslist : public QWidget {
public:
  explicit Hsyslist(QWidget* parent = nullptr);
  void FuelleSystemStatus();
  QListWidget* liste() { return list1_; }

protected:
  void resizeEvent(QResizeEvent* e) override;

private:
  QListWidget* list1_;
  QTimer* timer1_;
};

class Loadhsys : public QDialog {
public:
  explicit Loadhsys(QWidget* parent = nullptr);
  QListWidget* liste() { return list1_; }
  QLabel* kopf() { return label1_; }
  void auswaehlen();
  void abbrechen();
  void loeschen();

private:
  QListWidget* list1_;
  QLabel* label1_;
};

void ZeigeHsyslist();
// Runs the picker modal; GewaehltesHandelssystem holds the choice afterwards.
void WaehleHandelssystem(QWidget* parent = nullptr);
// Sets the menu target "Hsyslist" and the chart settings dialog's picker hook.
void RegistriereResearch();

}  // namespace research

namespace research {
// "Neuronale Netze bearbeiten", modal; edits NeuroEinstellung (the chart settings dialog copies
// the chart window's record in before and back afterwards).
// True when the user left it with "&OK".
bool ZeigeNeuroEdit(QWidget* parent = nullptr);
}  // namespace research

class QComboBox;
class QCheckBox;
class QLineEdit;
namespace platform::graph3d {
class Balken3D;
}

namespace research {
// "Performanceanalyse Dododeru": the wave analysis as 3D bars.
class Form3D : public QWidget {
public:
  explicit Form3D(QWidget* parent = nullptr);
  void test2();
  void test();  // the test picture "3D-Test"
  platform::graph3d::Balken3D* graph() { return graph_; }
  QComboBox* art() { return combo1_; }

private:
  QComboBox *combo1_, *combo2_, *combo3_;
  QCheckBox* check1_;
  QLineEdit* text1_;
  platform::graph3d::Balken3D* graph_;
};
void ZeigeForm3D();
}  // namespace research

namespace research {
// "Prognosen berechnen": the forecast files of one security.
class Plusfile : public QWidget {
public:
  explicit Plusfile(QWidget* parent = nullptr);
  void artGewaehlt(int k);
  void spanne(int i);
  // Taken over from a chart that asks for a missing file: its security, interval and kind.
  void kontext(int16_t wp, int16_t intervall, int art);
  std::string berechnen();

private:
  QComboBox *combo1_, *combo2_, *combo3_, *combo4_, *combo5_;
  QLineEdit *text1_, *text2_, *text3_, *text4_;
  QLabel* parameter_;
  QCheckBox* check1_;
  double von_ = 0, bis_ = 0;
  int32_t ersterTick_ = 0, letzterTick_ = 0;
};
// Shows the window; with a chart window (1..30) it takes that chart's security and the kind of
// forecast number n.
void ZeigePlusfile(int16_t fenster = 0, int16_t nummer = 1);
}  // namespace research

#include <array>
#include "systems/research/export_control.h"
namespace research {
// "Daten -> TREVALON": exports of one security and the export macros.
class Makekom : public QWidget {
public:
  explicit Makekom(QWidget* parent = nullptr);
  ExportSteuerung& logik() { return logik_; }
  void datenexport();
  std::array<QCheckBox*, 5>& intervalle() { return check1_; }
  QLineEdit* ticks() { return text6_; }
  // set by a click on the window's background or a use of the result list: "Makro Start" then
  // leaves the window open
  bool offenHalten() const { return offenHalten_; }
  void makroStarten(const std::string& datei);  // runs the file, then closes unless kept open

protected:
  void mousePressEvent(QMouseEvent* e) override;

private:
  void auffrischen();
  bool offenHalten_ = false;
  ExportSteuerung logik_;
  QComboBox *combo1_, *combo2_;
  QLineEdit *text1_, *text2_, *text3_, *text6_;
  std::array<QCheckBox*, 5> check1_{};
  QCheckBox *check2_, *check4_;
  QLabel *label1_, *label2_, *label8_;
  QTimer* timer1_;
};
void ZeigeMakekom();
}  // namespace research
