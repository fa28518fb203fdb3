// The state of every bar in progress kept on disk as it forms (laufbalk.dat in the program
// folder): two records a security, written in turn after each call of the intake that took a
// price and after each bar the minute check closes. Each write goes into the file's mapping (the
// kernel's page cache) before the call returns, so a kill -9 or an end that runs past a bar's end
// leaves the state of the newest tick the bars took, or, when the kill cut the record being
// stored, the one a call older; the next start joins it with the ticks stored after it, and a
// tick ring that went round within a bar's span since no longer needs to hold that span.
#pragma once
#include <cstdint>
#include <optional>
#include <string>

namespace tix {

struct BalkenStand;

// The file's name in the program folder.
std::string BalkenStandPfad();

// The folder of a security as the file system sees it (separators, trailing "/" and case
// ignored): what tells securities sharing a ticker apart between runs.
std::string OrdnerSchluessel(const std::string& ordner);

// Opens the file for the running retrieval and writes every security's state at once (after the
// bars were taken up). A file that cannot be written is named and left until the next start.
void BalkenStandStarten();
// The state of wp now; nothing while the file is not open.
void NotiereBalkenStand(int16_t wp);
// Closes the file (a stop of the retrieval, the exit); the states stay in it.
void BalkenStandBeenden();

// Reads the file and hands each security's state to the bars' resumption where it is at least as
// new as the one merkkurs.da3 noted: records that fail their check sum or their values are
// refused (VerwirfBalkenStand), records of another folder passed over.
void LiesBalkenStandDatei();

// The newest tick time any whole record of the file holds (the folder's newest tick, as the last
// runs noted it), read before the securities are; nothing when the file is missing, or holds a
// record that fails its check sum, so the caller reads the rings instead.
std::optional<double> NeuesterNotierterTick();

}  // namespace tix
