// The key monitor "WPK-Anzeige": collects the keys the buffer library's decoder looked up.
#pragma once
#include "apps/feedadapter/hapl_adapter.h"

#include <QWidget>

#include <string>
#include <vector>

class QCheckBox;
class QLineEdit;
class QListWidget;
class QTimer;

namespace hapl {

// The monitor's logic without a window.
class WpkAnzeige {
public:
    explicit WpkAnzeige(Adapter& adapter) : adapter_(adapter) {}
    // One poll of the library's search slot; returns the key when it differs from the last poll.
    bool abfragen(std::string& neu);
    // The keys, sorted, each distinct key once.
    static std::vector<std::string> doppelteRaus(std::vector<std::string> liste);
    // Writes the keys as lines to wpk.dat (replacing it).
    static void schreiben(const std::vector<std::string>& liste);

private:
    Adapter& adapter_;
    std::string letzter_;
};

class WpkFenster : public QWidget {
public:
    explicit WpkFenster(Adapter& adapter);
    WpkAnzeige logik;
    QListWidget* list1 = nullptr;
    QLineEdit* text1 = nullptr;
    QCheckBox* check1 = nullptr;
    QTimer* timer1 = nullptr;
    void tick();

private:
    std::vector<std::string> liste() const;
    void setzeListe(const std::vector<std::string>& l);
    // The timer interval typed in text1; a text no interval can be is named and the one in force stays.
    int intervall();
    int32_t intervall_ = 100;
};

}  // namespace hapl
