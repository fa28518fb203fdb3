#include "core/farbwahl2.h"

#include "core/skins.h"

#include <QApplication>
#include <QColorDialog>
#include <QListWidget>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

namespace tix {
namespace {
QColor farbQt(int32_t v) { return QColor(v & 0xFF, (v >> 8) & 0xFF, (v >> 16) & 0xFF); }
int32_t farbWert(const QColor& c) { return c.red() | (c.green() << 8) | (c.blue() << 16); }
}  // namespace

void FarbWahl(int32_t& farbe)
{
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())) return;
    const QColor c = QColorDialog::getColor(farbQt(farbe), QApplication::activeWindow());
    if (c.isValid()) farbe = farbWert(c);
}

const std::vector<std::pair<int, std::string>>& FarbEintraege()
{
    static const std::vector<std::pair<int, std::string>> e = {{kFarbeHintergrund, "Controls: Hintergrund"},
                                                               {kFarbeTextboxen, "Controls: Textboxen"},
                                                               {kFarbeListen, "Controls: Listen+Combos"},
                                                               {kFarbeSchrift, "Controls: Schrift"}};
    return e;
}

farbwahl2::farbwahl2(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("farbwahl2"));
    setWindowTitle(QStringLiteral("Farben"));
    auto* layout = new QVBoxLayout(this);
    List1 = new QListWidget(this);
    layout->addWidget(List1);
    Command1 = new QPushButton(QStringLiteral("&Ändern"), this);
    Command2 = new QPushButton(QStringLiteral("&OK"), this);
    layout->addWidget(Command1);
    layout->addWidget(Command2);
    for (std::size_t i = 0; i < FarbEintraege().size(); ++i) {
        List1->addItem(QString::fromStdString(FarbEintraege()[i].second));
        zeigeEintrag(static_cast<int>(i));
    }
    connect(Command1, &QPushButton::clicked, this, [this] { Aendern(List1->currentRow()); });
    connect(List1, &QListWidget::itemDoubleClicked, this, [this] { Aendern(List1->currentRow()); });
    connect(Command2, &QPushButton::clicked, this, &QDialog::accept);
}

void farbwahl2::zeigeEintrag(int i)
{
    QPixmap p(16, 16);
    p.fill(farbQt(Farbtabelle[FarbEintraege()[static_cast<std::size_t>(i)].first]));
    List1->item(i)->setIcon(QIcon(p));
}

void farbwahl2::Aendern(int i)
{
    if (i < 0 || i >= static_cast<int>(FarbEintraege().size())) return;
    FarbWahl(Farbtabelle[FarbEintraege()[static_cast<std::size_t>(i)].first]);
    zeigeEintrag(i);
}

}  // namespace tix
