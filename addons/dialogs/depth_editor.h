// The dialog "Markttiefe Editor": the securities marked to receive market depth (flag 4 of the
// master record's option word).
#pragma once
#include <QDialog>

#include <cstdint>
#include <string>
#include <vector>

#include "core/form_placement.h"

class QFrame;
class QLabel;
class QListWidget;
class QPushButton;

namespace tix {

inline constexpr int32_t kMarkttiefeFlag = 4;

// One row per security: number, ticker and the 20-character name.
std::vector<std::string> mt_zeilen();
// Sets the flag of every listed security by its row's selection and clears it for the others;
// then recomputes the depth list and tells the feed.
void mt_uebernehmen(const std::vector<std::string>& zeilen, const std::vector<bool>& gewaehlt);

class MTiefeEdit : public QDialog, public FormSchnittstelle {
    Q_OBJECT
public:
    explicit MTiefeEdit(QWidget* parent = nullptr);
    void Initskin() override;

    QFrame* Frame1 = nullptr;
    QListWidget* List1 = nullptr;
    QLabel* Label1 = nullptr;
    QPushButton* Command1 = nullptr;

    void Command1_Click();

private:
    void zaehlen();
};

void ZeigeMTiefeEdit();

}  // namespace tix
