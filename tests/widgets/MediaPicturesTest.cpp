// A picture read ahead on its own thread is the one a later load returns; a
// picture that was missing stays missing; a preload serves one load only.
#include "widgets/MediaPictures.h"

#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <string>

TEST(MediaPictures, APreloadedPictureIsTheLoadedOneAndServesOneLoad)
{
    QTemporaryDir dir;
    const std::string folder = dir.path().toStdString() + "/";
    QImage drawn(40, 30, QImage::Format_RGB888);
    drawn.fill(QColor(10, 200, 30));
    ASSERT_TRUE(drawn.save(QString::fromStdString(folder + "Titel.bmp"), "BMP"));

    PreloadMediaPicture(folder, "titel.bmp");
    PreloadMediaPicture(folder, "nothere.bmp");
    QPixmap direct = LoadMediaPicture(folder, "titel.bmp");
    ASSERT_FALSE(direct.isNull());
    EXPECT_EQ(direct.toImage().convertToFormat(QImage::Format_RGB888), drawn);
    EXPECT_TRUE(LoadMediaPicture(folder, "nothere.bmp").isNull());

    // Taken once: the next load reads the file again, and finds it gone.
    PreloadMediaPicture(folder, "titel.bmp");
    LoadMediaPicture(folder, "titel.bmp");
    ASSERT_TRUE(QFile::remove(QString::fromStdString(folder + "Titel.bmp")));
    EXPECT_TRUE(LoadMediaPicture(folder, "titel.bmp").isNull());
}
