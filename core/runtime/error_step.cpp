/*
 * Runs a callable and turns an exception it throws into an error number. Step and Quiet go through
 * StepWith to StepWithInline, whose catch block calls StepFailed; there the exception becomes a
 * RuntimeError, its number is stored and its line goes to the sink. IgnoreErrors shares only the
 * conversion.
 */
#include "error_step.h"

#include "runtime_error.h"

#include <cerrno>
#include <new>
#include <system_error>

namespace core {

int16_t FehlerZeigen = 0;
int16_t FehlerZeigen2 = 0;
int16_t MaxFehler = 0;

namespace {
std::function<void(const std::string&)>& sink()
{
    static std::function<void(const std::string&)> s;
    return s;
}
int lastTrapped = 0;

// Any exception seen as a run-time error of the old numbering.
RuntimeError asRuntimeError(std::exception_ptr e)
{
    // The standard classes are caught before std::exception, their common base; if that came
    // first, a bad_alloc or out_of_range would end up as number 1000.
    try {
        std::rethrow_exception(e);
    } catch (const RuntimeError& r) {
        return r;
    } catch (const std::bad_alloc&) {
        return RuntimeError(err::KeinSpeicher);
    } catch (const std::out_of_range&) {
        return RuntimeError(err::Index);
    } catch (const std::system_error& s) {
        if (s.code() == std::errc::no_such_file_or_directory) return RuntimeError(err::DateiNichtGefunden);
        if (s.code() == std::errc::permission_denied) return RuntimeError(err::ZugriffVerweigert);
        return RuntimeError(err::PfadZugriff);
    } catch (const std::exception& x) {
        return RuntimeError(1000, x.what());
    }
}
}  // namespace

void SetLogSink(std::function<void(const std::string&)> s) { sink() = std::move(s); }

void Log(const std::string& text)
{
    if (sink()) sink()(text);
}

int StepFailed(const std::function<std::string(const RuntimeError&)>& line)
{
    const RuntimeError r = asRuntimeError(std::current_exception());
    // Stored before the callback runs, so the number stays even when building or logging the line
    // throws.
    lastTrapped = r.number();
    const std::string text = line(r);
    if (!text.empty()) Log(text);
    return r.number();
}

int StepWith(const std::function<std::string(const RuntimeError&)>& line, const std::function<void()>& fn)
{
    return StepWithInline(line, fn);
}

int Step(std::string_view label, const std::function<void()>& fn)
{
    // The line is built only for a failure.
    return StepWith([label](const RuntimeError& r) { return "F:" + std::string(label) + r.text(); }, fn);
}

int Quiet(const std::function<void()>& fn)
{
    // The empty line skips Log, but StepFailed still stores the number.
    return StepWith([](const RuntimeError&) { return std::string(); }, fn);
}

int IgnoreErrors(const std::function<void()>& fn)
{
    try {
        fn();
        return 0;
    } catch (...) {
        // Does not set lastTrapped, so LastTrappedError does not report this failure.
        return asRuntimeError(std::current_exception()).number();
    }
}

int LastTrappedError() { return lastTrapped; }
void ResetTrappedError() { lastTrapped = 0; }

}  // namespace core
