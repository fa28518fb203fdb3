// The error steps: where a procedure must go on after a failing step (the start-up, the
// loader, the minute check), each step runs through Step, which catches the error, writes the
// log line and lets the caller go on. Elsewhere errors are checked explicitly.
//
// The program-wide error switches decide whether errors are trapped at all: with FehlerZeigen
// set (command-line words NOERROR and MAXERROR, the settings box "Fehler abfangen") steps do
// not trap and the error reaches the caller.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>

namespace core {

class RuntimeError;

// Error-trap switches, 0 by default (errors trapped).
extern int16_t FehlerZeigen;
extern int16_t FehlerZeigen2;
extern int16_t MaxFehler;

// Where the kernel's log lines go; the program sets its log call here (the main program's
// Padd2). Without a sink lines are dropped.
void SetLogSink(std::function<void(const std::string&)> sink);
void Log(const std::string& text);

// Runs one step. An error it raises is logged as "F:" + label + the error's text, its number
// kept as the last trapped error, and 0 returned only on success (else the error number).
// With FehlerZeigen set the error is not trapped.
int Step(std::string_view label, const std::function<void()>& fn);

// The same with a log line of the procedure's own rules (an empty line logs nothing).
int StepWith(const std::function<std::string(const RuntimeError&)>& line, const std::function<void()>& fn);

// Inside a handler of a step's failure: takes the error being handled as StepWith does (log
// line, number kept) and returns its number.
int StepFailed(const std::function<std::string(const RuntimeError&)>& line);

// StepWith for a step on a hot path: the callables stay where they are (nothing is allocated)
// unless the step fails; a failure is then handled by StepWith itself.
template <typename Line, typename Fn>
int StepWithInline(Line&& line, Fn&& fn)
{
    if (FehlerZeigen) {
        fn();
        return 0;
    }
    try {
        fn();
        return 0;
    } catch (...) {
        return StepFailed(std::forward<Line>(line));
    }
}

// Runs a step whose errors are passed over without a log line; with FehlerZeigen set they
// reach the caller.
int Quiet(const std::function<void()>& fn);
// Runs a step whose errors are always ignored, whatever the switches say.
int IgnoreErrors(const std::function<void()>& fn);

// The number of the last error a step trapped since the last reset, 0 when none.
int LastTrappedError();
void ResetTrappedError();

}  // namespace core
