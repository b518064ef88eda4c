/*
 * Reduces whatever QImage it is given to one or three bytes per pixel, the two layouts the layer's
 * filters handle. The constructor tries its cases in order: formats kept as they are, grey
 * palettes, transparency, then plain conversion. A null image leaves the picture empty.
 */
#include "platform/imagerie/picture.h"

#include <QPainter>

namespace album {

namespace {

bool paletteGrise(const QImage &image) {
    const auto table = image.colorTable();
    if (table.isEmpty())
        return false;
    for (QRgb c : table) {
        if (qRed(c) != qGreen(c) || qGreen(c) != qBlue(c))
            return false;
    }
    return true;
}

} // namespace

Picture::Picture(const QImage &image) {
    if (image.isNull())
        return;
    switch (image.format()) {
    case QImage::Format_Grayscale8:
        image_ = image;
        return;
    case QImage::Format_Grayscale16:
        image_ = image.convertToFormat(QImage::Format_Grayscale8);
        return;
    case QImage::Format_RGB888:
        image_ = image;
        return;
    default:
        break;
    }
    // A grey palette with transparency skips this branch and ends up as colour over white.
    if (image.colorCount() > 0 && !image.hasAlphaChannel() && paletteGrise(image)) {
        image_ = image.convertToFormat(QImage::Format_Grayscale8);
        return;
    }
    if (image.hasAlphaChannel()) {
        QImage fond(image.size(), QImage::Format_RGB888);
        fond.fill(Qt::white);
        QPainter p(&fond);
        p.drawImage(0, 0, image);
        // Ended before the assignment so that image_ can share the pixels: a QImage still being
        // painted on is copied in full.
        p.end();
        image_ = fond;
        return;
    }
    image_ = image.convertToFormat(QImage::Format_RGB888);
}

Picture Picture::cree(int largeur, int hauteur, int bits) {
    QImage image(qMax(1, largeur), qMax(1, hauteur),
                 bits == 8 ? QImage::Format_Grayscale8 : QImage::Format_RGB888);
    image.fill(0);
    Picture p;
    p.image_ = image;
    return p;
}

} // namespace album
