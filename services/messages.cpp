#include "services/messages.h"

#include "core/date_texts.h"
#include "core/form_instance.h"
#include "core/runtime/clock.h"
#include "core/main_window_face.h"
#include "realtime/feed_link.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace tix {

namespace {

QString msQ(const std::string& s) { return QString::fromStdString(s); }

}  // namespace

std::string MessageQuittung(const std::string& text)
{
    const auto p = text.find("§X");
    if (p == std::string::npos) return {};
    const std::string inhalt = text.substr(p + std::string("§X").size());
    if (inhalt == "OK" || inhalt == "ok") return {};
    return text.substr(0, p) + "§XOK";
}

MessageFenster::MessageFenster(const char* name, const char* titel, QWidget* parent) : QWidget(parent)
{
    setObjectName(name);
    setWindowTitle(titel);
    List1 = new QListWidget(this);
    Label4 = new QLabel(this);
    Label4->setWordWrap(true);
    Label4->setMinimumHeight(48);
    T_Absender = new QLineEdit("VELTRAX", this);
    T_Text = new QLineEdit(this);
    B_Senden = new QPushButton("&Senden", this);
    B_Loeschen = new QPushButton("&Löschen", this);
    B_Speichern = new QPushButton("S&peichern", this);
    auto* senden = new QHBoxLayout;
    senden->addWidget(new QLabel("Absender:", this));
    senden->addWidget(T_Absender);
    senden->addWidget(T_Text, 1);
    senden->addWidget(B_Senden);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Label4);
    layout->addWidget(List1, 1);
    layout->addLayout(senden);
    auto* unten = new QHBoxLayout;
    unten->addStretch();
    unten->addWidget(B_Speichern);
    unten->addWidget(B_Loeschen);
    layout->addLayout(unten);
    resize(520, 360);
    connect(B_Senden, &QPushButton::clicked, this, [this] { Senden(); });
    connect(B_Loeschen, &QPushButton::clicked, this, [this] { Loeschen(); });
    connect(B_Speichern, &QPushButton::clicked, this, [this] { Speichern(); });
    // The list shows what MessageListe holds from earlier runs.
    for (int32_t i = 1; i <= MessageAnzahl; ++i)
        if (!MessageListe[static_cast<std::size_t>(i)].empty()) List1->addItem(msQ(MessageListe[static_cast<std::size_t>(i)]));
}

void MessageFenster::showEvent(QShowEvent* e)
{
    T_Absender->setReadOnly(AbsenderFrei != -1);
    QWidget::showEvent(e);
}

void MessageFenster::AddMessage(const std::string& text, const std::string& zeit, int16_t art)
{
    const std::string zeile = zeit + " " + text;
    MessageAnhaengen(zeile);
    List1->addItem(msQ(zeile));
    List1->scrollToBottom();
    if (art != 1) return;
    const std::string quittung = MessageQuittung(text);
    if (quittung.empty()) return;
    nachricht_vormerken(quittung);
    MessageAnhaengen(zeit + " " + quittung);
    List1->addItem(msQ(zeit + " " + quittung));
}

void MessageFenster::Senden()
{
    const std::string text = T_Text->text().toStdString();
    if (text.empty()) return;
    // The form the data server's messages come in: code, sender, "§X", text.
    const std::string nachricht = "§M" + T_Absender->text().toStdString() + "§X" + text;
    nachricht_vormerken(nachricht);
    const double jetzt = core::clock::Now();
    AddMessage(nachricht, ZeitHMS(jetzt) + " " + DatumPunkt(jetzt), 0);
    T_Text->clear();
}

void MessageFenster::Speichern() { SaveMessages(); }

void MessageFenster::Loeschen()
{
    List1->clear();
    ResetMessageListe();
    SaveMessages();
}

Messages1& Messages1Form()
{
    QPointer<Messages1>& f = FormInstanz<Messages1>();
    if (!f) f = new Messages1;
    return *f;
}

Messages& MessagesForm()
{
    QPointer<Messages>& f = FormInstanz<Messages>();
    if (!f) f = new Messages;
    return *f;
}

void RegistriereMessages()
{
    feed_hooks::Messages1Zeigen = []() -> QWidget* {
        Messages1& f = Messages1Form();
        f.show();
        f.raise();
        return &f;
    };
    feed_hooks::Messages1AddMessage = [](const std::string& text, const std::string& zeit, int16_t art) {
        Messages1Form().AddMessage(text, zeit, art);
    };
    feed_hooks::Messages1Label4 = [](const std::string& text) { Messages1Form().Label4->setText(msQ(text)); };
}

void ResetMessages()
{
    ResetMessageListe();
    delete FormInstanz<Messages1>().data();
    delete FormInstanz<Messages>().data();
}

}  // namespace tix
