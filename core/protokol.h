// The protocol window: shows the three protocol lists (tick protocol, program log, load
// statistics) while they grow; "&Löschen" empties the tick protocol, each "&-> Datei" saves its
// list to proto<k>.txt and opens it; "&VT" writes the symbol map bistenfo.vgl and opens it. The
// lists themselves live in protocol_log; the load statistics list has no line limit.
#pragma once
#include <QWidget>

#include <functional>
#include <string>

class QListView;

namespace tix {

class protokol : public QWidget {
    Q_OBJECT
public:
    explicit protokol(QWidget* parent = nullptr);
    ~protokol() override;

    QListView* List1 = nullptr;
    QListView* List2 = nullptr;
    QListView* List3 = nullptr;

    void MachProtlist(int k);
    // "&VT".
    void VT_Click();
};

// "&VT" of the program log: writes the symbol map bistenfo.vgl and gives its path (the system
// services set it); the window then opens the file.
extern std::function<std::string()> BistenfoSchreiben;

// The one protocol window, created on first use; shown and raised.
protokol* ZeigeProtokoll();

}  // namespace tix
