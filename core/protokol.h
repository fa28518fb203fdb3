// The protocol window: shows the three protocol lists (tick protocol, program log, load
// statistics) while they grow; "&Löschen" empties the tick protocol, each "&-> Datei" saves its
// list to proto<k>.txt and opens it. The lists themselves live in protocol_log.
#pragma once
#include <QWidget>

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
};

// The one protocol window, created on first use; shown and raised.
protokol* ZeigeProtokoll();

}  // namespace tix
