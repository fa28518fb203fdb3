// The window of the data-server client: its fields, buttons, log, server and info lists and
// state labels. All work is done by DatenClient; the window only shows and edits it.
#pragma once
#include <QWidget>

#include <functional>

#include "apps/feedadapter/dataserver/daten_client.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTimer;

namespace hapl {

class DatenFenster : public QWidget {
    Q_OBJECT
public:
    // adapterEndet tells whether the feed adapter is shutting down (closing is allowed then).
    DatenFenster(DatenClient& client, std::function<bool()> adapterEndet, QWidget* parent = nullptr);

    // Shows the client's fields, lists and labels.
    void Auffrischen();
    bool DumpAn() const { return dumpAn_; }

    QLineEdit* Feld(int n) const;         // Text1..Text6
    QCheckBox* DebugFeld() const { return check1_; }
    QCheckBox* SwitchFeld() const { return check2_; }
    QPushButton* Knopf(const QString& text) const;
    QListWidget* Liste(int n) const;      // List1..List3
    QLabel* ZustandLabel() const { return label7_; }
    QLabel* DatenLabel() const { return label8_; }

protected:
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void felderUebernehmen();

    DatenClient& client_;
    std::function<bool()> adapterEndet_;
    QLineEdit* text_[6] = {};
    QCheckBox* check1_ = nullptr;
    QCheckBox* check2_ = nullptr;
    QListWidget* list_[3] = {};
    QLabel* label7_ = nullptr;
    QLabel* label8_ = nullptr;
    QTimer* anzeige_ = nullptr;
    bool dumpAn_ = false;
};

}  // namespace hapl
