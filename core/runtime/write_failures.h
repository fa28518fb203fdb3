// Where every write of the kernel's writers that did not happen is told: the replacing and
// appending file writers, the text writers on them and the record files. The program sets its
// notice here at start, so no failed write goes by without a word; unset, only the raised error
// (or the returned failure) tells the caller.
#pragma once
#include <functional>
#include <string>
#include <string_view>

namespace core::fs {

// path: the file as the file system spells it; fehler: the run-time error number.
void SetWriteFailureReport(std::function<void(const std::string& path, int fehler)> report);
// Tells the report about one failed write; a failure raised while the report runs is not told
// again (the report may write a log line to a file that fails as well).
void ReportWriteFailure(const std::string& path, int fehler);

// Sees whether a write failed while it lives, whether or not a report is set: a caller that goes
// on after a save whose error does not reach it (a step that passes it over, a writer that names
// the file itself) asks Failed() before it acts as if the file were written.
class WriteWatch {
public:
    WriteWatch();
    bool Failed() const;

private:
    unsigned long start_;
};

// True when the file can be written before a long job starts on it: its folder takes a new
// file, and the file, when it is there, opens for writing (not locked, not read-only).
// LastError tells why not. A look only: nothing is reported and the file stays as it is.
bool CanWrite(std::string_view path);

}  // namespace core::fs
