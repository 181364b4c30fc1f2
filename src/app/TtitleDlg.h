#pragma once
// The title screen: the title picture with the logo, for four seconds or
// until a click.
#include "widgets/TForm.h"

#include <functional>

class QTimer;
class TPicture;

class TtitleDlg : public TForm {
    Q_OBJECT
public:
    explicit TtitleDlg(QWidget* parent = nullptr);

    static constexpr int kShowMs = 4000;
    // Starts reading the title's pictures from BmpDir ahead of the show.
    static void PreloadPictures();
    TPicture* Image() const { return image_; }
    TPicture* Image1() const { return image1_; }
    QTimer* Timer() const { return timer_; }
    // Runs once the title has been painted for the first time, at the next
    // turn of the event loop, so that what it does cannot hold up the title.
    void SetWhenShown(std::function<void()> whenShown) { whenShown_ = std::move(whenShown); }

protected:
    void FormShow() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void TimerTimer();
    void ImageClick();
    TPicture* image_;
    TPicture* image1_;
    QTimer* timer_;
    std::function<void()> whenShown_;
    bool awaitingFirstPaint_ = false;
};
