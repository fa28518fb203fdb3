// The message windows: Messages1 (caption "Messages") lists the messages of the data server and
// shows the latest one; the older window Messages sends a text. Both keep their lines in the
// program-wide MessageListe and let the user edit the sender only when AbsenderFrei is -1.
#pragma once
#include <QWidget>

#include "alarms/message_file.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace tix {

// The acknowledgement queued for a message from the data server: its address part up to and
// including "§X", then "OK"; empty when the message names no sender or is itself an "OK".
std::string MessageQuittung(const std::string& text);

class MessageFenster : public QWidget {
    Q_OBJECT
public:
    MessageFenster(const char* name, const char* titel, QWidget* parent = nullptr);

    QListWidget* List1 = nullptr;
    QLabel* Label4 = nullptr;      // the latest message
    QLineEdit* T_Absender = nullptr;
    QLineEdit* T_Text = nullptr;
    QPushButton* B_Senden = nullptr;
    QPushButton* B_Loeschen = nullptr;
    QPushButton* B_Speichern = nullptr;

    // A message in the list and MessageListe: time text, blank, text. Kind 1 (from the data
    // server) also queues the acknowledgement back to its sender.
    void AddMessage(const std::string& text, const std::string& zeit, int16_t art);
    // "&Senden": queues the typed text for the data server with the sender in front.
    void Senden();
    // "&Speichern": saves MessageListe.
    void Speichern();
    // "&Löschen": empties the list and MessageListe and saves it.
    void Loeschen();

protected:
    void showEvent(QShowEvent* e) override;
};

class Messages1 : public MessageFenster {
    Q_OBJECT
public:
    explicit Messages1(QWidget* parent = nullptr) : MessageFenster("Messages1", "Messages", parent) {}
};

class Messages : public MessageFenster {
    Q_OBJECT
public:
    explicit Messages(QWidget* parent = nullptr) : MessageFenster("Messages", "Nachrichten", parent) {}
};

// The one Messages1 window, created on first use.
Messages1& Messages1Form();
Messages& MessagesForm();

// Sets the feed link's hooks Messages1Zeigen, Messages1AddMessage and Messages1Label4.
void RegistriereMessages();
void ResetMessages();

}  // namespace tix
