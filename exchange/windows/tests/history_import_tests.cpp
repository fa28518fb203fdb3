/*
 * Checks through recording callbacks that a semicolon-separated list is imported in order, and
 * that its last name decides the ending: a close if that file exists, a notice if not.
 */
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <string>
#include <vector>

#include "core/runtime/text_file.h"
#include "exchange/windows/history_import.h"

namespace {

TEST(HistoryImport, ReihenfolgeFehlendeUndLetzteDatei)
{
    QTemporaryDir tmp;
    const std::string o = tmp.path().toStdString();
    for (const char* n : {"/20031215_5.asc", "/20031222.asc", "/20031229.asc"}) core::WriteLines(o + n, {"x"});
    std::vector<std::string> protokoll;
    tix::HistoryImportSchritte s;
    // Cutting off the temporary folder, whose name differs on each run, leaves comparable entries
    // such as "I /20031222.asc".
    s.importiere = [&](const std::string& d) { protokoll.push_back("I " + d.substr(o.size())); };
    s.schliesseImport = [&] { protokoll.push_back("zu"); };
    s.hinweis = [&](const std::string& t) { protokoll.push_back("H " + t); };
    tix::HistoryImportLauf(o + "/20031215_5.asc;" + o + "/fehlt.asc;" + o + "/20031222.asc;" + o + "/20031229.asc", s);
    EXPECT_EQ(protokoll, (std::vector<std::string>{"I /20031215_5.asc", "I /20031222.asc", "I /20031229.asc", "zu"}));
    protokoll.clear();
    // The same missing name passed silently in mid-list above; in last place it brings the notice
    // and suppresses the close.
    tix::HistoryImportLauf(o + "/20031215_5.asc;" + o + "/fehlt.asc", s);
    EXPECT_EQ(protokoll, (std::vector<std::string>{"I /20031215_5.asc", "H Die Datei existiert nicht !"}));
    protokoll.clear();
    tix::HistoryImportLauf("", s);
    EXPECT_EQ(protokoll, (std::vector<std::string>{"H Die Datei existiert nicht !"}));
}

}  // namespace
