/*
 * Collects the program's log lines in three static lists and appends them to a log file through
 * one descriptor. Padd, Padd2 and Padd3 feed one list each; the last two also write to the file,
 * which needs both LogAufDisk and an opened sink. A list tells its observer about a change after
 * making it, and so a view can follow. Counters, scroll stamps and last texts sit in ProtZustand,
 * apart from the lists, so a counter can run out of step with its list; the recover functions of
 * Padd and Padd2 set it right.
 */
#include "core/protocol_log.h"

#include "core/date_texts.h"
#include "core/program_globals.h"
#include "core/runtime/clock.h"
#include "core/runtime/cp1252.h"
#include "core/runtime/error_step.h"
#include "core/runtime/file_system.h"
#include "core/runtime/number_text.h"
#include "core/runtime/runtime_error.h"
#include "core/runtime/text_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <functional>

namespace tix {

ProtSatz ProtZustand;
int16_t ProtokollAn = 0;
int16_t LogAufDisk = 0;
int16_t LogAktiv = 0;
int16_t TickprotAn = 0;

namespace {

ProtListe protLists[3];
int protSinkFd = -1;

// The unsigned count turns negative here from 2^31 ms on, about 24.8 days, so stamps are compared
// through protElapsed and not with < or >.
int32_t protTick() { return static_cast<int32_t>(core::clock::TickCount()); }

// Difference of two tick stamps; the counter wraps, so the difference is taken modulo 2^32.
int32_t protElapsed(int32_t now, int32_t then)
{
    // now = -2147483648 and then = 2147483647 gives 1, the true distance, where a signed
    // subtraction would overflow.
    return static_cast<int32_t>(static_cast<uint32_t>(now) - static_cast<uint32_t>(then));
}

std::string protTime() { return ZeitHMS(core::clock::Now()); }

void protSinkWrite(std::string_view line)
{
    if (protSinkFd < 0) return;
    std::string bytes = core::Utf8ToCp1252(line);
    bytes += "\r\n";
    // Text and line end go out in one call, so O_APPEND puts them at the end of the file together;
    // a short write counts as an error too.
    if (::write(protSinkFd, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size()))
        core::raiseError(core::err::DateiEA);
}

// Runs one step of a log call; errors listed in `recover` are handed to it, others passed over.
// With `rethrow` set nothing is trapped.
void protStep(bool rethrow, const std::function<void()>& fn, const std::function<void(int)>& recover)
{
    if (rethrow) {
        fn();
        return;
    }
    try {
        fn();
    } catch (const core::RuntimeError& e) {
        // An error raised inside recover is not caught by the handlers below and leaves protStep,
        // so a recover that may fail again has to trap that itself.
        if (recover) recover(e.number());
    } catch (const std::bad_alloc&) {
        if (recover) recover(core::err::KeinSpeicher);
    } catch (...) {
    }
}

}  // namespace

const std::string& ProtListe::line(int index) const
{
    if (index < 0 || index >= count()) core::raiseError(core::err::Eigenschaftswert);
    return lines_[static_cast<std::size_t>(index)];
}

void ProtListe::add(std::string text)
{
    lines_.push_back(std::move(text));
    if (beobachter_) beobachter_->added(count() - 1);
}

void ProtListe::set(int index, std::string text)
{
    if (index < 0 || index >= count()) core::raiseError(core::err::Eigenschaftswert);
    lines_[static_cast<std::size_t>(index)] = std::move(text);
    if (beobachter_) beobachter_->changed(index);
}

void ProtListe::clear()
{
    lines_.clear();
    selected_ = -1;
    if (beobachter_) beobachter_->cleared();
}

void ProtListe::select(int index)
{
    if (index < 0 || index >= count()) core::raiseError(core::err::Eigenschaftswert);
    selected_ = index;
    if (beobachter_) beobachter_->selected(index);
}

ProtListe& ProtokollListe(int k)
{
    if (k < 1 || k > 3) core::raiseError(core::err::Index);
    return protLists[k - 1];
}

void Padd(std::string_view text)
{
    ProtSatz& z = ProtZustand;
    ProtListe& list = ProtokollListe(1);
    const bool rethrow = core::MaxFehler != 0;
    // Zeilen1 can be ahead of the list: if the window's button clears it at 500 lines, the next
    // call adds one line but counts 501. The next due scroll asks for index 500, select raises
    // Eigenschaftswert, and this takes over the real count, 1, and selects index 0.
    auto recover = [&](int number) {
        if (number == core::err::UngueltigerAufruf || number == core::err::KeinSpeicher) {
            Padd2("Protokoll neu...");
            core::IgnoreErrors([&] { list.clear(); });
            list.add(std::string(text));
            z.Zeilen1 = 1;
        } else if (number == core::err::Eigenschaftswert) {
            z.Zeilen1 = list.count();
            protStep(false, [&] { list.select(z.Zeilen1 - 1); }, {});
        }
    };
    protStep(rethrow, [&] { list.add(std::string(text)); }, recover);
    protStep(rethrow, [&] { ++z.Zeilen1; }, recover);
    protStep(rethrow, [&] {
        z.Zeit1 = protTick();
        if (protElapsed(z.Zeit1, z.Rollzeit1) > 1000) {
            z.Rollzeit1 = z.Zeit1;
            list.select(z.Zeilen1 - 1);
        }
    }, recover);
    protStep(rethrow, [&] {
        if (z.Zeilen1 > 32000) {
            z.Zeilen1 = 0;
            list.clear();
        }
    }, recover);
}

void Padd2(std::string_view text)
{
    ProtSatz& z = ProtZustand;
    if (z.Rollzeit2 == 0) z.Rollzeit2 = protTick();
    // With both outputs off a log call costs nothing more: hundreds of places call it.
    if (!LogAufDisk && !ProtokollAn) return;
    const std::string time = protTime();

    protStep(core::FehlerZeigen2 != 0, [&] {
        if (!LogAufDisk) return;
        if (text != z.LetzterDisktext) protSinkWrite("Padd2:" + time + " " + std::string(text));
        // Set only after the write: when that raises, the old text stays, and the same text is
        // tried again on the next call.
        z.LetzterDisktext = std::string(text);
    }, {});

    if (!ProtokollAn) return;
    ProtListe& list = ProtokollListe(2);
    // With MaxFehler the list steps ignore their errors, unless FehlerZeigen lets them through.
    const bool rethrow = core::MaxFehler != 0 && core::FehlerZeigen != 0;
    std::function<void(int)> recover;
    if (!core::MaxFehler) {
        recover = [&](int number) {
            if (number == core::err::KeinSpeicher) {
                core::IgnoreErrors([&] { list.clear(); });
                list.add(time + " " + std::string(text));
                z.Zeilen2 = 1;
            } else if (number == core::err::Eigenschaftswert) {
                z.Zeilen2 = list.count();
            }
        };
    }
    protStep(rethrow, [&] {
        // Three equal texts in a row give two lines: the text, then a line with the time and a
        // quote mark, which the third call overwrites with the count 2 behind the mark. Zeilen2
        // therefore grows for the first repeat only.
        if (text == z.LetzterText) {
            ++z.Wiederholungen;
            if (z.Wiederholungen == 1) {
                list.add(time + "\"");
                ++z.Zeilen2;
            } else {
                list.set(list.count() - 1, time + "\" " + core::StrTrim(z.Wiederholungen));
            }
        } else {
            z.Wiederholungen = 0;
            list.add(time + " " + std::string(text));
            ++z.Zeilen2;
        }
    }, recover);
    protStep(rethrow, [&] {
        if (text == "SAVE" || z.Zeilen2 > 32000) {
            list.clear();
            list.add(time + " " + std::string(text));
            z.Zeilen2 = 1;
        }
    }, recover);
    protStep(rethrow, [&] {
        z.Zeit2 = protTick();
        if (protElapsed(z.Zeit2, z.Rollzeit2) > 500) {
            z.Rollzeit2 = z.Zeit2;
            list.select(z.Zeilen2 - 1);
        }
    }, recover);
    // Has to stay the last step, since the first one compares with the text of the call before.
    protStep(rethrow, [&] { z.LetzterText = std::string(text); }, recover);
}

void Padd3(std::string_view text)
{
    if (!ProtokollAn) return;
    core::IgnoreErrors([&] {
        ProtSatz& z = ProtZustand;
        ProtListe& list = ProtokollListe(3);
        const std::string time = protTime();
        core::IgnoreErrors([&] {
            list.add(time + std::string(text));
            list.select(list.count() - 1);
        });
        if (LogAufDisk) {
            // The inner trap lets the next line run even when the write fails, so unlike in Padd2
            // a failed text is not tried again when it repeats.
            if (text != z.LetzterDisktext3) core::IgnoreErrors([&] { protSinkWrite("Padd3:" + time + " " + std::string(text)); });
            z.LetzterDisktext3 = std::string(text);
        }
    });
}

std::string AussenText(std::string_view text)
{
    std::string t;
    if (text.size() <= kAussenTextMax) {
        t = text;
    } else {
        // With a two-byte character starting at byte 255, text[256] is its second byte, so n drops
        // to 255 and the whole character is left out.
        std::size_t n = kAussenTextMax;
        // Not inside a UTF-8 sequence: back to its first byte.
        while (n > 0 && (static_cast<unsigned char>(text[n]) & 0xC0) == 0x80) --n;
        t = std::string(text.substr(0, n)) + " ... (gekürzt)";
    }
    for (char& c : t)
        if (static_cast<unsigned char>(c) < 0x20 || c == '\x7f') c = '?';
    return t;
}

void ProtLetzte()
{
    core::IgnoreErrors([] {
        ProtListe& list = ProtokollListe(3);
        list.select(list.count() - 1);
    });
}

void LogStarten()
{
    // A second start would overwrite the open descriptor and leak it. When open fails, -1 is
    // stored and LogLaeuft answers false.
    if (protSinkFd >= 0) return;
    const std::string path = core::fs::Resolve(Basispfad + "Tix32.Log");
    protSinkFd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
}

void LogStoppen()
{
    if (protSinkFd >= 0) ::close(protSinkFd);
    protSinkFd = -1;
}

bool LogLaeuft() { return protSinkFd >= 0; }

// Goes by the open sink alone, whatever LogAufDisk says, and adds no time and no check for
// repeats.
void LogDirekt(std::string_view line)
{
    core::IgnoreErrors([&] { protSinkWrite(line); });
}

std::string MachProtlist(int k)
{
    const std::string path = Basispfad + "proto" + core::StrTrim(static_cast<int32_t>(k)) + ".txt";
    // k counts from 0, ProtokollListe from 1. A k outside 0..2 raises before WriteLines runs, so
    // no file is written.
    core::WriteLines(path, ProtokollListe(k + 1).lines());
    return path;
}

void ResetProtokoll()
{
    LogStoppen();
    ProtZustand = ProtSatz{};
    ProtokollAn = LogAufDisk = LogAktiv = TickprotAn = 0;
    for (ProtListe& l : protLists) {
        l.setBeobachter(nullptr);
        l.clear();
    }
}

}  // namespace tix
