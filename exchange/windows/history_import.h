// The window "QVHistory Import": hands minute-history files one by one to the minute
// generator and closes the Import window after the last one.
#pragma once
#include <functional>
#include <string>

#include <QWidget>

class QLabel;
class QLineEdit;

namespace tix {

struct HistoryImportSchritte {
    std::function<void(const std::string& datei)> importiere;  // minutenimport with this window
    std::function<void()> schliesseImport;
    std::function<void(const std::string& text)> hinweis;
};

// Text1 split at ";": earlier parts that exist are imported, missing ones skipped silently;
// the last part is imported and the Import window closed, or the notice is shown.
void HistoryImportLauf(const std::string& text1, const HistoryImportSchritte& s);

class HistoryImportFenster final : public QWidget {
    Q_OBJECT
public:
    explicit HistoryImportFenster(QWidget* parent = nullptr);
    void Importieren();

private:
    QLineEdit* text1_ = nullptr;
    QLabel* label1_ = nullptr;
    class Fortschritt;
    Fortschritt* picture1_ = nullptr;
};

void ZeigeHistoryImport();

}  // namespace tix
