// The colour settings: FarbWahl asks for one colour with the colour dialog (32-bit colour,
// red in the lowest byte, in and out; unchanged on cancel), and the window farbwahl2 lets the
// user change the entries of the colour table it lists.
#pragma once
#include <QDialog>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

class QListWidget;
class QPushButton;

namespace tix {

void FarbWahl(int32_t& farbe);

// The colour entries farbwahl2 lists: table index and name.
const std::vector<std::pair<int, std::string>>& FarbEintraege();

class farbwahl2 : public QDialog {
    Q_OBJECT
public:
    explicit farbwahl2(QWidget* parent = nullptr);
    QListWidget* List1 = nullptr;
    QPushButton* Command1 = nullptr;  // "&Ändern"
    QPushButton* Command2 = nullptr;  // "&OK"
    // Lets the user choose the colour of the list's entry i.
    void Aendern(int i);

private:
    void zeigeEintrag(int i);
};

}  // namespace tix
