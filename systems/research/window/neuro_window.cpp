#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

#include "core/file_helpers.h"
#include "core/small_settings_files.h"
#include "systems/research/neuro_edit.h"
#include "systems/research/window/research_windows.h"

namespace research {

namespace {
QString qn(const std::string& s) { return QString::fromStdString(s); }
std::string sn(const QString& t) { return t.toStdString(); }

class NeuroEdit : public QDialog {
public:
  explicit NeuroEdit(QWidget* parent) : QDialog(parent) {
    setWindowTitle("Neuronale Netze bearbeiten");
    auto* g = new QGridLayout(this);
    text1_ = new QLineEdit;
    text2_ = new QLineEdit;
    combo1_ = new QComboBox;
    combo2_ = new QComboBox;
    for (const auto& w : NeuroEingabeWahl()) combo1_->addItem(qn(w));
    for (const auto& w : NeuroNormierung()) combo2_->addItem(qn(w));
    text5_ = new QLineEdit("0");
    list1_ = new QListWidget;
    option1_ = new QRadioButton("Target = letzter Listeneintrag");
    option2_ = new QRadioButton("Target = Basiswert");
    text4_ = new QLineEdit;
    text3_ = new QLineEdit;
    auto* rein = new QPushButton("&>");
    auto* raus = new QPushButton("&<");
    auto* alle = new QPushButton("&Alles löschen");
    auto* speichern = new QPushButton("&Speichern als...");
    auto* laden = new QPushButton("Laden...");
    auto* ok = new QPushButton("&OK");
    auto* abbruch = new QPushButton("&Abbruch");
    int r = 0;
    g->addWidget(new QLabel("Netzwerkname"), r, 0);
    g->addWidget(text1_, r++, 1);
    g->addWidget(new QLabel("Dateiname"), r, 0);
    g->addWidget(text2_, r++, 1);
    g->addWidget(new QLabel("&Daten"), r, 0);
    g->addWidget(combo1_, r, 1);
    g->addWidget(combo2_, r++, 2);
    g->addWidget(new QLabel("&Daten-Offset"), r, 0);
    g->addWidget(text5_, r, 1);
    g->addWidget(rein, r, 2);
    g->addWidget(raus, r++, 3);
    g->addWidget(list1_, r++, 0, 1, 4);
    g->addWidget(alle, r++, 0);
    g->addWidget(option1_, r, 0, 1, 2);
    g->addWidget(option2_, r++, 2, 1, 2);
    g->addWidget(new QLabel("Target-Offset:"), r, 0);
    g->addWidget(text4_, r++, 1);
    g->addWidget(new QLabel("Setupname"), r, 0);
    g->addWidget(text3_, r, 1);
    g->addWidget(speichern, r, 2);
    g->addWidget(laden, r++, 3);
    g->addWidget(ok, r, 0);
    g->addWidget(abbruch, r, 1);
    connect(rein, &QPushButton::clicked, this, [this] {
      for (const auto& z : NeuroZeilen(combo1_->currentIndex(), combo2_->currentIndex(), sn(text5_->text())))
        list1_->addItem(qn(z));
    });
    connect(raus, &QPushButton::clicked, this, [this] { delete list1_->currentItem(); });
    connect(list1_, &QListWidget::itemDoubleClicked, this, [](QListWidgetItem* it) { delete it; });
    connect(alle, &QPushButton::clicked, list1_, &QListWidget::clear);
    connect(text1_, &QLineEdit::editingFinished, this, [this] { text1_->setText(qn(MitEndung(sn(text1_->text()), ".net"))); });
    connect(text2_, &QLineEdit::editingFinished, this, [this] { text2_->setText(qn(MitEndung(sn(text2_->text()), ".dat"))); });
    connect(text5_, &QLineEdit::textChanged, this, [this] {
      std::string t = sn(text5_->text());
      if (LagKuerzen(t)) {
        QApplication::beep();
        text5_->setText(qn(t));
      }
    });
    connect(ok, &QPushButton::clicked, this, [this] {
      take();
      accept();
    });
    connect(abbruch, &QPushButton::clicked, this, &QDialog::reject);
    connect(speichern, &QPushButton::clicked, this, [this] {
      take();
      tix::SchreibNeuroDatei(sn(text3_->text()) + ".ned", NeuroEinstellung);
    });
    connect(laden, &QPushButton::clicked, this, [this] {
      std::string name;
      tix::DateiDialog("Neuro-Einstellungen laden", ".", "Neuro-Einstellungen|*.ned", name, 0);
      if (name.empty()) return;
      tix::LiesNeuroDatei(name, NeuroEinstellung);
      init();
    });
    init();
  }

  void init() {
    NeuroEditStand st;
    st.Combo1 = combo1_->currentIndex();
    st.Combo2 = combo2_->currentIndex();
    NeuroInit(NeuroEinstellung, st);
    text1_->setText(qn(st.Text1));
    text2_->setText(qn(st.Text2));
    list1_->clear();
    for (const auto& z : st.List1) list1_->addItem(qn(z));
    combo1_->setCurrentIndex(st.Combo1);
    combo2_->setCurrentIndex(st.Combo2);
    (st.Option1 ? option1_ : option2_)->setChecked(true);
    text4_->setText(qn(st.Text4));
  }

  void take() {
    NeuroEditStand st;
    st.Text1 = sn(text1_->text());
    st.Text2 = sn(text2_->text());
    st.Text4 = sn(text4_->text());
    for (int i = 0; i < list1_->count(); ++i) st.List1.push_back(sn(list1_->item(i)->text()));
    st.Option1 = !option2_->isChecked();
    NeuroTake(st, NeuroEinstellung);
  }

private:
  QLineEdit *text1_, *text2_, *text3_, *text4_, *text5_;
  QComboBox *combo1_, *combo2_;
  QListWidget* list1_;
  QRadioButton *option1_, *option2_;
};
}  // namespace

bool ZeigeNeuroEdit(QWidget* parent) {
  NeuroEdit d(parent);
  return d.exec() == QDialog::Accepted;
}

}  // namespace research
