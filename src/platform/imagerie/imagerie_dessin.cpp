// Filling, frames, lines and text drawn into pictures.

#include "platform/imagerie/imagerie_interne.h"

#include <QPainter>
#include <QTextOption>
#include <cstdlib>

namespace album::imagerie {

using namespace interne;

namespace {

// Whether the i-th pixel along a line of pen style `style` is inked. The dash patterns follow
// the Windows cosmetic pens: dash 18 on 6 off, dot 3/3, dash-dot 9/6/3/6, dash-dot-dot
// 9/3/3/3/3/3 pixels.
bool encre(int style, int i) {
    static const int motifs[5][6] = {
        {18, 6, 0, 0, 0, 0}, {3, 3, 0, 0, 0, 0}, {9, 6, 3, 6, 0, 0}, {9, 3, 3, 3, 3, 3}, {}};
    if (style == 5)
        return false;
    // Style 0, style 6 and numbers outside the list are drawn as a solid line.
    if (style < 1 || style > 4)
        return true;
    const int *m = motifs[style - 1];
    int periode = 0;
    for (int k = 0; k < 6; ++k)
        periode += m[k];
    // The even entries of a row are inked runs and the odd ones gaps. For style 3 the period is
    // 24: i = 40 gives pos 16, less 9 then 6 leaves 1, which falls in the third run (3 pixels), so
    // the pixel is inked.
    int pos = i % periode;
    for (int k = 0; k < 6; ++k) {
        if (pos < m[k])
            return k % 2 == 0;
        pos -= m[k];
    }
    return true;
}

// Pixels outside the picture are dropped here, so cadre() and trait() may pass coordinates beyond
// its edges. A grey picture takes the colour's grey level.
void pose(QImage &im, int x, int y, const QColor &couleur) {
    if (x < 0 || y < 0 || x >= im.width() || y >= im.height())
        return;
    uchar *p = im.scanLine(y) + x * octetsPixel(im);
    if (octetsPixel(im) == 1) {
        p[0] = uchar(qGray(couleur.rgb()));
    } else {
        p[0] = uchar(couleur.red());
        p[1] = uchar(couleur.green());
        p[2] = uchar(couleur.blue());
    }
}

} // namespace

Picture remplit(Picture image, const QColor &couleur) {
    if (image.vide())
        return image;
    if (image.gris())
        image.image().fill(uint(qGray(couleur.rgb())));
    else
        image.image().fill(couleur);
    return image;
}

Picture cadre(Picture image, const QRect &pixels, const QColor &couleur, int style) {
    const QRect r = pixels.normalized();
    if (image.vide() || r.isEmpty())
        return image;
    QImage &im = image.image();
    // The count runs on through the four sides, so a dash carries on round a corner. A 4 x 3
    // rectangle takes 4 + 2 + 3 + 1 = 10 pixels.
    int i = 0;
    // Clockwise from the top left corner, each corner pixel once.
    for (int x = r.left(); x <= r.right(); ++x, ++i)
        if (encre(style, i))
            pose(im, x, r.top(), couleur);
    for (int y = r.top() + 1; y <= r.bottom(); ++y, ++i)
        if (encre(style, i))
            pose(im, r.right(), y, couleur);
    // With a single row, this side would go over the top edge again at a later place in the
    // pattern and ink its gaps; the width test below does the same for a single column.
    for (int x = r.right() - 1; x >= r.left() && r.height() > 1; --x, ++i)
        if (encre(style, i))
            pose(im, x, r.bottom(), couleur);
    for (int y = r.bottom() - 1; y > r.top() && r.width() > 1; --y, ++i)
        if (encre(style, i))
            pose(im, r.left(), y, couleur);
    return image;
}

Picture trait(Picture image, QPoint a, QPoint b, const QColor &couleur, int style) {
    if (image.vide())
        return image;
    // Bresenham: every step moves one pixel along the major axis.
    const int dx = std::abs(b.x() - a.x()), dy = -std::abs(b.y() - a.y());
    const int sx = a.x() < b.x() ? 1 : -1, sy = a.y() < b.y() ? 1 : -1;
    // dy is negative, so err balances the two axes. From (0,0) to (3,1) it starts at 3 - 1 = 2 and
    // the pixels are (0,0), (1,0), (2,1), (3,1).
    int err = dx + dy, x = a.x(), y = a.y();
    for (int i = 0;; ++i) {
        if (encre(style, i))
            pose(image.image(), x, y, couleur);
        // Tested after drawing, so b is included and a line with a equal to b gives one pixel.
        if (x == b.x() && y == b.y())
            break;
        // Taken before err changes, so both tests judge the same error and a diagonal step can
        // pass both.
        const int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y += sy;
        }
    }
    return image;
}

Picture texte(Picture image, const QRect &pixels, const QString &texte, const QFont &police,
              const QColor &couleur, int drapeaux) {
    if (image.vide() || texte.isEmpty())
        return image;
    const bool gris = image.gris();
    QImage surface = image.image().convertToFormat(QImage::Format_RGB32);
    // Any other value of drapeaux keeps this top left placing.
    Qt::Alignment alignement = Qt::AlignLeft | Qt::AlignTop;
    if (drapeaux == 1)
        alignement = Qt::AlignHCenter | Qt::AlignTop;
    else if (drapeaux == 2)
        alignement = Qt::AlignRight | Qt::AlignTop;
    else if (drapeaux == 4)
        alignement = Qt::AlignCenter;
    QString lignes = texte;
    // Pairs go first, otherwise each would become two line breaks.
    lignes.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QChar('\r'), QChar('\n'));
    {
        // The painter's block ends before surface is converted, so painting is finished by then.
        QPainter p(&surface);
        p.setFont(police);
        p.setPen(couleur);
        p.setClipRect(pixels.normalized());
        p.drawText(pixels.normalized(), int(alignement) | Qt::TextWordWrap, lignes);
    }
    return Picture(
        surface.convertToFormat(gris ? QImage::Format_Grayscale8 : QImage::Format_RGB888));
}

} // namespace album::imagerie
