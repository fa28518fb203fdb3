// The text protocol of a wave stop run: per value the stop computation (developer protocol),
// every signal with its result, profit takings and loss limits, the closing and the first five
// waves. Lines are collected and written at the end, then the file opens in the text editor.
#pragma once
#include <cstdint>
#include <string>

namespace tix {

class Dododeru;

class DododeruProtokoll {
public:
    // Chooses the file by the window's options, breaks and the start side; writes the header of
    // a signal print.
    DododeruProtokoll(Dododeru& w, int16_t breaks, int16_t status);
    const std::string& datei() const { return datei_; }
    void abstand(int32_t i, const char* fall, float d, bool v4, float cx);
    void vfix(bool neu, float d, float G);
    void tempo(float v);
    void stop(int32_t i, bool lang, bool ausAuto, float g, float p, float einstieg, float summe);
    void fehlsignal(float neu, int32_t neuIdx, int32_t i, bool lang, float alt, int32_t altIdx);
    void konto(int32_t i, bool gewinn, float p, float E, float O, float asumme);
    void stopWert(float stopkurs);
    void autosignal(int32_t i, float w);
    void schluss(float p, float summe, float asumme);
    // Wave lines (when printing), writing the file and showing it.
    void ende(bool wellen);

private:
    void zahl(float x);
    void zahl(int32_t x);
    void text(const std::string& t) { puffer_ += t; }
    void zeilenende();
    Dododeru& w_;
    std::string datei_;
    std::string puffer_;
};

}  // namespace tix
