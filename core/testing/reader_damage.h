// One reader of the program's text files tried on a table of files: a valid one is read without
// a word, each damaged one is named once, with what is wrong, and kept aside as it was.
#pragma once
#include <functional>
#include <string>
#include <vector>

namespace vxtest {

struct Leseschaden {
    const char* fall;         // what the case is, for the failure message
    std::string inhalt;       // the file's bytes
    const char* befund;       // a piece of the one notice expected; nullptr: the file is valid, no notice
};

// Writes each case to pfad, lets lies read it (after the once-a-run list is cleared) and checks
// the notices that hinweise collected in the meantime; a named file must be kept aside byte for
// byte under its ".verworfen" name, which is removed again for the next case.
void PruefeLeseschaeden(const std::string& pfad, const std::vector<Leseschaden>& faelle, const std::function<void()>& lies,
                        std::vector<std::string>& hinweise);

// text with its line zeile (counted from 1, lines ending in CR LF) replaced by wert: one damaged
// line in an otherwise valid file.
std::string MitZeile(std::string text, int zeile, const std::string& wert);

}  // namespace vxtest
