// The window "Statistik Prioritätsverteilung": how the work scheduler's steps were spent, by task
// kind and priority level, with the tasks in its table; refreshed every second.
#pragma once
#include <QWidget>

#include <string>
#include <vector>

class QListWidget;
class QPushButton;
class QTimer;

namespace tix {

// The lines the window shows.
std::vector<std::string> ProbStatistikZeilen();

class ProbStatistik : public QWidget {
    Q_OBJECT
public:
    explicit ProbStatistik(QWidget* parent = nullptr);
    QListWidget* List1 = nullptr;
    QPushButton* Command1 = nullptr;  // "&Löschen": the counters start again
    QTimer* Timer1 = nullptr;
    void Auffrischen();
};

}  // namespace tix
