// The main window's update search and small extras: the update info and the contract-switch
// files fetched from the maker's web server, the download of the update program (stored only;
// the exit starts it after its checksum and the user's consent), the download through the
// history exchange program, the line-end repair of fetched texts, the drawing objects' display
// switched back on and the game server's instrument list.
#pragma once
#include <cstdint>
#include <string>

#include "core/server_settings.h"

namespace tix {

// Tick count of the last update search that ran; 0 before the first.
extern uint32_t LetzteUpdateSuche;

// Fetches qvupdate.inf, ibswitch.inf and qvswitch.inf into the program folder; a second search
// within 30 s is spared.
void SucheQvUpdate();
// A carriage return before every line feed that has none (a line feed at the start stays alone).
std::string TesteaufNurChr10(const std::string& text);
// "&Update per Internet laden": qvupdate.exe through the download form.
void InternetUpdateDirektLaden();
// "&Update per Lorserver laden": the history exchange program fetches it.
void InternetUpdate();
// The drawing objects shown again after a drawing tool was chosen.
void MachZeichnenAn();
// GameWPExport.dat (one line per security), then shown in the text editor.
void SchreibeGameserverliste();
void Gameserverexportliste();

// The contract-switch file processed once more after fetching the newest one: every change
// counts as not yet done; with the order module opened in this run its instrument table follows
// at its next start.
void kontrakt_umstellen();

void ResetUpdateSearch();

}  // namespace tix
