/*
 * Runs a modal dialog over a WaveAutoEditLogik object, which holds the values while the widgets
 * display and edit them. Two helpers carry the data across: nachLesen copies the widgets into the
 * logic object, and zeigen copies it back and adds the mode button's text and colour.
 * ZeigeWaveAutoEdit sets the shared WaveAutoNr, the constructor loads that record, and done stores
 * it on closing.
 */
#include "orders/trademodules/windows/wave_auto_edit.h"

#include "orders/trademodules/dododeru_auto.h"

#include "charts/windows/chart_windows.h"

#include "core/boxes.h"
#include "core/runtime/error_step.h"
#include "core/skins.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>

namespace tix {

namespace {

QString qt(const std::string& t) { return QString::fromStdString(t); }

// Red sits in the lowest byte, then green, then blue: 0x00FF80 gives rgb(128,255,0). The top byte
// is ignored.
QString farbeCss(int32_t c)
{
    return QString("background-color: rgb(%1,%2,%3)").arg(c & 0xFF).arg((c >> 8) & 0xFF).arg((c >> 16) & 0xFF);
}

class WaveAutoEdit : public QDialog {
public:
    WaveAutoEdit()
    {
        setObjectName("WaveAutoEdit");
        setWindowTitle(QString::fromUtf8("Dododeru Auto-Einstellung"));
        auto* g = new QGridLayout(this);
        Combo1 = neu<QComboBox>("Combo1");
        Combo2 = neu<QComboBox>("Combo2");
        Combo3 = neu<QComboBox>("Combo3");
        Text1 = neu<QLineEdit>("Text1");
        Text3 = neu<QLineEdit>("Text3");
        Check2 = neu<QCheckBox>("Check2");
        Check2->setText("Autostop bei Tagesgewinn / Tagesverlust");
        WLCommand2 = neu<QPushButton>("WLCommand2");
        Command3 = neu<QPushButton>("Command3");
        Command3->setText("Fertig");
        g->addWidget(Combo1, 0, 0, 1, 2);
        g->addWidget(WLCommand2, 0, 2);
        g->addWidget(new QLabel("Signale handeln ab:"), 1, 0);
        g->addWidget(Combo2, 1, 1, 1, 2);
        g->addWidget(new QLabel("Signale handeln bis:"), 2, 0);
        g->addWidget(Combo3, 2, 1, 1, 2);
        g->addWidget(new QLabel("Trade-ID"), 3, 0);
        g->addWidget(Text1, 3, 1, 1, 2);
        g->addWidget(Check2, 4, 0, 1, 3);
        g->addWidget(new QLabel(QString::fromUtf8("Signalzähler")), 5, 0);
        g->addWidget(Text3, 5, 1);
        g->addWidget(Command3, 6, 2);

        core::IgnoreErrors([&] { MachSkin(this, 0); });
        {
            // The lists are filled before the connects below and with signals blocked, so no
            // handler runs on half-filled boxes.
            l.Anzeigesperre = 1;
            const QSignalBlocker b1(Combo1), b2(Combo2), b3(Combo3);
            for (int i = 0; i < 5; ++i) Combo1->addItem(qt(WaveAutoEditLogik::Combo1Text(i)));
            for (int i = 0; i < WaveAutoEditLogik::kCombo3Anzahl; ++i) Combo3->addItem(qt(WaveAutoEditLogik::Combo3Text(i)));
            Combo3->setCurrentIndex(0);
            for (int i = 0; i < 5; ++i) Combo2->addItem(qt(WaveAutoEditLogik::Combo2Text(i)));
            l.Anzeigesperre = 0;
        }
        // The edits must be in l before Combo1Wahl changes the selection, because zeigen then
        // overwrites the widgets from l.
        connect(Combo1, &QComboBox::currentIndexChanged, this, [this](int pos) {
            nachLesen();
            core::IgnoreErrors([&] { l.Combo1Wahl(pos); });
            zeigen();
        });
        const auto wahl = [this](int) {
            nachLesen();
            std::string t;
            core::IgnoreErrors([&] { t = l.ComboWahl(Combo2->currentIndex(), Combo3->currentIndex()); });
            if (!t.empty()) Hinweis(t, 0);
        };
        // activated fires on a user's choice only, so setting the index in zeigen cannot bring up
        // the hint.
        connect(Combo2, &QComboBox::activated, this, wahl);
        connect(Combo3, &QComboBox::activated, this, wahl);
        connect(WLCommand2, &QPushButton::clicked, this, [this] {
            core::IgnoreErrors([&] { l.ModusKlick(); });
            zeigen();
        });
        // close() reaches done() through QDialog's reject(), so the store there runs for this
        // button as well as for Escape and the title bar.
        connect(Command3, &QPushButton::clicked, this, [this] {
            core::IgnoreErrors([&] { l.Fertig(); });
            close();
        });

        // Opening: the window of WaveAutoNr is selected.
        core::IgnoreErrors([&] { l.Laden(WaveAutoNr); });
        {
            // Without the blocker, a change from index 0 to, say, 2 would run the Combo1 handler,
            // whose nachLesen would copy the still empty fields over the record just loaded.
            const QSignalBlocker b1(Combo1);
            Combo1->setCurrentIndex(l.Combo1);
        }
        zeigen();
    }

    void done(int r) override
    {
        // Closing stores the window being edited.
        nachLesen();
        core::IgnoreErrors([&] { l.sichern(); });
        QDialog::done(r);
    }

protected:
    // Only Escape reaches QDialog; Enter therefore does not press a default button, as the base
    // class would have it do.
    void keyPressEvent(QKeyEvent* e) override
    {
        if (e->key() == Qt::Key_Escape) {
            QDialog::keyPressEvent(e);
            return;
        }
        TasteWeitergeben(*e, 0);
    }

private:
    // The widget is created without a parent; adding it to the grid layout makes the dialog its
    // owner.
    template <class W>
    W* neu(const char* name)
    {
        auto* w = new W;
        w->setObjectName(name);
        return w;
    }
    // Combo1 is left out: its index reaches the logic through Combo1Wahl.
    void nachLesen()
    {
        l.Combo2 = Combo2->currentIndex();
        l.Combo3 = Combo3->currentIndex();
        l.Text1 = Text1->text().toStdString();
        l.Text3 = Text3->text().toStdString();
        l.Check2 = Check2->isChecked();
    }
    void zeigen()
    {
        const QSignalBlocker b2(Combo2), b3(Combo3);
        Combo2->setCurrentIndex(l.Combo2);
        Combo3->setCurrentIndex(l.Combo3);
        Check2->setChecked(l.Check2);
        Text3->setText(qt(l.Text3));
        Text1->setText(qt(l.Text1));
        WLCommand2->setText(qt(l.Modus));
        WLCommand2->setStyleSheet(farbeCss(l.ModusFarbe));
    }

    WaveAutoEditLogik l;
    QComboBox *Combo1, *Combo2, *Combo3;
    QLineEdit *Text1, *Text3;
    QCheckBox* Check2;
    QPushButton *WLCommand2, *Command3;
};

}  // namespace

// A number outside 1..5 does nothing and leaves WaveAutoNr as it was.
void ZeigeWaveAutoEdit(int16_t n)
{
    if (n < 1 || n > 5) return;
    // Must be set before f is constructed, since the constructor loads the record of this number.
    WaveAutoNr = n;
    WaveAutoEdit f;
    f.adjustSize();
    f.exec();
}

}  // namespace tix
