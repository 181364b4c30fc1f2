#pragma once
// The question at the end of each picture exercise: the four pictures of the
// target's category, one click as the answer, the verdict as coloured rings
// around the pictures. Closes with 1, and only after an answer.
#include "keeptrack/ui/TKatQueryForm.h"

#include <QColor>
#include <QVector>

#include <array>
#include <string>

class TPicture;

class TBmpAbfragDlg : public TKatQueryForm {
    Q_OBJECT
public:
    static constexpr int kPictures = 4;

    explicit TBmpAbfragDlg(QWidget* parent = nullptr);

    // The pictures' names in the order shown.
    const std::array<std::string, kPictures>& Names() const { return names_; }
    // Ring colours of the latest paint, in drawing order (for checks).
    const QVector<QColor>& LastRingColors() const { return lastRings_; }
    // The ring drawn around picture k (0..3) after an answer.
    QRect RingRect(int k) const;

    std::array<TPicture*, kPictures> Image{}; // Image1..4

public slots:
    void Image1Click() { ImageClick(0); }
    void Image2Click() { ImageClick(1); }
    void Image3Click() { ImageClick(2); }
    void Image4Click() { ImageClick(3); }
    void ItemGroupClick();
    void OKBtnClick();

protected:
    void FormShow() override;
    void FormPaint();
    void paintEvent(QPaintEvent* event) override;

private:
    void ImageClick(int k);
    void evaluate();
    void placeAbove(QLabel* label, int k);
    int ringMargin() const;
    int ringPen() const;

    std::array<std::string, kPictures> names_{};
    int chosen_ = -1;
    int sought_ = -1;
    bool right_ = false;
    // The first paint after the answer shows the verdict colours; every later
    // one the quieter colours.
    bool verdictPaintPending_ = false;
    QVector<QColor> lastRings_;
};
