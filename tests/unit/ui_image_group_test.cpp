/*
 * Draws a strip of coloured squares, encodes it as PNG and checks how the image-group functions
 * count and cut its cells. Those functions work on encoded bytes, so png and decode convert on the
 * way in and out.
 */
#include <QBuffer>
#include <QImage>
#include <gtest/gtest.h>

#include "ui/image_group.h"

namespace {

std::string png(const QImage& image) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes.toStdString();
}

QImage decode(const std::string& bytes) {
    return QImage::fromData(reinterpret_cast<const uchar*>(bytes.data()), static_cast<int>(bytes.size()));
}

TEST(ImageGroup, CellsAreSquaresOfThePictureHeight) {
    // The width is 55, and 55 / 16 gives 3 whole cells.
    QImage group(3 * 16 + 7, 16, QImage::Format_RGB32); // a partial cell at the end does not count
    const QRgb colours[] = {qRgb(255, 0, 0), qRgb(0, 255, 0), qRgb(0, 0, 255)};
    group.fill(Qt::white);
    for (int n = 0; n < 3; ++n)
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x)
                group.setPixel(n * 16 + x, y, colours[n]);
    const std::string bytes = png(group);

    EXPECT_EQ(ui::imageGroupCount(bytes), 3);
    for (int n = 0; n < 3; ++n) {
        QImage cell = decode(ui::imageGroupPicture(bytes, n));
        ASSERT_EQ(cell.size(), QSize(16, 16)) << n;
        // Opposite corners catch a cut that is one pixel off, and PNG is lossless, so colours
        // compare exactly.
        EXPECT_EQ(cell.pixel(0, 0), colours[n]);
        EXPECT_EQ(cell.pixel(15, 15), colours[n]);
    }
    EXPECT_TRUE(ui::imageGroupPicture(bytes, 3).empty());
    EXPECT_TRUE(ui::imageGroupPicture(bytes, -1).empty());
}

} // namespace
