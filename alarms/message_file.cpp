/*
 * Keeps the message list in memory and carries it to and from its file. The list counts from 1,
 * and its vector holds one element more than MessageKapazitaet, which appending, loading and
 * resetting all maintain. Saving also compacts the list in memory, so entry numbers taken before a
 * save may no longer fit after it.
 */
#include "alarms/message_file.h"

#include <algorithm>

#include "core/damaged_files.h"
#include "core/file_helpers.h"
#include "core/program_globals.h"
#include "core/protocol_log.h"
#include "core/runtime/cp1252.h"
#include "core/runtime/error_step.h"
#include "core/runtime/read_report.h"
#include "core/runtime/runtime_error.h"
#include "core/runtime/text_file.h"

namespace tix {

std::vector<std::string> MessageListe(1);
int32_t MessageAnzahl = 0;
int32_t MessageKapazitaet = 0;

namespace {

const char* const kMessagesDatei = "messages2.dat";

bool quittung(const std::string& e)
{
    return e.size() >= 3 && core::Cp1252Upper(e.substr(e.size() - 3)) == "XOK";
}

}  // namespace

// The count rises first and is then the new entry's index: the first append finds capacity 0,
// raises it to 10 and resizes the vector to 11 elements.
void MessageAnhaengen(const std::string& zeile)
{
    ++MessageAnzahl;
    if (MessageAnzahl > MessageKapazitaet) {
        MessageKapazitaet += 10;
        MessageListe.resize(static_cast<std::size_t>(MessageKapazitaet) + 1);
    }
    MessageListe[static_cast<std::size_t>(MessageAnzahl)] = zeile;
}

void LoadMessages()
{
    const std::string pfad = Basispfad + kMessagesDatei;
    if (DateiDa(pfad) == 0) return;
    // Messages are kept until acknowledged: a long run's list of a million lines, each a time,
    // a ticker and the alarm's text.
    constexpr std::size_t kMeldungen = 1000000, kZeile = 256;
    core::Lesebericht l(pfad, kMeldungen * kZeile);
    core::IgnoreErrors([&] {
        MessageAnzahl = 0;
        for (std::string s; l.Text(s); s.clear()) {
            // Drops the enclosing quotes; a line of one lone quote becomes empty and is skipped.
            if (!s.empty() && s.front() == '"') s = s.size() >= 2 ? s.substr(1, s.size() - 2) : std::string();
            if (!s.empty()) MessageAnhaengen(s);
        }
    });
    LeseberichtMelden(l, "Meldungen", LeseFolge::ZeilenUebergangen);
}

void SaveMessages()
{
    core::TextWriter w(Basispfad + kMessagesDatei);
    int32_t frei = 0;
    for (int32_t i = 1; i <= MessageAnzahl; ++i) {
        const std::string e = MessageListe[static_cast<std::size_t>(i)];
        if (e.empty()) {
            // With the entries A, empty, "B xok", C, the file receives A and C, and the count
            // becomes 2.
            if (i < MessageAnzahl && quittung(MessageListe[static_cast<std::size_t>(i + 1)])) ++i;
            continue;
        }
        // A double quote would end the line's field early when it is read back.
        std::string text = e;
        std::replace(text.begin(), text.end(), '"', '\'');
        w.line(core::TextWriter::Quoted(text));
        // The entry keeps its double quotes in memory. frei never passes i, so no unread entry is
        // overwritten.
        MessageListe[static_cast<std::size_t>(++frei)] = e;
    }
    for (int32_t i = frei + 1; i <= MessageAnzahl; ++i) MessageListe[static_cast<std::size_t>(i)].clear();
    MessageAnzahl = frei;
    // The list is already compacted here and stays so when the write fails.
    try {
        w.commit();
    } catch (const core::RuntimeError& e) {
        Padd2("F:SaveMessages " + e.text());
    }
}

void ResetMessageListe()
{
    MessageListe.assign(1, std::string());
    MessageAnzahl = 0;
    MessageKapazitaet = 0;
}

}  // namespace tix
