#include "core/hinweis.h"

#include "core/protocol_log.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

namespace tix {
namespace {
std::function<void(const std::string&)>& hinweisHook()
{
    static std::function<void(const std::string&)> h;
    return h;
}
}  // namespace

void SetHinweisHook(std::function<void(const std::string&)> hook) { hinweisHook() = std::move(hook); }

void HinweisOhneModal(const std::string& text, int16_t sekunden)
{
    if (hinweisHook()) hinweisHook()(text);
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())) return;
    auto* box = new QMessageBox(QMessageBox::Information, QStringLiteral("Hinweis"), QString::fromStdString(text));
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setModal(false);
    box->addButton(QStringLiteral("&OK"), QMessageBox::AcceptRole);
    if (sekunden > 0) QTimer::singleShot(sekunden * 1000, box, &QWidget::close);
    box->show();
}

}  // namespace tix
