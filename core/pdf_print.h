// A print into a PDF file takes the writer road of every other file: Qt's PDF output writes to a
// temporary file beside the target, and only a complete document takes the target's place. A
// file that cannot be written goes to the write report (core/runtime/write_failures.h) and the
// print counts as not done. A printer that prints on paper is left as it is.
#pragma once
#include <string>

class QPrinter;

namespace tix {

class PdfDruck {
public:
    // The printer is set up already (its output format and file); it must outlive this.
    explicit PdfDruck(QPrinter& drucker);
    // A document never finished leaves the target as it was.
    ~PdfDruck();
    PdfDruck(const PdfDruck&) = delete;
    PdfDruck& operator=(const PdfDruck&) = delete;

    // False when the target cannot be written (reported): the printer then opens on nothing.
    bool Bereit() const { return bereit_; }
    // After the painter ended the document (gedruckt: it began and ended): the temporary file
    // replaces the target. False when the document or the file could not be written (reported
    // once) or the printer did not print.
    bool Abschliessen(bool gedruckt);

private:
    QPrinter& drucker_;
    std::string ziel_;  // empty for a printer on paper
    std::string temp_;
    bool bereit_ = true;
};

}  // namespace tix
