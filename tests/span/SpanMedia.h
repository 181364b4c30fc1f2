#pragma once
// A media folder made for a test: the telephone's digit, dial-tone and
// feedback sounds, the farm items' sounds and pictures, and the window
// pictures, all small and generated here. Points WavDir and BmpDir at it
// and restores them, TestRun and the random source afterwards.
#include "core/Globals.h"
#include "platform/WavFixture.h"

#include <QColor>
#include <QDir>
#include <QImage>
#include <QTemporaryDir>

#include <string>
#include <vector>

class SpanMedia {
public:
    explicit SpanMedia(int digitMs = 120, int feedbackMs = 40) : oldWav_(WavDir), oldBmp_(BmpDir), oldTestRun_(TestRun)
    {
        QDir(dir_.path()).mkpath("WAV");
        QDir(dir_.path()).mkpath("BMP");
        WavDir = dir_.path().toStdString() + "/WAV/";
        BmpDir = dir_.path().toStdString() + "/BMP/";
        for (int d = 0; d <= 9; ++d)
            wav(std::to_string(d) + ".wav", digitMs, 300 + 40 * d);
        wav("Wahlton.WAV", feedbackMs, 425);
        for (int i = 1; i <= 17; ++i)
            wav("J" + std::to_string(i) + ".WAV", feedbackMs, 800);
        for (int i = 1; i <= 20; ++i)
            wav("N" + std::to_string(i) + ".WAV", feedbackMs, 200);
        for (const char* s :
             {"Honk", "Hahn", "Harfe", "Hund", "Kuh", "Orgel", "Drumrol3", "Trompete", "Geige", "Vogel"})
            wav(std::string(s) + ".WAV", feedbackMs, 600);
        int shade = 0;
        for (const char* p : {"Auto", "Huhn", "Harfe", "Hund", "Kuh", "Orgel", "Trommel", "Trompete", "Geige", "Vogel"})
            bmp(std::string(p) + ".bmp", QColor(20 * shade, 100, 255 - 20 * shade)), ++shade;
        bmp("punkt.bmp", Qt::white);
        bmp("wolken.bmp", Qt::cyan);
    }
    ~SpanMedia()
    {
        WavDir = oldWav_;
        BmpDir = oldBmp_;
        TestRun = oldTestRun_;
    }
    void wav(const std::string& name, int ms, double hz)
    {
        wavfixture::WriteFile(WavDir + name, wavfixture::SineWav(ms, hz));
    }
    void bmp(const std::string& name, const QColor& c)
    {
        QImage img(16, 16, QImage::Format_RGB32);
        img.fill(c);
        img.save(QString::fromStdString(BmpDir + name), "BMP");
    }
    void remove(const std::string& path) { QFile::remove(QString::fromStdString(path)); }

private:
    QTemporaryDir dir_;
    std::string oldWav_, oldBmp_;
    bool oldTestRun_;
};
