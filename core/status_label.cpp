#include "core/status_label.h"

#include <QLabel>

namespace tix {

QLabel* L_Uhrzeit = nullptr;

void SetzeAnzeige(QLabel* label, const std::string& text)
{
    if (!label) return;
    label->setText(QString::fromStdString(text));
    label->repaint();
}

std::string AnzeigeText(const QLabel* label)
{
    return label ? label->text().toStdString() : std::string{};
}

}  // namespace tix
