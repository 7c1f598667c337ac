/*
 * Cuts single pictures out of a group image, a row of square cells as wide as the image is high,
 * and decodes picture bytes for Qt code. Both ways to get one picture go through cell(). Bytes
 * that cannot be decoded become a null image, which callers see as an empty string, a count of 0
 * or a null pixmap.
 */
#include "ui/image_group.h"

#include <QBuffer>
#include <QImage>
#include <QPixmap>
#include <fstream>
#include <iterator>

#include "ui/qt/binding.h"

namespace ui {
namespace {

QImage cell(const QImage& group, int n) {
    const std::optional<int> left = imageGroupCellLeft(group.width(), group.height(), n);
    if (group.isNull() || !left)
        return {};
    // A group 16 pixels high gives a copy of 16 by 16.
    return group.copy(*left, 0, group.height(), group.height());
}

} // namespace

std::string imageGroupPicture(const std::string& groupBytes, int n) {
    QImage picture = cell(qt::imageFromBytes(groupBytes), n);
    if (picture.isNull())
        return {};
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    if (!picture.save(&buffer, "PNG"))
        return {};
    // The length is passed along because PNG data contains zero bytes.
    return std::string(png.constData(), static_cast<size_t>(png.size()));
}

int imageGroupCount(const std::string& groupBytes) {
    QImage group = qt::imageFromBytes(groupBytes);
    return group.isNull() ? 0 : imageGroupCellCount(group.width(), group.height());
}

namespace qt {

QImage imageFromBytes(const std::string& bytes) {
    QImage image;
    if (!bytes.empty())
        image.loadFromData(reinterpret_cast<const uchar*>(bytes.data()), static_cast<int>(bytes.size()));
    return image;
}

QPixmap pixmapFromBytes(const std::string& bytes) {
    return QPixmap::fromImage(imageFromBytes(bytes));
}

QPixmap groupCell(const QImage& group, int n) {
    QImage picture = cell(group, n);
    return picture.isNull() ? QPixmap() : QPixmap::fromImage(picture);
}

} // namespace qt
} // namespace ui
