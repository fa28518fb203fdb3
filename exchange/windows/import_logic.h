// The logic of the Import window: expands the file list, converts ASR files, chooses the
// engine by the file's extension and keeps import.alt. The engines are reached through
// ImportDienste, so tests drive the window with fakes.
#pragma once
#include "core/list_control.h"

#include <cstdint>
#include <string>
#include <vector>

namespace tix {

struct ImportAnsicht {
    std::string text1 = "EXPORT.ASC;EXPORT.QVT";
    std::string text2 = "CVHLM12345BA";
    std::string text3 = "180";
    std::string text4 = "20";
    bool abgeschalteteIgnorieren = false;  // Check1
    bool unbekannteAuflisten = false;      // Check2
    bool multiplikatoren = false;          // Check3
    bool nurAnsehen = false;               // Check_View
    bool command2Aktiv = true;
    std::string command3 = "A&bbruch";
    // List1: import.alt lines and unknown securities (the form points it at its list).
    PlainList eigeneListe1;
    ListControl* liste1 = &eigeneListe1;
    bool liste1Sichtbar = false, editierenSichtbar = false, liste2Sichtbar = false;
    std::string label1;
    bool geschlossen = false;
};

class ImportDienste {
public:
    virtual ~ImportDienste() = default;
    virtual void Hinweis(const std::string& text) = 0;
    virtual void AsciiImport(const std::string& datei, const std::string& felder, int16_t ohneAbgeschaltete,
                             int16_t unbekannte, float faktor) = 0;
    // Clears List2 and imports; List3 gets the progress, List2 the section names.
    virtual void TickImport(const std::string& datei, double unschaerfe, bool ombrix) = 0;
    virtual void ZeigTickdatei(const std::string& datei, int32_t maxZeilen) = 0;
    // Runs the ASR converter and waits for its end.
    virtual void Konverter(const std::string& asr, const std::string& asc) = 0;
    virtual void ZeigeText(const std::string& pfad) = 0;
};

// The parts of a ";" list, empty ones kept ("a;;b" gives a, "", b; "" gives one empty part).
std::vector<std::string> SemikolonTeile(const std::string& liste);

// The kind of an import file: the upper-cased text after the last "." of its name.
std::string ImportEndung(const std::string& datei);

class ImportLogik {
public:
    ImportLogik(ImportAnsicht& a, ImportDienste& d, std::string programmordner);

    void Command2_Click();
    void Command3_Click();       // stop while busy, else close
    void Editieren();            // Command6
    void DateienGewaehlt(const std::string& liste);  // Command1's dialog result
    std::string DialogOrdner();
    void AlleDaten() { a_.text2 = "CVHLM12345BA"; }  // Option1(0)

    bool Beschaeftigt() const { return beschaeftigt_; }
    bool ombrix = false;  // Import.Ombrix
    const std::vector<std::string>& Dateitabelle() const { return tabelle_; }

private:
    void importiere(const std::string& datei);
    void schreibeAlt();
    ImportAnsicht& a_;
    ImportDienste& d_;
    std::string programmordner_;
    std::string dialogOrdner_;
    bool beschaeftigt_ = false;
    std::vector<std::string> tabelle_;
};

}  // namespace tix
